#include "ModEditor/EditorWidget.h"

#include "ModEditor/EditorSupportMenu.h"
#include "ModEditor/EditorSyntaxHighlighter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegExp>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace nsModEditor
{

namespace
{
const int minZoomPt = 4;
const int maxZoomPt = 72;

bool isSpaceAt0(const QString& s)
{
    return !s.isEmpty() && s.at(0).isSpace();
}

/// Runs `edit` at the start of every line the selection touches, then selects
/// from the old start to the moved end. `edit` returns how many characters it
/// added (negative: removed), so the end follows the text.
void editSelectedLines(QTextCursor& c, const std::function<int(QTextCursor&)>& edit)
{
    const int s = c.selectionStart();
    int e = c.selectionEnd();
    c.setPosition(s);
    c.movePosition(QTextCursor::StartOfBlock);
    while (c.position() < e) {
        e += edit(c);
        if (!c.movePosition(QTextCursor::NextBlock))
            break;
    }
    c.setPosition(s);
    c.setPosition(qMax(s, e), QTextCursor::KeepAnchor);
}

/// The glyphs and their positions of the text laid out in one line.
QList<QGlyphRun> shapedLine(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true); // glyphRuns() would lay the text out once more
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

/// Whether the font, plain and bold, draws each pair of ASCII letters and each
/// pair of other printable ASCII characters with the same glyphs at the same
/// places without shaping as with it (kerning and ligatures are made of such pairs).
bool shapingChangesNothing(const QFont& font)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(font.key());
    if (found != known.constEnd())
        return found.value();
    // Letters and the other characters apart: text that changes script often
    // is shaped in many small pieces, which takes long.
    QString letters;
    QString others;
    for (char c = ' '; c <= '~'; ++c)
        (QChar(QLatin1Char(c)).isLetter() ? letters : others) += QLatin1Char(c);
    bool same = true;
    for (const QString& set : {letters, others}) {
        QString pairs;
        for (const QChar a : set)
            for (const QChar b : set)
                pairs += QString(a) + b;
        for (const bool bold : {false, true}) {
            QFont shaped = font;
            shaped.setBold(bold);
            QFont unshaped = shaped;
            unshaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() | QFont::PreferNoShaping));
            const QList<QGlyphRun> a = shapedLine(pairs, shaped);
            const QList<QGlyphRun> b = shapedLine(pairs, unshaped);
            same = same && a.size() == b.size();
            for (int i = 0; same && i < a.size(); ++i)
                same = a.at(i).glyphIndexes() == b.at(i).glyphIndexes() && a.at(i).positions() == b.at(i).positions();
        }
    }
    known.insert(font.key(), same);
    return same;
}
} // namespace

EditorWidget::EditorWidget(QWidget* parent)
    : QPlainTextEdit(parent)
    , tabIndent(4)
    , lineHighlighted(false)
    , selectionWordSet(false)
    , autoReturnIndentEn(false)
{
    textDocument = new QTextDocument(this);

    completer = new QCompleter(this);
    completer->setWidget(this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setWrapAround(false);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    connect(completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &EditorWidget::insertCompletion);

    syntaxHighlighter = new EditorSyntaxHighlighter(textDocument);

    setDocument(textDocument);
    setPageFont(font());
    setTabStopDistance(8);
    fontSizePt = QFontInfo(font()).pointSize();

    connect(this, &QPlainTextEdit::selectionChanged, this, &EditorWidget::highlightSelection);
    connect(this, &QPlainTextEdit::copyAvailable, this, &EditorWidget::setActionChanged);
    connect(textDocument, &QTextDocument::undoAvailable, this, &EditorWidget::setActionChanged);
    connect(textDocument, &QTextDocument::redoAvailable, this, &EditorWidget::setActionChanged);
    connect(textDocument, &QTextDocument::contentsChanged, this, &EditorWidget::setModified);

    const QColor cursorColor(QStringLiteral("#EEF6FF"));
    const QColor lineColor(QStringLiteral("#F5CACA"));
    cursorLineSelection.format.setBackground(QBrush(cursorColor));
    cursorLineSelection.format.setProperty(QTextFormat::FullWidthSelection, true);
    lineHighlightSelection.format.setBackground(QBrush(lineColor));
    lineHighlightSelection.format.setProperty(QTextFormat::FullWidthSelection, true);
    cursorLineSelection.cursor = textCursor();
    lineHighlightSelection.cursor = textCursor();
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorWidget::highlightCurrentLine);
    setHighlightLinesToEditor();

    connect(textDocument, &QTextDocument::blockCountChanged, this, &EditorWidget::setMemPageAddrInvalid);
    connect(textDocument, &QTextDocument::contentsChange, this, &EditorWidget::keepEditedLayouts);
    setupLeftMargin();
}

