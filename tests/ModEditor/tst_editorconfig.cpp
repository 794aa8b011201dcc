#include "EditorFakes.h"
#include "TestSupport.h"

#include <QTest>

using nsModEditor::EditorConfig;
using nsModEditor::EditorWidget;

// The class has no fields, so tests share nothing through it. Qt Test runs a slot ending in _data
// first and then calls its partner once for each row, with QFETCH picking up the columns by name.
class TestEditorConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void defaultsWithoutSettings()
    {
        EditorFixture f;
        f.editor->rdAppCfg();
        // The module converts to EditorConfig because it derives from it, so these are the live
        // fields that rdAppCfg() filled, not a copy.
        EditorConfig* c = f.editor.get();
        QCOMPARE(c->tabIndent, 4);
        QCOMPARE(c->memPageAddrEn, 2);
        QVERIFY(c->lineNumberEn && c->autoReturnIndentEn && c->highlightSelectionEn && !c->dynamicLineWrapEn);
        QCOMPARE(c->textCompleterPrefixLength, 3);
        QCOMPARE(c->textCompleterItemCount, 10);
        QCOMPARE(c->cursorBgColor, QColor(QStringLiteral("#E3EBF3")));
        QCOMPARE(c->binNumber.foreground().color(), QColor(QStringLiteral("#F56D05")));
        QCOMPARE(c->stdFont.family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(c->stdFont.pointSize(), 9);
        // Normal weight must not come out thin.
        QCOMPARE(c->stdFont.weight(), int(QFont::Normal));
        QCOMPARE(c->comment.fontWeight(), int(QFont::Normal));

        f.editor->newFile(QStringLiteral("x"));
        EditorWidget* page = f.current();
        QCOMPARE(page->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(page->fontSize(), 9);
        // With the default memPageAddrEn of 2, the page's own flag follows simEn(): off on a new
        // page, on after simEn(true) and off again after simEn(false).
        QVERIFY(!page->memPageAddrEn());
        f.editor->simEn(true);
        QVERIFY(page->memPageAddrEn());
        f.editor->simEn(false);
        QVERIFY(!page->memPageAddrEn());
    }

    void formatDefaults_data()
    {
        QTest::addColumn<QString>("context");
        // The -1 rows demand that the weight property is absent, which is stricter than demanding
        // a normal weight.
        QTest::addColumn<int>("weight"); // -1: not set
        QTest::addColumn<QColor>("color");
        const int bold = QFont::Bold;
        const int normal = QFont::Normal;
        QTest::newRow("cmd") << "cmd" << bold << QColor(0x00, 0x00, 0x00);
        QTest::newRow("directive") << "directive" << bold << QColor(0x00, 0x80, 0x00);
        QTest::newRow("hw") << "hw" << bold << QColor(0x00, 0x00, 0x80);
        QTest::newRow("hexNumber") << "hexNumber" << bold << QColor(0x80, 0x00, 0x80);
        QTest::newRow("decNumber") << "decNumber" << bold << QColor(0x00, 0x00, 0xFF);
        QTest::newRow("octNumber") << "octNumber" << bold << QColor(0x80, 0x80, 0x00);
        QTest::newRow("binNumber") << "binNumber" << bold << QColor(0xF5, 0x6D, 0x05);
        QTest::newRow("comment") << "comment" << normal << QColor(0x80, 0x80, 0x80);
        QTest::newRow("separator") << "separator" << normal << QColor(0x80, 0x00, 0x00);
        QTest::newRow("label") << "label" << bold << QColor(0x00, 0x00, 0x00);
        QTest::newRow("doc") << "doc" << normal << QColor(0x80, 0x00, 0x00);
        QTest::newRow("naviCmd") << "naviCmd" << bold << QColor(0x80, 0x80, 0x80);
        QTest::newRow("attr") << "attr" << -1 << QColor(0xC1, 0x8A, 0x46);
        QTest::newRow("string") << "string" << -1 << QColor(0x80, 0x00, 0x00);
        QTest::newRow("keyWords") << "keyWords" << bold << QColor(0x00, 0x00, 0x00);
    }

    void formatDefaults()
    {
        QFETCH(QString, context);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        const EditorConfig c;
        // The map holds pointers into c, so c has to outlive it. A context name that is missing
        // from the map yields a null pointer, which the QVERIFY after the lookup catches before it
        // is used.
        const QMap<QString, const QTextCharFormat*> formats{
            {"cmd", &c.cmd}, {"directive", &c.directive}, {"hw", &c.hw}, {"hexNumber", &c.hexNumber},
            {"decNumber", &c.decNumber}, {"octNumber", &c.octNumber}, {"binNumber", &c.binNumber},
            {"comment", &c.comment}, {"separator", &c.separator}, {"label", &c.label}, {"doc", &c.doc},
            {"naviCmd", &c.naviCmd}, {"attr", &c.attr}, {"string", &c.string}, {"keyWords", &c.keyWords}};
        const QTextCharFormat* f = formats.value(context);
        QVERIFY(f);
        // fontWeight() returns a number even for a format without the property, so its presence
        // has to be asked for separately.
        QCOMPARE(f->hasProperty(QTextFormat::FontWeight), weight >= 0);
        if (weight >= 0)
            QCOMPARE(f->fontWeight(), weight);
        QVERIFY(!f->hasProperty(QTextFormat::FontItalic));
        // A format without a foreground also reports black, but with no brush pattern. Without
        // this check the rows that expect black, such as cmd and label, would pass even if no
        // colour had been set.
        QCOMPARE(f->foreground().style(), Qt::SolidPattern);
        QCOMPARE(f->foreground().color(), color);
    }

    void colourDefaults()
    {
        // No settings are read here, so these values come from constructing EditorConfig alone.
        const EditorConfig c;
        QCOMPARE(c.highlightBgColor, QColor(0xF5, 0xCA, 0xCA));
        QCOMPARE(c.leftMarginBgColor, QColor(0xEA, 0xE9, 0xE8));
        QCOMPARE(c.leftMarginFgColor, QColor(0x00, 0x00, 0x00));
        QCOMPARE(c.simBreakpointSymbolColor, QColor(0xFF, 0x00, 0x00));
        QCOMPARE(c.simStartAddressSymbolColor, QColor(0x00, 0xFF, 0x00));
        QCOMPARE(c.bookmarkSymbolColor, QColor(0x80, 0x80, 0x00));
        QVERIFY(c.textCompletionEn);
        QVERIFY(!c.stdFont.italic());
    }

    // Weights use the scale on which 50 is normal and 75 is bold. A stored 0 is read as 50, and
    // 1000 is cut to 99. With no key the context's default applies: 75 for cmd, 50 for comment,
    // and 50 for attr although its default format carries no weight.
    void fontWeights_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("stored");   // -1: key absent
        QTest::addColumn<int>("readWeight");
        QTest::addColumn<int>("written");

        QTest::newRow("stored normal") << "cmd" << 50 << 50 << 50;
        QTest::newRow("stored old zero") << "cmd" << 0 << 50 << 50;
        QTest::newRow("stored bold") << "comment" << 75 << 75 << 75;
        QTest::newRow("default bold") << "cmd" << -1 << 75 << 75;
        QTest::newRow("default normal") << "comment" << -1 << 50 << 50;
        QTest::newRow("default without weight") << "attr" << -1 << 50 << 50;
        QTest::newRow("out of range") << "string" << 1000 << 99 << 99;
    }

    void fontWeights()
    {
        QFETCH(QString, context);
        QFETCH(int, stored);
        QFETCH(int, readWeight);
        QFETCH(int, written);
        EditorFixture f;
        const QString key = QStringLiteral("ModEditor/font/") + context + QStringLiteral("/weight");
        // A negative value leaves the key out of the tree, so that the read has to fall back to
        // the default format.
        if (stored >= 0)
            f.cfgApp.tree.setValue(key, stored);
        f.editor->rdAppCfg();
        // The default handed in comes from a fresh EditorConfig, because the editor's own formats
        // have already been changed by rdAppCfg(). The lambda returns a copy, so the format
        // survives the end of the local d.
        const QTextCharFormat format = f.editor->rdAppCfgFontFormat(context, [&]() {
            const EditorConfig d;
            if (context == QLatin1String("cmd")) return d.cmd;
            if (context == QLatin1String("comment")) return d.comment;
            if (context == QLatin1String("attr")) return d.attr;
            return d.string;
        }());
        QCOMPARE(format.fontWeight(), readWeight);
        // Reading sets the italic property explicitly to false, whereas a freshly constructed
        // format does not have it, as formatDefaults() checks.
        QVERIFY(format.hasProperty(QTextFormat::FontItalic));
        QVERIFY(!format.fontItalic());
        // This writes the editor's own formats, not the local one above, so it depends on the
        // earlier rdAppCfg(). The fallback of -1 makes a key that was not written fail the
        // comparison.
        f.editor->wrAppCfg();
        QCOMPARE(f.cfgApp.tree.value(key, -1), written);
    }

    // The changed values differ from the defaults, so a setting that was lost on the way would
    // show up as its default in the second module.
    void roundTrip()
    {
        EditorFixture f;
        f.editor->rdAppCfg();
        f.editor->tabIndent = 7;
        f.editor->memPageAddrEn = 9; // unknown values are kept as they are
        f.editor->dynamicLineWrapEn = true;
        f.editor->naviCmd.setFontItalic(true);
        f.editor->naviCmd.setForeground(QBrush(QColor(1, 2, 3)));
        f.editor->bookmarkSymbolColor = QColor(10, 20, 30);
        f.editor->wrAppCfg();
        QCOMPARE(f.cfgApp.tree.value(QStringLiteral("ModEditor/dynamicLineWrapEn"), -1), 1);
        // The attr format starts without weight or italic, yet both are stored, because the
        // earlier read filled them in with 50 and not italic.
        QCOMPARE(f.cfgApp.tree.value(QStringLiteral("ModEditor/font/attr/weight"), -1), 50);
        QCOMPARE(f.cfgApp.tree.value(QStringLiteral("ModEditor/font/attr/italic"), -1), 0);

        nsModEditor::ModEditor other(nullptr);
        other.ModCfgAppPluginIf::hook = &f.cfgApp;
        other.rdAppCfg();
        nsModEditor::ModEditor* reread = &other;
        QCOMPARE(reread->tabIndent, 7);
        QCOMPARE(reread->memPageAddrEn, 9);
        QVERIFY(reread->dynamicLineWrapEn);
        QVERIFY(reread->naviCmd.fontItalic());
        QCOMPARE(reread->naviCmd.foreground().color(), QColor(1, 2, 3));
        // The test changed only the slant and colour of this format, so its default bold weight
        // must come through unchanged.
        QCOMPARE(reread->naviCmd.fontWeight(), 75);
        QCOMPARE(reread->bookmarkSymbolColor, QColor(10, 20, 30));
        QCOMPARE(reread->stdFont.family(), QStringLiteral("DejaVu Sans Mono"));
    }

    void unparsableStoredValueGivesDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("cursor colour") << "cursorBgColor" << "notacolor";
        QTest::newRow("empty colour") << "highlightBgColor" << "";
        // Five hex digits match none of the forms QColor parses, which take 3, 6, 8, 9 or 12.
        QTest::newRow("margin colour") << "leftMarginBgColor" << "#12345";
        QTest::newRow("format colour") << "font/comment/color" << "notacolor";
        QTest::newRow("font") << "stdFont" << "a,b,c";
    }

    void unparsableStoredValueGivesDefault()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        EditorFixture f;
        f.cfgApp.tree.setValue(QStringLiteral("ModEditor/") + key, stored);
        f.editor->rdAppCfg();
        const EditorConfig d;
        EditorConfig* c = f.editor.get();
        // All of these are compared in each row, not just the damaged one: one bad value must not
        // disturb the settings whose keys are absent.
        QCOMPARE(c->cursorBgColor, d.cursorBgColor);
        QCOMPARE(c->highlightBgColor, d.highlightBgColor);
        QCOMPARE(c->leftMarginBgColor, d.leftMarginBgColor);
        QCOMPARE(c->comment.foreground().color(), d.comment.foreground().color());
        QCOMPARE(c->stdFont.family(), d.stdFont.family());
        QCOMPARE(c->stdFont.pointSize(), d.stdFont.pointSize());

        // Written back as the default, not as black.
        f.editor->wrAppCfg();
        if (key == QLatin1String("stdFont")) {
            QCOMPARE(f.cfgApp.tree.font(QStringLiteral("ModEditor/stdFont"), QFont()).family(), d.stdFont.family());
        } else {
            // The invalid fallback colour exposes a key that was not written. The comparison with
            // black works because none of the colour rows has black as its default, while an
            // invalid QColor reads as black.
            const QColor written = f.cfgApp.tree.value(QStringLiteral("ModEditor/") + key, QColor());
            QVERIFY(written.isValid());
            QVERIFY(written != QColor(Qt::black));
        }

        // The cursor line of a page is painted in the default colour.
        f.editor->newFile(QStringLiteral("x"));
        // The page is created after the settings were read. Its first extra selection is expected
        // to be the cursor line, so a selection placed ahead of it would break this check.
        const QList<QTextEdit::ExtraSelection> sel = f.current()->extraSelections();
        QVERIFY(!sel.isEmpty());
        QCOMPARE(sel.first().format.background().color(), d.cursorBgColor);
    }

    void flagsReadAnyNonZeroAsTrue()
    {
        EditorFixture f;
        // Both stored values are the opposite of the defaults, where line numbers are on and
        // wrapping is off, so a read that ignored the keys would fail.
        f.cfgApp.tree.setValue(QStringLiteral("ModEditor/lineNumberEn"), 0);
        f.cfgApp.tree.setValue(QStringLiteral("ModEditor/dynamicLineWrapEn"), 5);
        f.editor->rdAppCfg();
        QVERIFY(!f.editor->lineNumberEn);
        QVERIFY(f.editor->dynamicLineWrapEn);
    }

    // The width is held between 1 and 100 whichever way it arrives: 1000000 becomes 100, 0 and -4
    // become 1, and 8 stays 8.
    void tabWidthBounded_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("settings huge") << "settings" << 1000000 << 100;
        QTest::newRow("settings zero") << "settings" << 0 << 1;
        QTest::newRow("project huge") << "project" << 2147483647 << 100;
        QTest::newRow("project negative") << "project" << -4 << 1;
        QTest::newRow("project normal") << "project" << 8 << 8;
        QTest::newRow("directive huge") << "directive" << 99999999 << 100;
        QTest::newRow("directive zero") << "directive" << 0 << 1;
    }

    void tabWidthBounded()
    {
        QFETCH(QString, source);
        QFETCH(int, value);
        QFETCH(int, expected);
        QTemporaryDir dir;
        EditorFixture f;
        // The page is opened before the new width arrives, so the loop at the end checks that
        // pages already open are updated too.
        f.editor->newFile(QString());
        if (source == QLatin1String("settings")) {
            f.cfgApp.tree.setValue(QStringLiteral("ModEditor/tabIndent"), value);
            f.editor->rdAppCfg();
        } else if (source == QLatin1String("project")) {
            f.prj.filePath = dir.filePath(QStringLiteral("p.nublo"));
            f.prj.tree.setValue(QStringLiteral("ModEditor/tabIndent"), value);
            f.editor->prjOpen();
        } else {
            f.editor->setTabIndent(value);
        }
        QCOMPARE(f.editor->tabIndent, expected);
        for (EditorWidget* page : f.editor->editorWidgets())
            QCOMPARE(page->tabIndentWidth(), expected);
    }

    void projectWithoutTabKeyKeepsWidth()
    {
        QTemporaryDir dir;
        EditorFixture f;
        // A width of 6 differs from both the built-in default of 4 and the fallback of 0 used
        // below. Opening a project without the key must therefore leave the current width alone,
        // and saving must then add it to the project.
        f.editor->setTabIndent(6);
        f.prj.filePath = dir.filePath(QStringLiteral("p.nublo"));
        f.editor->prjOpen();
        QCOMPARE(f.editor->tabIndent, 6);
        f.editor->prjSave();
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/tabIndent"), 0), 6);
    }
};

// Supplies main() with the application object the widgets need. As the Q_OBJECT class is defined
// in this source file, its moc output has to be included after it.
QTEST_MAIN(TestEditorConfig)
#include "tst_editorconfig.moc"
