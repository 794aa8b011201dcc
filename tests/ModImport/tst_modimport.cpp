/*
 * Drives the import module as the rest of the program would: through its plugin hooks, its File
 * menu action, the buttons of its page and the script engine. A fixture wires the module to fake
 * services and runs its start-up steps, and each test then acts on the page and reads the result
 * from the fakes or from the destination editor. Source files are written into one temporary
 * folder shared by the tests, with the project file path in a subfolder of it. Much of the
 * checking concerns the page's life: opened once, reused by later imports, and deleted only after
 * control returns to the event loop.
 */
#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "ImportTestSupport.h"
#include "ModImport/ImportEditorWidget.h"
#include "ModImport/ImportWidget.h"
#include "ModImport/ModImport.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using nsModImport::ImportEditorWidget;
using nsModImport::ImportWidget;
using nsModImport::ModImport;

namespace
{
// Has to match the filter's text in the page's combo box exactly, because the tests look it up
// there with findText() and compare it with the current choice.
const char* const kFilter = "Xilinx PicoBlaze 6 (KCPSM6 syntax)";
}

/// The module wired to stand-in services, through the life cycle up to running.
struct Fixture {
    FakeGui gui;
    FakeMsg msg;
    FakeHlp hlp;
    FakePrj prj;
    FakeScript script;
    FakeAction action;
    FakeEditor editor;
    // Declared after the fakes, so it is destroyed before them and the hooks it holds stay valid
    // through its destructor.
    ModImport module{nullptr};