EditorWidget::~EditorWidget()
{
    // The highlighter must not run on a document that is going away.
    syntaxHighlighter->setSyntaxHighlighterConfig(nullptr);
    // The base classes tear down the document and may still signal; the slots
    // of this class must not run on a half-destroyed page.
    disconnect(textDocument, nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
    disconnect(completer, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- text state

void EditorWidget::setText(QString text)
{
    disconnect(textDocument, &QTextDocument::contentsChanged, this, &EditorWidget::setModified);
    setUpdatesEnabled(false);
    setDocumentText(text);
    textDocument->clearUndoRedoStacks(QTextDocument::UndoAndRedoStacks);
    textDocument->setModified(false);
    keepLayoutOf(textDocument->firstBlock());
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(true);
    emit modifiedChanged(this);
    connect(textDocument, &QTextDocument::contentsChanged, this, &EditorWidget::setModified);
}

void EditorWidget::setFilePath(QString filePath)
{
    path = filePath;
}

QString EditorWidget::filePath() const
{
    return path;
}

void EditorWidget::setLatin1File(bool on)
{
    latin1File = on;
}

bool EditorWidget::isLatin1File() const
{
    return latin1File;
}

bool EditorWidget::isModified() const
{
    return textDocument->isModified();
}

void EditorWidget::markModified()
{
    textDocument->setModified(true);
    emit modifiedChanged(this);
}

void EditorWidget::clearModified()
{
    textDocument->setModified(false);
    emit modifiedChanged(this);
}

void EditorWidget::undo()
{
    QPlainTextEdit::undo();
    emit modifiedChanged(this);
}

void EditorWidget::redo()
{
    QPlainTextEdit::redo();
    emit modifiedChanged(this);
}

bool EditorWidget::isUndoAvailable() const
{
    return textDocument->isUndoAvailable();
}

bool EditorWidget::isRedoAvailable() const
{
    return textDocument->isRedoAvailable();
}

bool EditorWidget::hasSelection() const
{
    return textCursor().hasSelection();
}

// ------------------------------------------------------------ edit commands

void EditorWidget::indent()
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    // Within one line the tab replaces the selection, as typing would.
    const bool oneLine = textDocument->findBlock(c.selectionStart()) == textDocument->findBlock(c.selectionEnd());
    if (!c.hasSelection() || oneLine) {
        c.insertText(QStringLiteral("\t"));
    } else {
        editSelectedLines(c, [](QTextCursor& line) {
            line.insertText(QStringLiteral("\t"));
            return 1;
        });
    }
    c.endEditBlock();
    setTextCursor(c);
}

void EditorWidget::deindent()
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        const QTextBlock block = c.block();
        if (isSpaceAt0(block.text())) {
            const int p = c.position();
            c.beginEditBlock();
            c.setPosition(block.position());
            c.deleteChar();
            c.setPosition(p > block.position() ? p - 1 : p);
            c.endEditBlock();
        }
        setTextCursor(c);
        return;
    }
    c.beginEditBlock();
    editSelectedLines(c, [](QTextCursor& line) {
        if (!isSpaceAt0(line.block().text()))
            return 0;
        line.deleteChar();
        return -1;
    });
    c.endEditBlock();
    setTextCursor(c);
}

