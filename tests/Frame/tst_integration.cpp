// The modules together in the real main window: what a user does with the
// example project, its editor pages, the import page and the message view,
// each through the widgets and actions the user sees.

#include "Nublo.h"

#include "Common/EventRuns.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "ModConfig/ModConfig.h"
#include "ModEditor/EditorStatusBar.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModGui/ModGuiIf.h"
#include "ModImport/ImportWidget.h"
#include "ModImport/ModImport.h"
#include "ModMsg/ModMsg.h"
#include "ModGui/ModGui.h"
#include "ModScript/ModScript.h"
#include "ModPrj/ModPrj.h"
#include "ModPrj/PrjMngrOpenWidget.h"
#include "ModSources/ModSources.h"
#include "ScriptedDialogs.h"
#include "StderrCapture.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

/// The window's tab area that holds the page, or null.
QTabWidget* tabsOf(Nublo* window, QWidget* page)
{
    QTabWidget* tabs = nullptr;
    for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
        if (t->indexOf(page) >= 0)
            tabs = t;
    }
    return tabs;
}

/// Shows the window with the project `file` open and its `source` open on
/// a page of its own, changed by "; changed" at its end; null when one of
/// them cannot be opened.
nsModEditor::EditorWidget* showChangedPage(Nublo* window, const QString& file, const QString& source)
{
    window->resize(1000, 700);
    window->show();
    auto* prj = module<nsModPrj::ModPrj>(window);
    auto* editor = module<nsModEditor::ModEditor>(window);
    if (!QTest::qWaitForWindowExposed(window) || !prj || !editor || !prj->open(file) || !editor->openFile(source))
        return nullptr;
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    if (page)
        page->appendPlainText(QStringLiteral("; changed"));
    return page;
}

/// A script's start that finds the page the editor shows, as `page`.
const QString shownPageScript = QStringLiteral(
    "var page = null;\n"
    "app.findChildren().forEach(function (o) {\n"
    "    if (typeof o.showLeftMarginContextMenu == 'function' && o.visible) page = o; });\n");

/// Clicks the close button of the tab area that holds `page`, with the page
/// current, as a user does. False when there is none.
bool clickTabClose(Nublo* window, QWidget* page)
{
    QTabWidget* tabs = tabsOf(window, page);
    QPushButton* closeButton = tabs ? tabs->findChild<QPushButton*>() : nullptr;
    if (!closeButton)
        return false;
    tabs->setCurrentWidget(page);
    closeButton->click();
    return true;
}

/// Clicks the source link of `item` in the message view until the view
/// hands it on: the view ignores clicks while it animates the groups it just
/// expanded; a user clicks again, and so does this. True once it was handed on.
bool clickSourceLink(nsModMsg::MsgViewer* viewer, QTreeWidgetItem* item)
{
    QSignalSpy linkClicked(viewer, &nsModMsg::MsgViewer::srcUrlClicked);
    auto click = [&]() {
        viewer->scrollToItem(item);
        // Long texts push the link column past the right edge: scroll to it.
        QScrollBar* bar = viewer->horizontalScrollBar();
        bar->setValue(qMin(bar->maximum(), viewer->header()->sectionPosition(2)));
        QRect rect = viewer->visualItemRect(item);
        rect.setLeft(viewer->header()->sectionViewportPosition(2));
        rect.setWidth(viewer->header()->sectionSize(2));
        rect &= viewer->viewport()->rect();
        if (linkClicked.isEmpty())
            QTest::mouseClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        return !linkClicked.isEmpty();
    };
    for (int i = 0; i < 50 && !click(); ++i)
        QTest::qWait(100);
    return linkClicked.size() == 1;
}

/// Counts what the source-file service tells its plug-ins.
class SourcesRecorder : public ModSourcesPluginIf
{
public:
    void srcFileListChanged() override { ++listChanged; }
    void srcFileContentChanged() override { ++contentChanged; }
    int listChanged = 0;
    int contentChanged = 0;
};

} // namespace

class TestIntegration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAtStart();
    void editSaveAssembleReopen();
    void editorPagesSurviveRestart();
    void projectOpenMessagesTitleAndAssemblerMenu();
    void importIntoEditor();
    void sourceLinkOpensFileAtLine();
    void scriptSourceLinkReachesOpenPage_data();
    void scriptSourceLinkReachesOpenPage();
    void clipboardReachesEditorPage();
    void editMenuOnEditorPage();
    void noShortcutTwice();
    void tabCloseButtonAsksBeforeClosing();
    void handlerInsideMenuCommandWaits_data();
    void handlerInsideMenuCommandWaits();
    void handlerTakesAwayUnderUsersAction_data();
    void handlerTakesAwayUnderUsersAction();
    void memberConnectedAsReceiver_data();
    void memberConnectedAsReceiver();
    void memberConnectedRefusedOnceEndIsDue();
    void closeAskedBeforeContextMenuWaitsForIt();

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
};

void TestIntegration::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
    // The windows here start without the getting-started help page in front.
    hideGettingStarted();
}

