// The "Insert..." menu in the real main window: the assembler's entries, then
// the shipped templates, inserting into the current page.

#include "Nublo.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "MenuDump.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModPrj/ModPrj.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QDirIterator>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

// Drives the insert menu through real main windows, one built per test run. One test fixes the
// exact menu contents and the text two entries put into a new page; the other checks that a
// template leaves an example project assembling. The rows of that second test are read from the
// template files on disk, so a new template is covered without a change there. The tests share one
// configuration folder, one work folder and a counter that keeps the project copies apart.
class TestInsertMenu : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, before the other tests; the windows they build rely on the
    // configuration folder set here.
    void initTestCase()
    {
        nsTestSupport::initApp(configDir.path());
        QVERIFY(work.isValid());
        nsWindowTest::hideGettingStarted();
    }

    void basicEntriesAndTemplates()
    {
        // Declared before the window and so destroyed after it: the queued answers outlive
        // whatever the window still asks.
        ScriptedDialogs dialogs;
        Nublo window(0, nullptr);
        nsModEditor::ModEditor* editor = nullptr;
        for (ModPluginIf* mod : window.modules())
            if (auto* e = dynamic_cast<nsModEditor::ModEditor*>(mod))
                editor = e;
        QVERIFY(editor);
        nsModEditor::EditorSupportMenu* insert = editor->supportMenu();

        // The Edit menu holds "Insert...".
        QMenu* edit = nullptr;
        // The ampersand that marks a menu's access key is removed first, so "&Edit" matches as
        // well as "Edit".
        for (QAction* a : window.menuBar()->actions())
            if (a->menu() && QString(a->text()).remove(QLatin1Char('&')) == QLatin1String("Edit"))
                edit = a->menu();
        QVERIFY(edit);
        QVERIFY(edit->actions().contains(insert->menu->menuAction()));

        QStringList top;
        for (QAction* a : insert->menu->actions())
            top << a->text();
        // Both lists are compared whole and in order, so an added, renamed or moved entry has to
        // be changed here too.
        QCOMPARE(top, (QStringList{"Directives", "Instructions", "Navigator commands", "Attributes", "Templates"}));
        QStringList templates;
        for (QAction* a : menuEntry(insert, QStringLiteral("Templates"))->menu()->actions())
            templates << a->text();
        QCOMPARE(templates, (QStringList{"Delay loop", "Interrupt service routine", "Subroutine", "Device ports"}));

        editor->newFile(QString());
        menuEntry(insert, QStringLiteral("Instructions/Program flow/LOADRET"))->trigger();
        nsModEditor::EditorWidget* page = editor->currentEditorWidget();
        QVERIFY(page);
        QCOMPARE(page->rawText(), QStringLiteral("LOADRET"));
        menuEntry(insert, QStringLiteral("Templates/Subroutine"))->trigger();
        // The template starts right behind the word inserted before it: insertion goes to the
        // cursor and adds no line break of its own.
        QVERIFY(page->rawText().startsWith(QStringLiteral("LOADRET; \\navSep \"Subroutine\"\n")));
        QVERIFY(page->isModified());
        dialogs.boxResults.enqueue(QMessageBox::No); // do not save the page at exit
        QVERIFY(window.close());
    }

    // The shipped templates are written for the PicoBlaze processors: each one,
    // inserted into the main file of each shipped PicoBlaze example (at the
    // start, where a freshly opened page has its cursor, and at the end),
    // still assembles.
    void templateAssemblesInEveryExample_data()
    {
        // Column names and types must match the QFETCH lines of the test.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("example");
        QTest::addColumn<bool>("atEnd");
        // "menuItem = Templates/Delay loop" gives "Templates/Delay loop", inner spaces included; a
        // line with nothing behind the equals sign does not match.
        const QRegularExpression menuLine(QStringLiteral("^menuItem\\s*=\\s*(\\S+.*)$"));
        QStringList entries;
        QDirIterator it(nsTestSupport::sourceDir() + "/data/asmTemplates", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            while (!file.atEnd()) {
                // Trimming also drops indentation, which the pattern's anchor at the line start
                // would reject.
                const QRegularExpressionMatch m = menuLine.match(QString::fromLatin1(file.readLine()).trimmed());
                if (m.hasMatch())
                    entries << m.captured(1);
            }
        }
        // A missing template folder gives an empty iteration, not an error; this check reports it.
        QVERIFY(!entries.isEmpty());
        // Each entry gives four rows, two examples times two positions: 4 entries make 16 rows.
        for (const QString& entry : entries) {
            for (const char* example : {"pblaze3", "pblaze6"}) {
                for (bool atEnd : {false, true}) {
                    QTest::addRow("%s in %s at %s", qPrintable(entry), example, atEnd ? "end" : "start")
                        << entry << QString::fromLatin1(example) << atEnd;
                }
            }
        }
    }

    void templateAssemblesInEveryExample()
    {
        QFETCH(QString, entry);
        QFETCH(QString, example);
        QFETCH(bool, atEnd);
        // Saving changes the project's source, so each row works on its own copy, in folders "1",
        // "2" and so on.
        const QString folder = work.filePath(QString::number(++copies));
        const QString file = nsWindowTest::copyExampleProject(folder, example);
        QVERIFY(!file.isEmpty());
        ScriptedDialogs dialogs;
        Nublo window(0, nullptr);
        auto* prj = nsWindowTest::module<nsModPrj::ModPrj>(&window);
        auto* editor = nsWindowTest::module<nsModEditor::ModEditor>(&window);
        auto* asmFe = nsWindowTest::module<nsModAsmFe::ModAsmFe>(&window);
        QVERIFY(prj && editor && asmFe);
        QVERIFY(prj->open(file));
        // The untouched example must assemble first; otherwise a failure after the insertion could
        // not be put down to the template.
        QVERIFY2(asmFe->isAssembled(), qPrintable(nsWindowTest::messageTexts(&window).join('\n')));

        QVERIFY(editor->openFile(folder + "/src/main.psm"));
        nsModEditor::EditorWidget* page = editor->currentEditorWidget();
        QVERIFY(page);
        if (atEnd)
            page->moveCursor(QTextCursor::End);
        QAction* action = menuEntry(editor->supportMenu(), entry);
        QVERIFY(action);
        action->trigger();
        // Without this check, an entry that inserts nothing would pass, as the unchanged source
        // still assembles.
        QVERIFY(page->isModified());
        QVERIFY(editor->saveFile());
        // Read without waiting, so the assembly run that the save starts must be over when
        // saveFile() returns.
        QVERIFY2(asmFe->isAssembled(), qPrintable(nsWindowTest::messageTexts(&window).join('\n')));
        QVERIFY(window.close());
    }

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
    // Kept as a member because QtTest calls the test on the same object for every row.
    int copies = 0;
};

QTEST_MAIN(TestInsertMenu)
#include "tst_insertmenu.moc"
