#ifndef EDITORWIDGET_H
#define EDITORWIDGET_H

#include "ModEditor/EditorMemPageAddrMap.h"

#include <QColor>
#include <QList>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

class QCompleter;
class QMimeData;
class QPainter;
class QStringListModel;

namespace nsModEditor
{

class EditorSupportMenu;
class EditorSyntaxHighlighter;
class EditorWidgetLeftMargin;
class EditorSyntaxHighlighterConfig;

/// One editor page: a plain-text editor with the editing commands of an
/// assembler editor. Lines are 0-based text blocks.
/// The left margin shows the simulator marks, the instruction addresses of
/// the last assembly and the line numbers.
class EditorWidget : public QPlainTextEdit
{
    Q_OBJECT

public:
    enum eFindOrigin_t { eFindOriginStart = 0, eFindOriginCursor = 1, eFindOriginEnd = 2 };

    explicit EditorWidget(QWidget* parent = nullptr);
    ~EditorWidget() override;

    /// Loads a text: no undo history, not modified, cursor at the start. A
    /// character that the document would take as a line break but that ends no
    /// source line is shown as a stand-in within its line.
    void setText(QString text);
    /// The text as saved: line ends as "\n", every other character kept (the
    /// stand-ins of breaks turned back into their characters; a character the
    /// user typed stays what it is, whatever it looks like).
    QString rawText() const;
    void setFilePath(QString path);
    QString filePath() const;
    /// The file was not valid UTF-8 and is kept one byte per character.
    void setLatin1File(bool on);
    bool isLatin1File() const;
    /// A digest of the file's bytes as last read or saved; empty when not known
    /// (a page that was never read or saved under its path).
    void setFileStamp(QByteArray stamp) { fileStampBytes = stamp; }
    QByteArray fileStamp() const { return fileStampBytes; }
    bool isModified() const;
    void clearModified();
    /// Marks the document as modified (a new page given text), then emits modifiedChanged.
    void markModified();
    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    bool hasSelection() const;

    void indent();
    void deindent();
    void commentOut();
    void commentIn();
    void duplicateLine();
    void moveLineUp();
    void moveLineDown();
    void insertText(QString text);

    void setFont(QFont& font);
    int fontSize() const;
    int tabIndentWidth() const;
    void setDynamicLineWrapEn(bool on);
    void setAutoReturnIndentEn(bool on);
    void setSelectionHighlightEn(bool on);
    void setCursorBgColor(QColor color);
    void setHighlightBgColor(QColor color);
    void setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config);
    /// Whether a line longer than the highlighter's exact bound, laid out in one row, is
    /// drawn only where it is in sight (the default), or whole as Qt draws it (the two
    /// look the same; for comparing them).
    void setLinePartDrawing(bool on) { linePartDrawing = on; }
    /// How many times a line was drawn in part so far.
    int linePartsDrawn() const { return linePartCount; }
    void rehighlight();
    /// Gives every line its highlighting formats now (lines get them when first
    /// laid out); for a copy of the document such as printing makes.
    void formatAllLines();
    void setSupportMenu(EditorSupportMenu* menu);
    void setTextCompletionList(QStringListModel* model);
    void setTextCompleterItemCount(int count);
    void setTextCompleterPrefixLength(int length);

    // Left margin (EditorWidgetMargin.cpp).
    /// Width of the symbol, address and line-number columns together.
    int leftMarginWidth() const;
    void leftMarginPaintEvent(QPaintEvent* e);
    /// The line under the margin position y; -1 below the last line.
    int blockNumberFromPos(int y) const;
    void setLineNumberEn(bool on);
    void setLeftMarginBgColor(QColor color);
    void setLeftMarginFgColor(QColor color);
    void setSimBreakpointSymbolColor(QColor color);
    void setSimStartPointerSymbolColor(QColor color);
    void setBookmarkSymbolColor(QColor color);
    void setMemPageAddrEn(bool on);
    bool memPageAddrEn() const;
    /// Looks up this page's items; keeps the map only when it has items for the file.
    void setMemPageAddrMap(EditorMemPageAddrMap* map);
    /// "0x" and the address in the base, at least three digits.
    static QString memPageAddrText(int address, int base);
    EditorMemPageAddrMap* memPageAddrMapShown() const { return memPageAddrMap; }
    EditorWidgetLeftMargin* leftMarginWidget() const { return leftMargin; }

    // Simulator marks and bookmarks; lines are 0-based.
    /// Toggles a breakpoint and reports the change.
    void setSimBreakpoint(int line);
    void setBookmark(int line);
    /// Sets the one start pointer over all pages here; on its own line removes it.
    void setSimStartPointer(int line);
    QList<int> simBreakpoints() const;
    QList<int> bookmarkLines() const { return bookmarks; }
    bool simStartPointer(int* line) const;
    void clearSimBreakpoints();
    void clearSimStartPointer();
    void clearBookmarks();
    void setLineHighlighted(int line);
    void clearLineHighlighted();
    bool isLineHighlighted() const;