void TestIntegration::editSaveAssembleReopen()
{
    const QString file = copyExample(work.filePath("edit"));
    QVERIFY(!file.isEmpty());
    const QString source = work.filePath("edit/src/main.psm");
    const QByteArray before = readAll(source);

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    QVERIFY(prj && editor);
    QVERIFY(prj->open(file));

    // File > Open with the source chosen in the file dialog.
    dialogs.pathLists.enqueue(QStringList{source});
    QAction* open = menuAction(&window, "File", "Open...");
    QVERIFY(open && open->isEnabled());
    open->trigger();
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    QCOMPARE(page->filePath(), source);

    // The editor's status bar in the window shows the page's mode.
    auto statusTexts = [&]() {
        QStringList texts;
        for (QLabel* label : editor->statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    QVERIFY(editor->statusBar()->isVisible());
    QVERIFY2(statusTexts().contains("Insert"), qPrintable(statusTexts().join('|')));
    QVERIFY(statusTexts().contains(QString("%1 pt").arg(page->fontSize())));

    page->setFocus();
    QTest::keyClick(page, Qt::Key_Insert);
    QVERIFY2(statusTexts().contains("Overwrite"), qPrintable(statusTexts().join('|')));
    QTest::keyClick(page, Qt::Key_Insert);
    QVERIFY(statusTexts().contains("Insert"));
    QTest::keyClicks(page, "; typed by the user");
    QTest::keyClick(page, Qt::Key_Return);
    QVERIFY(page->isModified());

    // Opening the project ran the assembler already: a marker shows that the save starts a new run.
    auto* msg = module<nsModMsg::ModMsg>(&window);
    QVERIFY(msg);
    msg->showInfoMessage("before saving");
    SourcesRecorder recorder;
    auto* sources = module<nsModSources::ModSources>(&window);
    QVERIFY(sources);
    sources->registerPlugin(&recorder);
    QAction* save = menuAction(&window, "File", "Save");
    QVERIFY(save && save->isEnabled());
    save->trigger();
    QVERIFY(!page->isModified());
    dialogs.asked.clear();
    const QByteArray after = readAll(source);
    QVERIFY(after.startsWith("; typed by the user\n"));
    QCOMPARE(after.mid(int(qstrlen("; typed by the user\n"))), before);
    // Saving a project source starts an assembly run.
    QVERIFY2(messageTexts(&window).contains("Assembling..."), qPrintable(messageTexts(&window).join('\n')));
    QVERIFY(!messageTexts(&window).contains("before saving"));
    QCOMPARE(recorder.contentChanged, 1);
    QCOMPARE(recorder.listChanged, 0);

    // The keyboard does the same: Ctrl+S saves all pages.
    QTest::keyClick(page, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(page, "; by key");
    QVERIFY(page->isModified());
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!page->isModified());
    QVERIFY(readAll(source).endsWith("; by key"));
    QCOMPARE(recorder.contentChanged, 2);
    sources->unregisterPlugin(&recorder);

    // Somewhere in the middle of the third line.
    QTextCursor cursor(page->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    page->setTextCursor(cursor);
    const int pos = page->cursorPos();
    QVERIFY(pos > 0);

    menuAction(&window, "Configuration", "Close project")->trigger();
    QVERIFY(!prj->isValid());
    QVERIFY(editor->editorWidgets().isEmpty());
    QVERIFY2(dialogs.asked.isEmpty(), qPrintable(dialogs.asked.join('\n')));

    // Back through the project manager's Open tab.
    QVERIFY(prj->prjMngrOpen());
    QTest::keyClicks(prj->prjMngrOpen()->findChild<MyFileSelectOpen*>()->lineEdit(), file);
    QTest::mouseClick(button(prj->prjMngrOpen(), "Open project"), Qt::LeftButton);
    QVERIFY(prj->isValid());
    QCOMPARE(editor->editorWidgets().size(), 1);
    page = editor->currentEditorWidget();
    QVERIFY(page);
    QCOMPARE(page->filePath(), source);
    QCOMPARE(page->cursorPos(), pos);
    QVERIFY(!page->isModified());
    auto* gui = dynamic_cast<ModGuiPluginIf*>(editor)->hook;
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), static_cast<QWidget*>(page));
    QVERIFY(window.close());
}

void TestIntegration::editorPagesSurviveRestart()
{
    const QString file = copyExample(work.filePath("restart"));
    QVERIFY(!file.isEmpty());
    const QString main = work.filePath("restart/src/main.psm");
    const QString delay = work.filePath("restart/src/delay.psm");
    ScriptedDialogs dialogs;
    int pos = 0;
    {
        Nublo window(0, nullptr);
        window.show();
        auto* prj = module<nsModPrj::ModPrj>(&window);
        auto* editor = module<nsModEditor::ModEditor>(&window);
        QVERIFY(prj && editor);
        QVERIFY(prj->open(file));
        // The last page used is not the last one opened.
        QVERIFY(editor->openFile(main));
        QVERIFY(editor->openFile(delay));
        QVERIFY(editor->selectFile(main));
        nsModEditor::EditorWidget* page = editor->currentEditorWidget();
        QVERIFY(page);
        page->setCursorPos(30);
        pos = page->cursorPos();
        QVERIFY(pos > 0);
        QVERIFY(window.close());
        QVERIFY(!prj->isValid());
    }
    const QByteArray saved = readAll(file);
    QVERIFY2(saved.contains("<lastFile>src&amp;#47;main.psm</lastFile>"), saved.constData());
    {
        Nublo window(0, nullptr);
        window.show();
        auto* prj = module<nsModPrj::ModPrj>(&window);
        auto* editor = module<nsModEditor::ModEditor>(&window);
        QVERIFY(prj && editor);
        QVERIFY(prj->open(file));
        QCOMPARE(editor->editorWidgets().size(), 2);
        nsModEditor::EditorWidget* page = editor->currentEditorWidget();
        QVERIFY(page);
        QCOMPARE(page->filePath(), main);
        QCOMPARE(page->cursorPos(), pos);
        QVERIFY(window.close());
    }
}

void TestIntegration::projectOpenMessagesTitleAndAssemblerMenu()
{
    const QString file = copyExample(work.filePath("open"));
    QVERIFY(!file.isEmpty());

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    QVERIFY(prj);

    QMenu* assembler = menu(&window, "Assembler");
    QVERIFY(assembler);
    QAction* run = menuAction(&window, "Assembler", "Run assembler");
    QVERIFY(run);
    for (QAction* action : assembler->actions())
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));

    // "Open project..." shows the project manager's Open tab.
    QAction* open = menuAction(&window, "Configuration", "Open project...");
    QVERIFY(open);
    open->trigger();
    QVERIFY(prj->prjMngrOpen());
    auto* fileEdit = prj->prjMngrOpen()->findChild<MyFileSelectOpen*>()->lineEdit();
    QVERIFY(fileEdit);
    QTest::keyClicks(fileEdit, file);
    QPushButton* openButton = button(prj->prjMngrOpen(), "Open project");
    QVERIFY(openButton);
    QTest::mouseClick(openButton, Qt::LeftButton);
    QVERIFY(prj->isValid());

    const QStringList texts = messageTexts(&window);
    QVERIFY2(texts.contains("Setting default charset to: UTF-8"), qPrintable(texts.join('\n')));
    QVERIFY2(window.windowTitle().contains("pblaze6.nublo"), qPrintable(window.windowTitle()));
    QVERIFY2(window.windowTitle().contains("PicoBlaze 6 example"), qPrintable(window.windowTitle()));
    QVERIFY(run->isEnabled());

    QAction* close = menuAction(&window, "Configuration", "Close project");
    QVERIFY(close);
    QVERIFY(close->isEnabled());
    close->trigger();
    QVERIFY(!prj->isValid());
    QVERIFY(!window.windowTitle().contains("pblaze6.nublo"));
    for (QAction* action : assembler->actions())
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.close());
}

