// Lines of a source mean the same in the editor and in the assembler, whatever
// characters a line holds: the margin's addresses, a breakpoint and a message
// link all land on the line the assembler read, and a page saved unedited
// gives back the file's bytes.

#include "Nublo.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModMsg/ModMsg.h"
#include "ModMsg/MsgViewer.h"
#include "ModPrj/ModPrj.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

/// The address the margin shows for `line`, -1 when none.
int marginAddress(nsModEditor::EditorWidget* page, int line)
{
    nsModEditor::EditorMemPageAddrMap* map = page->memPageAddrMapShown();
    if (!map)
        return -1;
    nsModEditor::EditorMemPageAddrMap::sMemPageAddrList_t* items = map->map(page->filePath());
    for (auto* item = items ? items->first : nullptr; item; item = item->next) {
        if (item->lineNo == line)
            return item->memPageAddr;
    }
    return -1;
}

} // namespace

class TestSourceLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp(configDir.path());
        QVERIFY(work.isValid());
        hideGettingStarted();
    }

    void sameLineInEditorAndAssembler_data()
    {
        QTest::addColumn<QByteArray>("inLine");
        QTest::newRow("lone CR") << QByteArray("\r");
        QTest::newRow("U+2028") << QByteArray("\xE2\x80\xA8");
        QTest::newRow("U+2029") << QByteArray("\xE2\x80\xA9");
        QTest::newRow("U+FDD0") << QByteArray("\xEF\xB7\x90");
        QTest::newRow("U+FDD1") << QByteArray("\xEF\xB7\x91");
        QTest::newRow("all of them, CR LF ends") << QByteArray("\r\xE2\x80\xA8\xE2\x80\xA9\xEF\xB7\x90\xEF\xB7\x91");
    }

    void sameLineInEditorAndAssembler()
    {
        QFETCH(QByteArray, inLine);
        const QString folder = work.filePath(QString::number(++copies));
        const QString file = copyExample(folder);
        QVERIFY(!file.isEmpty());
        const QString main = folder + "/src/main.psm";
        QByteArray bytes = readAll(main);
        // Within a comment above "CALL delay" (address 2, the 8th line).
        QVERIFY(bytes.contains("; the counter"));
        bytes.replace("; the counter", "; the" + inLine + "counter");
        if (QByteArray(QTest::currentDataTag()).contains("CR LF"))
            bytes.replace("\n", "\r\n");
        {
            QFile f(main);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        ScriptedDialogs dialogs;
        Nublo window(0, nullptr);
        auto* prj = module<nsModPrj::ModPrj>(&window);
        auto* editor = module<nsModEditor::ModEditor>(&window);
        auto* asmFe = module<nsModAsmFe::ModAsmFe>(&window);
        auto* msg = module<nsModMsg::ModMsg>(&window);
        QVERIFY(prj && editor && asmFe && msg);
        QVERIFY(prj->open(file));
        QVERIFY(editor->openFile(main));
        nsModEditor::EditorWidget* page = editor->currentEditorWidget();
        QVERIFY(page);
        QVERIFY(!page->isModified());

        // Saved unedited: the same bytes (CR LF line ends aside, which become LF).
        QVERIFY(editor->saveFile());
        QByteArray expected = bytes;
        expected.replace("\r\n", "\n");
        QCOMPARE(readAll(main), expected);
        QVERIFY2(asmFe->isAssembled(), qPrintable(messageTexts(&window).join('\n')));

        // The line with the character is drawn as one line.
        page->setLineWrapMode(QPlainTextEdit::NoWrap);
        const QTextBlock marked = page->document()->findBlockByNumber(5);
        QVERIFY(marked.text().contains(QStringLiteral("counter")));
        page->document()->documentLayout()->blockBoundingRect(marked);
        QCOMPARE(marked.layout()->lineCount(), 1);

        // The line showing "CALL delay" is the one the assembler put at address 2.
        const int line = page->document()->find(QStringLiteral("CALL delay")).blockNumber();
        QCOMPARE(line, 7);
        QCOMPARE(page->document()->blockCount(), int(expected.count('\n')) + 1);
        QCOMPARE(marginAddress(page, line), 2);
        page->setSimBreakpoint(line);
        const QList<int> marks = editor->simBreakpoints().value(main);
        QCOMPARE(marks, QList<int>{line});
        const int fileNo = asmFe->fileHndlr()->fileNo(main);
        QVERIFY(fileNo >= 0);
        nsModAsmFe::Opcode* stop = asmFe->opcodeList()->nextOfSrcRef(fileNo, marks.first());
        QVERIFY(stop);
        QCOMPARE(stop->pageAddr, 2);

        // An error on that line links to it; the edited save keeps the characters.
        QTextCursor c(page->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(QStringLiteral("            CALL nowhere"));
        QVERIFY(editor->saveFile());
        QVERIFY(readAll(main).contains("; the" + inLine + "counter"));
        QVERIFY(!asmFe->isAssembled());
        QTreeWidgetItem* error = findMessage(msg->viewer()->invisibleRootItem(), QStringLiteral("nowhere"));
        QVERIFY2(error, qPrintable(messageTexts(&window).join('\n')));
        const QUrl link = error->data(2, Qt::UserRole).toUrl();
        QVERIFY(link.isValid());
        page->moveCursor(QTextCursor::Start);
        editor->handleUrl(link);
        QCOMPARE(editor->currentEditorWidget(), page);
        QCOMPARE(page->textCursor().blockNumber(), line);
        QVERIFY(page->textCursor().block().text().contains(QStringLiteral("CALL nowhere")));
        QVERIFY(window.close());
    }

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
    int copies = 0;
};

QTEST_MAIN(TestSourceLines)
#include "tst_sourcelines.moc"
