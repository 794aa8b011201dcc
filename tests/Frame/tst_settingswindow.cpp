// The settings dialog and the project manager in the real main window, with
// a copy of the example project: what a user types into their pages, what
// applying or cancelling keeps, and the collection of projects.

#include "Nublo.h"

#include "Common/MyWidgets/MyFileSelectSave.h"
#include "ModConfig/ModConfig.h"
#include "ModPrj/ModPrj.h"
#include "ModPrj/PrjMngrListElementWidget.h"
#include "ModPrj/PrjMngrListWidget.h"
#include "ModPrj/PrjMngrNewWidget.h"
#include "ModSources/ModSources.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

/// The project manager's card of the project `file`, or null.
nsModPrj::PrjMngrListElementWidget* cardOf(nsModPrj::PrjMngrListWidget* list, const QString& file)
{
    // Paths are compared as plain text, so `file` has to be spelled as the card holds it. The loop
    // does not stop at a hit, so the last of several equal cards would win. Callers check for null
    // before they use the card.
    nsModPrj::PrjMngrListElementWidget* card = nullptr;
    for (nsModPrj::PrjMngrListElementWidget* c : list->cards()) {
        if (c->prjFile() == file)
            card = c;
    }
    return card;
}

} // namespace

// Every test builds its own main window, but all of them share one settings folder and run in the
// order they are declared. Tests that open the example work on a copy in a subfolder of their own.
// Settings stored by one test, such as the proxy host, are still there for the later ones, so a
// new test should not count on untouched application settings.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configureDialogApplyAndCancel();
    void configureWithoutProject();
    void projectManagerCollection();
    void assemblerOutputTargetSurvivesReopen();
    void wheelLeavesFieldsWithoutFocus();
    void pageListAndPagesFitTheWindow_data();
    void pageListAndPagesFitTheWindow();

private:
    // The application settings live below this folder for the whole run, across all windows.
    QTemporaryDir configDir;
    // Root for the project copies and for the projects the manager generates.
    QTemporaryDir work;
};

void TestSettingsWindow::initTestCase()
{
    // Comes before any window exists, so that no window works with settings from elsewhere.
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
    // The windows here start without the getting-started help page in front.
    hideGettingStarted();
}