void TestIntegration::importIntoEditor()
{
    const QString file = copyExample(work.filePath("import"));
    QVERIFY(!file.isEmpty());
    const QString foreign = nsTestSupport::sourceDir() + "/examples/import/kcpsm6_blinker.psm";

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    // Room for the import page beside the external program's monitor in the bottom dock.
    window.resize(1600, 1200);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* importer = module<nsModImport::ModImport>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    QVERIFY(prj && importer && editor);
    QAction* importAction = menuAction(&window, "File", "Import files...");
    QVERIFY(importAction);
    QVERIFY(!importAction->isEnabled());
    QVERIFY(prj->open(file));
    QVERIFY(importAction->isEnabled());
    importAction->trigger();
    nsModImport::ImportWidget* page = importer->page();
    QVERIFY(page);

    // The file button asks for the source; the filter comes from the program's folder.
    dialogs.pathLists.enqueue(QStringList{foreign});
    auto* fileButton = page->findChild<QPushButton*>("buttonOpenFile");
    QVERIFY(fileButton);
    QTest::mouseClick(fileButton, Qt::LeftButton);
    QCOMPARE(page->findChild<QLineEdit*>("importSrcPath")->text(), foreign);
    auto* filters = page->findChild<QComboBox*>("importFilterChoice");
    QVERIFY(filters);
    const int shipped = filters->findText("Xilinx PicoBlaze 6 (KCPSM6 syntax)");
    QVERIFY2(shipped > 0, "the shipped import filter is not found beside the program");
    filters->setCurrentIndex(shipped);

    QPushButton* convertAll = button(page, "Convert all");
    QPushButton* useFile = button(page, "Use converted file");
    QVERIFY(convertAll && useFile);
    QVERIFY(convertAll->isEnabled());
    QTest::mouseClick(convertAll, Qt::LeftButton);
    QVERIFY2(!messageTexts(&window).contains("Can not convert line. Please convert manually"),
             qPrintable(messageTexts(&window).join('\n')));
    QVERIFY(useFile->isEnabled());
    auto* dstEditor = page->findChild<QPlainTextEdit*>("importDstEditor");
    QVERIFY(dstEditor);
    QVERIFY(dstEditor->toPlainText().contains("WRPRT"));
    QVERIFY(!dstEditor->toPlainText().contains("NAMEREG"));
    // One line fixed by hand goes along.
    dstEditor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(dstEditor, "; checked by hand");
    QTest::keyClick(dstEditor, Qt::Key_Return);
    const QString converted = dstEditor->toPlainText();
    QVERIFY(converted.startsWith("; checked by hand\n"));

    const int pagesBefore = editor->editorWidgets().size();
    QTest::mouseClick(useFile, Qt::LeftButton);
    QCOMPARE(editor->editorWidgets().size(), pagesBefore + 1);
    nsModEditor::EditorWidget* untitled = editor->currentEditorWidget();
    QVERIFY(untitled);
    QVERIFY(untitled->filePath().isEmpty());
    QCOMPARE(untitled->toPlainText(), converted);
    auto* gui = dynamic_cast<ModGuiPluginIf*>(editor)->hook;
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), static_cast<QWidget*>(untitled));
    QTabWidget* tabs = tabsOf(&window, untitled);
    QVERIFY(tabs);
    QVERIFY2(tabs->tabText(tabs->indexOf(untitled)).startsWith("Untitled"),
             qPrintable(tabs->tabText(tabs->indexOf(untitled))));

    // Saved under a new name in the project folder, it joins the project's sources.
    const QString target = work.filePath("import/src/blinker.psm");
    dialogs.asked.clear();
    dialogs.paths.enqueue(target);
    dialogs.boxResults.enqueue(QMessageBox::Yes);
    editor->actionsFile()->action(nsModEditor::EditorActionsFile::eActionSaveAs)->trigger();
    QCOMPARE(untitled->filePath(), target);
    QCOMPARE(QString::fromUtf8(readAll(target)), converted);
    auto* sources = module<nsModSources::ModSources>(&window);
    QVERIFY(sources);
    QVERIFY2(sources->files().contains(target), qPrintable(dialogs.asked.join('\n')));
    QCOMPARE(tabs->tabText(tabs->indexOf(untitled)), QString("src/blinker.psm"));
    QVERIFY(messageTexts(&window).contains("Assembling..."));
    QVERIFY(window.close());
    QVERIFY(readAll(file).contains("src&amp;#47;blinker.psm"));
}

