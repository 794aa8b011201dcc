/*
 * Tests the simulator's call stack view and its status bar on their own, without a running
 * processor. The call stack tests put entries in through add() and setEntries() and read them back
 * in two ways: as cell text from the view's model, and as the values takeLast() hands out. Signal
 * spies show when contentChanged() is given and when it is not. The status bar tests feed clock
 * cycles in through addClkCntr() and read the labels, found by object name. Each test builds its
 * own widget, so no state passes from one to the next.
 */
#include "Common/MyWidgets/MyStatusBarTitle.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include "TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <climits>

using namespace nsProc;

namespace
{
QString cellText(const ProcSimCallStack& stack, int row, int column)
{
    return stack.model()->index(row, column).data().toString();
}

QString labelText(const QWidget& bar, const char* name)
{
    QLabel* label = bar.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// The bank is not set here; the setEntries() test fills it in itself, since there it makes the
// difference between two entries.
ProcSimCallStack::sCallStackItem_t entry(int pc, int lineIndex, bool carry, bool zero, const QString& label)
{
    ProcSimCallStack::sCallStackItem_t item;
    item.pc = pc;
    item.lineIndex = lineIndex;
    item.carry = carry;
    item.zero = zero;
    item.label = label;
    return item;
}
} // namespace

class TestProcSimCallStack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void headingsAndClear();
    void emptyColumnsFitHeadings_data();
    void emptyColumnsFitHeadings();
    void depthLimit();
    void takeLast();
    void baseChange();
    void setEntries_data();
    void setEntries();
    void setEntriesAfterBaseChange_data();
    void setEntriesAfterBaseChange();

    void statusBar_data();
    void statusBar();
    void statusBarWideCount();
    void statusBarClearButton();
    void statusBarCountsFitAsTheyGrow();
};

void TestProcSimCallStack::headingsAndClear()
{
    ProcSimCallStack stack(31, nullptr);
    QSignalSpy changed(&stack, &ProcSimCallStack::contentChanged);
    QStringList headings;
    for (int c = 0; c < stack.model()->columnCount(); ++c)
        headings << stack.model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, QStringList({"Level", "Program counter", "Carry flag", "Zero flag", "Called label"}));
    QVERIFY(!stack.view()->rootIsDecorated());
    QVERIFY(stack.view()->alternatingRowColors());

    auto item = entry(0x12, 4, true, false, QStringLiteral("sub"));
    QVERIFY(stack.add(item));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QWidget*>(), &stack);
    QCOMPARE(cellText(stack, 0, 0), QStringLiteral("0"));
    QCOMPARE(cellText(stack, 0, 1), QStringLiteral("12"));
    QCOMPARE(cellText(stack, 0, 2), QStringLiteral("1"));
    QCOMPARE(cellText(stack, 0, 3), QStringLiteral("0"));
    QCOMPARE(cellText(stack, 0, 4), QStringLiteral("sub"));
    for (int c = 0; c < 5; ++c)
        QVERIFY(!(stack.model()->flags(stack.model()->index(0, c)) & Qt::ItemIsEditable));
    QCOMPARE(stack.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter));

    stack.clear();
    QCOMPARE(stack.count(), 0);
    QCOMPARE(stack.model()->columnCount(), 5);
    QCOMPARE(stack.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Called label"));
    // Still the one signal from add(): clear() gives none, so a listener cannot rely on
    // contentChanged() to learn that the stack was emptied this way.
    QCOMPARE(changed.count(), 1);
}

void TestProcSimCallStack::emptyColumnsFitHeadings_data()
{
    QTest::addColumn<QString>("emptied"); // how the stack became empty

    QTest::newRow("at start") << QString();
    QTest::newRow("reset after calls") << QStringLiteral("clear");
    QTest::newRow("entries dropped") << QStringLiteral("setEntries");
    QTest::newRow("last call returned") << QStringLiteral("takeLast");
}