void TestSettingsWindow::configureDialogApplyAndCancel()
{
    const QString file = copyExample(work.filePath("config"));
    QVERIFY(!file.isEmpty());
    const QString ini = configDir.path() + "/Quarnel GmbH/Nublo.ini";

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    QVERIFY(prj && config);
    QVERIFY(prj->open(file));

    QAction* configure = menuAction(&window, "Configuration", "Configure...");
    QVERIFY(configure);
    configure->trigger();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    // Takes the first QListWidget found in the dialog as the list of pages. Every test that opens
    // the dialog relies on this.
    auto* pageList = dialog->findChild<QListWidget*>();
    QVERIFY(pageList);
    QStringList titles;
    for (int i = 0; i < pageList->count(); ++i) {
        titles << pageList->item(i)->text();
        // With a project open each page can be chosen. configureWithoutProject() checks the
        // opposite case.
        QVERIFY2(pageList->item(i)->flags() & Qt::ItemIsEnabled, qPrintable(titles.last()));
    }
    for (const QString& title : QStringList{"Info", "Sources", "Assembler", "Network"})
        QVERIFY2(titles.contains(title), qPrintable(titles.join(", ")));

    // A project value and an application value, typed into their pages.
    QVERIFY(config->selectDialogPageByTitle("Info"));
    auto* titleEdit = dialog->findChild<QLineEdit*>("titleEdit");
    QVERIFY(titleEdit);
    QCOMPARE(titleEdit->text(), QString("PicoBlaze 6 example"));
    titleEdit->clear();
    QTest::keyClicks(titleEdit, "Renamed counter");

    QVERIFY(config->selectDialogPageByTitle("Network"));
    QWidget* networkPage = nullptr;
    // The page is found through its content: the one combo box that offers this proxy type leads
    // to its parent. findText() gives -1 for all others, so a combo box on another page is left
    // unchanged.
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (combo->findText("HTTP Caching Proxy") >= 0) {
            combo->setCurrentIndex(combo->findText("HTTP Caching Proxy"));
            networkPage = combo->parentWidget();
        }
    }
    QVERIFY(networkPage);
    QList<QLineEdit*> networkEdits = networkPage->findChildren<QLineEdit*>();
    QVERIFY(!networkEdits.isEmpty());
    // The first line edit is taken to be the host field. The check of proxyHostName in the ini
    // file confirms it after applying.
    QLineEdit* hostEdit = networkEdits.first();
    hostEdit->clear();
    QTest::keyClicks(hostEdit, "proxy.example.org");

    // The source list and the assembler's charset, project values of two more modules.
    QVERIFY(config->selectDialogPageByTitle("Sources"));
    QListView* sourceList = nullptr;
    // QListWidget derives from QListView, so the page list turns up here too and has to be left
    // out. The source list is then recognised by its two rows, one for each source file of the
    // example.
    for (QListView* view : dialog->findChildren<QListView*>()) {
        if (view != pageList && view->model() && view->model()->rowCount() == 2)
            sourceList = view;
    }
    QVERIFY(sourceList);
    QVERIFY(sourceList->model()->index(1, 0).data().toString().endsWith("delay.psm"));
    // "Remove" acts on the current row, so the second file is selected first.
    sourceList->setCurrentIndex(sourceList->model()->index(1, 0));
    QPushButton* remove = button(sourceList->parentWidget(), "Remove");
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(sourceList->model()->rowCount(), 1);

    QVERIFY(config->selectDialogPageByTitle("Assembler"));
    auto* charset = dialog->findChild<QComboBox*>("defaultCharset");
    QVERIFY(charset);
    QCOMPARE(charset->currentText(), QString("UTF-8"));
    QVERIFY(charset->findText("ISO-8859-1") >= 0);
    charset->setCurrentIndex(charset->findText("ISO-8859-1"));

    QPushButton* apply = button(dialog, "Apply and close");
    QVERIFY(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    // The dialog may close a little after the click, hence the polling. From here on `dialog`,
    // `titleEdit` and the other pointers into it are stale and are fetched again after the next
    // opening.
    QTRY_VERIFY(!config->dialogWidget());
    QCOMPARE(prj->prjTitle(), QString("Renamed counter"));
    QVERIFY2(readAll(file).contains("<title>Renamed counter</title>"), readAll(file).constData());
    // The path is escaped twice on its way into the file. "src/main.psm" first becomes
    // "src&#47;main.psm", and XML then turns the ampersand into "&amp;", which gives
    // "src&amp;#47;main.psm". The removed delay.psm must not appear beside it.
    QVERIFY(readAll(file).contains("<srcFiles>src&amp;#47;main.psm</srcFiles>"));
    QVERIFY(readAll(file).contains("<defaultCharset>ISO-8859-1</defaultCharset>"));
    auto* sources = module<nsModSources::ModSources>(&window);
    QVERIFY(sources);
    // The project file holds the path relative to the project, while files() gives it in full.
    QCOMPARE(sources->files(), QStringList{work.filePath("config/src/main.psm")});
    // The applied settings start an assembly run with the new charset.
    QVERIFY2(messageTexts(&window).contains("Setting default charset to: ISO-8859-1"),
             qPrintable(messageTexts(&window).join('\n')));
    {
        // The proxy host belongs to the application, so it is looked for in the ini file and not
        // in the project file. A fresh QSettings object reads what has been stored.
        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value("ModNetwork/proxyHostName").toString(), QString("proxy.example.org"));
    }

    // Cancel leaves both values as they were.
    configure->trigger();
    dialog = config->dialogWidget();
    QVERIFY(dialog);
    QVERIFY(config->selectDialogPageByTitle("Info"));
    titleEdit = dialog->findChild<QLineEdit*>("titleEdit");
    QVERIFY(titleEdit);
    QCOMPARE(titleEdit->text(), QString("Renamed counter"));
    // "Restore values" brings back what the project holds; the defaults of a page are its own.
    titleEdit->clear();
    QTest::keyClicks(titleEdit, "Typed and restored");
    QTest::mouseClick(button(dialog, "Restore values"), Qt::LeftButton);
    QCOMPARE(titleEdit->text(), QString("Renamed counter"));
    QVERIFY(config->selectDialogPageByTitle("Sources"));
    // Only the page in front may fall back to its defaults. The title on the "Info" page, checked
    // next, shows that the others are left alone.
    QTest::mouseClick(button(dialog, "Set page default values"), Qt::LeftButton);
    QVERIFY(config->selectDialogPageByTitle("Info"));
    QCOMPARE(titleEdit->text(), QString("Renamed counter"));
    titleEdit->clear();
    QTest::keyClicks(titleEdit, "Not taken");
    QPushButton* cancel = cancelButton(dialog);
    QVERIFY(cancel && cancel != apply);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!config->dialogWidget());
    QCOMPARE(prj->prjTitle(), QString("Renamed counter"));
    QVERIFY(readAll(file).contains("<title>Renamed counter</title>"));
    // The defaults set on the "Sources" page were never applied, so the list still holds the one
    // file that was kept earlier.
    QCOMPARE(sources->files(), QStringList{work.filePath("config/src/main.psm")});
    QVERIFY(window.close());
    {
        // Read again after the window has closed, so this also covers anything written on the way
        // out.
        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value("ModNetwork/proxyHostName").toString(), QString("proxy.example.org"));
    }
}

