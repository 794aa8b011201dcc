/*
 * Tests the import page from the outside: files are opened, filters chosen and buttons clicked,
 * and the resulting texts, highlights, button states and messages are checked. A Page joins a
 * fresh ImportWidget to a FakeMsg that records its messages, and finds the controls by object name
 * or caption. Typically a test chooses the KCPSM6 filter, opens a file from the temporary folder,
 * converts it line by line or as a whole and compares the destination text. Later tests make
 * requests from inside the page's own work, through scroll bar signals or the file dialog, where
 * the order of events decides the outcome.
 */
#include "FakeMsg.h"
#include "ImportTestSupport.h"
#include "ModImport/ImportEditorWidget.h"
#include "ModImport/ImportWidget.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using nsModImport::ImportEditorWidget;
using nsModImport::ImportWidget;

namespace
{
// Must equal the item text to the letter, because it is looked up with findText() and compared
// with currentText().
const char* const kFilter = "Xilinx PicoBlaze 6 (KCPSM6 syntax)";
const char* const kConvertError = "Can not convert line. Please convert manually";

/// Generated KCPSM6 code as a real program has it: labels, instructions,
/// comments and blank lines, every line with its line end.
QByteArray generatedSource(int lines, int failingLine)
{
    // These five lines repeat, and the loop number goes up by one per round: i = 5 gives "loop1:
    // LOAD s0, 01" and i = 9 gives "  JUMP loop1".
    static const char* const kLoop[] = {"loop%1: LOAD s0, 01", "  ADD s0, 01 ; count", "  OUTPUT s0, 02",
                                        "", "  JUMP loop%1"};
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        // A failingLine of -1 equals no index, so the text converts throughout. Otherwise that
        // line gets a third argument, which the filter refuses.
        const QString line = i == failingLine ? QStringLiteral("LOAD s0, s1, s2")
                                              : QString::fromLatin1(kLoop[i % 5]).replace(QLatin1String("%1"), QString::number(i / 5));
        text += line.toLatin1() + '\n';
    }
    return text;
}

/// What an editor shows and keeps: text, cursor, scroll position, line
/// backgrounds in painting order, undo steps.
QStringList editorState(ImportEditorWidget* editor)
{
    // Kept as readable strings so that a failed QCOMPARE of two lists names the first entry that
    // differs, such as cursor or scroll position, with both values.
    QStringList state;
    state << QStringLiteral("blocks %1").arg(editor->blockCount())
          << QStringLiteral("cursor %1-%2").arg(editor->textCursor().anchor()).arg(editor->textCursor().position())
          << QStringLiteral("scroll %1,%2 of %3")
                 .arg(editor->horizontalScrollBar()->value())
                 .arg(editor->verticalScrollBar()->value())
                 .arg(editor->verticalScrollBar()->maximum())
          << QStringLiteral("undo %1").arg(editor->document()->availableUndoSteps())
          << QStringLiteral("highlighted %1").arg(editor->highlightedLine())
          << QStringLiteral("read %1").arg(editor->readLines().size());
    for (const QTextEdit::ExtraSelection& s : editor->extraSelections())
        state << QStringLiteral("background %1 at %2-%3")
                     .arg(s.format.background().color().name())
                     .arg(s.cursor.anchor())
                     .arg(s.cursor.position());
    return state;
}
} // namespace

/// The page with its parts, reached by object name and caption.
struct Page {
    // Declared ahead of msg, so it is built first and destroyed last; the constructor body
    // registers it once both members exist.
    ImportWidget widget;
    FakeMsg msg;

    Page() { msg.registerPlugin(static_cast<ModMsgPluginIf*>(&widget)); }

