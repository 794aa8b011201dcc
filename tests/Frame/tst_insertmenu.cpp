// The "Insert..." menu in the real main window: the assembler's entries, then
// the shipped templates, inserting into the current page.

#include "Nublo.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "MenuDump.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QMenuBar>
#include <QtTest>

class TestInsertMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void basicEntriesAndTemplates()
    {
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
        for (QAction* a : window.menuBar()->actions())
            if (a->menu() && QString(a->text()).remove(QLatin1Char('&')) == QLatin1String("Edit"))
                edit = a->menu();
        QVERIFY(edit);
        QVERIFY(edit->actions().contains(insert->menu->menuAction()));

        QStringList top;
        for (QAction* a : insert->menu->actions())
            top << a->text();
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
        QVERIFY(page->rawText().startsWith(QStringLiteral("LOADRET; \\navSep \"Subroutine\"\n")));
        QVERIFY(page->isModified());
        dialogs.boxResults.enqueue(QMessageBox::No); // do not save the page at exit
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TestInsertMenu)
#include "tst_insertmenu.moc"
