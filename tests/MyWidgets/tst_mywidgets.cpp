/*
 * Drives a set of small custom widgets the way a user would, through typed text, clicks and wheel
 * turns, and reads back their text, signals and values. File dialogs and colour dialogs are
 * answered by ScriptedDialogs: a test queues an answer before the click, and a click with nothing
 * queued counts as cancelled. The checks for existing files and folders rely on the small folder
 * tree that initTestCase lays down before the first test. Apart from that tree each test builds
 * its own widgets, so the tests do not depend on one another's order.
 */
#include "Common/MyWidgets/MyButton.h"
#include "Common/MyWidgets/MyButtonCancel.h"
#include "Common/MyWidgets/MyButtonOpenFile.h"
#include "Common/MyWidgets/MyColorSelector.h"
#include "Common/MyWidgets/MyFieldTitle.h"
#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "Common/MyWidgets/MyHLine.h"
#include "Common/MyWidgets/MyPageTitle.h"
#include "Common/MyWidgets/MySectionTitle.h"
#include "Common/MyWidgets/MyStatusBarTitle.h"
#include "Common/MyWidgets/MyWheelGuard.h"

#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// of its own: it fills the table whose rows are fed one by one to the slot of the same name
// without the suffix.
class TestMyWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void objectNames();
    void buttons();

    void openShowsAndReturnsPaths_data();
    void openShowsAndReturnsPaths();
    void openValidity();
    void openStripsScheme();
    void openEmitsOpenFileOnExistingFile();
    void openBrowse();

    void saveValidity_data();
    void saveValidity();
    void saveSignals();
    void saveBrowse();

    void colorSelector();
    void goneWhileAsked_data();
    void goneWhileAsked();

    void wheelNeedsFocus_data();
    void wheelNeedsFocus();

private:
    // Holds prj/out/a.hex for the whole run. The folder and its content are removed when the test
    // object is destroyed, so no test has to clean up.
    QTemporaryDir tmp;
};

// If a check fails here, Qt Test runs none of the test functions, so they can take the folder tree
// for granted.
void TestMyWidgets::initTestCase()
{
    nsTestSupport::initApp();
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("prj/out")));
    QFile f(tmp.path() + QStringLiteral("/prj/out/a.hex"));
    // Opening for writing creates the file, and it stays empty. Its existence is all that the
    // tests look at.
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void TestMyWidgets::objectNames()
{
    // The parent is declared first so that it is destroyed last. The widgets on the stack then
    // leave it before it goes; in the other order it would delete children that it did not
    // allocate.
    QWidget parent;
    MyPageTitle page(QStringLiteral("Page"), &parent);
    // The label and the underline are reached by type and object name, so renaming either inside
    // the page title makes the lookup return null and the test fail.
    QLabel* pageLabel = page.findChild<QLabel*>(QStringLiteral("pageTitle"));
    QVERIFY(pageLabel);
    QCOMPARE(pageLabel->text(), QStringLiteral("Page"));
    QFrame* underline = page.findChild<QFrame*>(QStringLiteral("pageTitleUnderline"));
    QVERIFY(underline);
    QCOMPARE(underline->frameShape(), QFrame::HLine);
    QCOMPARE(page.parentWidget(), &parent);

    MySectionTitle section(QStringLiteral("S"), &parent);
    MyFieldTitle field(QStringLiteral("F"), &parent);
    MyStatusBarTitle status(QStringLiteral("T"), &parent);
    MyHLine line(&parent);
    QCOMPARE(section.objectName(), QStringLiteral("sectionTitle"));
    QCOMPARE(section.text(), QStringLiteral("S"));
    QCOMPARE(field.objectName(), QStringLiteral("fieldTitle"));
    QCOMPARE(status.objectName(), QStringLiteral("statusBarTitle"));
    QCOMPARE(line.objectName(), QStringLiteral("hline"));
    QCOMPARE(line.frameShape(), QFrame::HLine);
    QCOMPARE(line.frameShadow(), QFrame::Sunken);
}