    // Compares the caption as set, ampersand included, and returns null if no button has it. The
    // tests use the result without a check, so the captions below must agree with those of the
    // page.
    QPushButton* button(const QString& text)
    {
        for (QPushButton* b : widget.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QPushButton* restart() { return button(QStringLiteral("&Restart")); }
    QPushButton* convertLine() { return button(QStringLiteral("&Convert line")); }
    QPushButton* convertAll() { return button(QStringLiteral("Convert &all")); }
    QPushButton* useFile() { return button(QStringLiteral("Use converted file")); }
    QPushButton* openButton() { return widget.findChild<QPushButton*>(QStringLiteral("buttonOpenFile")); }
    QComboBox* filters() { return widget.findChild<QComboBox*>(QStringLiteral("importFilterChoice")); }
    QLabel* descr() { return widget.findChild<QLabel*>(QStringLiteral("importFilterDescr")); }
    QLineEdit* path() { return widget.findChild<QLineEdit*>(QStringLiteral("importSrcPath")); }
    ImportEditorWidget* src() { return widget.findChild<ImportEditorWidget*>(QStringLiteral("importSrcEditor")); }
    ImportEditorWidget* dst() { return widget.findChild<ImportEditorWidget*>(QStringLiteral("importDstEditor")); }

    // The three conversion buttons are enabled and disabled together, so a test can check this
    // once and then look at one of them. "Use converted file" is left out because it depends on
    // how far the conversion has got.
    bool convertEnabledConsistently()
    {
        return restart()->isEnabled() == convertLine()->isEnabled()
            && restart()->isEnabled() == convertAll()->isEnabled();
    }
};

class TstImportWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFile(const QString& name, const QByteArray& content)
    {
        return nsTestSupport::writeFile(m_dir.filePath(name), content);
    }

private slots:
    // Qt Test runs this ahead of the tests and skips them if it fails, so they can rely on the
    // folder.
    void initTestCase()
    {
        nsTestSupport::initApp();
        QVERIFY(m_dir.isValid());
    }

    void builtPage()
    {
        Page page;
        QCOMPARE(page.filters()->itemText(0), QStringLiteral("Please select an import filter"));
        // findText() gives -1 for a missing item and 0 is the prompt, so the filter has to exist
        // and stand behind the prompt.
        QVERIFY(page.filters()->findText(QLatin1String(kFilter)) > 0);
        QCOMPARE(page.filters()->currentIndex(), 0);
        QVERIFY(page.descr()->text().isEmpty());
        QVERIFY(page.convertEnabledConsistently());
        QVERIFY(!page.restart()->isEnabled());
        QVERIFY(!page.useFile()->isEnabled());
        QCOMPARE(page.src()->tabIndent(), 4);
        QCOMPARE(page.dst()->tabIndent(), 4);
        QVERIFY(page.src()->isReadOnly());
        QVERIFY(!page.dst()->isReadOnly());
        QVERIFY(page.widget.findChild<QLabel*>(QStringLiteral("pageTitle")));

        // The spin box acts on the destination editor; the source keeps its indent of 4.
        page.widget.findChild<QSpinBox*>(QStringLiteral("importDstTabIndent"))->setValue(8);
        QCOMPARE(page.dst()->tabIndent(), 8);
        QCOMPARE(page.src()->tabIndent(), 4);
    }

    // Converting needs both a filter and some text. A file with a single line end counts as text,
    // an empty one does not.
    void buttonStates_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("withFilter");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("no filter") << QByteArray("LOAD s0, 01\n") << false << false;
        QTest::newRow("empty file") << QByteArray() << true << false;
        QTest::newRow("one line end") << QByteArray("\n") << true << true;
        QTest::newRow("text") << QByteArray("LOAD s0, 01") << true << true;
    }