    // Connects each service before modInit(), then runs the three start-up steps in order. The
    // project path is set first, so it is already there when the module gets its project hook.
    // With the default argument the path stays empty, which stands for no project.
    explicit Fixture(const QString& prjFile = QString())
    {
        prj.filePath = prjFile;
        module.modRegisterPlugins({&module});
        editor.registerPlugin(static_cast<ModEditorPluginIf*>(&module));
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&module));
        prj.registerPlugin(static_cast<ModPrjPluginIf*>(&module));
        // The module inherits several interfaces that each have a member called hook, so the cast
        // selects the one that is meant.
        static_cast<ModHlpPluginIf&>(module).hook = &hlp;
        gui.registerPlugin(static_cast<ModGuiPluginIf*>(&module));
        static_cast<ModScriptPluginIf&>(module).hook = &script;
        action.registerPlugin(static_cast<ModActionPluginIf*>(&module));
        module.modInit();
        module.modInitIntermod();
        module.modRun();
    }

    // Asks the module afresh on each call, so it gives null once the module has dropped its
    // actions at exit.
    QAction* importAction()
    {
        const QList<QAction*> list = module.menuActions(ModActionHookIf::eActionClassFile);
        return list.isEmpty() ? nullptr : list.first();
    }

    // Matches the whole label, including the & that marks the shortcut key: "Convert &all" is
    // found, "Convert all" is not. Gives null when no page is open or no label matches, and
    // callers click the result unchecked.
    QPushButton* button(const QString& text)
    {
        if (!module.page())
            return nullptr;
        for (QPushButton* b : module.page()->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // Needs an open page, since the page pointer is not checked here.
    ImportEditorWidget* dst()
    {
        return module.page()->findChild<ImportEditorWidget*>(QStringLiteral("importDstEditor"));
    }
};

class TstModImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Just a path: initTestCase() makes the prj folder, but the project file itself is not written
    // by these tests. The folder part is what matters, as relative names and the file dialog's
    // start folder come from it.
    QString prjFile() const { return m_dir.filePath(QStringLiteral("prj/demo.nublo")); }

    // Gives back the full path of the written file, ready to pass to importFile().
    QString writeFile(const QString& name, const QByteArray& content)
    {
        return nsTestSupport::writeFile(m_dir.filePath(name), content);
    }

    // An object given to deleteLater() lives until the event loop handles its delete event. This
    // delivers those events at once, for all objects, so a test can see the deletion without
    // running the loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("prj"))));
    }

    void actionFollowsProject()
    {
        Fixture f;
        QAction* action = f.importAction();
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Import files..."));
        QCOMPARE(action->toolTip(), QStringLiteral("Starts import files dialog."));
        QCOMPARE(action->data().toInt(), 0);
        QVERIFY(!action->isEnabled());

        // Steps through the enum by its integer values, from the configuration class to the help
        // class. Toolbars must stay empty for each of them, menus for each one but File.
        for (int c = ModActionHookIf::eActionClassConfiguration; c <= ModActionHookIf::eActionClassHelp; ++c) {
            const auto actionClass = static_cast<ModActionHookIf::eActionClass_t>(c);
            QVERIFY(f.module.toolBarActions(actionClass).isEmpty());
            if (actionClass != ModActionHookIf::eActionClassFile)
                QVERIFY(f.module.menuActions(actionClass).isEmpty());
        }

        f.module.prjOpen();
        QVERIFY(action->isEnabled());
        f.module.prjClose();
        QVERIFY(!action->isEnabled());
        // The action handed out earlier is switched on and off in place, so the module does not
        // ask for the menus to be rebuilt.
        QCOMPARE(f.action.refreshCount, 0);
    }

    void registersScriptObject()
    {
        Fixture f;
        QCOMPARE(f.script.objects.value(QStringLiteral("importFiles")).data(), &f.module);
    }

    void openAndCloseThePage()
    {
        Fixture f(prjFile());
        f.module.prjOpen();
        f.importAction()->trigger();
        // A QPointer turns null when the widget is destroyed, which lets the test tell a page the
        // module has let go of from one that is really deleted.
        QPointer<ImportWidget> page = f.module.page();
        QVERIFY(page);
        QCOMPARE(f.gui.widgets.value(page).location, ModGuiHookIf::eLocationCenter);
        QCOMPARE(f.gui.widgets.value(page).name, QStringLiteral("Import files"));
        // Compared as the interface pointer, because that base class may lie at another address
        // than the module object itself.
        QCOMPARE(f.gui.widgets.value(page).owner, static_cast<ModGuiPluginIf*>(&f.module));
        QCOMPARE(f.hlp.shown.size(), 1);
        QCOMPARE(f.hlp.shown.first().first, static_cast<QWidget*>(page.data()));
        QCOMPARE(f.hlp.shown.first().second, QStringLiteral("pageId://filesImport"));
        // The page is a message plugin of its own and has to be registered with the message
        // service while it is open.
        QCOMPARE(static_cast<ModMsgPluginIf*>(page.data())->hook, static_cast<ModMsgHookIf*>(&f.msg));

        // A second request leaves the open page alone, current or not.
        f.gui.current[ModGuiHookIf::eLocationCenter] = nullptr;
        f.importAction()->trigger();
        f.module.openImportDialog();
        QCOMPARE(f.module.page(), page.data());
        QCOMPARE(f.hlp.shown.size(), 1);
        QCOMPARE(f.gui.order.size(), 1);

        // A request naming some other widget, even a child of the page, must not close the page.
        f.module.removeWidgetRequest(new QWidget(page));
        QCOMPARE(f.module.page(), page.data());

        // Closing detaches the page at once: the module's pointer, the help entry, the placement
        // and the message hook all go. The widget itself is still alive here, so page.data() can
        // be read in the next checks, and it is deleted by flushDeletes().
        f.module.removeWidgetRequest(page);
        QVERIFY(!f.module.page());
        QCOMPARE(f.hlp.closed, QList<QWidget*>({page.data()}));
        QVERIFY(f.gui.widgets.isEmpty());
        QVERIFY(!static_cast<ModMsgPluginIf*>(page.data())->hook);
        flushDeletes();
        QVERIFY(!page);

        // Closing with no page open does nothing, so the count of closed help entries stays at 1.
        f.module.closeImportDialog();
        QCOMPARE(f.hlp.closed.size(), 1);

        f.module.openImportDialog();
        QVERIFY(f.module.page());
        f.module.closeImportDialog();
        QVERIFY(!f.module.page());
    }

    void importConvertFixAndUse()
    {
        // As a user does it: menu entry, file dialog, filter choice, "Convert all".
        FolderRecordingDialogs dialogs;
        Fixture f(prjFile());
        f.module.prjOpen();
        f.importAction()->trigger();
        QVERIFY(f.module.page());
        // Queued before the click, because click() runs the button's handler straight away and the
        // file dialog needs its answer by then.
        dialogs.pathLists.enqueue(
            {nsTestSupport::sourceDir() + QStringLiteral("/examples/import/kcpsm6_blinker.psm")});
        f.module.page()->findChild<QPushButton*>(QStringLiteral("buttonOpenFile"))->click();
        QComboBox* filters = f.module.page()->findChild<QComboBox*>(QStringLiteral("importFilterChoice"));
        // findText() gives -1 for a name that is not listed, and that index would leave the combo
        // box with no choice at all.
        filters->setCurrentIndex(filters->findText(QLatin1String(kFilter)));
        f.button(QStringLiteral("Convert &all"))->click();
        QVERIFY(f.msg.errors().isEmpty());
        QVERIFY(f.button(QStringLiteral("Use converted file"))->isEnabled());

        // The cursor is a copy, but text inserted through it goes into the editor's document. The
        // added line shows that the user's edits reach the new file, not just the raw conversion.
        QTextCursor cursor = f.dst()->textCursor();
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(QStringLiteral("; imported\n"));
        f.button(QStringLiteral("Use converted file"))->click();
        QCOMPARE(f.editor.newFiles.size(), 1);
        QVERIFY(f.editor.newFiles.first().startsWith(QLatin1String("; imported\n; Walking LED pattern")));
        QVERIFY(f.editor.newFiles.first().contains(QLatin1String("cold_start:     LOAD pattern, pattern_init")));
        QVERIFY(f.editor.newFiles.first().contains(QLatin1String("                RDPRT s2, (s1)")));

        // The page stays as it was; a second use opens a second page with the same text.
        f.button(QStringLiteral("Use converted file"))->click();
        QCOMPARE(f.editor.newFiles.size(), 2);
        QCOMPARE(f.editor.newFiles.at(1), f.editor.newFiles.at(0));
    }

    // Importing into an open page keeps the page but starts it over. Of the two RETURN lines one
    // is converted first, giving "RET", so an empty destination afterwards proves the reset even
    // for the same file.
    void importFileOnOpenPageResets()
    {
        Fixture f(prjFile());
        const QString src = writeFile(QStringLiteral("reset.psm"), "RETURN\nRETURN\n");
        f.module.importFile(src, QLatin1String(kFilter));
        ImportWidget* page = f.module.page();
        f.button(QStringLiteral("&Convert line"))->click();
        QCOMPARE(f.dst()->toPlainText(), QStringLiteral("RET"));

        f.module.importFile(src, QLatin1String(kFilter));
        QCOMPARE(f.module.page(), page);
        QVERIFY(f.dst()->toPlainText().isEmpty());

        // An unknown filter keeps the choice; the file is still opened.
        const QString other = writeFile(QStringLiteral("other.psm"), "RETURNI ENABLE\n");
        f.module.importFile(other, QStringLiteral("no such filter"));
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("importFilterChoice"))->currentText(),
                 QLatin1String(kFilter));
        f.button(QStringLiteral("&Convert line"))->click();
        QCOMPARE(f.dst()->toPlainText(), QStringLiteral("RETI ENABLE"));
    }

    // An import asked for by a handler of one of the page's scroll bars (as
    // a script's can be) while Restart clears the page comes once the
    // restart has returned, on the same page.
    void importWhileRestarting_data()
    {
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("same file") << true;
        QTest::newRow("other file") << false;
    }

    void importWhileRestarting()
    {
        QFETCH(bool, sameFile);
        Fixture f(prjFile());
        // Wider than the page: the destination scrolls sideways until cleared.
        const QByteArray comment = "; " + QByteArray(300, 'x');
        // The first line is 302 characters long, "; " and 300 times x, which is far more than a
        // page 400 pixels wide can show. Clearing it changes a scroll bar's range, and that is
        // what triggers the import below.
        const QString src = writeFile(QStringLiteral("wide.psm"), comment + "\nRETURN\n");
        const QString other = sameFile ? src : writeFile(QStringLiteral("short.psm"), "RETURNI ENABLE\n");
        f.module.importFile(src, QLatin1String(kFilter));
        ImportWidget* page = f.module.page();
        page->resize(400, 300);
        page->show();
        // The page has to be on screen, since the scroll bars get real ranges from the layout of a
        // visible page.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        f.button(QStringLiteral("&Convert line"))->click();
        QCOMPARE(f.dst()->toPlainText(), QString::fromLatin1(comment));

        // Counts every range change but imports on the first one only. The import itself can
        // change the ranges again and would otherwise start another import from inside the
        // handler.
        int fired = 0;
        for (QScrollBar* bar : page->findChildren<QScrollBar*>()) {
            connect(bar, &QScrollBar::rangeChanged, page, [&] {
                if (!fired++)
                    f.module.importFile(other, QLatin1String(kFilter));
            });
        }
        // The test does not run the event loop between this click and the checks, so the import
        // asked for during the restart has to be finished by the time the click returns.
        f.button(QStringLiteral("&Restart"))->click();
        // Without this check the test would also pass if no scroll bar had changed and no import
        // had been asked for.
        QVERIFY(fired > 0);
        QCOMPARE(f.module.page(), page);
        QVERIFY(f.dst()->toPlainText().isEmpty());
        f.button(QStringLiteral("&Convert line"))->click();
        // Converting one line shows which file was loaded last: the long comment comes back
        // unchanged, the other file's "RETURNI ENABLE" becomes "RETI ENABLE".
        QCOMPARE(f.dst()->toPlainText(), sameFile ? QString::fromLatin1(comment) : QStringLiteral("RETI ENABLE"));
        QVERIFY(f.msg.errors().isEmpty());
    }

    void importMissingFileRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Relative names mean the project folder.
        QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing.psm"))
                                      << m_dir.filePath(QStringLiteral("missing.psm"));
        // The folder exists, but it is not a file, so it gets the same message as a missing name.
        QTest::newRow("folder") << m_dir.filePath(QStringLiteral("prj")) << m_dir.filePath(QStringLiteral("prj"));
        QTest::newRow("relative") << "missing.psm" << m_dir.filePath(QStringLiteral("prj/missing.psm"));
    }

    // A refused file must give exactly one error, with the full path in it, and must not open an
    // empty page.
    void importMissingFileRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Fixture f(prjFile());
        f.module.importFile(name, QLatin1String(kFilter));
        QCOMPARE(f.msg.errors(), QStringList{"File does not exist: " + shown});
        QVERIFY(!f.module.page());
    }

    void pageOutlivesProject()
    {
        FolderRecordingDialogs dialogs;
        Fixture f(prjFile());
        f.module.prjOpen();
        f.module.openImportDialog();
        // The path is emptied before prjClose(), so the page can no longer ask the project for its
        // folder.
        f.prj.filePath.clear();
        f.module.prjClose();
        QVERIFY(!f.importAction()->isEnabled());
        QVERIFY(f.module.page());

        const QString src = writeFile(QStringLiteral("after.psm"), "RETURN\n");
        dialogs.pathLists.enqueue({src});
        f.module.page()->findChild<QPushButton*>(QStringLiteral("buttonOpenFile"))->click();
        // The dialog still starts in the old project's folder, which the page must therefore have
        // remembered from the time it was opened.
        QCOMPARE(dialogs.startFolders, QStringList({QFileInfo(prjFile()).absolutePath()}));
        f.module.page()->setImportFilter(QLatin1String(kFilter));
        f.button(QStringLiteral("Convert &all"))->click();
        // "Convert all" keeps the line break at the end of the source, while converting the single
        // line gives "RET" without one.
        QCOMPARE(f.dst()->toPlainText(), QStringLiteral("RET\n"));
    }

    void scriptInterface()
    {
        Fixture f(prjFile());
        QScriptEngine engine;
        // newQObject() leaves ownership with C++ by default, so the engine does not delete the
        // fixture's module.
        engine.globalObject().setProperty(QStringLiteral("importFiles"), engine.newQObject(&f.module));
        const QString src = writeFile(QStringLiteral("script.psm"), "STORE s0, 10\n");

        // Both values are filled in by one arg() call, so a percent sign with a digit in the path
        // is not taken for a placeholder.
        engine.evaluate(QStringLiteral("importFiles.importFile('%1', '%2')").arg(src, QLatin1String(kFilter)));
        QVERIFY(!engine.hasUncaughtException());
        QVERIFY(f.module.page());
        f.button(QStringLiteral("&Convert line"))->click();
        QCOMPARE(f.dst()->toPlainText(), QStringLiteral("WRMEM s0, 0x10"));

        // Scripts must not reach the module's internal handlers. An undefined type shows that the
        // name is not exposed on the script object.
        QCOMPARE(engine.evaluate(QStringLiteral("typeof importFiles.useFile")).toString(),
                 QStringLiteral("undefined"));
        QCOMPARE(engine.evaluate(QStringLiteral("typeof importFiles.handleAction")).toString(),
                 QStringLiteral("undefined"));

        engine.evaluate(QStringLiteral("importFiles.closeImportDialog()"));
        QVERIFY(!f.module.page());
        engine.evaluate(QStringLiteral("importFiles.openImportDialog()"));
        QVERIFY(f.module.page());
    }

    // The action must be gone as soon as the exit steps have run, without waiting for the event
    // loop. The last call checks that a project opened after that does not touch the deleted
    // action: it passes by not crashing.
    void exitDropsActions()
    {
        Fixture f;
        QPointer<QAction> action = f.importAction();
        QCOMPARE(f.module.modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
        f.module.modExitIntermod();
        f.module.modExit();
        QVERIFY(!action);
        QVERIFY(f.module.menuActions(ModActionHookIf::eActionClassFile).isEmpty());
        f.module.prjOpen();
    }
};

QTEST_MAIN(TstModImport)
#include "tst_modimport.moc"