void TestProcSimCallStack::emptyColumnsFitHeadings()
{
    QFETCH(QString, emptied);

    ProcSimCallStack stack(31, nullptr);
    stack.resize(900, 200);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    if (!emptied.isEmpty()) {
        // The label is one letter, narrower than its heading, so columns fitted to the contents
        // alone would come out too narrow.
        auto item = entry(0x12, 4, true, false, QStringLiteral("s"));
        QVERIFY(stack.add(item));
        // The last of the three ways passes a null pointer to takeLast(), which drops the entry
        // and hands nothing out.
        if (emptied == QLatin1String("clear"))
            stack.clear();
        else if (emptied == QLatin1String("setEntries"))
            stack.setEntries(0, {});
        else
            QVERIFY(stack.takeLast(nullptr));
    }
    QCOMPARE(stack.count(), 0);
    QHeaderView* header = stack.view()->header();
    for (int c = 0; c < stack.model()->columnCount(); ++c)
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                 qPrintable(stack.model()->headerData(c, Qt::Horizontal).toString()));
}

void TestProcSimCallStack::depthLimit()
{
    // The first argument is the greatest number of entries: 31 go in, and the next one is refused.
    ProcSimCallStack stack(31, nullptr);
    QSignalSpy changed(&stack, &ProcSimCallStack::contentChanged);
    for (int i = 0; i < 31; ++i) {
        auto item = entry(i, i, false, false, QStringLiteral("l%1").arg(i));
        QVERIFY(stack.add(item));
    }
    // The Level is the row number, here in base 16: the 31st entry is at row 30, which reads "1E".
    QCOMPARE(cellText(stack, 30, 0), QStringLiteral("1E"));
    auto refused = entry(0x99, 1, true, true, QStringLiteral("deep"));
    QVERIFY(!stack.add(refused));
    // A refused entry leaves no trace: the count and the last label stay, and there is no signal
    // beyond the 31 of the accepted entries.
    QCOMPARE(stack.count(), 31);
    QCOMPARE(stack.model()->rowCount(), 31);
    QCOMPARE(cellText(stack, 30, 4), QStringLiteral("l30"));
    QCOMPARE(changed.count(), 31);
}

void TestProcSimCallStack::takeLast()
{
    ProcSimCallStack stack(31, nullptr);
    ProcSimCallStack::sCallStackItem_t out;
    // These two values are markers. takeLast() hands out the line, the flags and the bank but
    // leaves the caller's label and pc alone, as the comparisons after the first successful call
    // show.
    out.label = QStringLiteral("untouched");
    out.pc = 77;
    QVERIFY(!stack.takeLast(&out));
    QCOMPARE(out.lineIndex, 0);

    auto a = entry(1, 10, false, false, QStringLiteral("a"));
    auto b = entry(2, 20, true, false, QStringLiteral("b"));
    auto c = entry(3, 30, true, true, QStringLiteral("c"));
    QVERIFY(stack.add(a) && stack.add(b) && stack.add(c));
    QVERIFY(stack.takeLast(&out));
    QCOMPARE(out.lineIndex, 30);
    QVERIFY(out.carry);
    QVERIFY(out.zero);
    QCOMPARE(out.label, QStringLiteral("untouched"));
    QCOMPARE(out.pc, 77);
    QCOMPARE(stack.count(), 2);
    QVERIFY(stack.takeLast(&out));
    QCOMPARE(out.lineIndex, 20);
    QVERIFY(out.carry);
    // zero was true from entry c, so false here shows that the flags are overwritten in both
    // directions and not merely set.
    QVERIFY(!out.zero);
}

void TestProcSimCallStack::baseChange()
{
    ProcSimCallStack stack(31, nullptr);
    for (int i = 0; i < 11; ++i) {
        // The eleventh entry gets a pc that reads differently in each base used below: 3F, 77 and
        // 63.
        auto item = entry(i == 10 ? 0x3F : i, i, false, false, QString());
        QVERIFY(stack.add(item));
    }
    QCOMPARE(cellText(stack, 10, 0), QStringLiteral("A"));
    QCOMPARE(cellText(stack, 10, 1), QStringLiteral("3F"));
    // A base change rewrites the program counters already in the view but not the Levels: row 10
    // keeps the "A" it got in base 16.
    stack.setBase(8);
    QCOMPARE(cellText(stack, 10, 1), QStringLiteral("77"));
    QCOMPARE(cellText(stack, 10, 0), QStringLiteral("A"));
    auto next = entry(0x1F, 0, false, false, QString());
    QVERIFY(stack.add(next));
    // A new row writes its Level in the base now set: row 11 is 13 in octal, and its pc 0x1F is
    // 37.
    QCOMPARE(cellText(stack, 11, 0), QStringLiteral("13"));
    QCOMPARE(cellText(stack, 11, 1), QStringLiteral("37"));
    stack.setBase(10);
    QCOMPARE(cellText(stack, 10, 1), QStringLiteral("63"));
    stack.setBase(16);
    QCOMPARE(cellText(stack, 11, 1), QStringLiteral("1F"));
}

