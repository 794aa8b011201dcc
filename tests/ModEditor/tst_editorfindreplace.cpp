/*
 * Checks the editor module's find, replace and replace-all on a page in memory, with a fake find
 * bar supplying the search text and options. A test fills the bar's fields, places the cursor and
 * calls the editor, then reads the result back from the page's cursor, its text or the status bar.
 * Calls build on each other: the bool argument tells whether the search was changed, and a search
 * that reaches the end of the text leaves a pending wrap for the next unchanged call. So the order
 * of calls and that argument decide what a step may expect.
 */
#include "EditorFakes.h"
#include "TestSupport.h"
#include "ModEditor/EditorFindReplace.h"

#include <QtTest>

using nsModEditor::EditorWidget;

namespace
{
// These texts are compared in full with the status bar, so a change of wording in the editor has
// to be repeated here.
const QString endMsg = QStringLiteral("End of file reached, continuing from the begin...");
const QString beginMsg = QStringLiteral("Begin of file reached, continuing from the end...");
const QString notFound = QStringLiteral("String not found.");

/// A find bar whose fields the test fills.
class FindFields : public ModFindReplaceHookIf
{
public:
    // Registration does nothing, because the fixture hands this object to the editor by setting
    // the hook pointer itself.
    void registerPluginWidget(ModFindReplacePluginIf*, QWidget*, int) override {}
    void unregisterPluginWidget(QWidget*) override {}
    QString findString() override { return find; }
    QString replaceString() override { return replace; }
    bool isCaseSensitive() override { return caseSensitive; }
    bool isWholeWords() override { return wholeWords; }
    QString find, replace;
    bool caseSensitive = false;
    bool wholeWords = false;
};

/// An editor with one page holding `text`, the cursor at `pos`.
struct SearchFixture : EditorFixture {
    FindFields fields;
    EditorWidget* page = nullptr;

    // The cursor is placed last because setCursor() works on `page`, which is set only after
    // newFile(). The qualified name selects the hook declared for the find interface.
    explicit SearchFixture(const QString& text, int pos = 0)
    {
        editor->ModFindReplacePluginIf::hook = &fields;
        editor->newFile(text);
        page = current();
        setCursor(pos);
    }
    // Selects from pos to pos + anchorLength with the cursor at the far end: (4, 3) selects 4 to
    // 7. Length 0 drops the selection. textCursor() returns a copy, so the change takes effect
    // only through setTextCursor().
    void setCursor(int pos, int anchorLength = 0)
    {
        QTextCursor c = page->textCursor();
        c.setPosition(pos);
        if (anchorLength)
            c.setPosition(pos + anchorLength, QTextCursor::KeepAnchor);
        page->setTextCursor(c);
    }
    QString selection() const { return page->textCursor().selectedText(); }
    // Without a selection this is the plain cursor position, so the number alone does not prove a
    // hit.
    int start() const { return page->textCursor().selectionStart(); }
    QString text() const { return page->rawText(); }
};
} // namespace

class TestEditorFindReplace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void findInitTakesSelection();
    void wrapSequence_data();
    void wrapSequence();
    void notFoundLeavesCursor();
    void directionChangeAfterEndMessage();
    void changeResetsWrap();
    void successKeepsEarlierMessage();
    void options_data();
    void options();
    void replaceSelection_data();
    void replaceSelection();
    void replaceAllWholeWords();
    void replaceAllIsOneUndoStep();
    void noPageNoWork();
    void exitClearsStatus();
    void multiLineSelectionNeverFound();
};

void TestEditorFindReplace::findInitTakesSelection()
{
    SearchFixture f(QStringLiteral("alpha beta"));
    // With no selection the result is empty, even though the cursor touches the word "alpha".
    QCOMPARE(f.editor->findInit(), QString());
    f.setCursor(6, 4);
    QCOMPARE(f.editor->findInit(), QStringLiteral("beta"));
}

void TestEditorFindReplace::wrapSequence_data()
{
    // Steps: n = find next, p = find previous. Each step gives the start of the
    // selection afterwards (-1: no selection) and the status-bar text.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("steps");
    // One entry per character of `steps` is needed here and in the messages, as wrapSequence()
    // indexes both lists by step. In the first row step 4 finds nothing after 10 and only shows
    // the message; step 5 starts over at 0 and clears it.
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QStringList>("messages");

    // "ab x ab x ab": matches at 0, 5 and 10.
    QTest::newRow("forward through the end") << 0 << "nnnnn" << QList<int>{0, 5, 10, 10, 0}
                                             << QStringList{"", "", "", endMsg, ""};
    // 12 is the length of the text, so the first step back selects the match at 10.
    QTest::newRow("backward through the start") << 12 << "pppp" << QList<int>{10, 5, 0, 0}
                                                << QStringList{"", "", "", beginMsg};
    QTest::newRow("backward wraps to the end") << 12 << "ppppp" << QList<int>{10, 5, 0, 0, 10}
                                               << QStringList{"", "", "", beginMsg, ""};
}