void EditorWidget::commentOut()
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (!c.hasSelection()) {
        c.movePosition(QTextCursor::StartOfBlock);
        c.insertText(QStringLiteral(";"));
        c.movePosition(QTextCursor::NextBlock);
    } else {
        editSelectedLines(c, [](QTextCursor& line) {
            line.insertText(QStringLiteral(";"));
            return 1;
        });
    }
    c.endEditBlock();
    setTextCursor(c);
}

void EditorWidget::commentIn()
{
    static const QRegExp commented(QStringLiteral("^\\s*;"));
    // Removes the first ";" of a commented line; true when one was removed.
    auto uncomment = [](QTextCursor& c) {
        const QString text = c.block().text();
        if (QRegExp(commented).indexIn(text) != 0)
            return false;
        const int at = text.indexOf(QLatin1Char(';'));
        c.setPosition(c.block().position() + at);
        c.deleteChar();
        return true;
    };

    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (!c.hasSelection()) {
        uncomment(c);
        c.movePosition(QTextCursor::NextBlock);
    } else {
        editSelectedLines(c, [&uncomment](QTextCursor& line) { return uncomment(line) ? -1 : 0; });
    }
    c.endEditBlock();
    setTextCursor(c);
}

void EditorWidget::duplicateLine()
{
    // The line is copied as a piece of the document: a stand-in of a break
    // stays one (its text would be the character only).
    QTextCursor c = textCursor();
    QTextCursor line(c.block());
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QTextDocumentFragment copy = line.selection();
    c.clearSelection();
    c.beginEditBlock();
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
    c.insertFragment(copy);
    c.endEditBlock();
    setTextCursor(c);
}

namespace
{
/// The text of the block without its end, as a piece of the document.
QTextDocumentFragment lineOf(const QTextBlock& block)
{
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return c.selection();
}
} // namespace