    void buttonStates()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, withFilter);
        Page page;
        // The filter is chosen before the file is opened here; choosingFilterAndPromptAgain()
        // takes the other order.
        if (withFilter)
            page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("states.psm"), content));
        QVERIFY(page.convertEnabledConsistently());
        QTEST(page.convertLine()->isEnabled(), "enabled");
        QVERIFY(!page.useFile()->isEnabled());
    }

    void choosingFilterAndPromptAgain()
    {
        Page page;
        page.widget.openFile(writeFile(QStringLiteral("choose.psm"), "INPUT s0, 01\n"));
        QVERIFY(!page.convertLine()->isEnabled());
        page.widget.setImportFilter(QLatin1String(kFilter));
        QVERIFY(page.convertLine()->isEnabled());
        QVERIFY(page.descr()->text().startsWith(QLatin1String("Converts PicoBlaze 6 sources")));

        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RDPRT s0, 0x01"));

        // A name that no item shows keeps the choice.
        page.widget.setImportFilter(QStringLiteral("xilinx picoblaze 6 (kcpsm6 syntax)"));
        // The name asked for differs in case alone, so the lookup is case-sensitive.
        QCOMPARE(page.filters()->currentText(), QLatin1String(kFilter));

        // Going back to the prompt drops the filter and the converted text with it, and the
        // conversion buttons are disabled again.
        page.filters()->setCurrentIndex(0);
        QVERIFY(page.descr()->text().isEmpty());
        QVERIFY(page.dst()->toPlainText().isEmpty());
        QVERIFY(!page.convertLine()->isEnabled());
        QVERIFY(!page.restart()->isEnabled());
        QVERIFY(!page.convertAll()->isEnabled());
    }

    // The two source lines take three clicks: two convert, and the third steps past the end, which
    // is what enables "Use converted file". A fourth click changes nothing. highlightedLine()
    // counts from 0, so it is 1 after the first click.
    void convertLineByLine()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("lines.psm"), "RETURN\nINPUT s0, 3C"));
        QCOMPARE(page.src()->highlightedLine(), 0);

        page.convertLine()->click();
        QCOMPARE(page.src()->highlightedLine(), 1);
        QCOMPARE(page.src()->readLines().size(), 1);
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET\nRDPRT s0, 0x3C"));
        QVERIFY(!page.useFile()->isEnabled());

        page.convertLine()->click();
        QVERIFY(page.useFile()->isEnabled());
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET\nRDPRT s0, 0x3C"));
        QVERIFY(page.useFile()->isEnabled());
        QVERIFY(page.msg.errors().isEmpty());

        // Restarting clears the destination and the read marks but keeps file and filter, so the
        // next click converts the first line again.
        page.restart()->click();
        QVERIFY(page.dst()->toPlainText().isEmpty());
        QVERIFY(!page.useFile()->isEnabled());
        QVERIFY(page.src()->readLines().isEmpty());
        QCOMPARE(page.src()->highlightedLine(), 0);
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET"));
    }

    // A line that cannot be converted is copied as it stands, reported once and passed, so the
    // next click goes on with RETURN.
    void convertLineReportsFailure()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("fail1.psm"), "LOAD s0, s1, s2\nRETURN\n"));
        page.convertLine()->click();
        QCOMPARE(page.msg.errors(), QStringList({QLatin1String(kConvertError)}));
        QVERIFY(page.msg.entries.first().hlpUrl.isEmpty());
        QVERIFY(page.msg.entries.first().srcUrl.isEmpty());
        QVERIFY(page.msg.groups.isEmpty());
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("LOAD s0, s1, s2"));
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("LOAD s0, s1, s2\nRET"));
        QCOMPARE(page.msg.errors().size(), 1);
    }

    // The failing line has index 2. The first run copies it, reports it and halts with the
    // highlight on index 3, so the second click resumes at FETCH instead of failing on the same
    // line again. The line end after STORE gives the empty last line of the expected text.
    void convertAllStopsAtFailure()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(
            writeFile(QStringLiteral("fail.psm"), "\nRETURN\nLOAD s0, s1, s2\nFETCH s1, 20\nSTORE s1, 21 ; x\n"));

        page.convertAll()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("\nRET\nLOAD s0, s1, s2"));
        QCOMPARE(page.msg.errors(), QStringList({QLatin1String(kConvertError)}));
        QCOMPARE(page.src()->highlightedLine(), 3);
        QVERIFY(!page.useFile()->isEnabled());

        page.convertAll()->click();
        QCOMPARE(page.dst()->toPlainText(),
                 QStringLiteral("\nRET\nLOAD s0, s1, s2\nRDMEM s1, 0x20\nWRMEM s1, 0x21 ; x\n"));
        QCOMPARE(page.msg.errors().size(), 1);
        QVERIFY(page.useFile()->isEnabled());
    }

    // Convert all ends exactly where converting line by line ends, on a file
    // long enough that both views scroll and the margin needs four digits.
    void convertAllAsLineByLine_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("failingLine");
        QTest::newRow("whole file") << 1500 << -1;
        QTest::newRow("stops at a failure, then goes on") << 1500 << 1234;
    }

    void convertAllAsLineByLine()
    {
        QFETCH(int, lines);
        QFETCH(int, failingLine);
        const QString path = writeFile(QStringLiteral("large.psm"), generatedSource(lines, failingLine));

        Page all, byLine;
        for (Page* page : {&all, &byLine}) {
            // Both pages need the same size and must be on screen before the work starts, because
            // the scroll values compared later depend on the layout.
            page->widget.resize(800, 600);
            page->widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page->widget));
            page->widget.setImportFilter(QLatin1String(kFilter));
            page->widget.openFile(path);
        }
        // Text that ends in a line end has one more, empty block: 1500 lines give 1501.
        QCOMPARE(all.src()->blockCount(), lines + 1);

        // A failing QCOMPARE returns from the lambda and not from the test, so currentTestFailed()
        // is asked after the first comparison to stop there.
        auto compare = [&]() {
            QCOMPARE(editorState(all.src()), editorState(byLine.src()));
            QCOMPARE(editorState(all.dst()), editorState(byLine.dst()));
            QCOMPARE(all.dst()->toPlainText(), byLine.dst()->toPlainText());
            QCOMPARE(all.msg.errors(), byLine.msg.errors());
            QCOMPARE(all.useFile()->isEnabled(), byLine.useFile()->isEnabled());
        };

        // Convert all takes every line up to a failing one, or one step past the end.
        const int firstRun = failingLine >= 0 ? failingLine + 1 : lines + 2;
        // With the failure at index 1234 the first run is 1235 clicks on the other page. Without a
        // failure it is 1502: 1501 blocks and the step past the end.
        all.convertAll()->click();
        for (int i = 0; i < firstRun; ++i)
            byLine.convertLine()->click();
        compare();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(all.dst()->blockCount(), qMin(firstRun, lines + 1));

        // After the failure, 1502 - 1235 = 267 clicks remain for the other page. In the whole-file
        // row the loop does not run at all, so this second click on a finished conversion must
        // change nothing.
        all.convertAll()->click();
        for (int i = firstRun; i < lines + 2; ++i)
            byLine.convertLine()->click();
        compare();
        QCOMPARE(all.dst()->blockCount(), lines + 1);
        QVERIFY(all.useFile()->isEnabled());
        // Compares with fixed text as well, since two pages could agree on a wrong result.
        QCOMPARE(all.dst()->toPlainText().section(QLatin1Char('\n'), 0, 2),
                 QStringLiteral("loop0: LOAD s0, 0x01\n  ADD s0, 0x01 ; count\n  WRPRT s0, 0x02"));
    }

    // "&Restart" starts the conversion over at line 1, and the source view
    // shows it, however far down the conversion had got.
    void restartShowsFirstLine_data()
    {
        // A linesByHand of 0 selects "Convert all"; a larger value is the number of clicks on
        // "Convert line".
        QTest::addColumn<int>("failingLine");
        QTest::addColumn<int>("linesByHand");
        QTest::newRow("after the whole file") << -1 << 0;
        QTest::newRow("stopped at a failure") << 250 << 0;
        QTest::newRow("line by line, halfway") << -1 << 150;
    }

    void restartShowsFirstLine()
    {
        QFETCH(int, failingLine);
        QFETCH(int, linesByHand);
        Page page;
        page.widget.resize(800, 600);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("restart.psm"), generatedSource(300, failingLine)));
        if (linesByHand > 0) {
            for (int i = 0; i < linesByHand; ++i)
                page.convertLine()->click();
        } else {
            page.convertAll()->click();
        }
        ImportEditorWidget* src = page.src();
        // Had the view not scrolled, the checks for 0 below would hold even if restarting did not
        // move it.
        QVERIFY(src->verticalScrollBar()->value() > 0);

        page.restart()->click();
        // Lets pending events run, so that scrolling which comes after the click is caught too.
        QCoreApplication::processEvents();
        QCOMPARE(src->highlightedLine(), 0);
        QCOMPARE(src->verticalScrollBar()->value(), 0);
        QCOMPARE(src->horizontalScrollBar()->value(), 0);
        // Checks what is shown as well as the scroll value: the block at the top left corner has
        // to be the first.
        QCOMPARE(src->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
        // The next conversion takes line 1 and stays there.
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("loop0: LOAD s0, 0x01"));
        QCOMPARE(src->verticalScrollBar()->value(), 0);
    }

    // The signal carries the destination text as it stands at the click, not the filter's own
    // output, so the line appended by hand is part of it.
    void useFileHandsOverHandEdits()
    {
        Page page;
        QSignalSpy spy(&page.widget, QOverload<QString>::of(&ImportWidget::useFile));
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("use.psm"), "RETURN"));
        page.convertAll()->click();
        QVERIFY(page.useFile()->isEnabled());
        page.dst()->appendPlainText(QStringLiteral("; checked"));
        page.useFile()->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("RET\n; checked"));
    }

    void openFileDecodesPerFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        // The length is given because the zero byte would otherwise end the array. The text stops
        // at that byte and CR LF becomes one line break, so c and d do not show.
        QTest::newRow("latin1 up to nul") << QByteArray("a\xe4\r\nb\0c\nd", 10) << QString::fromLatin1("a\xe4\nb");
        // The literal is split before C because C is a hex digit and would be read as part of the
        // escape \xb0.
        QTest::newRow("valid utf8") << QByteArray("; 10 \xc2\xb5s at 25 \xc2\xb0" "C, Z\xc3\xa4hler\r\nRETURN")
                                    << QString::fromUtf8("; 10 \xc2\xb5s at 25 \xc2\xb0" "C, Z\xc3\xa4hler\nRETURN");
        // The first two bytes would be one character in UTF-8, but the lone \xb5 in the second
        // line is not valid there. So the first two come out as two Latin-1 characters.
        QTest::newRow("one invalid byte makes the whole file latin1")
            << QByteArray("\xc2\xb5s\n\xb5s") << QString::fromLatin1("\xc2\xb5s\n\xb5s");
    }

    void openFileDecodesPerFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        Page page;
        page.widget.openFile(writeFile(QStringLiteral("decode.psm"), content));
        QCOMPARE(page.src()->toPlainText(), text);
        QVERIFY(page.dst()->leftMarginWidth() >= page.src()->leftMarginWidth());
    }

    // The path field takes the new path although the file cannot be read, while both texts stay
    // and no message is reported.
    void unreadableFileKeepsState()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        const QString good = writeFile(QStringLiteral("good.psm"), "RETURN\nRETURN");
        page.widget.openFile(good);
        page.convertLine()->click();
        const QString missing = m_dir.filePath(QStringLiteral("missing.psm"));
        page.widget.openFile(missing);
        QCOMPARE(page.path()->text(), missing);
        QCOMPARE(page.src()->toPlainText(), QStringLiteral("RETURN\nRETURN"));
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET"));
        QVERIFY(page.msg.entries.isEmpty());
    }

    // A function connected to a scroll bar of the page (as a script's
    // handler can be) runs inside the page's own work: the request it makes
    // there waits until that work has returned, and a restart asked for
    // during a restart is that restart.
    /// Wider than the page: the destination scrolls sideways until cleared.
    static QString reenterComment() { return QStringLiteral("; ") + QString(300, QLatin1Char('x')); }

    // The expected values show the request being served after the restart. "Convert line" leaves
    // the first line converted and the highlight on 1; "Convert all" leaves the full text and the
    // highlight on 3, the empty last block. The other requests leave an empty destination.
    void requestWhileRestarting_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("dst");
        QTest::addColumn<int>("highlighted");

        QTest::newRow("restart") << "restart" << QString() << 0;
        QTest::newRow("same file opened") << "open" << QString() << 0;
        QTest::newRow("convert line") << "convert" << reenterComment() << 1;
        QTest::newRow("convert all") << "all" << reenterComment() + QStringLiteral("\nRET\nRET\n") << 3;
        QTest::newRow("other filter chosen") << "filter" << QString() << 0;
    }

    void requestWhileRestarting()
    {
        QFETCH(QString, inner);
        const QString text = reenterComment() + QStringLiteral("\nRETURN\nRETURN\n");
        const QString path = writeFile(QStringLiteral("reenter.psm"), text.toLatin1());
        Page page;
        page.widget.resize(400, 300);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(path);
        // Converts the long line so that the destination gets a horizontal scroll range.
        // Restarting clears the text, the range shrinks, and rangeChanged is emitted in the middle
        // of the restart.
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), reenterComment());

        int fired = 0;
        for (QScrollBar* bar : page.widget.findChildren<QScrollBar*>()) {
            connect(bar, &QScrollBar::rangeChanged, &page.widget, [&] {
                // Lets the first signal alone make a request. Serving the request can change
                // ranges again, and without the counter the handler would then ask once more.
                if (fired++)
                    return;
                if (inner == QLatin1String("restart"))
                    page.restart()->click();
                else if (inner == QLatin1String("open"))
                    page.widget.openFile(path);
                else if (inner == QLatin1String("convert"))
                    page.convertLine()->click();
                else if (inner == QLatin1String("all"))
                    page.convertAll()->click();
                else if (inner == QLatin1String("filter"))
                    page.filters()->setCurrentIndex(page.filters()->findText(QLatin1String(kFilter)) == 1 ? 2 : 1);
            });
        }
        page.restart()->click();
        QVERIFY(fired > 0);

        // The handler chose index 2 if the usual filter stands at 1, and index 1 otherwise. That
        // is another filter and not the prompt at 0, so converting stays possible below.
        if (inner == QLatin1String("filter"))
            QVERIFY(page.filters()->currentText() != QLatin1String(kFilter));
        else
            QCOMPARE(page.src()->toPlainText(), text);
        QTEST(page.dst()->toPlainText(), "dst");
        QTEST(page.src()->highlightedLine(), "highlighted");
        QVERIFY(page.convertEnabledConsistently());
        QVERIFY(page.convertLine()->isEnabled());
        // Of the five requests, only "Convert all" steps past the end of the text, which is what
        // enables this button.
        QCOMPARE(page.useFile()->isEnabled(), inner == QLatin1String("all"));
        QVERIFY(page.msg.errors().isEmpty());
    }

    // The other way round: a restart asked for by a handler while lines are
    // converted comes once the conversion has returned.
    void restartWhileConverting_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("convert line") << false;
        QTest::newRow("convert all") << true;
    }

    void restartWhileConverting()
    {
        QFETCH(bool, all);
        const QString text = reenterComment() + QStringLiteral("\nRETURN\nRETURN\n");
        Page page;
        page.widget.resize(400, 300);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("convert.psm"), text.toLatin1()));

        int fired = 0;
        QString dstWhenAsked;
        // Limited to the destination's scroll bars: their range changes when the long first line
        // is added, which happens during the conversion.
        for (QScrollBar* bar : page.dst()->findChildren<QScrollBar*>()) {
            connect(bar, &QScrollBar::rangeChanged, &page.widget, [&] {
                if (fired++)
                    return;
                page.restart()->click();
                // Read right after the click. Text that is still there shows that the restart was
                // put off and not carried out on the spot.
                dstWhenAsked = page.dst()->toPlainText();
            });
        }
        (all ? page.convertAll() : page.convertLine())->click();
        QVERIFY(fired > 0);
        // Still converting when the handler asked: nothing restarted yet.
        QVERIFY(!dstWhenAsked.isEmpty());
        QVERIFY(page.dst()->toPlainText().isEmpty());
        QCOMPARE(page.src()->highlightedLine(), 0);
        QVERIFY(page.src()->readLines().isEmpty());
        QVERIFY(!page.useFile()->isEnabled());
        // The page has to be usable after the delayed restart and begin with the first line again.
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), reenterComment());
    }

    // Covers three answers of the dialog: two paths open nothing, an empty queue opens nothing
    // either, and a single path is opened and shown. The folder given to setPrjPath() is where the
    // dialog starts.
    void selectFileDialog()
    {
        FolderRecordingDialogs dialogs;
        Page page;
        page.widget.setPrjPath(m_dir.path());
        const QString one = writeFile(QStringLiteral("one.psm"), "RETURN");
        const QString two = writeFile(QStringLiteral("two.psm"), "RETURN\nRETURN");

        dialogs.pathLists.enqueue({one, two});
        page.openButton()->click();
        QVERIFY(page.path()->text().isEmpty());
        QVERIFY(page.src()->toPlainText().isEmpty());

        page.openButton()->click();
        QVERIFY(page.path()->text().isEmpty());

        dialogs.pathLists.enqueue({one});
        page.openButton()->click();
        QCOMPARE(page.path()->text(), one);
        QCOMPARE(page.src()->toPlainText(), QStringLiteral("RETURN"));

        QCOMPARE(dialogs.asked.first(), QStringLiteral("Select an assembler file to import"));
        QCOMPARE(dialogs.startFolders.first(), m_dir.path());
        QCOMPARE(dialogs.nameFilters.first(), QStringLiteral("Any files(*)"));
    }

    void goneWhileChoosingFile()
    {
        // A handler that the file chooser's loop runs closes the import
        // page: the file chosen is not opened into the page that went.
        FolderRecordingDialogs dialogs;
        // On the heap because the handler deletes it while click() on its button is still running.
        // No delete follows, and page must not be used after that click.
        auto* page = new Page;
        page->widget.setPrjPath(m_dir.path());
        dialogs.pathLists.enqueue({writeFile(QStringLiteral("one.psm"), "RETURN")});
        dialogs.whileAsked = [page] { delete page; };
        page->openButton()->click();
        // The recorder is separate from the page and outlives it. One entry shows that the dialog
        // was opened once, so the click got as far as asking for a file.
        QCOMPARE(dialogs.asked, QStringList{QStringLiteral("Select an assembler file to import")});
    }
};

// Widgets need a QApplication, so the guiless macro would not do here.
QTEST_MAIN(TstImportWidget)
#include "tst_importwidget.moc"