void TestEditorFindReplace::wrapSequence()
{
    QFETCH(int, cursor);
    QFETCH(QString, steps);
    QFETCH(QList<int>, starts);
    QFETCH(QStringList, messages);
    SearchFixture f(QStringLiteral("ab x ab x ab"), cursor);
    f.fields.find = QStringLiteral("ab");
    // Only the first step hands over a changed search. Passing true again would drop the pending
    // wrap, and the rows could not get past the end message.
    bool changed = true;
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i) == QLatin1Char('n'))
            f.editor->findNext(changed);
        else
            f.editor->findPrev(changed);
        changed = false;
        QCOMPARE(f.start(), starts.at(i));
        QCOMPARE(f.selection(), QStringLiteral("ab"));
        QCOMPARE(f.gui.statusText, messages.at(i));
    }
}

void TestEditorFindReplace::notFoundLeavesCursor()
{
    SearchFixture f(QStringLiteral("one two three"));
    f.setCursor(4, 3);
    f.fields.find = QStringLiteral("four");
    f.editor->findNext(true);
    QCOMPARE(f.gui.statusText, endMsg);
    // The first call only reported the end; this one searches again from the start and gives up.
    f.editor->findNext(false);
    QCOMPARE(f.gui.statusText, notFound);
    // The search from the document start must not leave the cursor there.
    QCOMPARE(f.start(), 4);
    QCOMPARE(f.selection(), QStringLiteral("two"));
    // The failed round used up the pending wrap, so the same call begins a new round with the end
    // message.
    f.editor->findNext(false);
    QCOMPARE(f.gui.statusText, endMsg);
    // The wrap left by findNext() counts for findPrev() too: it reports "not found" at once
    // instead of the begin message.
    f.editor->findPrev(false);
    QCOMPARE(f.gui.statusText, notFound);
    QCOMPARE(f.selection(), QStringLiteral("two"));
}

void TestEditorFindReplace::directionChangeAfterEndMessage()
{
    // 9 is the length of the text, so nothing lies ahead of the cursor, and the nearest match
    // behind it starts at 5.
    SearchFixture f(QStringLiteral("ab x ab x"), 9);
    f.fields.find = QStringLiteral("ab");
    f.editor->findNext(true);
    QCOMPARE(f.gui.statusText, endMsg);
    // Backward from the cursor finds at once and clears the message.
    f.editor->findPrev(false);
    QCOMPARE(f.start(), 5);
    QCOMPARE(f.gui.statusText, QString());
}

void TestEditorFindReplace::changeResetsWrap()
{
    SearchFixture f(QStringLiteral("ab x ab"), 7);
    f.fields.find = QStringLiteral("ab");
    f.editor->findNext(true);
    QCOMPARE(f.gui.statusText, endMsg);
    QVERIFY(f.editor->findReplaceHandler().findParameter().wrapPending);
    // A changed search starts plainly from the cursor: no wrap yet.
    f.editor->findNext(true);
    QCOMPARE(f.gui.statusText, endMsg);
    QVERIFY(!f.page->textCursor().hasSelection());
    // Unchanged this time, so the pending wrap is carried out and the search starts over at 0.
    f.editor->findNext(false);
    QCOMPARE(f.start(), 0);
}

void TestEditorFindReplace::successKeepsEarlierMessage()
{
    SearchFixture f(QStringLiteral("ab ab"));
    // No wrap message precedes this hit, so a status text set by someone else has to survive it.
    f.gui.setStatusBarText(QStringLiteral("earlier"));
    f.fields.find = QStringLiteral("ab");
    f.editor->findNext(true);
    QCOMPARE(f.start(), 0);
    QCOMPARE(f.gui.statusText, QStringLiteral("earlier"));
}

void TestEditorFindReplace::options_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("start");
    // "Load loader LOAD load": matches of "load".
    QTest::newRow("plain") << false << false << 0;
    // "Load" at 0 fails on its capital, so the first hit is the beginning of "loader" at 5.
    QTest::newRow("case") << true << false << 5;
    QTest::newRow("whole words") << false << true << 0;
    // Whole words rule out "loader" as well, and "LOAD" at 12 fails on case, which leaves 17.
    QTest::newRow("case and whole words") << true << true << 17;
}

