/*
 * Drives the small editor widgets of a processor simulator's view with synthetic keys, mouse
 * clicks and focus changes, and checks the text, colours and values they show. Most tests build a
 * fresh widget, act on it and compare its state, with a QSignalSpy where the point is that edits
 * by the user emit valueChanged and writes by the program do not. The table-driven tests take
 * their cases from the slot of the same name ending in _data. The page dialog runs a modal loop,
 * so its tests arm a polling helper first and let it act on the dialog while the call under test
 * blocks.
 */
#include "Common/DialogProvider.h"
#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"
#include "ModProcessor/ProcCommon/ProcSimEdtBitField.h"
#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"
#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimResolvePageDialog.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"

#include "RealDialogs.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace nsProc;

namespace
{
// opTyped: typed, not confirmed (a tool button takes no focus);
// opTypedFinished: then finished through the view, as a simulator command does.
enum eOp_t { opNone, opSetValue, opType, opTyped, opTypedFinished };

// Reads the Active colour group explicitly, so the result does not depend on whether the test's
// window has the focus.
QColor textColor(const QWidget& w, QPalette::ColorRole role)
{
    return w.palette().color(QPalette::Active, role);
}

// Writes the field as a binary number. The child bits are found with bit 0 first, so the loop runs
// backwards to put the highest bit on the left: 0xA5 gives "10100101".
QString bitsText(const ProcSimEdtBitField& field)
{
    const QList<ProcSimEdtBit*> bits = field.findChildren<ProcSimEdtBit*>();
    QString text;
    for (int i = bits.size() - 1; i >= 0; --i)
        text += bits.at(i)->text();
    return text;
}

// Takes each QLabel inside the pad as a row heading, so the number of texts doubles as the number
// of rows.
QStringList headings(const ProcSimScrpd& pad)
{
    QStringList texts;
    for (QLabel* label : pad.widget()->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

/// Runs `act` on the page dialog once it is on the screen; a dialog that
/// never shows up ends the test's wait instead of hanging it.
void whenPageDialogOpen(std::function<void(ProcSimResolvePageDialog*)> act)
{
    // The timer and the counter are on the heap because they must outlive this function, which
    // returns before the dialog opens. Both ways out of the lambda stop the timer and free the
    // two.
    QTimer* poll = new QTimer;
    int* tries = new int(0);
    poll->setInterval(10);
    // The timer fires inside the dialog's own event loop, which is how a test can act while its
    // call into the dialog is still blocked. This helper therefore has to be called before the
    // dialog is run.
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            ProcSimResolvePageDialog* dialog = qobject_cast<ProcSimResolvePageDialog*>(w);
            if (dialog && dialog->isVisible()) {
                // Polling stops before `act` runs, so an action that handles events cannot be
                // started a second time. The timer goes through deleteLater because its own slot
                // is still running and holds the captured `act`.
                poll->stop();
                poll->deleteLater();
                delete tries;
                act(dialog);
                return;
            }
        }
        // At 10 ms a tick, 500 fruitless ticks make the wait about five seconds.
        if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
            delete tries;
        }
    });
    poll->start();
}

QTreeView* pageList(ProcSimResolvePageDialog* dialog)
{
    return dialog->findChild<QTreeView*>();
}

// The point is in viewport coordinates, so clicks made with it must be sent to list->viewport()
// and not to the list itself.
QPoint rowCentre(QTreeView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}
} // namespace

// Lets eOp_t travel through the test table as a QVariant, which addColumn and QFETCH need. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(eOp_t)

class TestProcSimEdt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // QtTest pairs a slot with the one named the same plus _data and runs it once per table row,
    // so the two names must be changed together.
    void numeric_data();
    void numeric();
    void numericFocusOutEndsEdit();
    void numericHighlight();
    void numericSetValueLeavesShownValue();

    void bitToggles();
    void bitField();
    void direction();

    void interrupt_data();
    void interrupt();
    void interruptSetValue();

    void scratchPadRows_data();
    void scratchPadRows();
    void scratchPadToolTips();
    void scratchPadAccess();
    void scratchPadTyping();

    void pageDialog_data();
    void pageDialog();
    void pageDialogRefills();
    void pageDialogThroughProvider();
};

void TestProcSimEdt::initTestCase()
{
    nsTestSupport::initApp();
}