void TestMyWidgets::buttons()
{
    MyButton button(QStringLiteral("Go"), nullptr);
    MyButtonCancel cancel(nullptr);
    MyButtonOpenFile open(nullptr);
    QCOMPARE(button.objectName(), QStringLiteral("button"));
    QCOMPARE(button.text(), QStringLiteral("Go"));
    QCOMPARE(cancel.objectName(), QStringLiteral("buttonCancel"));
    QCOMPARE(cancel.text(), QStringLiteral("&Cancel"));
    QCOMPARE(open.objectName(), QStringLiteral("buttonOpenFile"));
    QVERIFY(!open.icon().isNull());
    // Equal minimum and maximum widths mean that the width is fixed at 50, whatever a layout
    // offers.
    QCOMPARE(open.minimumWidth(), 50);
    QCOMPARE(open.maximumWidth(), 50);
}

// The field shows the path relative to the base, and file() joins base and text again without
// tidying the result. For "/other/a.hex" below "/prj" the field shows "../other/a.hex", and file()
// gives "/prj/../other/a.hex", not "/other/a.hex". Without a base the text passes through
// unchanged, and an empty file stays empty instead of turning into the base folder.
void TestMyWidgets::openShowsAndReturnsPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");
    QTest::newRow("inside base") << "/prj/out/a.hex" << "/prj" << "out/a.hex" << "/prj/out/a.hex";
    QTest::newRow("outside base") << "/other/a.hex" << "/prj" << "../other/a.hex" << "/prj/../other/a.hex";
    QTest::newRow("no base") << "a.hex" << "" << "a.hex" << "a.hex";
    QTest::newRow("empty with base") << "" << "/prj" << "" << "";
}

void TestMyWidgets::openShowsAndReturnsPaths()
{
    QFETCH(QString, file);
    QFETCH(QString, base);
    QFETCH(QString, shown);
    QFETCH(QString, result);
    MyFileSelectOpen select(nullptr);
    select.setFile(file, base);
    QCOMPARE(select.lineEdit()->text(), shown);
    QCOMPARE(select.file(), result);
}

void TestMyWidgets::openValidity()
{
    MyFileSelectOpen select(nullptr);
    QSignalSpy valid(&select, &MyFileSelectOpen::fileValid);
    const QString prj = tmp.path() + QStringLiteral("/prj");

    select.setFile(prj + QStringLiteral("/out/a.hex"), prj);
    // One call of setFile must give one fileValid, even though it sets both the text and the base.
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.last().at(0).toBool(), true);  // checked below the base folder, not the working folder

    // The base from setFile still applies to text entered later, so this is looked up as
    // prj/out/missing.hex. QLineEdit::setText emits textChanged just as typing does, which lets it
    // stand in for the keyboard.
    select.lineEdit()->setText(QStringLiteral("out/missing.hex"));
    QCOMPARE(valid.last().at(0).toBool(), false);
    select.lineEdit()->setText(QStringLiteral("out"));
    QCOMPARE(valid.last().at(0).toBool(), true);  // a folder counts

    // A typed absolute path is kept as typed.
    select.lineEdit()->setText(prj + QStringLiteral("/out/a.hex"));
    QCOMPARE(select.file(), prj + QStringLiteral("/out/a.hex"));
    QCOMPARE(valid.last().at(0).toBool(), true);
    // Joined to the base, an empty text would name the prj folder, which exists, and a folder
    // counts as valid. Empty text therefore has to be refused in its own right.
    select.lineEdit()->setText(QString());
    QCOMPARE(valid.last().at(0).toBool(), false);
}

// The field rewrites its own text when a URL is put in. That makes two text changes, but listeners
// must get a single fileValid, and it must be about the stripped path.
void TestMyWidgets::openStripsScheme()
{
    MyFileSelectOpen select(nullptr);
    QSignalSpy valid(&select, &MyFileSelectOpen::fileValid);
    const QString file = tmp.path() + QStringLiteral("/prj/out/a.hex");
    select.lineEdit()->setText(QStringLiteral("file://") + file);
    QCOMPARE(select.lineEdit()->text(), file);
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.last().at(0).toBool(), true);

    valid.clear();
    select.lineEdit()->setText(QStringLiteral("file:///C:/x.psm"));
    QCOMPARE(select.lineEdit()->text(), QStringLiteral("/C:/x.psm"));
    QCOMPARE(valid.count(), 1);
    QCOMPARE(valid.last().at(0).toBool(), false);

    // "://" after a blank is no scheme prefix.
    select.lineEdit()->setText(QStringLiteral("a b://c"));
    QCOMPARE(select.lineEdit()->text(), QStringLiteral("a b://c"));
}