void EditorWidget::moveLineUp()
{
    QTextCursor c = textCursor();
    const int p = c.position();
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    const QTextBlock first = textDocument->findBlock(s);
    const QTextBlock last = textDocument->findBlock(e);
    const QTextBlock above = first.previous();
    if (!above.isValid())
        return;

    // The line above goes below the moved lines.
    const QTextDocumentFragment lineAbove = lineOf(above);
    const int n = above.length();
    const int movedEnd = last.position() + last.length() - 1 - n;
    c.beginEditBlock();
    c.setPosition(above.position());
    c.setPosition(first.position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setPosition(movedEnd);
    c.insertBlock();
    c.insertFragment(lineAbove);
    if (p == s) {
        c.setPosition(e - n);
        c.setPosition(p - n, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(s - n);
        c.setPosition(e - n, QTextCursor::KeepAnchor);
    }
    c.endEditBlock();
    setTextCursor(c);
    viewport()->update();
}

void EditorWidget::moveLineDown()
{
    QTextCursor c = textCursor();
    const int p = c.position();
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    const QTextBlock first = textDocument->findBlock(s);
    const QTextBlock last = textDocument->findBlock(e);
    const QTextBlock below = last.next();
    if (!below.isValid())
        return;

    // The line below goes above the moved lines.
    const QTextDocumentFragment lineBelow = lineOf(below);
    const int n = below.length();
    c.beginEditBlock();
    c.setPosition(last.position() + last.length() - 1);
    c.setPosition(below.position() + below.length() - 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setPosition(first.position());
    c.insertFragment(lineBelow);
    c.insertBlock();
    if (p != s) {
        c.setPosition(s + n);
        c.setPosition(e + n, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(e + n);
        c.setPosition(p + n, QTextCursor::KeepAnchor);
    }
    c.endEditBlock();
    setTextCursor(c);
    viewport()->update();
}

void EditorWidget::insertText(QString text)
{
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

// ------------------------------------------------------------ font and look

void EditorWidget::setFont(QFont& f)
{
    fontSizePt = f.pointSize() > 0 ? f.pointSize() : QFontInfo(f).pointSize();
    f.setStyleStrategy(QFont::PreferAntialias);
    setPageFont(f);
    updateTabStop();
    emit actionChanged(this);
}

void EditorWidget::setPageFont(QFont f)
{
    // Shaping is most of the time Qt takes to lay out a long line. Where the
    // font draws text the same without it (no kerning, no ligatures; most
    // fixed-pitch fonts), the page skips it.
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() & ~QFont::PreferNoShaping));
    if (shapingChangesNothing(f))
        f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    QPlainTextEdit::setFont(f);
}

int EditorWidget::fontSize() const
{
    return fontSizePt;
}

int EditorWidget::tabIndentWidth() const
{
    return tabIndent;
}

void EditorWidget::setTabIndent(int width)
{
    // A huge width would build a huge string for the tab stop.
    tabIndent = qBound(1, width, 100);
    updateTabStop();
}

void EditorWidget::updateTabStop()
{
    setTabStopDistance(fontMetrics().horizontalAdvance(QString(tabIndent, QLatin1Char('x'))));
}

void EditorWidget::setDynamicLineWrapEn(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void EditorWidget::setAutoReturnIndentEn(bool on)
{
    autoReturnIndentEn = on;
}

void EditorWidget::setSelectionHighlightEn(bool on)
{
    selectionHighlightEn = on;
    if (!on) {
        selectionWordSet = false;
        selectionWord.clear();
        changeSelection(QString());
    }
}

void EditorWidget::setCursorBgColor(QColor color)
{
    cursorLineSelection.format.setBackground(QBrush(color));
    setHighlightLinesToEditor();
}

void EditorWidget::setHighlightBgColor(QColor color)
{
    lineHighlightSelection.format.setBackground(QBrush(color));
    setHighlightLinesToEditor();
}

void EditorWidget::setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config)
{
    syntaxHighlighter->setSyntaxHighlighterConfig(config);
}

void EditorWidget::rehighlight()
{
    const bool outer = !rehighlighting;
    rehighlighting = true;
    syntaxHighlighter->rehighlight();
    if (outer)
        rehighlighting = false;
}

void EditorWidget::formatAllLines()
{
    syntaxHighlighter->formatAllLines();
}

void EditorWidget::setSupportMenu(EditorSupportMenu* menu)
{
    supportMenu = menu;
}

void EditorWidget::setTextCompletionList(QStringListModel* model)
{
    completer->setModel(model);
}

void EditorWidget::setTextCompleterItemCount(int count)
{
    completer->setMaxVisibleItems(count);
}

void EditorWidget::setTextCompleterPrefixLength(int)
{
    // Kept for the settings interface; the page never offers completion while typing.
}

// ------------------------------------------------------------------- cursor

int EditorWidget::cursorLine() const
{
    return textCursor().blockNumber();
}

int EditorWidget::cursorPos() const
{
    return textCursor().position();
}

void EditorWidget::setCursorPos(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, pos, qMax(0, textDocument->characterCount() - 1)));
    setTextCursor(c);
    centerCursor();
}

void EditorWidget::moveToLine(QTextCursor& c, int line) const
{
    const int target = qBound(0, line, textDocument->blockCount() - 1);
    if (c.blockNumber() == target)
        return; // already on the line: the cursor stays where it is
    c.setPosition(textDocument->findBlockByNumber(target).position());
}

bool EditorWidget::setCursorToLine(int line)
{
    QTextCursor c = textCursor();
    moveToLine(c, line);
    setTextCursor(c);
    centerCursor();
    return true;
}

bool EditorWidget::setCursorToLine(QString text, int line)
{
    // A text found exactly once wins over the line; otherwise the line decides.
    QTextCursor c = textDocument->find(text, 0);
    if (!c.isNull()) {
        const QTextCursor second = textDocument->find(text, c);
        if (second.isNull()) {
            setTextCursor(c);
            centerCursor();
            return true;
        }
        c = second;
    } else {
        c = QTextCursor(textDocument);
    }
    moveToLine(c, line);
    setTextCursor(c);
    centerCursor();
    return true;
}

// --------------------------------------------------------- find and replace

bool EditorWidget::find(QString text, bool caseSensitive, bool wholeWords, bool backward, eFindOrigin_t origin)
{
    QTextDocument::FindFlags flags;
    if (backward)
        flags |= QTextDocument::FindBackward;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    if (origin == eFindOriginStart)
        moveCursor(QTextCursor::Start);
    else if (origin == eFindOriginEnd)
        moveCursor(QTextCursor::End);
    return QPlainTextEdit::find(text, flags);
}

void EditorWidget::replace(QString text)
{
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.insertText(text);
        setTextCursor(c);
    }
}