void TestIntegration::sourceLinkOpensFileAtLine()
{
    const QString file = copyExample(work.filePath("links dir"));
    QVERIFY(!file.isEmpty());
    const QString source = work.filePath("links dir/src/delay.psm");

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    auto* msg = module<nsModMsg::ModMsg>(&window);
    QVERIFY(prj && editor && msg);
    QVERIFY(prj->open(file));
    // The example opens with its main source; the link must open a page of its own.
    editor->closeAllFiles();
    QVERIFY(editor->editorWidgets().isEmpty());

    QUrl link = QUrl::fromLocalFile(source);
    link.setFragment("3");
    msg->showErrorMessage("Something wrong here", QUrl(), nsModMsg::MsgUrl(link, "delay.psm:4"));
    nsModMsg::MsgViewer* viewer = msg->viewer();
    QTreeWidgetItem* item = findMessage(viewer->invisibleRootItem(), "Something wrong here");
    QVERIFY(item);
    QVERIFY(clickSourceLink(viewer, item));

    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY2(page, qPrintable(messageTexts(&window).join('\n')));
    QCOMPARE(page->filePath(), source);
    QCOMPARE(page->textCursor().blockNumber(), 3);
    QVERIFY(window.close());
}

void TestIntegration::scriptSourceLinkReachesOpenPage_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("information") << "showInfoMessage";
    QTest::newRow("warning") << "showWarningMessage";
    QTest::newRow("error") << "showErrorMessage";
}

void TestIntegration::scriptSourceLinkReachesOpenPage()
{
    // A script names the file of a message's link as it names every file:
    // relative to the project folder. The link must name the file itself, so
    // that following it reaches the page the file already has.
    QFETCH(QString, call);
    const QString folder = work.filePath("script link " + call);
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());
    const QString source = folder + "/src/main.psm";
    // From the project folder, a link left relative still finds the file, on a page of its own.
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    const auto restore = qScopeGuard([&]() { QDir::setCurrent(workingFolder); });

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    auto* msg = module<nsModMsg::ModMsg>(&window);
    auto* script = module<nsModScript::ModScript>(&window);
    QVERIFY(prj && editor && msg && script);
    QVERIFY(prj->open(file));
    QVERIFY(editor->openFile(source));
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    const int pages = editor->editorWidgets().size();
    // Another page in front, so that following the link has to bring it back.
    editor->newFile();
    QVERIFY(editor->currentEditorWidget() != page);

    QVERIFY(script->executeScript("msg." + call + "(\"Look here\", \"\", \"src/main.psm#3\");"));
    nsModMsg::MsgViewer* viewer = msg->viewer();
    QTreeWidgetItem* item = findMessage(viewer->invisibleRootItem(), "Look here");
    QVERIFY(item);
    QUrl expected = QUrl::fromLocalFile(source);
    expected.setFragment("3");
    QCOMPARE(item->data(2, Qt::UserRole).toUrl(), expected);
    QCOMPARE(item->text(2), source + "#3");

    QVERIFY(clickSourceLink(viewer, item));
    QCOMPARE(editor->currentEditorWidget(), page);
    QCOMPARE(editor->editorWidgets().size(), pages + 1);
    QCOMPARE(page->textCursor().blockNumber(), 3);
    QVERIFY2(dialogs.asked.isEmpty(), qPrintable(dialogs.asked.join('\n')));
    editor->closeAllFiles();
    QVERIFY(window.close());
}