void TestSettingsWindow::configureWithoutProject()
{
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    QVERIFY(prj && config);
    QWidget* manager = prj->prjMngrPageWidget();
    QVERIFY(manager);
    // QTabWidget keeps its pages in an inner stacked widget. The parent of the manager page is
    // therefore that stack, and the tab widget is one level further up.
    QTabWidget* tabs = qobject_cast<QTabWidget*>(manager->parentWidget()->parentWidget());
    QVERIFY(tabs);
    QVERIFY(tabs->isTabEnabled(tabs->indexOf(manager)));

    menuAction(&window, "Configuration", "Configure...")->trigger();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    // Without a project only the application's pages can be chosen.
    auto* pageList = dialog->findChild<QListWidget*>();
    QVERIFY(pageList);
    for (int i = 0; i < pageList->count(); ++i) {
        const QString title = pageList->item(i)->text();
        // Compared for equality, so the check works both ways: an application page that is
        // disabled fails just as a project page that is enabled does.
        const bool enabled = pageList->item(i)->flags() & Qt::ItemIsEnabled;
        // The application's own pages: they keep no project settings.
        QCOMPARE(enabled, title == "Network" || title == "Updates" || title == "Source Navi"
                              || title == "Editor" || title == "Help");
    }
    // The first page that can be chosen, in module order.
    QCOMPARE(pageList->currentItem()->text(), QString("Editor"));
    // A disabled page cannot be reached by its title either; the call reports this with false.
    QVERIFY(!config->selectDialogPageByTitle("Info"));
    // Meanwhile no project can come or go.
    QVERIFY(!tabs->isTabEnabled(tabs->indexOf(manager)));
    QVERIFY(!menuAction(&window, "Configuration", "Open project...")->isEnabled());

    QPushButton* cancel = cancelButton(dialog);
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!config->dialogWidget());
    // Cancelling lifts the lock on the manager and on opening projects. "Close project" stays
    // disabled for another reason: no project is open.
    QVERIFY(tabs->isTabEnabled(tabs->indexOf(manager)));
    QVERIFY(menuAction(&window, "Configuration", "Open project...")->isEnabled());
    QVERIFY(!menuAction(&window, "Configuration", "Close project")->isEnabled());
    QVERIFY(window.close());
}