void TestProcSimCallStack::setEntries_data()
{
    // The view holds a, b, c; then the entries from row `from` on become `items`.
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("items"); // labels; each entry's pc and line come from its letter
    QTest::addColumn<QStringList>("shown"); // labels of all rows afterwards
    QTest::addColumn<bool>("changed");

    // The items match what rows 1 and 2 already hold, so no signal is due.
    QTest::newRow("same entries") << 1 << QStringList{"b", "c"} << QStringList{"a", "b", "c"} << false;
    QTest::newRow("nothing from the top on") << 0 << QStringList{} << QStringList{} << true;
    QTest::newRow("one row fewer") << 1 << QStringList{"b"} << QStringList{"a", "b"} << true;
    QTest::newRow("another last row") << 2 << QStringList{"x"} << QStringList{"a", "b", "x"} << true;
    QTest::newRow("another middle row") << 1 << QStringList{"x", "c"} << QStringList{"a", "x", "c"} << true;
    // The start may equal the number of rows; nothing is replaced then and the items are appended.
    QTest::newRow("rows added") << 3 << QStringList{"x", "y"} << QStringList{"a", "b", "c", "x", "y"} << true;
    QTest::newRow("all rows anew") << 0 << QStringList{"x", "y", "z", "w"} << QStringList{"x", "y", "z", "w"}
                                   << true;
    // "c'": the entry c made in the other register bank, which a return restores.
    QTest::newRow("the last row in the other bank") << 2 << QStringList{"c'"} << QStringList{"a", "b", "c'"} << true;
}

void TestProcSimCallStack::setEntries()
{
    QFETCH(int, from);
    QFETCH(QStringList, items);
    QFETCH(QStringList, shown);

    // Each letter stands for its own entry: pc, line, carry and zero all follow
    // from it; a "'" after it selects bank B.
    auto itemOf = [](const QString& label) {
        const int code = label.at(0).unicode();
        auto item = entry(code, code * 10, code % 2, code % 3 == 0, label.left(1));
        item.bank = label.endsWith(QLatin1Char('\'')) ? 1 : 0;
        return item;
    };
    ProcSimCallStack stack(31, nullptr);
    for (const QString& label : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        auto item = itemOf(label);
        QVERIFY(stack.add(item));
    }
    // Created after the three calls to add(), so it records only what setEntries() gives.
    QSignalSpy changed(&stack, &ProcSimCallStack::contentChanged);
    QVector<ProcSimCallStack::sCallStackItem_t> entries;
    for (const QString& label : items)
        entries.append(itemOf(label));
    stack.setEntries(from, entries);

    QCOMPARE(stack.count(), shown.size());
    QTEST(!changed.isEmpty(), "changed");
    // Runs from the last row up, because takeLast() removes a row on each pass and the row looked
    // at must be the last one left.
    for (int row = shown.size() - 1; row >= 0; --row) {
        const auto expected = itemOf(shown.at(row));
        QCOMPARE(cellText(stack, row, 0), QString::number(row, 16).toUpper());
        QCOMPARE(cellText(stack, row, 1), QString::number(expected.pc, 16).toUpper());
        QCOMPARE(cellText(stack, row, 4), expected.label);
        // What a return takes from the row.
        ProcSimCallStack::sCallStackItem_t out;
        QVERIFY(stack.takeLast(&out));
        QCOMPARE(out.lineIndex, expected.lineIndex);
        QCOMPARE(out.carry, expected.carry);
        QCOMPARE(out.zero, expected.zero);
        QCOMPARE(out.bank, expected.bank);
    }
}