void TestIntegration::clipboardReachesEditorPage()
{
    const QString file = copyExample(work.filePath("clipboard"));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    QVERIFY(prj && editor);
    // The example opens with its main source on a page; here the project starts without one.
    {
        QFile project(file);
        QVERIFY(project.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(project.readAll());
        project.close();
        text.remove(QRegularExpression("\\s*<ModEditor>.*</ModEditor>", QRegularExpression::DotMatchesEverythingOption));
        QVERIFY(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
        project.write(text.toUtf8());
    }
    QVERIFY(prj->open(file));
    QVERIFY(editor->editorWidgets().isEmpty());
    QAction* cut = menuAction(&window, "Edit", "Cut");
    QAction* copy = menuAction(&window, "Edit", "Copy");
    QAction* paste = menuAction(&window, "Edit", "Paste");
    QVERIFY(cut && copy && paste);
    QVERIFY(!copy->isEnabled() && !paste->isEnabled());

    QVERIFY(editor->openFile(work.filePath("clipboard/src/delay.psm")));
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    QVERIFY(paste->isEnabled());
    QVERIFY(!copy->isEnabled());
    page->setFocus();
    QTest::keyClick(page, Qt::Key_End, Qt::ShiftModifier);
    const QString firstLine = page->document()->firstBlock().text();
    QVERIFY(!firstLine.isEmpty());
    QVERIFY(copy->isEnabled() && cut->isEnabled());
    QApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), firstLine);

    // Pasting at the end of the page through the menu.
    QTest::keyClick(page, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!copy->isEnabled());
    paste->trigger();
    QVERIFY(page->toPlainText().endsWith(firstLine));
    QVERIFY(page->isModified());

    // A page that is not the editor's takes the clipboard away from it.
    module<nsModImport::ModImport>(&window)->openImportDialog();
    QVERIFY(!paste->isEnabled());

    // Leaving without saving: the question is answered "No".
    dialogs.buttons.enqueue(QMessageBox::No);
    dialogs.boxResults.enqueue(QMessageBox::No);
    QVERIFY(window.close());
    QVERIFY(!readAll(work.filePath("clipboard/src/delay.psm")).endsWith(firstLine.toUtf8()));
}

void TestIntegration::noShortcutTwice()
{
    // Every module fills its own menus; a key given twice would fire neither action.
    const QString file = copyExample(work.filePath("shortcuts"));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    QVERIFY(module<nsModPrj::ModPrj>(&window)->open(file));
    QVERIFY(module<nsModEditor::ModEditor>(&window)->openFile(work.filePath("shortcuts/src/main.psm")));
    // Every key the window reacts to: the actions of all its widgets (menus, tool
    // bars, pages), its shortcuts and its buttons. Keys that only reach the one
    // widget holding the focus cannot clash.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets << &window;
    QSet<QAction*> actions;
    for (QWidget* widget : qAsConst(widgets)) {
        for (QAction* action : widget->actions()) {
            if (action->shortcutContext() != Qt::WidgetShortcut)
                actions.insert(action);
        }
    }
    QHash<QKeySequence, QString> owner;
    auto claim = [&owner](const QKeySequence& key, const QString& who) {
        if (key.isEmpty())
            return true;
        if (owner.contains(key)) {
            qWarning("%s", qPrintable(key.toString() + ": " + owner.value(key) + ", " + who));
            return false;
        }
        owner.insert(key, who);
        return true;
    };
    for (QAction* action : qAsConst(actions)) {
        for (const QKeySequence& key : action->shortcuts())
            QVERIFY(claim(key, "action " + action->text()));
    }
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->context() != Qt::WidgetShortcut)
            QVERIFY(claim(shortcut->key(), "shortcut " + shortcut->objectName()));
    }
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        QVERIFY(claim(b->shortcut(), "button " + b->text() + " " + b->metaObject()->className()));
    QVERIFY(owner.contains(QKeySequence("Ctrl+C")));
    QVERIFY(owner.contains(QKeySequence(QKeySequence::Close)));

    // The close key reaches the page's "Close" and closes the unmodified page.
    nsModEditor::EditorWidget* page = module<nsModEditor::ModEditor>(&window)->currentEditorWidget();
    QVERIFY(page);
    QApplication::setActiveWindow(&window);
    page->setFocus();
    QTRY_VERIFY(page->hasFocus());
    QTest::keySequence(page, QKeySequence(QKeySequence::Close));
    QTRY_VERIFY(!module<nsModEditor::ModEditor>(&window)->editorWidgets().contains(page));
    QVERIFY(window.close());
}