void TestSettingsWindow::projectManagerCollection()
{
    const QString file = work.filePath("managed/fresh.nublo");
    // Only the folder is made. The project file itself must not exist yet, because generating over
    // an existing file is refused, as the end of this test shows.
    QVERIFY(QDir().mkpath(work.filePath("managed")));
    ScriptedDialogs dialogs;
    {
        // Each of the three blocks is one run of the program. The window is gone before the next
        // one starts, so a later window can know the collection only from what was stored.
        Nublo window(0, nullptr);
        window.show();
        auto* prj = module<nsModPrj::ModPrj>(&window);
        QVERIFY(prj);
        QVERIFY(prj->prjMngrPageWidget());
        prj->prjMngrSetMode(nsModPrj::ModPrj::eModeNew);
        nsModPrj::PrjMngrNewWidget* newWidget = prj->prjMngrNew();
        QVERIFY(newWidget);
        auto* fileEdit = newWidget->findChild<MyFileSelectSave*>()->lineEdit();
        auto* titleEdit = newWidget->findChild<QLineEdit*>("titleEdit");
        QVERIFY(fileEdit && titleEdit);
        QTest::keyClicks(fileEdit, file);
        QTest::keyClicks(titleEdit, "Fresh project");
        // The path typed into the field must come out unchanged, as it is compared with the cards
        // later.
        QCOMPARE(newWidget->file(), file);
        QVERIFY(newWidget->fileIsValid());
        QPushButton* generate = button(newWidget, "Generate and add project to collection");
        QVERIFY(generate);
        QVERIFY(generate->isEnabled());
        QTest::mouseClick(generate, Qt::LeftButton);
        QVERIFY2(QFile::exists(file), qPrintable(messageTexts(&window).join('\n')));
        // This button writes the file and adds a card but opens nothing, unlike "Generate and open
        // project" further down.
        QVERIFY(!prj->isValid());
        // This asks the cards on the page. prjMngrCollectionList(), checked after saving, is the
        // collection kept by the module, and the two agree only once the manager has been saved.
        QVERIFY(prj->prjMngrList()->prjCollection().contains(file));
        // The cards become the collection when the manager is saved and closed.
        QPushButton* saveManager = button(prj->prjMngrPageWidget(), "Save project manager configuration and close");
        QVERIFY(saveManager);
        QTest::mouseClick(saveManager, Qt::LeftButton);
        // The manager page is gone after saving, and with it `newWidget` and the fields found in
        // it.
        QTRY_VERIFY(!prj->prjMngrPageWidget());
        QVERIFY(prj->prjMngrCollectionList().contains(file));
        QVERIFY(window.close());
    }
    {
        // A restart finds the card; its open button opens the project.
        Nublo window(0, nullptr);
        window.show();
        auto* prj = module<nsModPrj::ModPrj>(&window);
        QVERIFY(prj);
        nsModPrj::PrjMngrListWidget* list = prj->prjMngrList();
        QVERIFY(list);
        nsModPrj::PrjMngrListElementWidget* card = cardOf(list, file);
        QVERIFY(card);
        QPushButton* openButton = button(card, "Open");
        QVERIFY(openButton);
        QTest::mouseClick(openButton, Qt::LeftButton);
        QTRY_VERIFY(prj->isValid());
        QCOMPARE(prj->prjTitle(), QString("Fresh project"));
        QCOMPARE(QFileInfo(prj->prjFileName()).fileName(), QString("fresh.nublo"));

        // Back in the manager, the card's remove button drops it.
        prj->close();
        QTRY_VERIFY(prj->prjMngrList());
        // Opening the project took the earlier manager page away. The list and the card are looked
        // up again, since the old pointers belong to that page.
        list = prj->prjMngrList();
        card = cardOf(list, file);
        QVERIFY(card);
        QPushButton* removeButton = button(card, "Remove from collection");
        QVERIFY(removeButton);
        QTest::mouseClick(removeButton, Qt::LeftButton);
        QVERIFY(!prj->prjMngrList()->prjCollection().contains(file));
        QPushButton* saveManager = button(prj->prjMngrPageWidget(), "Save project manager configuration and close");
        QVERIFY(saveManager);
        QTest::mouseClick(saveManager, Qt::LeftButton);
        QTRY_VERIFY(!prj->prjMngrPageWidget());
        // Dropping the card changes the module's collection only through saving, just as adding it
        // did.
        QVERIFY(!prj->prjMngrCollectionList().contains(file));
        QVERIFY(window.close());
    }
    {
        Nublo window(0, nullptr);
        window.show();
        auto* prj = module<nsModPrj::ModPrj>(&window);
        QVERIFY(prj);
        QVERIFY(!prj->prjMngrCollectionList().contains(file));
        // Removing a project from the collection leaves its file on disk. The last part of this
        // test needs that file as the one which must not be overwritten.
        QVERIFY(QFile::exists(file));

        // "Generate and open project" opens the new project at once.
        const QString second = work.filePath("managed/second.nublo");
        prj->prjMngrSetMode(nsModPrj::ModPrj::eModeNew);
        nsModPrj::PrjMngrNewWidget* newWidget = prj->prjMngrNew();
        QVERIFY(newWidget);
        QTest::keyClicks(newWidget->findChild<MyFileSelectSave*>()->lineEdit(), second);
        QTest::keyClicks(newWidget->findChild<QLineEdit*>("titleEdit"), "Second project");
        QPushButton* generate = button(newWidget, "Generate and open project");
        QVERIFY(generate && generate->isEnabled());
        QTest::mouseClick(generate, Qt::LeftButton);
        QTRY_VERIFY(prj->isValid());
        QCOMPARE(prj->prjTitle(), QString("Second project"));
        // Once a project is open the manager leaves by itself, without its save button.
        QTRY_VERIFY(!prj->prjMngrPageWidget());
        QVERIFY(window.windowTitle().contains("second.nublo"));
        QVERIFY(menuAction(&window, "Assembler", "Run assembler")->isEnabled());

        // Generating over an existing file is refused and leaves it alone.
        const QByteArray before = readAll(file);
        menuAction(&window, "Configuration", "New project...")->trigger();
        newWidget = prj->prjMngrNew();
        QVERIFY(newWidget);
        QTest::keyClicks(newWidget->findChild<MyFileSelectSave*>()->lineEdit(), file);
        QTest::keyClicks(newWidget->findChild<QLineEdit*>("titleEdit"), "Overwritten");
        QTest::mouseClick(button(newWidget, "Generate and open project"), Qt::LeftButton);
        QVERIFY(messageTexts(&window).contains("Project file already exists: " + file));
        QCOMPARE(readAll(file), before);
        // The refused attempt must not close or replace the project that is open.
        QCOMPARE(prj->prjTitle(), QString("Second project"));
        QVERIFY(window.close());
    }
}