// Each row streams its values in the order of the columns. `arg` is a decimal number for
// opSetValue but literal keystrokes for the typing operations. `maxLength` follows from `max` and
// `base`: 255 takes two digits as FF and three as 255 or 377.
void TestProcSimEdt::numeric_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("base");
    QTest::addColumn<eOp_t>("op");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("signals");

    // start: a value stored (base 16) before the base change; -1 for none.
    QTest::newRow("new field") << 255 << -1 << 16 << opNone << QString() << "00" << 2 << true << 0 << 0;
    QTest::newRow("255 hex") << 255 << -1 << 16 << opSetValue << "255" << "FF" << 2 << true << 255 << 0;
    // A refused value leaves the stored one in place, so 12 still shows as 0C.
    QTest::newRow("256 refused") << 255 << 12 << 16 << opSetValue << "256" << "0C" << 2 << false << 12 << 0;
    QTest::newRow("-1 refused") << 255 << 12 << 16 << opSetValue << "-1" << "0C" << 2 << false << 12 << 0;
    QTest::newRow("255 to dec") << 255 << 255 << 10 << opNone << QString() << "255" << 3 << true << 255 << 0;
    QTest::newRow("255 to oct") << 255 << 255 << 8 << opNone << QString() << "377" << 3 << true << 255 << 0;
    QTest::newRow("10 dec") << 255 << -1 << 10 << opSetValue << "10" << "010" << 3 << true << 10 << 0;
    QTest::newRow("10 oct") << 255 << -1 << 8 << opSetValue << "10" << "012" << 3 << true << 10 << 0;
    // Base 2 given to a field that is still in base 16 leaves it hexadecimal: 10 shows as 0A.
    QTest::newRow("base 2 is 16") << 255 << 10 << 2 << opNone << QString() << "0A" << 2 << true << 10 << 0;
    QTest::newRow("4095 hex") << 4095 << -1 << 16 << opNone << QString() << "000" << 3 << true << 0 << 0;
    QTest::newRow("4095 dec") << 4095 << -1 << 10 << opSetValue << "4095" << "4095" << 4 << true << 4095 << 0;
    // The argument is decimal here too: 8 is written as 10 in octal and padded to the four digits
    // that 4095 (octal 7777) needs.
    QTest::newRow("4095 oct") << 4095 << -1 << 8 << opSetValue << "8" << "0010" << 4 << true << 8 << 0;
    QTest::newRow("type FF") << 255 << -1 << 16 << opType << "FF" << "FF" << 2 << true << 255 << 1;
    QTest::newRow("type ff upper-cased") << 255 << -1 << 16 << opType << "ff" << "FF" << 2 << true << 255 << 1;
    // The field is full after two digits, so the third F is dropped and the value stays 255
    // instead of being clamped from 0xFFF.
    QTest::newRow("type FFF third refused") << 255 << -1 << 16 << opType << "FFF" << "FF" << 2 << true << 255 << 1;
    QTest::newRow("type 999 dec clamped") << 255 << -1 << 10 << opType << "999" << "255" << 3 << true << 255 << 1;
    QTest::newRow("type 7 dec padded") << 255 << -1 << 10 << opType << "7" << "007" << 3 << true << 7 << 1;
    // The 9 is no octal digit and never enters the text; the remaining 1 is padded to 001 on
    // Return.
    QTest::newRow("type 19 oct, 9 refused") << 255 << -1 << 8 << opType << "19" << "001" << 3 << true << 1 << 1;
    // Octal 777 is 511, which fits the three digits but not the range, so confirming brings it
    // down to 255, shown as 377.
    QTest::newRow("type 777 oct clamped") << 255 << -1 << 8 << opType << "777" << "377" << 3 << true << 255 << 1;
    QTest::newRow("type G hex refused") << 255 << -1 << 16 << opType << "G1" << "01" << 2 << true << 1 << 1;
    // Before confirmation the text stays as typed while value() already gives the clamped number,
    // and no signal has gone out.
    QTest::newRow("typed 300 dec unconfirmed") << 255 << -1 << 10 << opTyped << "300" << "300" << 3 << true << 255
                                               << 0;
    // Octal 400 is 256, the first value above the range.
    QTest::newRow("typed 400 oct unconfirmed") << 255 << -1 << 8 << opTyped << "400" << "400" << 3 << true << 255 << 0;
    QTest::newRow("typed 5000 dec of 4095 unconfirmed")
        << 4095 << -1 << 10 << opTyped << "5000" << "5000" << 4 << true << 4095 << 0;
    // Finishing does what Return does: the text is rewritten to the clamped value and one signal
    // is sent.
    QTest::newRow("typed 300 dec finished") << 255 << -1 << 10 << opTypedFinished << "300" << "255" << 3 << true << 255
                                            << 1;
    QTest::newRow("typed 400 oct finished") << 255 << -1 << 8 << opTypedFinished << "400" << "377" << 3 << true << 255
                                            << 1;
    QTest::newRow("typed 1b hex finished") << 255 << -1 << 16 << opTypedFinished << "1b" << "1B" << 2 << true << 0x1B
                                           << 1;
    // With an empty argument nothing is typed, so finishing finds no edit, keeps 0C and sends no
    // signal.
    QTest::newRow("no edit, finishing changes nothing")
        << 255 << 12 << 16 << opTypedFinished << QString() << "0C" << 2 << true << 12 << 0;
}