void TestIntegration::tabCloseButtonAsksBeforeClosing()
{
    const QString file = copyExample(work.filePath("tabs"));
    QVERIFY(!file.isEmpty());
    const QString source = work.filePath("tabs/src/delay.psm");
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    QVERIFY(prj && editor);
    QVERIFY(prj->open(file));
    QVERIFY(editor->openFile(source));
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    QTest::keyClicks(page, "; more");
    editor->newFile("; scratch");
    nsModEditor::EditorWidget* untitled = editor->currentEditorWidget();
    QVERIFY(untitled && untitled != page);
    QTest::keyClicks(untitled, "x");

    QTabWidget* tabs = tabsOf(&window, page);
    QVERIFY(tabs);
    // The close button in the corner of the tab area closes the current tab.
    auto closeButton = [&](QWidget* widget) -> QAbstractButton* {
        tabs->setCurrentWidget(widget);
        return qobject_cast<QAbstractButton*>(tabs->cornerWidget(Qt::TopRightCorner));
    };

    // The untitled page: "Yes", but the save dialog is cancelled: the page and its text stay.
    QAbstractButton* close = closeButton(untitled);
    QVERIFY(close);
    dialogs.asked.clear();
    dialogs.boxResults.enqueue(QMessageBox::Yes);
    close->click();
    QCOMPARE(dialogs.asked.size(), 2);
    QVERIFY(editor->editorWidgets().contains(untitled));
    QVERIFY(untitled->isModified());
    QVERIFY(tabs->indexOf(untitled) >= 0);

    // The file's page: "Yes" saves it and closes the tab.
    close = closeButton(page);
    QVERIFY(close);
    dialogs.asked.clear();
    dialogs.boxResults.enqueue(QMessageBox::Yes);
    close->click();
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked.first().contains("src/delay.psm"));
    QTRY_VERIFY(tabs->indexOf(page) < 0);
    QVERIFY(!editor->editorWidgets().contains(page));
    QVERIFY(readAll(source).startsWith("; more"));

    // The pages of the other modules close the same way.
    module<nsModImport::ModImport>(&window)->openImportDialog();
    QPointer<QWidget> importPage = module<nsModImport::ModImport>(&window)->page();
    QVERIFY(importPage);
    closeButton(importPage)->click();
    QTRY_VERIFY(!importPage);
    QVERIFY(!module<nsModImport::ModImport>(&window)->page());

    auto* config = module<nsModConfig::ModConfig>(&window);
    config->openDialog("Info");
    QPointer<QWidget> dialog = config->dialogWidget();
    QVERIFY(dialog);
    closeButton(dialog)->click();
    QTRY_VERIFY(!dialog);
    QVERIFY(!config->dialogWidget());

    prj->close();
    QPointer<QWidget> manager = prj->prjMngrPageWidget();
    QVERIFY(manager);
    // Closing the project asked about the modified untitled page: "No".
    QVERIFY(editor->editorWidgets().isEmpty());
    closeButton(manager)->click();
    QTRY_VERIFY(!manager);
    QVERIFY(!prj->prjMngrPageWidget());
    QCOMPARE(tabs->count(), 0);
    QVERIFY(window.close());
}

void TestIntegration::windowAtStart()
{
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    QVERIFY(window.isVisible());
    QVERIFY(!window.styleSheet().isEmpty());
    QVERIFY(!window.windowIcon().isNull());

    // Every module's actions are in place; a menu nobody fills is disabled.
    QStringList titles;
    for (QAction* entry : window.menuBar()->actions()) {
        if (!entry->menu())
            continue;
        titles << plainText(entry->text());
        bool filled = false;
        for (QAction* action : entry->menu()->actions())
            filled = filled || !action->isSeparator();
        QCOMPARE(entry->isEnabled(), filled);
    }
    QCOMPARE(titles, (QStringList{"Configuration", "File", "Edit", "Navigation", "Assembler", "Simulator", "Tools",
                                  "Help"}));
    QVERIFY(menuAction(&window, "Configuration", "Configure..."));
    QVERIFY(menuAction(&window, "File", "Import files..."));
    QVERIFY(menuAction(&window, "Edit", "Paste"));
    QVERIFY(menuAction(&window, "Help", "Set default window size."));

    // The project manager greets the user; the message view is in its dock.
    auto* prj = module<nsModPrj::ModPrj>(&window);
    QVERIFY(prj && prj->prjMngrPageWidget());
    QVERIFY(prj->prjMngrPageWidget()->isVisible());
    QVERIFY(module<nsModMsg::ModMsg>(&window)->viewer()->isVisible());
    QVERIFY(window.close());
}

void TestIntegration::editMenuOnEditorPage()
{
    const QString file = copyExample(work.filePath("editmenu"));
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    QVERIFY(prj && editor);
    QVERIFY(prj->open(file));
    editor->newFile("first\nsecond\nthird");
    nsModEditor::EditorWidget* page = editor->currentEditorWidget();
    QVERIFY(page);
    const QString original = page->toPlainText();

    QAction* indent = menuAction(&window, "Edit", "Indent");
    QAction* comment = menuAction(&window, "Edit", "Comment out");
    QAction* moveUp = menuAction(&window, "Edit", "Move line up");
    QAction* undo = menuAction(&window, "Edit", "Undo...");
    QVERIFY(indent && comment && moveUp && undo);
    QVERIFY(indent->isEnabled() && comment->isEnabled() && moveUp->isEnabled());
    QVERIFY(!undo->isEnabled());

    // Second and third line selected.
    QTextCursor cursor(page->document()->findBlockByNumber(1));
    cursor.setPosition(page->document()->findBlockByNumber(2).position() + 2, QTextCursor::KeepAnchor);
    page->setTextCursor(cursor);
    indent->trigger();
    for (int line : {1, 2}) {
        const QString text = page->document()->findBlockByNumber(line).text();
        QVERIFY2(text.at(0).isSpace() && !original.contains(text), qPrintable(text));
    }
    QCOMPARE(page->document()->firstBlock().text(), QString("first"));
    QVERIFY(undo->isEnabled());
    comment->trigger();
    QVERIFY2(page->toPlainText().contains(";"), qPrintable(page->toPlainText()));
    const QString commented = page->toPlainText();
    moveUp->trigger();
    QVERIFY(page->toPlainText() != commented);
    QVERIFY(page->toPlainText().endsWith("first"));
    // Each command is one step back.
    undo->trigger();
    QCOMPARE(page->toPlainText(), commented);
    undo->trigger();
    undo->trigger();
    QCOMPARE(page->toPlainText(), original);
    QVERIFY(!undo->isEnabled());

    // Zooming with the wheel shows the new size in the status bar.
    const int size = page->fontSize();
    QWheelEvent wheel(QPointF(10, 10), page->viewport()->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->viewport(), &wheel);
    QCOMPARE(page->fontSize(), size + 1);
    bool shown = false;
    for (QLabel* label : editor->statusBar()->findChildren<QLabel*>())
        shown = shown || label->text() == QString("%1 pt").arg(size + 1);
    QVERIFY(shown);

    dialogs.boxResults.enqueue(QMessageBox::No);
    QVERIFY(window.close());
}