void TestSettingsWindow::assemblerOutputTargetSurvivesReopen()
{
    const QString file = copyExample(work.filePath("target"));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    QVERIFY(prj && config);
    QVERIFY(prj->open(file));

    // Searches the dialog that is open at the time of the call, because every opening makes new
    // widgets. The dialog has to be open, as its pointer is used unchecked. Gives null if no group
    // has this title.
    auto hexGroup = [&]() -> QWidget* {
        for (QGroupBox* box : config->dialogWidget()->findChildren<QGroupBox*>()) {
            if (box->title() == "Hex output file")
                return box;
        }
        return nullptr;
    };
    config->openDialog("Assembler");
    QVERIFY(config->dialogWidget());
    QWidget* hex = hexGroup();
    QVERIFY(hex);
    auto* enable = hex->findChild<QCheckBox*>("en");
    auto* path = hex->findChild<QWidget*>("outputFile");
    QVERIFY(enable && path);
    // "outputFile" is a compound widget; the text is typed into the line edit inside it.
    auto* pathEdit = path->findChild<QLineEdit*>();
    QVERIFY(pathEdit);
    enable->setChecked(true);
    // The example names its own HEX file; the user types another.
    QCOMPARE(pathEdit->text(), QString("pblaze6_rom.hex"));
    pathEdit->clear();
    QTest::keyClicks(pathEdit, "out/prog.hex");
    // True applies the values and false drops them. The dialog is gone when the call returns, so
    // the next check needs no polling.
    config->closeDialog(true);
    QVERIFY(!config->dialogWidget());
    const QByteArray saved = readAll(file);
    // The slash is escaped twice here as well: "out/prog.hex" becomes "out&#47;prog.hex" and then
    // "out&amp;#47;prog.hex".
    QVERIFY2(saved.contains("<outputFile>out&amp;#47;prog.hex</outputFile>"), saved.constData());

    // Closing and reopening makes the project file the source of the values, so the checks below
    // cover reading as well as writing.
    prj->close();
    QVERIFY(prj->open(file));
    config->openDialog("Assembler");
    hex = hexGroup();
    QVERIFY(hex);
    QVERIFY(hex->findChild<QCheckBox*>("en")->isChecked());
    QCOMPARE(hex->findChild<QWidget*>("outputFile")->findChild<QLineEdit*>()->text(), QString("out/prog.hex"));
    config->closeDialog(false);
    QVERIFY(window.close());
}