void TestEditorFindReplace::options()
{
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(int, start);
    SearchFixture f(QStringLiteral("Load loader LOAD load"));
    f.fields.find = QStringLiteral("load");
    f.fields.caseSensitive = caseSensitive;
    f.fields.wholeWords = wholeWords;
    f.editor->findNext(true);
    QCOMPARE(f.start(), start);
}

void TestEditorFindReplace::replaceSelection_data()
{
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("text");
    // Counted in the text after the replacement: when "x" becomes "XY", the "ab" that was at 2 is
    // found at 3.
    QTest::addColumn<int>("nextStart");

    // "x ab y ab": the selection is replaced whether or not it matches.
    QTest::newRow("matching selection") << 2 << 2 << "x XY y ab" << 7;
    QTest::newRow("selection that does not match") << 0 << 1 << "XY ab y ab" << 3;
    // With nothing selected, replace() leaves the text alone and just moves to the next match.
    QTest::newRow("no selection") << 0 << 0 << "x ab y ab" << 2;
}

void TestEditorFindReplace::replaceSelection()
{
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, text);
    QFETCH(int, nextStart);
    SearchFixture f(QStringLiteral("x ab y ab"));
    f.setCursor(selStart, selLength);
    f.fields.find = QStringLiteral("ab");
    f.fields.replace = QStringLiteral("XY");
    f.editor->replace(true);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.start(), nextStart);
    QCOMPARE(f.selection(), QStringLiteral("ab"));
}

void TestEditorFindReplace::replaceAllWholeWords()
{
    SearchFixture f(QStringLiteral("reg regA reg\nx reg"));
    f.setCursor(8);  // on the blank before the second whole "reg"
    f.fields.find = QStringLiteral("reg");
    f.fields.replace = QStringLiteral("s0");
    f.fields.wholeWords = true;
    f.gui.setStatusBarText(QStringLiteral("kept"));
    // Matches on both sides of the cursor are replaced. Only the first lies before it and shrinks
    // by one character, so the cursor goes from 8 to 7.
    f.editor->replaceAll(true);
    QCOMPARE(f.text(), QStringLiteral("s0 regA s0\nx s0"));
    // The cursor stays where it was, shifted by the edit before it.
    QCOMPARE(f.page->textCursor().position(), 7);
    QCOMPARE(f.gui.statusText, QStringLiteral("kept"));
}

void TestEditorFindReplace::replaceAllIsOneUndoStep()
{
    SearchFixture f(QStringLiteral("a a a"));
    f.fields.find = QStringLiteral("a");
    f.fields.replace = QStringLiteral("bb");
    f.editor->replaceAll(true);
    QCOMPARE(f.text(), QStringLiteral("bb bb bb"));
    // A single undo has to take back three replacements, so they must form one edit block.
    f.page->undo();
    QCOMPARE(f.text(), QStringLiteral("a a a"));
}

void TestEditorFindReplace::noPageNoWork()
{
    SearchFixture f(QStringLiteral("ab"));
    f.fields.find = QStringLiteral("zz");
    QWidget helpPage;
    // A plain widget in the centre means that the editor has no current page. The calls below must
    // cope with that and not even report "not found".
    f.gui.current[ModGuiHookIf::eLocationCenter] = &helpPage;
    QCOMPARE(f.editor->findInit(), QString());
    f.editor->findNext(true);
    f.editor->findPrev(true);
    f.editor->replace(true);
    f.editor->replaceAll(true);
    QCOMPARE(f.gui.statusText, QString());
    QCOMPARE(f.text(), QStringLiteral("ab"));
    // The parameters were still taken over.
    QCOMPARE(f.editor->findReplaceHandler().findParameter().findString, QStringLiteral("zz"));
}

void TestEditorFindReplace::exitClearsStatus()
{
    SearchFixture f(QStringLiteral("ab"), 2);
    f.fields.find = QStringLiteral("ab");
    f.editor->findNext(true);
    QCOMPARE(f.gui.statusText, endMsg);
    f.editor->findExit();
    QCOMPARE(f.gui.statusText, QString());
}

void TestEditorFindReplace::multiLineSelectionNeverFound()
{
    SearchFixture f(QStringLiteral("ab\ncd\nab\ncd"));
    f.setCursor(0, 5);
    const QString init = f.editor->findInit();
    // selectedText() separates lines with U+2029 instead of a newline. The same two lines occur
    // again at 6, yet the search ends in "not found".
    QVERIFY(init.contains(QChar::ParagraphSeparator));
    f.fields.find = init;
    f.editor->findNext(true);
    f.editor->findNext(false);
    QCOMPARE(f.gui.statusText, notFound);
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestEditorFindReplace)
#include "tst_editorfindreplace.moc"