void TestProcSimEdt::numeric()
{
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(int, base);
    QFETCH(eOp_t, op);
    QFETCH(QString, arg);

    QWidget view;
    // The editor is a child of the view, which owns it; finishEdits is given the view and not the
    // editor, so this parentage matters.
    ProcSimEdtNumeric& edit = *new ProcSimEdtNumeric(&view);
    // The spy is in place before the range, start value and base are set, so the rows expecting 0
    // signals also prove that these calls emit nothing.
    QSignalSpy spy(&edit, &ProcSimEdtNumeric::valueChanged);
    edit.setRange(0, max);
    if (start >= 0)
        QVERIFY(edit.setValue(start));
    edit.setBase(base);
    bool result = true;
    if (op == opSetValue) {
        result = edit.setValue(arg.toInt());
    } else if (op == opType) {
        // The padded text already fills the field up to its maximum length, so it is selected
        // first and the first key replaces it; otherwise the keys would be refused.
        edit.selectAll();
        QTest::keyClicks(&edit, arg);
        QTest::keyClick(&edit, Qt::Key_Return);
    } else if (op == opTyped || op == opTypedFinished) {
        if (!arg.isEmpty()) {
            edit.selectAll();
            QTest::keyClicks(&edit, arg);
        }
        if (op == opTypedFinished)
            ProcSimEdtNumeric::finishEdits(&view);
    }

    QTEST(edit.text(), "text");
    QTEST(edit.maxLength(), "maxLength");
    QTEST(result, "result");
    QTEST(edit.value(), "value");
    QTEST(int(spy.count()), "signals");
    // The signal must carry the clamped value, not the typed one: typing 999 in decimal has to
    // report 255.
    if (!spy.isEmpty())
        QTEST(spy.last().at(0).toInt(), "value");
    QCOMPARE(edit.alignment(), Qt::AlignCenter);
}

void TestProcSimEdt::numericFocusOutEndsEdit()
{
    QWidget window;
    ProcSimEdtNumeric* edit = new ProcSimEdtNumeric(&window);
    QLineEdit* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    // Focus events are delivered to the active window, so without activating it and waiting, the
    // change of focus below could not end the edit.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy spy(edit, &ProcSimEdtNumeric::valueChanged);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1b"));
    // Typing alone is not reported; the signal has to come from losing the focus.
    QCOMPARE(spy.count(), 0);
    // Moving the focus is the sole confirmation here, with no Return pressed. The text must come
    // out upper-cased as after a Return, and the signal must come once.
    other->setFocus();
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0x1B);
    QCOMPARE(edit->text(), QStringLiteral("1B"));
}

void TestProcSimEdt::numericHighlight()
{
    ProcSimEdtNumeric edit(nullptr);
    QVERIFY(edit.setValue(0x42));
    edit.setHighlightEn(true);
    QCOMPARE(textColor(edit, QPalette::Text), QColor(Qt::red));
    // The inactive group has to be red as well, or the highlight would vanish when the window
    // loses the focus.
    QCOMPARE(edit.palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::red));
    edit.setHighlightEn(false);
    QCOMPARE(textColor(edit, QPalette::Text), QColor(Qt::black));
    QCOMPARE(edit.value(), 0x42);
    QVERIFY(edit.autoFillBackground());
    QVERIFY(!edit.hasFrame());
    // Four digits fit beside the 2 pixels QLineEdit keeps free on either side.
    QVERIFY(edit.width() > edit.fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 2 * 2);
}