void TestSettingsWindow::wheelLeavesFieldsWithoutFocus()
{
    // The wheel turned over a page scrolls it; a field that passes under the
    // pointer keeps its value unless the user gave it the focus.
    const QString file = copyExample(work.filePath("wheel"));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    QVERIFY(prj && config);
    QVERIFY(prj->open(file));
    // A widget has the keyboard focus only while its window is active. Without this wait the
    // hasFocus() checks below would pass without showing anything.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    config->openDialog();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    auto* pageList = dialog->findChild<QListWidget*>();
    QVERIFY(pageList);

    // Gives the value of a field as text, so that one comparison serves all kinds. Whatever is
    // neither a spin box nor a combo box is treated as a slider without a check, so only the kinds
    // gathered in `shown` may be passed in.
    const auto valueOf = [](QWidget* field) {
        if (auto* box = qobject_cast<QAbstractSpinBox*>(field))
            return box->text();
        if (auto* box = qobject_cast<QComboBox*>(field))
            return box->currentText();
        return QString::number(qobject_cast<QSlider*>(field)->value());
    };
    int fields = 0;
    for (int row = 0; row < pageList->count(); ++row) {
        const QString title = pageList->item(row)->text();
        QVERIFY(config->selectDialogPageByTitle(title));
        // Looks only at direct children of the dialog, so a stacked widget inside one of the pages
        // is not mistaken for the stack of pages.
        auto* page = qobject_cast<QScrollArea*>(dialog->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)->currentWidget());
        QVERIFY(page && page->widget());
        QList<QWidget*> shown;
        for (QWidget* field : page->widget()->findChildren<QWidget*>()) {
            // isVisibleTo() leaves out fields that are hidden within the page, for example on a
            // tab that is not in front. Disabled fields are skipped because they would not react
            // to the wheel anyway.
            if ((qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field)
                 || qobject_cast<QSlider*>(field))
                && field->isVisibleTo(page->widget()) && field->isEnabled())
                shown << field;
        }
        for (QWidget* field : shown) {
            const QString where = title + ": " + field->metaObject()->className() + " " + field->objectName();
            const QString before = valueOf(field);
            // One wheel notch is 120 units, so this goes one notch up and then two down, with a
            // check after each. Both directions are needed: a spin box at its minimum of 0 could
            // only give itself away on the way up to 1, and one at its maximum only on the way
            // down.
            for (int delta : {120, -120, -120}) {
                nsTestSupport::turnWheel(field, delta);
                QVERIFY2(!field->hasFocus(), qPrintable(where));
                QCOMPARE(valueOf(field), before);
            }
            ++fields;
        }
    }
    // The "Ext progs" page alone has three success values.
    QVERIFY(fields > 3);
    config->closeDialog(true);
    // After applying, a success value must still be in the project file as 0, so turning the wheel
    // did not slip into the saved settings.
    QVERIFY(readAll(file).contains("RetValOfSuccess>0<"));
    QVERIFY(window.close());
}