    int cursorLine() const;
    int cursorPos() const;
    void setCursorPos(int pos);
    bool setCursorToLine(int line);
    bool setCursorToLine(QString text, int line);

    bool find(QString text, bool caseSensitive, bool wholeWords, bool backward, eFindOrigin_t origin);
    void replace(QString text);
    bool replaceAll(QString findText, QString replaceText, bool caseSensitive, bool wholeWords);

signals:
    void clearAllBreakpoints();
    void simBreakpointChanged();
    void clearAllSimStartPointer();
    void clearAllBookmarks();
    void actionChanged(nsModEditor::EditorWidget* page);
    void modifiedChanged(nsModEditor::EditorWidget* page);

public slots:
    void setTabIndent(int width);
    void updateLeftMarginWidth(int blockCount = 0);
    void updateLeftMargin(QRect rect, int dy);
    void showLeftMarginContextMenu(QPoint pos);

private slots:
    void setMemPageAddrInvalid(int blockCount);
    void insertCompletion(QString completion);
    void highlightCurrentLine();
    void highlightSelection();
    void setModified();
    void setActionChanged(bool available);

protected:
    bool event(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Copies hold the text as saved; pasted, its breaks are breaks again (EditorWidgetBreaks.cpp).
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    /// Draws the text as QPlainTextEdit does, a long line in one row only where it is in
    /// sight (EditorWidgetPaint.cpp).
    void paintEvent(QPaintEvent* e) override;

private:
    void insertAutoReturnIndent(QKeyEvent* e);
    void updateTabStop();
    void setHighlightLinesToEditor();
    /// Lets the block's layout keep its data between uses when the line is long; the line kept before lets go.
    void keepLayoutOf(const QTextBlock& block);
    /// The same for the lines an edit of the document began and ended in.
    void keepEditedLayouts(int from, int removed, int added);
    static QTextBlock keptBlock(const QTextCursor& at);
    /// The kept lines keep their layout data; those released (and not kept) let go.
    void updateKeptLayouts(const QVector<QTextBlock>& released);
    /// Sets the font of the text, without shaping where that draws the same.
    void setPageFont(QFont f);
    void moveToLine(QTextCursor& cursor, int line) const;
    void setupLeftMargin();
    void updateLeftMarginNow();
    // Breaks and their stand-ins (EditorWidgetBreaks.cpp).
    /// One stand-in per character of nsSourceText::documentBreaks(), each a
    /// character the page's font draws where it has one.
    void chooseBreakStandIns();
    /// The document holds the text, its breaks as stand-ins.
    void setDocumentText(const QString& text);
    /// Inserts source text at the cursor: its breaks as stand-ins, the rest as text.
    void insertSourceText(QTextCursor& c, const QString& text);
    /// The text between the positions as saved.
    QString sourceText(int from, int to) const;
    /// Hands the selected word to the highlighter, which marks it anew.
    void changeSelection(const QString& word);
    /// Draws the characters of the block's line that are in the clip, as drawing the whole
    /// line would; false (nothing drawn) where this cannot be done so: the caller draws the
    /// whole line then.
    bool drawLinePart(QPainter* painter, const QTextBlock& block, const QPointF& offset,
                      const QVector<QTextLayout::FormatRange>& selections, const QRectF& clip);

    QTextDocument* textDocument;
    int leftMarginSpace = 2;
    EditorWidgetLeftMargin* leftMargin = nullptr;
    QColor leftMarginFgColor;
    QColor leftMarginBgColor;
    bool lineNumberEn = true;
    EditorMemPageAddrMap* memPageAddrMap = nullptr;
    bool memPageAddrShown = false;
    int memPageMaxAddr = 999;
    int memPageAddrBase = 16;
    EditorMemPageAddrMap::sMemPageAddrList_t* memPageAddrItems = nullptr;
    int tabIndent;
    int fontSizePt;
    QCompleter* completer;
    QColor simBreakpointSymbolColor;
    QList<int> simBreakpointLines;
    QColor simStartPointerSymbolColor;
    int simStartPointerLine = -1;
    QColor bookmarkSymbolColor;
    QList<int> bookmarks;
    EditorSupportMenu* supportMenu = nullptr;
    QTextEdit::ExtraSelection lineHighlightSelection;
    QTextEdit::ExtraSelection cursorLineSelection;
    bool lineHighlighted;
    bool selectionHighlightEn = false;
    bool selectionWordSet;
    QString selectionWord;
    bool rehighlighting = false;
    bool autoReturnIndentEn;
    EditorSyntaxHighlighter* syntaxHighlighter;
    QString path;
    bool latin1File = false;
    QString breakStandIns;
    /// A break was put into the page since its text was loaded (else it holds none).
    bool mayHoldBreaks = false;
    QByteArray fileStampBytes;
    /// At the long line whose layout keeps its data (the cursor's), if any.
    QTextCursor keptLayout;
    /// At the long lines the last edit began and ended in, if any.
    QTextCursor keptEdit[2];
    static const int keptLayoutMinLength = 4096;
    bool linePartDrawing = true;
    int linePartCount = 0;
};

} // namespace nsModEditor

#endif // EDITORWIDGET_H