void TestProcSimEdt::numericSetValueLeavesShownValue()
{
    // A write-back leaves a field that shows the value as it is, and writes
    // any other text: another value, one not written as the field writes
    // it, one the user is typing.
    ProcSimEdtNumeric edit(nullptr);
    QVERIFY(edit.setValue(0x42));
    // The cursor serves as a probe: QLineEdit::setText moves it to the end, so finding it still at
    // 1 shows that writing the same value did not touch the text.
    edit.setCursorPosition(1);
    QVERIFY(edit.setValue(0x42));
    QCOMPARE(edit.cursorPosition(), 1);
    QVERIFY(edit.setValue(0x43));
    QCOMPARE(edit.text(), QStringLiteral("43"));
    // "5" has the value 5 but lacks the padding, so writing 5 must still replace it with "05".
    edit.setText(QStringLiteral("5"));
    QVERIFY(edit.setValue(5));
    QCOMPARE(edit.text(), QStringLiteral("05"));
    // The user typed the same text and has not confirmed it yet.
    edit.setModified(true);
    // The text already reads 05, so the modified mark is the one reason left to write it again.
    // Rewriting clears the mark, which ends the user's pending edit.
    QVERIFY(edit.setValue(5));
    QVERIFY(!edit.isModified());
    // 0x100 is one above the two-digit range; the refusal leaves the text alone.
    QVERIFY(!edit.setValue(0x100));
    QCOMPARE(edit.text(), QStringLiteral("05"));
}

void TestProcSimEdt::bitToggles()
{
    ProcSimEdtBit bit(nullptr);
    QSignalSpy spy(&bit, &ProcSimEdtBit::valueChanged);
    QCOMPARE(bit.text(), QStringLiteral("0"));
    QCOMPARE(bit.toolTip(), QStringLiteral("Click to change"));
    QTest::mouseClick(&bit, Qt::LeftButton);
    QCOMPARE(bit.text(), QStringLiteral("1"));
    QVERIFY(bit.value());
    // The right button toggles just as the left one does, so the two clicks return the bit to 0
    // and give two signals.
    QTest::mouseClick(&bit, Qt::RightButton);
    QCOMPARE(bit.text(), QStringLiteral("0"));
    QCOMPARE(spy.count(), 2);
    // Any non-zero value counts as 1, shown here with 5. The spy's count stays at 2 afterwards
    // because setValue emits nothing.
    bit.setValue(5);
    QCOMPARE(bit.text(), QStringLiteral("1"));
    bit.setValue(0);
    QCOMPARE(bit.text(), QStringLiteral("0"));
    QCOMPARE(spy.count(), 2);
    bit.setHighlightEn(true);
    QCOMPARE(textColor(bit, QPalette::WindowText), QColor(Qt::red));
    bit.setHighlightEn(false);
    QCOMPARE(textColor(bit, QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(textColor(bit, QPalette::Window), QColor(Qt::white));
}

void TestProcSimEdt::bitField()
{
    ProcSimEdtBitField field(8, nullptr);
    QSignalSpy spy(&field, &ProcSimEdtBitField::valueChanged);
    // 0x1A5 needs nine bits; an eight-bit field drops the top one and shows 0xA5.
    field.setValue(0x1A5);
    QCOMPARE(bitsText(field), QStringLiteral("10100101"));
    QCOMPARE(spy.count(), 0);

    const QList<ProcSimEdtBit*> bits = field.findChildren<ProcSimEdtBit*>();
    QCOMPARE(bits.size(), 8);
    // Child 0 is the lowest bit: clearing it turns 0xA5 into 0xA4, and the signal carries the
    // whole field's new value, not the single bit.
    QTest::mouseClick(bits.at(0), Qt::LeftButton);
    QCOMPARE(bitsText(field), QStringLiteral("10100100"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0xA4);
    // Bit 7 is worth 0x80, so toggling it off takes 0xA4 to 0x24.
    QTest::mouseClick(bits.at(7), Qt::RightButton);
    QCOMPARE(spy.at(1).at(0).toInt(), 0x24);

    // Groups of four: the gap stands between bit 4 and bit 3.
    field.show();
    // Higher bits stand further left. The positions are valid because showing the field has made
    // its layout place the children.
    QVERIFY(bits.at(4)->x() < bits.at(3)->x());
    // Compares the free space between neighbours, from the right edge of one bit to the left edge
    // of the next: between 4 and 3 it must be wider than between 3 and 2.
    QVERIFY(bits.at(3)->x() - (bits.at(4)->x() + bits.at(4)->width()) > bits.at(2)->x() - (bits.at(3)->x() + bits.at(3)->width()));

    field.setHighlightEn(true);
    for (ProcSimEdtBit* bit : bits)
        QCOMPARE(textColor(*bit, QPalette::WindowText), QColor(Qt::red));
}

void TestProcSimEdt::direction()
{
    // The first argument is a mask of the directions offered: 3 is In (1) plus Out (2), and the 7
    // used further down adds IO (4).
    ProcSimEdtDirection fifoBox(3, nullptr);
    QCOMPARE(fifoBox.count(), 2);
    QCOMPARE(fifoBox.itemText(0), QStringLiteral("In"));
    QCOMPARE(fifoBox.itemText(1), QStringLiteral("Out"));
    QCOMPARE(fifoBox.direction(), ProcSimEdtDirection::eDirectionIn);
    // Out is selected first so that the refused InOut can be seen to keep the selection rather
    // than fall back to the first item.
    fifoBox.setCurrentIndex(1);
    QVERIFY(!fifoBox.setDirection(ProcSimEdtDirection::eDirectionInOut));
    QCOMPARE(fifoBox.direction(), ProcSimEdtDirection::eDirectionOut);

    ProcSimEdtDirection box(7, nullptr);
    QCOMPARE(box.objectName(), QStringLiteral("ioDevDirection"));
    QCOMPARE(box.toolTip(), QStringLiteral("Direction"));
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i) + QLatin1Char('=') + box.itemData(i).toString();
    QCOMPARE(items, QStringList({"IO=4", "In=1", "Out=2"}));
    QCOMPARE(box.direction(), ProcSimEdtDirection::eDirectionInOut);
    QVERIFY(box.setDirection(ProcSimEdtDirection::eDirectionOut));
    QCOMPARE(box.currentText(), QStringLiteral("Out"));
    // 3 is valid as a mask but is no single direction: no item carries it, so it is refused and
    // Out stays selected.
    QVERIFY(!box.setDirection(ProcSimEdtDirection::eDirection_t(3)));
    QCOMPARE(box.currentText(), QStringLiteral("Out"));
}

// A left or right click swaps enabled (0) and requested (2). Disabled (1) and in service (3) keep
// their state but still consume the click, while the middle button is passed over.
void TestProcSimEdt::interrupt_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("consumed");

    QTest::newRow("enabled left") << 0 << int(Qt::LeftButton) << 2 << true;
    QTest::newRow("enabled right") << 0 << int(Qt::RightButton) << 2 << true;
    QTest::newRow("requested left") << 2 << int(Qt::LeftButton) << 0 << true;
    QTest::newRow("requested right") << 2 << int(Qt::RightButton) << 0 << true;
    QTest::newRow("disabled left") << 1 << int(Qt::LeftButton) << 1 << true;
    QTest::newRow("disabled right") << 1 << int(Qt::RightButton) << 1 << true;
    QTest::newRow("in service left") << 3 << int(Qt::LeftButton) << 3 << true;
    QTest::newRow("in service right") << 3 << int(Qt::RightButton) << 3 << true;
    QTest::newRow("enabled middle") << 0 << int(Qt::MiddleButton) << 0 << false;
}

void TestProcSimEdt::interrupt()
{
    QFETCH(int, state);
    QFETCH(int, button);
    QFETCH(int, after);
    QFETCH(bool, consumed);

    ProcSimEdtInterrupt edit(nullptr);
    edit.setValue(ProcSimEdtInterrupt::eInt_t(state));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::MouseButton(button), Qt::MouseButton(button),
                      Qt::NoModifier);
    // A new mouse event starts out accepted, so the flag is cleared first; otherwise the check of
    // `consumed` could not tell whether the editor took the click.
    press.setAccepted(false);
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(press.isAccepted(), consumed);
    QCOMPARE(int(edit.value()), after);

    QLabel* square = edit.findChild<QLabel*>();
    QVERIFY(square);
    const QImage image = square->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(image.width(), 10);
    QCOMPARE(image.height(), square->fontMetrics().height());
    // The pixel is sampled inside the 10-pixel-wide square, away from its edges, and must have the
    // colour of the state after the click.
    QCOMPARE(image.pixelColor(5, 2), ProcSimEdtInterrupt::stateColor(ProcSimEdtInterrupt::eInt_t(after)));
}