void TestIntegration::handlerInsideMenuCommandWaits_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("request");
    QTest::newRow("Close, a page closed") << "Close" << "editor.closeFile()";
    QTest::newRow("Close, all pages closed") << "Close" << "editor.closeAllFiles()";
    QTest::newRow("Close all, a page closed") << "Close all" << "editor.closeFile()";
    QTest::newRow("Close, the project closed") << "Close" << "project.close()";
    // The close button of the page's tab.
    QTest::newRow("tab button, a page closed") << "" << "editor.closeFile()";
}

void TestIntegration::handlerInsideMenuCommandWaits()
{
    // A menu command saves a modified page before it closes it; a script's
    // handler on the page's signals that closes pages or the project waits
    // until the command has returned, instead of taking the page from under
    // its save.
    QFETCH(QString, entry);
    QFETCH(QString, request);
    const QString folder = work.filePath("handler inside command " + entry + request);
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());
    const QString source = folder + "/src/main.psm";
    ScriptedDialogs dialogs;
    dialogs.buttons.enqueue(QMessageBox::Yes);
    dialogs.boxResults.enqueue(QMessageBox::Yes);
    Nublo window(0, nullptr);
    const QPointer<nsModEditor::EditorWidget> page = showChangedPage(&window, file, source);
    QVERIFY(page);
    auto* script = module<nsModScript::ModScript>(&window);
    QVERIFY(script);
    QVERIFY(script->executeScript(
        shownPageScript + "var log = [];\n"
        "page['modificationChanged(bool)'].connect(function () {\n"
        "    if (log.length) return;\n"
        "    log.push('asked'); log.push(String(" + request + ")); log.push('returned'); });"));
    if (entry.isEmpty()) {
        QVERIFY(clickTabClose(&window, page));
    } else {
        QAction* command = menuAction(&window, QStringLiteral("File"), entry);
        QVERIFY(command);
        command->trigger();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!page);
    QVERIFY(readAll(source).contains("; changed"));
    QVERIFY(script->executeScript("if (log.join() != 'asked,undefined,returned') throw log.join();"));
    QVERIFY(window.close());
}

void TestIntegration::handlerTakesAwayUnderUsersAction_data()
{
    // What the user does, what a script's handler is connected to on the way,
    // and what it asks for then that takes away what the user's action is
    // still working on.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("handler");
    QTest::newRow("typing into the page, its text changes: the page closed")
        << "type" << "page.textChanged.connect(once(function () { editor.closeFile(); }));";
    QTest::newRow("the settings dialog's Apply and close, the pages reconfigured: all pages closed")
        << "apply"
        << "config.openDialog();\n"
           "page['actionChanged(nsModEditor::EditorWidget*)'].connect(once(function () { editor.closeAllFiles(); }));";
    QTest::newRow("the tab's close button, a listener of the tab area's request")
        << "tab" << "area.removeWidgetRequest.connect(function (w) { got = String(w); });";
    QTest::newRow("the tab's close button, the page's save: the page closed again by a handler")
        << "tab" << "page['modificationChanged(bool)'].connect(once(function () { "
                    "area.removeWidgetRequest(page); }));";
}

void TestIntegration::handlerTakesAwayUnderUsersAction()
{
    // No script call is on the stack: the user acts on the window after the
    // script has returned. The handler's request is made once the user's
    // action has been handled, never inside it.
    QFETCH(QString, action);
    QFETCH(QString, handler);
    const QString folder = work.filePath("users action " + QString::number(qHash(handler)) + action);
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());
    const QString source = folder + "/src/main.psm";
    ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.boxResults.enqueue(QMessageBox::Yes); // save the page before it closes
    Nublo window(0, nullptr);
    const QPointer<nsModEditor::EditorWidget> page = showChangedPage(&window, file, source);
    QVERIFY(page);
    auto* script = module<nsModScript::ModScript>(&window);
    QVERIFY(script);
    QVERIFY(script->executeScript(
        shownPageScript
        + "function once(f) { var done = false; return function () { if (!done) { done = true; f(); } }; }\n"
          "var got = '', area = null;\n"
          "app.findChildren().forEach(function (o) {\n"
          "    if (String(o).indexOf('nsModGui::WidgetAreaTabbed(') == 0) area = o; });\n"
        + handler));
    if (action == "type") {
        page->setFocus();
        QTest::keyClicks(page, "ab");
    } else if (action == "apply") {
        QPushButton* apply = nullptr;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == "Apply and close")
                apply = button;
        QVERIFY(apply);
        apply->click();
    } else {
        QVERIFY(clickTabClose(&window, page));
    }
    QTRY_VERIFY(!page);
    QVERIFY(readAll(source).contains("; changed"));
    if (handler.contains("got ="))
        QVERIFY(script->executeScript("if (got.indexOf('nsModEditor::EditorWidget(') != 0) throw got;"));
    QVERIFY(window.close());
}