bool EditorWidget::replaceAll(QString findText, QString replaceText, bool caseSensitive, bool wholeWords)
{
    QTextDocument::FindFlags flags;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    QTextCursor remembered = textCursor();
    QTextCursor c(textDocument);
    c.beginEditBlock();
    c.movePosition(QTextCursor::Start);
    if (!findText.isEmpty()) {
        for (;;) {
            QTextCursor match = textDocument->find(findText, c, flags);
            if (match.isNull())
                break;
            match.insertText(replaceText);
            c.setPosition(match.position());
        }
    }
    c.endEditBlock();
    setTextCursor(remembered);
    return true;
}

// ---------------------------------------------------------------- slots

void EditorWidget::insertCompletion(QString completion)
{
    if (completer->widget() != this)
        return;
    QTextCursor c = textCursor();
    const int extra = completion.length() - completer->completionPrefix().length();
    c.movePosition(QTextCursor::Left);
    c.movePosition(QTextCursor::EndOfWord);
    c.insertText(completion.right(extra));
    setTextCursor(c);
}

void EditorWidget::highlightCurrentLine()
{
    keepLayoutOf(textCursor().block());
    cursorLineSelection.cursor = textCursor();
    cursorLineSelection.cursor.clearSelection();
    setHighlightLinesToEditor();
}

void EditorWidget::keepLayoutOf(const QTextBlock& block)
{
    // Each cursor move and each drawing of the cursor asks for the x of a
    // position in its line; Qt lays out a line's characters anew for that
    // unless the line keeps its layout data. Only the cursor's long line keeps
    // them (and the long lines an edit began and ended in, see keepEditedLayouts):
    // they take some tens of bytes per character. (A cursor follows the kept line
    // through edits; a block of a deleted line is not to be used.)
    const QTextBlock kept = keptBlock(keptLayout);
    keptLayout = block.isValid() && block.length() > keptLayoutMinLength ? QTextCursor(block) : QTextCursor();
    updateKeptLayouts({kept});
}

void EditorWidget::keepEditedLayouts(int from, int, int added)
{
    // The lines an edit began and ended in are laid out anew and drawn at once, and the
    // cursor asks for its x in one of them before it reports its move: they keep their
    // layout data from being laid out on (a line split by a paste in two halves).
    const QTextBlock before[2] = {keptBlock(keptEdit[0]), keptBlock(keptEdit[1])};
    const QTextBlock edited[2] = {textDocument->findBlock(from), textDocument->findBlock(from + added)};
    for (int i = 0; i < 2; ++i)
        keptEdit[i] = edited[i].isValid() && edited[i].length() > keptLayoutMinLength ? QTextCursor(edited[i])
                                                                                      : QTextCursor();
    updateKeptLayouts({before[0], before[1]});
}

QTextBlock EditorWidget::keptBlock(const QTextCursor& at)
{
    return at.isNull() ? QTextBlock() : at.block();
}

void EditorWidget::updateKeptLayouts(const QVector<QTextBlock>& released)
{
    const QTextBlock kept[3] = {keptBlock(keptLayout), keptBlock(keptEdit[0]), keptBlock(keptEdit[1])};
    for (const QTextBlock& b : kept)
        if (b.isValid() && b.layout())
            b.layout()->setCacheEnabled(true);
    for (const QTextBlock& b : released)
        if (b.isValid() && b.layout() && std::find(std::begin(kept), std::end(kept), b) == std::end(kept))
            b.layout()->setCacheEnabled(false);
}

void EditorWidget::setHighlightLinesToEditor()
{
    QList<QTextEdit::ExtraSelection> selections;
    selections << cursorLineSelection;
    if (lineHighlighted)
        selections << lineHighlightSelection;
    setExtraSelections(selections);
}