void TestProcSimEdt::interruptSetValue()
{
    ProcSimEdtInterrupt edit(nullptr);
    // A new editor starts out disabled, with a grey square.
    QCOMPARE(edit.value(), ProcSimEdtInterrupt::eIntDisabled);
    QLabel* square = edit.findChild<QLabel*>();
    QCOMPARE(square->toolTip(), QStringLiteral("If interrupt is enabled click to change status."));
    QCOMPARE(square->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(128, 128, 128));

    // A real click lands on the square and reaches the editor.
    edit.setValue(ProcSimEdtInterrupt::eIntEnabled);
    edit.show();
    // Here the click goes to the child label, not to the editor as in interrupt(). A QLabel
    // without text interaction ignores the press, so Qt passes it on to the parent.
    QTest::mouseClick(square, Qt::LeftButton);
    QCOMPARE(edit.value(), ProcSimEdtInterrupt::eIntRequested);
    QCOMPARE(square->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(0x00, 0x80, 0x00));

    edit.setValue(ProcSimEdtInterrupt::eIntInService);
    QCOMPARE(square->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(0x80, 0x00, 0x00));
    // An unknown state is kept, the square keeps its colour.
    edit.setValue(ProcSimEdtInterrupt::eInt_t(7));
    // The dark red still seen here is that of the in-service state set before.
    QCOMPARE(int(edit.value()), 7);
    QCOMPARE(square->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(0x80, 0x00, 0x00));
}