void TestProcSimCallStack::setEntriesAfterBaseChange_data()
{
    // Ten entries added in base 16, then the base changes, then the entries
    // from row `from` on are set again, as they were: rows from `from` on
    // were taken and added again, so their Level is written in the new base,
    // as adding them one at a time writes it; the rows below keep theirs.
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("levels"); // of rows 7, 8 and 9 afterwards
    QTest::addColumn<bool>("changed");

    // Row 9 is 11 in octal and its Level read "9" before, so the view changes although the entry
    // is the same.
    QTest::newRow("last row again, octal") << 8 << 9 << QStringList{"7", "8", "11"} << true;
    QTest::newRow("last two rows again, octal") << 8 << 8 << QStringList{"7", "10", "11"} << true;
    // Starts at 10, one past the last row, with an empty list: no row is taken, so row 9 keeps the
    // "9" written in base 16.
    QTest::newRow("no row again, octal") << 8 << 10 << QStringList{"7", "8", "9"} << false;
    // 9 reads the same in base 10 and base 16, so setting the row again leaves its cells as they
    // were and no signal is due.
    QTest::newRow("last row again, decimal") << 10 << 9 << QStringList{"7", "8", "9"} << false;
    QTest::newRow("last row again, same base") << 16 << 9 << QStringList{"7", "8", "9"} << false;
}

void TestProcSimCallStack::setEntriesAfterBaseChange()
{
    QFETCH(int, base);
    QFETCH(int, from);

    ProcSimCallStack stack(31, nullptr);
    QVector<ProcSimCallStack::sCallStackItem_t> all;
    for (int i = 0; i < 10; ++i) {
        all.append(entry(0x20 + i, 100 + i, i % 2, i % 3 == 0, QStringLiteral("l%1").arg(i)));
        QVERIFY(stack.add(all.last()));
    }
    stack.setBase(base);
    // The spy starts after setBase(), so a signal in it comes from setEntries() alone.
    QSignalSpy changed(&stack, &ProcSimCallStack::contentChanged);
    stack.setEntries(from, all.mid(from));

    QCOMPARE(stack.count(), 10);
    QStringList levels;
    for (int row = 7; row < 10; ++row)
        levels << cellText(stack, row, 0);
    QTEST(levels, "levels");
    QTEST(!changed.isEmpty(), "changed");
    for (int row = 0; row < 10; ++row) {
        // Unlike the Levels, each program counter is in the new base, whichever row the entries
        // were set from.
        QCOMPARE(cellText(stack, row, 1), QString::number(all.at(row).pc, base).toUpper());
        QCOMPARE(cellText(stack, row, 4), all.at(row).label);
    }
}

void TestProcSimCallStack::statusBar_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<QList<int>>("cycles");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("clocks");
    QTest::addColumn<QString>("time");

    // 2 cycles at 1 Hz last 2 s, which reads 2000 in ms, the largest unit in this table.
    QTest::newRow("0 Hz as 1 Hz") << 0.0 << QList<int>{2} << "ms" << "2" << "2000";
    QTest::newRow("1 kHz") << 1e3 << QList<int>{2} << "ms" << "2" << "2";
    // The unit changes just above 1 kHz: one cycle at 1001 Hz lasts 1/1001 s, which is 999.001 us
    // to six digits. At exactly 1 MHz the unit is still us.
    QTest::newRow("1 kHz + 1") << 1001.0 << QList<int>{1} << "us" << "1" << "999.001";
    QTest::newRow("1 MHz") << 1e6 << QList<int>{2} << "us" << "2" << "2";
    QTest::newRow("80 MHz, 2") << 80e6 << QList<int>{2} << "ns" << "2" << "25";
    QTest::newRow("80 MHz, 3") << 80e6 << QList<int>{3} << "ns" << "3" << "37.5";
    QTest::newRow("80 MHz, 2 twice") << 80e6 << QList<int>{2, 2} << "ns" << "4" << "50";
    // One cycle at 80 MHz is 12.5 ns, so 2000000 of them make 25000000 ns. That needs more than
    // six digits and appears as 2.5e+07, while the clock count stays a plain integer.
    QTest::newRow("80 MHz, 2000000") << 80e6 << QList<int>{2000000} << "ns" << "2000000" << "2.5e+07";
    QTest::newRow("nothing yet") << 80e6 << QList<int>() << "ns" << "0" << "0";
}