void EditorWidget::highlightSelection()
{
    // A rehighlight reports the selection again; running it anew for the same
    // word would recurse without end.
    if (!selectionHighlightEn || rehighlighting)
        return;
    const QTextCursor c = textCursor();
    if (c.hasSelection()) {
        const QString word = c.selectedText();
        if (selectionWordSet && word == selectionWord)
            return;
        selectionWordSet = true;
        selectionWord = word;
        changeSelection(word);
    } else if (selectionWordSet) {
        selectionWordSet = false;
        selectionWord.clear();
        changeSelection(QString());
    }
}

void EditorWidget::changeSelection(const QString& word)
{
    // Only the lines whose marking changes are highlighted again.
    const bool outer = !rehighlighting;
    rehighlighting = true;
    syntaxHighlighter->changeSelection(word);
    if (outer)
        rehighlighting = false;
}

void EditorWidget::setModified()
{
    emit modifiedChanged(this);
}

void EditorWidget::setActionChanged(bool)
{
    emit actionChanged(this);
}

// ---------------------------------------------------------------- events

bool EditorWidget::event(QEvent* e)
{
    return QPlainTextEdit::event(e);
}

void EditorWidget::mouseMoveEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseMoveEvent(e);
}

void EditorWidget::wheelEvent(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    const bool vertical = delta.y() != 0 || delta.x() == 0;
    if ((e->modifiers() & Qt::ControlModifier) && vertical) {
        const int size = qBound(minZoomPt, fontSizePt + (delta.y() > 0 ? 1 : -1), maxZoomPt);
        QFont f = font();
        f.setPointSize(size);
        setPageFont(f);
        fontSizePt = size;
        updateTabStop();
        emit actionChanged(this);
        e->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(e);
}

void EditorWidget::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods & Qt::ShiftModifier) {
            // Shift+Return would insert a line separator inside the line, which
            // a saved source cannot hold: it breaks the line like Return.
            QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(), e->isAutoRepeat(),
                            ushort(e->count()));
            if (e->key() == Qt::Key_Return)
                insertAutoReturnIndent(&plain);
            else
                QPlainTextEdit::keyPressEvent(&plain);
            e->setAccepted(plain.isAccepted());
            return;
        }
        if (e->key() == Qt::Key_Return)
            insertAutoReturnIndent(e);
        else
            QPlainTextEdit::keyPressEvent(e);
        return;
    case Qt::Key_Insert:
        setOverwriteMode(!overwriteMode());
        emit actionChanged(this);
        e->accept();
        return;
    case Qt::Key_Tab:
        if (mods == Qt::NoModifier)
            indent();
        else if (mods == Qt::ShiftModifier)
            deindent();
        e->accept();
        return;
    case Qt::Key_Backtab:
        // Qt 5 delivers Shift+Tab as Backtab.
        if (mods == Qt::ShiftModifier || mods == Qt::NoModifier)
            deindent();
        e->accept();
        return;
    default:
        QPlainTextEdit::keyPressEvent(e);
    }
}

void EditorWidget::insertAutoReturnIndent(QKeyEvent* e)
{
    if (!autoReturnIndentEn) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const QTextCursor before = textCursor();
    const QString left = before.block().text().left(before.positionInBlock());
    int n = 0;
    while (n < left.size() && left.at(n).isSpace())
        ++n;
    // The line break and the copied indentation are one step to undo.
    QTextCursor group = textCursor();
    group.beginEditBlock();
    QPlainTextEdit::keyPressEvent(e);
    if (n > 0) {
        QTextCursor c = textCursor();
        c.insertText(left.left(n));
        setTextCursor(c);
    }
    group.endEditBlock();
}

void EditorWidget::contextMenuEvent(QContextMenuEvent* e)
{
    if (!supportMenu)
        return;
    // The menu's loop runs events: the page (and the menu with it) may go
    // meanwhile.
    const QPointer<QMenu> menu = createStandardContextMenu();
    menu->setTitle(tr("Editor"));
    supportMenu->showMenu(menu, e->globalPos());
    delete menu.data();
}

} // namespace nsModEditor
