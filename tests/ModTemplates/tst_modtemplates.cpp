// The templates module: scanning the template folder into the insertion menu.

#include "../ModEditor/EditorFakes.h"
#include "MenuDump.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "ModTemplates/ModTemplates.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using nsModEditor::EditorSupportMenu;
using nsModTemplates::ModTemplates;

namespace
{
// An editor with the templates module registered as its plugin. `templates` is declared after `f`,
// so the editor exists when the constructor body registers it, and the module is destroyed before
// the editor.
struct TemplatesFixture {
    EditorFixture f;
    ModTemplates templates{nullptr};
    TemplatesFixture() { f.editor->registerPlugin(static_cast<ModEditorPluginIf*>(&templates)); }
    EditorSupportMenu* menu() { return f.editor->supportMenu(); }
    /// What activating the entry inserts; "<none>" when nothing is emitted.
    QString insert(const QString& path)
    {
        QAction* entry = menuEntry(menu(), path);
        if (!entry)
            return QStringLiteral("<no entry>");
        // A spy records only what is emitted after its creation, so it must exist before
        // trigger().
        QSignalSpy spy(menu(), &EditorSupportMenu::insertText);
        entry->trigger();
        return spy.isEmpty() ? QStringLiteral("<none>") : spy.at(0).at(0).toString();
    }
};
} // namespace

class TestModTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void scanTheFolder()
    {
        QTemporaryDir dir;
        // Creates the parent folder first, because names such as "sub/c.psm" lie below a folder
        // that does not exist yet.
        auto write = [&](const QString& name, const QByteArray& content) {
            QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
            return nsTestSupport::writeFile(dir.filePath(name), content);
        };
        write("b.psm", "menuItem = Templates/Interrupt handler\ntemplate =\nisr: RETI ENABLE\n");
        // Two menu lines in one file give two entries that insert the same template; the blanks
        // around '=' are optional.
        write("a.psm", "menuItem=Templates/Delay\nmenuItem = Other/Delay too\ntemplate =\nRET\n");
        write("sub/c.psm", "menuItem = Templates/Interrupt handler\ntemplate =\nfrom c\n");
        // A menu line counts only if it starts the line in exactly this spelling, so the first
        // three give nothing, nor does the one with an empty path. "Y/trailing " loses its
        // carriage return but keeps its blank. Lines after the template marker still give entries.
        write("d.psm", " menuItem = X/leading blank\n;menuItem = X/comment\nMenuItem = X/capital\n"
                       "menuItem =   \nmenuItem =  Y/trailing \r\ntemplate =\nmenuItem = Z/after marker\n");
        write(".hidden.psm", "menuItem = H/hidden\ntemplate =\n");
        write("e.txt", "no menu line\ntemplate =\nnothing\n");

        TemplatesFixture t;
        t.templates.initTemplates(dir.path());
        // a.psm < b.psm < d.psm < sub/c.psm: entries in path order; the same path once, at its first place.
        QCOMPARE(dumpMenu(t.menu()),
            (QStringList {"Templates/", "Templates/Delay = " + dir.filePath("a.psm"),
                "Templates/Interrupt handler = " + dir.filePath("sub/c.psm"), "Other/",
                "Other/Delay too = " + dir.filePath("a.psm"), "Y/", "Y/trailing  = " + dir.filePath("d.psm"), "Z/",
                "Z/after marker = " + dir.filePath("d.psm")}));
        QCOMPARE(t.insert("Templates/Delay"), QStringLiteral("RET\n"));
        QCOMPARE(t.insert("Other/Delay too"), QStringLiteral("RET\n"));
        // sub/c.psm is read after b.psm, so its template wins although the entry keeps the place
        // b.psm gave it.
        QCOMPARE(t.insert("Templates/Interrupt handler"), QStringLiteral("from c\n"));
        // The template is all the text after the marker, including a line that also served as a
        // menu entry.
        QCOMPARE(t.insert("Z/after marker"), QStringLiteral("menuItem = Z/after marker\n"));
    }

    void templateReplacesAnAssemblerEntry()
    {
        QTemporaryDir dir;
        const QString file
            = nsTestSupport::writeFile(dir.filePath("t.psm"), "menuItem = Directives/#ELSE\ntemplate =\nT\n");
        TemplatesFixture t;
        t.menu()->setEntry(
            QStringLiteral("Directives/#IF"), QStringLiteral("#IF"), nsModEditor::EditorSupportMenuNode::eTypeText);
        t.menu()->setEntry(
            QStringLiteral("Directives/#ELSE"), QStringLiteral("#ELSE"), nsModEditor::EditorSupportMenuNode::eTypeText);
        // Scanned after the two text entries are set: the template takes over #ELSE at its old
        // place and leaves #IF alone.
        t.templates.initTemplates(dir.path());
        QCOMPARE(
            dumpMenu(t.menu()), (QStringList {"Directives/", "Directives/#IF = #IF", "Directives/#ELSE = " + file}));
        QCOMPARE(t.insert("Directives/#ELSE"), QStringLiteral("T\n"));
    }

    void linkCycleIsFollowedOnce()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("a/b"));
        nsTestSupport::writeFile(dir.filePath("a/b/t.psm"), "menuItem = T/x\ntemplate =\n");
        // The link leads from a/b/up back to a, so a walk that followed it each time would find
        // a/b/up/b/t.psm and so on without end. The file must be listed once, under its direct
        // path.
        QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("a/b/up")));
        QStringList files;
        ModTemplates::scanDirectory(QDir(dir.path()), &files);
        QCOMPARE(files, QStringList{dir.filePath("a/b/t.psm")});
    }

    void shippedTemplates()
    {
        TemplatesFixture t;
        t.templates.modInitIntermod(); // finds the folder next to the program
        const QStringList menu = dumpMenu(t.menu());
        QVERIFY(!menu.isEmpty());
        QCOMPARE(menu.first(), QStringLiteral("Templates/"));
        for (const char* name : {"Interrupt service routine", "Delay loop", "Device ports", "Subroutine"}) {
            const QString body = t.insert(QStringLiteral("Templates/") + QLatin1String(name));
            QVERIFY2(!body.isEmpty() && !body.startsWith(QLatin1Char('<')), name);
            // The menu lines above the marker must not end up in the inserted text.
            QVERIFY(!body.contains(QStringLiteral("menuItem")));
        }
    }
};

QTEST_MAIN(TestModTemplates)
#include "tst_modtemplates.moc"