// A row holds up to eight cells and is headed by the address of its first one. Size 12 gives two
// rows, the second starting at 0x08 with the 4 cells left over; size 256 ends with row 0xf8, which
// is 248.
void TestProcSimEdt::scratchPadRows_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastHeading");
    QTest::addColumn<int>("lastRowCells");

    QTest::newRow("12") << 12 << 2 << "0x08" << 4;
    QTest::newRow("64") << 64 << 8 << "0x38" << 8;
    QTest::newRow("256") << 256 << 32 << "0xf8" << 8;
}

void TestProcSimEdt::scratchPadRows()
{
    QFETCH(int, size);
    QFETCH(int, rows);

    ProcSimScrpd pad(size, nullptr);
    const QStringList texts = headings(pad);
    QCOMPARE(texts.size(), rows);
    QCOMPARE(texts.first(), QStringLiteral("0x00"));
    QTEST(texts.last(), "lastHeading");
    QCOMPARE(pad.widget()->findChildren<ProcSimEdtNumeric*>().size(), size);
    QCOMPARE(pad.cell(0)->text(), QStringLiteral("00"));
    QCOMPARE(pad.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QVBoxLayout* column = qobject_cast<QVBoxLayout*>(pad.widget()->layout());
    QVERIFY(column);
    QCOMPARE(column->count(), rows);
    QLayout* lastRow = column->itemAt(rows - 1)->layout();
    // The row's layout also holds its heading, so the items are filtered by type to count the
    // cells alone.
    int cells = 0;
    for (int i = 0; i < lastRow->count(); ++i)
        if (qobject_cast<ProcSimEdtNumeric*>(lastRow->itemAt(i)->widget()))
            ++cells;
    QTEST(cells, "lastRowCells");
    // The last row has no margins, while the first, when it is not also the last, has one pixel on
    // the left and right.
    QCOMPARE(lastRow->contentsMargins(), QMargins(0, 0, 0, 0));
    if (rows > 1)
        QCOMPARE(column->itemAt(0)->layout()->contentsMargins(), QMargins(1, 0, 1, 0));
}

void TestProcSimEdt::scratchPadToolTips()
{
    ProcSimScrpd pad(64, nullptr);
    // Until a base is set, the tool tip gives the address without a prefix.
    QCOMPARE(pad.cell(7)->toolTip(), QStringLiteral("Address: 07"));
    pad.setValue(63, 0x3F);
    pad.setBase(16);
    QCOMPARE(pad.cell(63)->toolTip(), QStringLiteral("Address: 0x3F"));
    QCOMPARE(pad.cell(8)->toolTip(), QStringLiteral("Address: 0x08"));
    // Decimal addresses are padded to two digits, whereas the cell's own text takes three because
    // its value can reach 255.
    pad.setBase(10);
    QCOMPARE(pad.cell(63)->toolTip(), QStringLiteral("Address: 63"));
    QCOMPARE(pad.cell(8)->toolTip(), QStringLiteral("Address: 08"));
    QCOMPARE(pad.cell(63)->text(), QStringLiteral("063"));
    pad.setBase(8);
    // Address 63 is 7 * 8 + 7, hence \77; octal addresses are marked with a backslash.
    QCOMPARE(pad.cell(63)->toolTip(), QStringLiteral("Address: \\77"));
    QCOMPARE(pad.cell(8)->toolTip(), QStringLiteral("Address: \\10"));
    QCOMPARE(pad.cell(63)->text(), QStringLiteral("077"));
    // Base 2 straight after base 8 still shows octal, in the tool tips, the text and the cell's
    // own base().
    pad.setBase(2);
    QCOMPARE(pad.cell(63)->toolTip(), QStringLiteral("Address: \\77"));
    QCOMPARE(pad.cell(63)->text(), QStringLiteral("077"));
    QCOMPARE(pad.cell(63)->base(), 8);
    // Headings stay hexadecimal in every base.
    QCOMPARE(headings(pad).last(), QStringLiteral("0x38"));
}

void TestProcSimEdt::scratchPadAccess()
{
    ProcSimScrpd pad(64, nullptr);
    // The pad is kept far smaller than its eight rows so that bringing cell 63 into view has to
    // move the scroll bar.
    pad.resize(200, 60);
    pad.show();

    QVERIFY(pad.setValue(3, 0x11));
    QCOMPARE(textColor(*pad.cell(3), QPalette::Text), QColor(Qt::red));
    // An address outside 0 to 63 is refused before anything changes, so cell 3 keeps its
    // highlight.
    QVERIFY(!pad.setValue(64, 1));
    QVERIFY(!pad.setValue(-1, 1));
    QCOMPARE(textColor(*pad.cell(3), QPalette::Text), QColor(Qt::red));

    // One highlighted cell at a time; a refused value still moves the highlight.
    QVERIFY(pad.setValue(63, 300));
    // 300 does not fit the cell, which stays 00, yet the pad returned true: its result speaks for
    // the address, not for the value.
    QCOMPARE(pad.cell(63)->text(), QStringLiteral("00"));
    QCOMPARE(textColor(*pad.cell(63), QPalette::Text), QColor(Qt::red));
    QCOMPARE(textColor(*pad.cell(3), QPalette::Text), QColor(Qt::black));
    QVERIFY(pad.verticalScrollBar()->value() > 0);

    // -7 is a marker no cell can hold; finding it afterwards proves that a refused read leaves the
    // caller's variable alone.
    int v = -7;
    QVERIFY(!pad.value(-1, &v));
    QVERIFY(!pad.value(64, &v));
    QCOMPARE(v, -7);
    QVERIFY(pad.value(3, &v));
    QCOMPARE(v, 0x11);

    unsigned int values[65] = {1, 2, 300};
    // 65 values are one too many for the pad and 0 are none; both counts are refused before a cell
    // is written, so cell 0 is still 0.
    QVERIFY(!pad.initValues(values, 65));
    QVERIFY(!pad.initValues(values, 0));
    QVERIFY(pad.value(0, &v));
    QCOMPARE(v, 0);
    QVERIFY(!pad.initValues(values, 3)); // the last value does not fit a byte
    // Loading is not all or nothing: 1 and 2 are in their cells although the call returned false
    // because of 300.
    QVERIFY(pad.value(0, &v));
    QCOMPARE(v, 1);
    QVERIFY(pad.value(1, &v));
    QCOMPARE(v, 2);
    // Cells past the given count keep what they held.
    QVERIFY(pad.value(3, &v));
    QCOMPARE(v, 0x11);
    values[2] = 0xFF;
    QVERIFY(pad.initValues(values, 3));
    QCOMPARE(pad.cell(2)->text(), QStringLiteral("FF"));
    QCOMPARE(textColor(*pad.cell(63), QPalette::Text), QColor(Qt::red)); // loading keeps highlights

    pad.clearHighlighted();
    QCOMPARE(textColor(*pad.cell(63), QPalette::Text), QColor(Qt::black));
    // Writing 9 also highlights cell 5, so clear() has both a value and a highlight to remove.
    pad.setValue(5, 9);
    pad.clear();
    QCOMPARE(textColor(*pad.cell(5), QPalette::Text), QColor(Qt::black));
    for (int i = 0; i < 64; ++i)
        QCOMPARE(pad.cell(i)->text(), QStringLiteral("00"));
}

void TestProcSimEdt::scratchPadTyping()
{
    ProcSimScrpd pad(64, nullptr);
    pad.setBase(16);
    ProcSimEdtNumeric* cell = pad.cell(0x21);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("a7"));
    QTest::keyClick(cell, Qt::Key_Return);
    int v = 0;
    QVERIFY(pad.value(0x21, &v));
    QCOMPARE(v, 0xA7);
    pad.setBase(10);
    // The cell still holds 0xA7 and shows it in decimal. Typing 300 over it is clamped to 255 as
    // in a field on its own, and the keypad's Enter confirms like Return.
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("300"));
    QTest::keyClick(cell, Qt::Key_Enter);
    QVERIFY(pad.value(0x21, &v));
    QCOMPARE(v, 255);
}