void TestMyWidgets::openEmitsOpenFileOnExistingFile()
{
    MyFileSelectOpen select(nullptr);
    QSignalSpy open(&select, &MyFileSelectOpen::openFile);
    select.lineEdit()->setText(tmp.path() + QStringLiteral("/prj/none.hex"));
    // setText does not emit editingFinished, so the test emits it by hand in place of Enter or a
    // loss of focus.
    emit select.lineEdit()->editingFinished();
    QCOMPARE(open.count(), 0);
    select.lineEdit()->setText(tmp.path() + QStringLiteral("/prj/out/a.hex"));
    emit select.lineEdit()->editingFinished();
    // The spy has counted since the start, so 1 also confirms that the missing file added nothing.
    QCOMPARE(open.count(), 1);
}

void TestMyWidgets::openBrowse()
{
    ScriptedDialogs dialogs;
    MyFileSelectOpen select(nullptr);
    select.setWindowTitle(QStringLiteral("Open HEX"));
    select.setNameFilters({QStringLiteral("HEX files(*.hex)")});
    // Neither path has to exist on disk: this test looks at the text and the base, not at
    // validity.
    select.setFile(QStringLiteral("/prj/old.hex"), QStringLiteral("/prj"));
    MyButtonOpenFile* button = select.findChild<MyButtonOpenFile*>();
    QVERIFY(button);

    // This is one answer holding two paths, as from a multiple selection. Such an answer must not
    // replace the text of the field.
    dialogs.pathLists.enqueue({QStringLiteral("/prj/a.hex"), QStringLiteral("/prj/b.hex")});
    button->click();
    QCOMPARE(dialogs.asked, QStringList({"Open HEX"}));
    QCOMPARE(select.lineEdit()->text(), QStringLiteral("old.hex"));

    button->click();  // cancelled
    QCOMPARE(select.lineEdit()->text(), QStringLiteral("old.hex"));

    dialogs.pathLists.enqueue({QStringLiteral("/prj/out/new.hex")});
    button->click();
    QCOMPARE(select.lineEdit()->text(), QStringLiteral("out/new.hex"));
    QCOMPARE(select.file(), QStringLiteral("/prj/out/new.hex"));
    // The base is still "/prj" after the browsing. Had it moved to the chosen file's folder
    // "/prj/out", the result would be "../../x/y".
    QCOMPARE(select.toRelPath(QStringLiteral("/x/y")), QStringLiteral("../x/y"));
}