void TestSettingsWindow::pageListAndPagesFitTheWindow_data()
{
    // Qt Test runs pageListAndPagesFitTheWindow() once for each row. The row names also become
    // part of the folder names there, so they have to differ and to be valid in a path.
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest window") << QSize(800, 600);
    QTest::newRow("large window") << QSize(1600, 1000);
}

void TestSettingsWindow::pageListAndPagesFitTheWindow()
{
    // Each entry of the page list shows its whole icon and its whole title
    // under it; each page shows its fields without being scrolled sideways.
    QFETCH(QSize, size);
    // The row name keeps the copies apart, for example "fit smallest window" and "fit large
    // window", since both runs share `work`.
    const QString file = copyExample(work.filePath(QStringLiteral("fit ") + QTest::currentDataTag()));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    window.resize(size);
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    QVERIFY(prj && config);
    QVERIFY(prj->open(file));
    config->openDialog();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    // Lets the pending layout work finish, so that the sizes measured below are the final ones.
    QCoreApplication::processEvents();
    // Fails if the open dialog needs more room than given and has pushed the window beyond the
    // requested size.
    QCOMPARE(window.size(), size);
    auto* pageList = dialog->findChild<QListWidget*>();
    QVERIFY(pageList);
    const QSize icon = pageList->iconSize();
    QCOMPARE(icon, QSize(96, 96));

    for (int row = 0; row < pageList->count(); ++row) {
        QListWidgetItem* item = pageList->item(row);
        // visualItemRect() is relative to the viewport, so an entry further down has to be
        // scrolled in before it can lie inside the visible area.
        pageList->scrollToItem(item);
        const QRect entry = pageList->visualItemRect(item);
        const QRect text = pageList->fontMetrics().boundingRect(item->text());
        const QString where = item->text() + QStringLiteral(": entry %1,%2 %3x%4")
                                                 .arg(entry.x()).arg(entry.y()).arg(entry.width()).arg(entry.height());
        // The wider of icon and title decides. With the 96 pixel icon, a title 60 pixels wide
        // needs an entry of at least 96, and one 120 pixels wide needs at least 120. In height the
        // two add up, as the title stands under the icon: 96 plus 14 for the text makes 110.
        QVERIFY2(entry.width() >= qMax(icon.width(), text.width()), qPrintable(where));
        QVERIFY2(entry.height() >= icon.height() + text.height(), qPrintable(where));
        QVERIFY2(pageList->viewport()->rect().contains(entry), qPrintable(where));
    }

    auto* stack = dialog->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(stack);
    for (int row = 0; row < pageList->count(); ++row) {
        // Works for every entry because a project is open; without one the project pages would
        // refuse.
        QVERIFY(config->selectDialogPageByTitle(pageList->item(row)->text()));
        QCoreApplication::processEvents();
        auto* page = qobject_cast<QScrollArea*>(stack->currentWidget());
        QVERIFY(page && page->widget());
        // The range of the scroll bar is the width by which the page exceeds its viewport. A page
        // 700 wide in a viewport of 650 would give a maximum of 50, and 0 means that it fits. The
        // message names both widths.
        QVERIFY2(page->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("%1: %2 wide in %3").arg(pageList->item(row)->text())
                                .arg(page->widget()->width()).arg(page->viewport()->width())));
    }
    // Nothing was changed here, so the dialog is closed without applying.
    config->closeDialog(false);
    QVERIFY(window.close());
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