void TestProcSimCallStack::statusBar()
{
    QFETCH(double, hz);
    QFETCH(QList<int>, cycles);

    ProcSimStatusBar bar(hz, nullptr);
    for (int n : cycles)
        bar.addClkCntr(n);
    QTEST(labelText(bar, "simTimeUnit"), "unit");
    QTEST(labelText(bar, "simClockCount"), "clocks");
    QTEST(labelText(bar, "simTimeCount"), "time");
    QCOMPARE(labelText(bar, "simValueFormat"), QStringLiteral("HEX"));
}

void TestProcSimCallStack::statusBarWideCount()
{
    ProcSimStatusBar bar(80e6, nullptr);
    // Each argument fits an int, but the sum 2 * 2147483647 + 2 is 4294967296, one more than an
    // unsigned 32-bit number can hold. At 12.5 ns a cycle that is 53687091200 ns, shown as
    // 5.36871e+10.
    bar.addClkCntr(INT_MAX);
    bar.addClkCntr(INT_MAX);
    bar.addClkCntr(2);
    QCOMPARE(bar.clockCount(), qint64(4294967296LL));
    QCOMPARE(labelText(bar, "simClockCount"), QStringLiteral("4294967296"));
    QCOMPARE(labelText(bar, "simTimeCount"), QStringLiteral("5.36871e+10"));
}

void TestProcSimCallStack::statusBarClearButton()
{
    ProcSimStatusBar bar(80e6, nullptr);
    QStringList captions;
    for (MyStatusBarTitle* title : bar.findChildren<MyStatusBarTitle*>())
        captions << title->text();
    QCOMPARE(captions, QStringList({"Value format:", "Clock count:", "Time count:"}));

    bar.addClkCntr(8);
    bar.setBase(QStringLiteral("OCT"));
    QPushButton* clear = bar.findChild<QPushButton*>();
    QVERIFY(clear);
    QCOMPARE(clear->text(), QStringLiteral("Clear"));
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(labelText(bar, "simClockCount"), QStringLiteral("0"));
    QCOMPARE(labelText(bar, "simTimeCount"), QStringLiteral("0"));
    QCOMPARE(labelText(bar, "simValueFormat"), QStringLiteral("OCT"));
    // Counting starts from 0 again: 2 cycles are 25 ns, where a total left over from before the
    // click would give 10 cycles and 125.
    bar.addClkCntr(2);
    QCOMPARE(labelText(bar, "simTimeCount"), QStringLiteral("25"));
}

void TestProcSimCallStack::statusBarCountsFitAsTheyGrow()
{
    // The counters keep a fixed size between changes, so that a new count
    // only repaints them; the size grows with the text and does not shrink.
    ProcSimStatusBar bar(80e6, nullptr);
    bar.show();
    QLabel* clocks = bar.findChild<QLabel*>(QStringLiteral("simClockCount"));
    QLabel* time = bar.findChild<QLabel*>(QStringLiteral("simTimeCount"));
    QVERIFY(clocks && time);
    // The totals go from 1 through 1001 to 6442451942, so the clock count grows from one digit to
    // ten and the time passes into the exponent form.
    for (int n : {1, 1000, INT_MAX, INT_MAX, INT_MAX}) {
        bar.addClkCntr(n);
        for (QLabel* label : {clocks, time}) {
            // Equal minimum and maximum sizes mean that a layout cannot widen the label by itself.
            // The bar has to raise them with the text, or a longer count would be cut off.
            QCOMPARE(label->minimumSize(), label->maximumSize());
            QVERIFY(label->maximumWidth() >= label->sizeHint().width());
            QCOMPARE(label->maximumHeight(), label->sizeHint().height());
        }
    }
    const int wide = clocks->maximumWidth();
    bar.clear();
    QCOMPARE(labelText(bar, "simClockCount"), QStringLiteral("0"));
    // The text is back to "0", but the width stays at the largest it has reached.
    QCOMPARE(clocks->maximumWidth(), wide);
}

QTEST_MAIN(TestProcSimCallStack)
#include "tst_procsimcallstack.moc"