// A file to be saved need not exist yet, but its folder must. "/prj/" fails although the folder is
// there, because no name follows the slash.
void TestMyWidgets::saveValidity_data()
{
    QTest::addColumn<QString>("relPath");
    QTest::addColumn<bool>("valid");
    QTest::newRow("existing folder") << "/prj/new.nublo" << true;
    QTest::newRow("missing folder") << "/missing/new.nublo" << false;
    QTest::newRow("no file name") << "/prj/" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMyWidgets::saveValidity()
{
    QFETCH(QString, relPath);
    QFETCH(bool, valid);
    MyFileSelectSave select(nullptr);
    // Adding an empty relPath to the temporary path would name the temporary folder itself, so the
    // empty row passes an empty string to test an empty field.
    select.lineEdit()->setText(relPath.isEmpty() ? QString() : tmp.path() + relPath);
    QCOMPARE(select.isValid(), valid);
}

void TestMyWidgets::saveSignals()
{
    MyFileSelectSave select(nullptr);
    // Both handlers write into one list because two separate spies would count the signals but
    // lose their order relative to each other.
    QStringList order;
    connect(&select, &MyFileSelectSave::fileValid, this, [&order](bool v) { order << (v ? "valid" : "invalid"); });
    connect(&select, &MyFileSelectSave::fileValidChanged, this, [&order] { order << "changed"; });
    QSignalSpy save(&select, &MyFileSelectSave::saveFile);
    select.lineEdit()->setText(tmp.path() + QStringLiteral("/missing/x.nublo"));
    emit select.lineEdit()->editingFinished();
    QCOMPARE(save.count(), 0);
    select.lineEdit()->setText(tmp.path() + QStringLiteral("/prj/x.nublo"));
    emit select.lineEdit()->editingFinished();
    QCOMPARE(save.count(), 1);
    // Each new text gives fileValid first and fileValidChanged second, and editingFinished adds
    // neither. The pair comes for the first text too, although an empty field is already invalid.
    QCOMPARE(order, QStringList({"invalid", "changed", "valid", "changed"}));
    QCOMPARE(select.file(), tmp.path() + QStringLiteral("/prj/x.nublo"));
}

void TestMyWidgets::saveBrowse()
{
    ScriptedDialogs dialogs;
    MyFileSelectSave select(nullptr);
    select.setWindowTitle(QStringLiteral("New project"));
    select.setDefaultSuffix(QStringLiteral("nublo"));
    select.lineEdit()->setText(QStringLiteral("keep"));
    MyButtonOpenFile* button = select.findChild<MyButtonOpenFile*>();
    button->click();  // cancelled
    QCOMPARE(select.file(), QStringLiteral("keep"));
    QCOMPARE(dialogs.asked, QStringList({"New project"}));

    dialogs.paths.enqueue(tmp.path() + QStringLiteral("/prj/a.nublo"));
    button->click();
    QCOMPARE(select.file(), tmp.path() + QStringLiteral("/prj/a.nublo"));
    // The name comes back without a suffix, so the default one is added: "b" becomes "b.nublo".
    // The earlier "a.nublo" already has it and must not get it twice.
    dialogs.paths.enqueue(tmp.path() + QStringLiteral("/prj/b"));
    button->click();
    QCOMPARE(select.file(), tmp.path() + QStringLiteral("/prj/b.nublo"));
    QVERIFY(select.isValid());
}

void TestMyWidgets::colorSelector()
{
    ScriptedDialogs dialogs;
    MyColorSelector selector(nullptr);
    QCOMPARE(selector.objectName(), QStringLiteral("colorSelector"));
    QCOMPARE(selector.color(), QColor(Qt::red));
    QCOMPARE(selector.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(selector.minimumSize(), QSize(10, 10));

    selector.setColor(QColor(Qt::blue));
    QTest::mouseClick(&selector, Qt::RightButton);
    QVERIFY(dialogs.asked.isEmpty());

    QTest::mouseClick(&selector, Qt::LeftButton);  // cancelled
    QCOMPARE(dialogs.asked, QStringList({"Select color"}));
    QCOMPARE(selector.color(), QColor(Qt::blue));
    // The selector puts its current colour into the dialog's first custom slot before asking.
    // These slots are static in QColorDialog, so they are shared by the whole application and
    // outlive the selector.
    QCOMPARE(QColorDialog::customColor(0), QColor(Qt::blue));

    dialogs.colors.enqueue(QColor(Qt::green));
    QTest::mouseClick(&selector, Qt::LeftButton);
    QCOMPARE(selector.color(), QColor(Qt::green));

    // The swatch is painted in its colour.
    selector.resize(20, 20);
    // grab() renders the widget without showing it. The pixel read lies well inside the swatch,
    // away from its edges.
    const QImage image = selector.grab().toImage();
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::green));
}

namespace
{
/// The selector's click, called as the widget's own handler.
struct ClickedSelector : MyColorSelector {
    using MyColorSelector::MyColorSelector;
    using MyColorSelector::mousePressEvent;
};
} // namespace

void TestMyWidgets::goneWhileAsked_data()
{
    QTest::addColumn<QString>("widget");
    QTest::newRow("colour selector") << "color";
    QTest::newRow("open field") << "open";
    QTest::newRow("save field") << "save";
}

void TestMyWidgets::goneWhileAsked()
{
    // A handler that the dialog's loop runs closes the page the widget is
    // on: the widget goes while its dialog is open, and the answer is
    // dropped, not written into freed memory.
    QFETCH(QString, widget);
    ScriptedDialogs dialogs;
    auto* page = new QWidget;
    // Deleting the page also deletes the widget on it, in the middle of that widget's own handler.
    // The page must come from the heap for this, and after the click neither it nor its children
    // may be touched.
    dialogs.whileAsked = [page] { delete page; };
    if (widget == QLatin1String("color")) {
        auto* selector = new ClickedSelector(page);
        dialogs.colors.enqueue(QColor(Qt::green));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The handler is called directly because QTest::mouseClick would go on to send a release
        // to the selector, which is gone by then.
        selector->mousePressEvent(&press);
    } else {
        MyFileSelect* select = nullptr;
        if (widget == QLatin1String("open")) {
            select = new MyFileSelectOpen(page);
            dialogs.pathLists.enqueue({tmp.path() + QStringLiteral("/prj/a.hex")});
        } else {
            select = new MyFileSelectSave(page);
            dialogs.paths.enqueue(tmp.path() + QStringLiteral("/prj/a.nublo"));
        }
        select->findChild<MyButtonOpenFile*>()->click();
    }
    QCOMPARE(dialogs.asked.size(), 1);
    // The hook has to be used up by now. If it were still set, the page would not have been
    // deleted and the test would have shown nothing.
    QVERIFY(!dialogs.whileAsked);
}

