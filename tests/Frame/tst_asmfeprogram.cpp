// The assembler front end in the real main window with a copy of the example
// project: a run fills the navigator with the labels and navigator commands of
// the sources, the editor colours the language, the EQU list shows the
// constants and the memory-map view sits in the bottom dock.

#include "Nublo.h"

#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/Equ/EquListView.h"
#include "ModAsmFe/IODevViewer/IODevViewerList.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModPrj/ModPrj.h"
#include "ModSrcNavi/ModSrcNavi.h"
#include "ModSrcNavi/NaviTagList.h"
#include "ModSrcNavi/NaviTreeWidget.h"
#include "ModSrcNavi/NaviWidget.h"
#include "ScriptedDialogs.h"
#include "ShownFormats.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QDockWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

/// The text format's foreground at a position of a line; invalid when unformatted.
QColor foreground(nsModEditor::EditorWidget* page, int line, int pos)
{
    const QTextBlock block = page->document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : shownFormats(block))
        if (pos >= r.start && pos < r.start + r.length && r.format.hasProperty(QTextFormat::ForegroundBrush))
            return r.format.foreground().color();
    return QColor();
}

} // namespace

class TestAsmFeProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp(configDir.path());
        QVERIFY(work.isValid());
        hideGettingStarted();
    }

    void runFeedsNavigatorEditorAndViews()
    {
        const QString file = copyExample(work.filePath("prj"));
        QVERIFY(!file.isEmpty());
        const QString main = work.filePath("prj/src/main.psm");
        {
            QFile f(main);
            QVERIFY(f.open(QIODevice::Append));
            f.write("; \\navGrpBegin \"Spare ports\"\n; \\navHw PORT_B\n; \\navGrpEnd\n");
        }
        ScriptedDialogs dialogs;
        Nublo window(0, nullptr);
        window.show();
        auto* prj = module<nsModPrj::ModPrj>(&window);
        auto* editor = module<nsModEditor::ModEditor>(&window);
        auto* navi = module<nsModSrcNavi::ModSrcNavi>(&window);
        auto* asmFe = module<nsModAsmFe::ModAsmFe>(&window);
        QVERIFY(prj && editor && navi && asmFe);
        QVERIFY(prj->open(file));
        // Opening the project ran the assembler.
        QStringList titles;
        for (nsModSrcNavi::NaviTag* t : navi->naviTagList()->tagListDocument())
            titles << QString::number(t->type) + QLatin1Char(' ') + t->title;
        for (const char* expected : {"1 start:", "1 loop:", "1 isr:", "1 delay:", "1 delayLoop:",
                                        "5 Spare ports", "2 PORT_B", "6 "})
            QVERIFY2(titles.contains(QString::fromLatin1(expected)), qPrintable(titles.join(QLatin1Char('|'))));
        QVERIFY(navi->naviWidget()->treeWidget()->topLevelItemCount() > 0);

        // The editor colours instructions, numbers and comments differently from plain text.
        QVERIFY(editor->openFile(main));
        nsModEditor::EditorWidget* page = editor->currentEditorWidget();
        QVERIFY(page);
        page->rehighlight();
        // "start:      LOAD s0, 0              ; the counter"
        const int line = page->document()->find(QStringLiteral("start:")).blockNumber();
        QVERIFY(line >= 0);
        const QString text = page->document()->findBlockByNumber(line).text();
        QVERIFY(text.startsWith("start:"));
        const QColor label = foreground(page, line, 0);
        const QColor instruction = foreground(page, line, text.indexOf("LOAD"));
        const QColor comment = foreground(page, line, text.indexOf("the counter"));
        QVERIFY(label.isValid() && instruction.isValid() && comment.isValid());
        QVERIFY(instruction != comment);

        // The EQU list shows the two constants; the map view is in the bottom dock.
        QCOMPARE(asmFe->equList()->listView()->table()->rowCount(), 2);
        QCOMPARE(dockAreaOf(&window, asmFe->ioDevViewer()), Qt::BottomDockWidgetArea);
        QCOMPARE(dockAreaOf(&window, asmFe->equList()->listView()), Qt::RightDockWidgetArea);
        if (asmFe->isAssembled())
            QVERIFY(asmFe->ioDevViewer()->rowCount() > 0);
        QVERIFY(window.close());
    }

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
};

QTEST_MAIN(TestAsmFeProgram)
#include "tst_asmfeprogram.moc"