// `how` is read piecewise by pageDialog(): "select" with a digit N moves down N rows from row 0,
// and the ending says how the dialog is left.
void TestProcSimEdt::pageDialog_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("Return at once") << 4 << "return" << 0;
    // Closing the window or pressing Escape does not cancel: the page selected at that moment is
    // still the result.
    QTest::newRow("Page 2, close button") << 4 << "select2close" << 2;
    QTest::newRow("Page 3, Escape") << 4 << "select3escape" << 3;
    QTest::newRow("Page 2, Ok") << 4 << "select2ok" << 2;
    QTest::newRow("double click Page 1") << 4 << "dclick1" << 1;
    // With no row to select the result is -1, and a negative count behaves like 0.
    QTest::newRow("no pages") << 0 << "escape" << -1;
    QTest::newRow("negative count") << -3 << "close" << -1;
}

void TestProcSimEdt::pageDialog()
{
    QFETCH(int, pages);
    QFETCH(QString, how);

    QStringList rows;
    // Runs while getPageSelection() below is blocked, so capturing `rows` by reference is valid
    // and the list is filled by the time that call returns.
    whenPageDialogOpen([how, &rows](ProcSimResolvePageDialog* dialog) {
        QTreeView* list = pageList(dialog);
        // An editable row gets a "*" and thereby fails the comparison with the expected names, as
        // does the extra entry for a wrong current row.
        for (int r = 0; r < list->model()->rowCount(); ++r)
            rows << list->model()->index(r, 0).data().toString()
                    + (list->model()->flags(list->model()->index(r, 0)) & Qt::ItemIsEditable ? "*" : "");
        if (list->currentIndex().row() != 0 && !rows.isEmpty())
            rows << QStringLiteral("row 0 not current");
        // The small dialog may hide the lower rows, so the user walks down with the keys.
        if (how.startsWith(QLatin1String("select")))
            for (int i = how.mid(6, 1).toInt(); i > 0; --i)
                QTest::keyClick(list, Qt::Key_Down);
        if (how == QLatin1String("return")) {
            QTest::keyClick(list, Qt::Key_Return);
        } else if (how.endsWith(QLatin1String("close"))) {
            dialog->close();
        } else if (how.endsWith(QLatin1String("escape"))) {
            QTest::keyClick(list, Qt::Key_Escape);
        } else if (how.endsWith(QLatin1String("ok"))) {
            QPushButton* ok = dialog->findChild<QPushButton*>();
            QCOMPARE(ok->text(), QStringLiteral("&Ok"));
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (how == QLatin1String("dclick1")) {
            const QPoint at = rowCentre(list, 1);
            // Row 1 is clicked and then double-clicked, which has to both select the page and
            // close the dialog without Ok.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
    });

    ProcSimResolvePageDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select page for interrupt"));
    QTEST(dialog.getPageSelection(pages), "result");
    QVERIFY(!dialog.isVisible());
    // For 0 or a negative count the loop does not run, so the dialog is expected to have listed
    // nothing.
    QStringList expected;
    for (int p = 0; p < pages; ++p)
        expected << QStringLiteral("Page %1").arg(p);
    QCOMPARE(rows, expected);
}

// One dialog object is used twice. The second call must replace the four rows with two; appending
// would give six.
void TestProcSimEdt::pageDialogRefills()
{
    ProcSimResolvePageDialog dialog(nullptr);
    whenPageDialogOpen([](ProcSimResolvePageDialog* d) { d->close(); });
    QCOMPARE(dialog.getPageSelection(4), 0);
    // -1 can be no row count, so it would show that the second action never ran.
    int rowsSecondTime = -1;
    whenPageDialogOpen([&rowsSecondTime](ProcSimResolvePageDialog* d) {
        rowsSecondTime = pageList(d)->model()->rowCount();
        QTest::keyClick(pageList(d), Qt::Key_Return);
    });
    QCOMPARE(dialog.getPageSelection(2), 0);
    QCOMPARE(rowsSecondTime, 2);
}

void TestProcSimEdt::pageDialogThroughProvider()
{
    // The real provider runs the real dialog.
    whenPageDialogOpen([](ProcSimResolvePageDialog* d) {
        QTreeView* list = pageList(d);
        // Selecting row 1 makes the answer differ from the 0 that an untouched dialog gives.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 1));
        QTest::keyClick(list, Qt::Key_Return);
    });
    {
        RealDialogs realDialogs;
        QCOMPARE(DialogProvider::instance()->getPageSelection(nullptr, 3), 1);
    }

    // A replaced provider answers without a modal loop.
    ScriptedDialogs scripted;
    // One answer is queued: the first call takes the 2, and the next finds the queue empty and
    // gets 0. A page count of 0 gives -1 as in the real dialog, and all three calls are recorded.
    scripted.pages << 2;
    QCOMPARE(DialogProvider::instance()->getPageSelection(nullptr, 3), 2);
    QCOMPARE(DialogProvider::instance()->getPageSelection(nullptr, 3), 0);
    QCOMPARE(DialogProvider::instance()->getPageSelection(nullptr, 0), -1);
    QCOMPARE(scripted.asked.size(), 3);
}

QTEST_MAIN(TestProcSimEdt)
#include "tst_procsimedt.moc"