void TestMyWidgets::wheelNeedsFocus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("focused");
    // Three kinds, each with and without focus, give six rows, with names such as "slider with
    // focus".
    for (const char* kind : {"spin box", "combo box", "slider"}) {
        QTest::addRow("%s without focus", kind) << kind << false;
        QTest::addRow("%s with focus", kind) << kind << true;
    }
}

void TestMyWidgets::wheelNeedsFocus()
{
    // A field halfway down a page higher than its scroll area.
    QFETCH(QString, kind);
    QFETCH(bool, focused);
    QScrollArea area;
    area.setWidgetResizable(true);
    // The two spacings of 300 make the page more than 600 high in a view 200 high, so there is
    // room to scroll both above and below the field.
    area.resize(300, 200);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* before = new QLineEdit(page);
    layout->addWidget(before);
    layout->addSpacing(300);
    QWidget* field = nullptr;
    // Reads the value of whichever field is built below, so the checks at the end need not know
    // its type.
    std::function<int()> value;
    if (kind == QLatin1String("spin box")) {
        auto* box = new QSpinBox(page);
        // A new spin box starts at 0, the middle of this range, so a turn in either direction
        // could change it. The combo box starts at the second of three entries for the same
        // reason.
        box->setRange(-10, 10);
        value = [box] { return box->value(); };
        field = box;
    } else if (kind == QLatin1String("combo box")) {
        auto* box = new QComboBox(page);
        box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        box->setCurrentIndex(1);
        value = [box] { return box->currentIndex(); };
        field = box;
    } else {
        auto* slider = new QSlider(Qt::Horizontal, page);
        slider->setRange(-10, 10);
        value = [slider] { return slider->value(); };
        field = slider;
    }
    layout->addWidget(field);
    layout->addSpacing(300);
    area.setWidget(page);
    MyWheelGuard::guard(page);
    area.show();
    // Keyboard focus exists only in an active window, so the focus set below would not take hold
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    area.ensureWidgetVisible(field);
    (focused ? field : before)->setFocus(Qt::TabFocusReason);
    // Waits for the focus to settle. With focused false the line edit must have it; with focused
    // true it must have lost it to the field.
    QTRY_VERIFY(before->hasFocus() != focused);

    // Without the focus, the wheel scrolls the page and leaves the field's
    // value, whichever way it turns; nor does it give the field the focus.
    const int start = value();
    QScrollBar* scroll = area.verticalScrollBar();
    // At either end of the scroll bar one of the turns could not move the page, and the
    // comparisons below would fail for the wrong reason.
    QVERIFY(scroll->value() > 0 && scroll->value() < scroll->maximum());
    const int scrolled = scroll->value();
    // A delta of 120 is one notch of a usual wheel. Positive turns away from the user, which
    // scrolls up and lowers the scroll bar's value.
    nsTestSupport::turnWheel(field, 120);
    if (!focused) {
        QCOMPARE(value(), start);
        QVERIFY(scroll->value() < scrolled);
        // The first notch down makes up for the one up, and the second takes the page past where
        // it started.
        nsTestSupport::turnWheel(field, -120);
        nsTestSupport::turnWheel(field, -120);
        QCOMPARE(value(), start);
        QVERIFY(scroll->value() > scrolled);
        QVERIFY(!field->hasFocus());
    } else {
        // Only a difference is asked for, since the direction depends on the kind: the same notch
        // raises a spin box but moves a combo box to an earlier entry.
        QVERIFY(value() != start);
        QCOMPARE(scroll->value(), scrolled);
    }
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestMyWidgets)
#include "tst_mywidgets.moc"