void TestIntegration::memberConnectedAsReceiver_data()
{
    // A member of the program's objects connected to a page's signal, in
    // both forms, and what sets the signal off: a script's call on the page,
    // or a click into the page once the script has returned.
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("cause");
    QTest::newRow("by name, the script's call on the page")
        << "page.textChanged.connect(editor, 'closeFile');" << "script";
    QTest::newRow("the member itself, the script's call on the page")
        << "page.textChanged.connect(editor.closeFile);" << "script";
    QTest::newRow("by name, a click into the page")
        << "page.cursorPositionChanged.connect(editor, 'closeFile');" << "click";
    QTest::newRow("the member itself, a click into the page")
        << "page.cursorPositionChanged.connect(editor.closeFile);" << "click";
}

void TestIntegration::memberConnectedAsReceiver()
{
    // The program's member is called as a script's call is: the page's
    // close waits until the call or the event that set the signal off is
    // done with the page.
    QFETCH(QString, connection);
    QFETCH(QString, cause);
    const QString folder = work.filePath("connected member " + QString::number(qHash(connection + cause)));
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    dialogs.boxResults.enqueue(QMessageBox::No); // no save of the page before it closes
    Nublo window(0, nullptr);
    const QPointer<nsModEditor::EditorWidget> page = showChangedPage(&window, file, folder + "/src/main.psm");
    QVERIFY(page);
    auto* script = module<nsModScript::ModScript>(&window);
    QVERIFY(script);
    QVERIFY(script->executeScript(shownPageScript + connection
                                  + (cause == "script" ? "page.appendPlainText('; x');" : "")));
    if (cause == "click") {
        QWidget* area = page->viewport();
        const QPoint at(area->width() / 2, 5);
        QCoreApplication::postEvent(
            area, new QMouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            area, new QMouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    QTRY_VERIFY(!page);
    QVERIFY(window.close());
}

void TestIntegration::memberConnectedRefusedOnceEndIsDue()
{
    // Once the end is due, a member that begins work, connected to a signal,
    // begins nothing: it says so, as the script's own call would.
    const QString folder = work.filePath("connected member at the end");
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    const QPointer<nsModEditor::EditorWidget> page = showChangedPage(&window, file, folder + "/src/main.psm");
    QVERIFY(page);
    auto* script = module<nsModScript::ModScript>(&window);
    auto* editor = module<nsModEditor::ModEditor>(&window);
    QVERIFY(script && editor);
    QVERIFY(script->executeScript(shownPageScript + "page.textChanged.connect(editor, 'newFile');"));
    const int pages = editor->editorWidgets().size();
    nsEventRuns::setEndDue(true);
    const auto notDue = qScopeGuard([] { nsEventRuns::setEndDue(false); });
    StderrCapture err;
    page->appendPlainText(QStringLiteral("; x"));
    QCOMPARE(editor->editorWidgets().size(), pages);
    QVERIFY2(err.text().contains("warning: editor.newFile not done: Nublo is ending."), qPrintable(err.text()));
    nsEventRuns::setEndDue(false);
    QVERIFY(window.close());
}

void TestIntegration::closeAskedBeforeContextMenuWaitsForIt()
{
    // A click into the page sets off a handler that closes the page; the
    // user's right click, handled in the same turn of the event loop, opens
    // the page's context menu before the close is made. The close waits until
    // the loop that handled the click is back, not the menu's own loop: the
    // page and its menu are still there when the menu returns.
    const QString folder = work.filePath("close before context menu");
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    dialogs.boxResults.enqueue(QMessageBox::No); // no save of the page before it closes
    Nublo window(0, nullptr);
    const QPointer<nsModEditor::EditorWidget> page = showChangedPage(&window, file, folder + "/src/main.psm");
    QVERIFY(page);
    auto* script = module<nsModScript::ModScript>(&window);
    QVERIFY(script);
    QVERIFY(script->executeScript(shownPageScript
                                  + "page.cursorPositionChanged.connect(function () { editor.closeFile(); });"));
    bool menuShown = false;
    bool pageThereInMenu = false;
    // Closes the menu once it is open, whatever else its loop runs first.
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            pageThereInMenu = !page.isNull();
            popup->close();
        }
    });
    closer.start();
    QWidget* area = page->viewport();
    const QPoint at(area->width() / 2, 5);
    QCoreApplication::postEvent(
        area, new QMouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        area, new QMouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(area, new QContextMenuEvent(QContextMenuEvent::Mouse, at, area->mapToGlobal(at)));
    QTRY_VERIFY(!page);
    QVERIFY(menuShown);
    QVERIFY(pageThereInMenu);
    QVERIFY(window.close());
}

QTEST_MAIN(TestIntegration)
#include "tst_integration.moc"
