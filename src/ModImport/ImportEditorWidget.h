#ifndef IMPORTEDITORWIDGET_H
#define IMPORTEDITORWIDGET_H

#include <QColor>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>

class QTextDocument;

namespace nsModImport
{

class ImportEditorWidgetLeftMargin;

/// Plain-text view of the import page: line numbers, read, highlighted and
/// current lines, reading lines by number and Ctrl+wheel zoom.
class ImportEditorWidget : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ImportEditorWidget(QWidget* parent = nullptr);

    /// Reads line n (0-based) and marks it as read; false when there is none.
    bool line(int n, QString* text);
    void appendLine(QString text);
    void setLineHighlighted(int n);
    void clearLineHighlighting();
    void setCursorHighlightingEn(bool enabled);
    /// Between these, lines are read, highlighted and appended as one at a
    /// time does, but the view follows once, at endBatch: the text cursor of
    /// the lines read, its centring and the line backgrounds, which end as
    /// the last refresh in the batch would have shown them. Every refresh
    /// hands all read lines to the view, so a run over many lines would
    /// otherwise take the square of its length.
    void beginBatch();
    void endBatch();
    int leftMarginWidth() const;
    void setLeftMarginMinimumWidth(int width);
    void leftMarginPaintEvent(QPaintEvent* event);

    int zoomSize() const { return m_zoomSize; }
    int tabIndent() const { return m_tabIndent; }
    QList<QTextEdit::ExtraSelection> readLines() const { return m_readLines; }
    /// Line of the highlighted-line marker, -1 when none is set.
    int highlightedLine() const;

public slots:
    void setTabIndent(int i_tabIndent);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void highlightCurrentLine();
    void updateLeftMarginWidth(int i_newBlockCount);
    void updateLeftMargin(QRect rect, int dy);

private:
    bool cursorAtLine(int n, QTextCursor* cursor) const;
    void moveBatchCursor(const QTextCursor& cursor);
    void refreshBackgrounds();
    void showBackgrounds();

    QTextDocument* m_document;
    QTextEdit::ExtraSelection m_readLineMarker;
    QTextEdit::ExtraSelection m_highlightLineMarker;
    QTextEdit::ExtraSelection m_currentLineMarker;
    QList<QTextEdit::ExtraSelection> m_readLines;
    bool m_currentLineEn = true;
    bool m_highlightSet = false;
    bool m_onlyEmptyLineAppended = false;
    bool m_batch = false;
    /// The line last read in a batch, null when none was.
    QTextCursor m_batchCursor;
    /// What the last refresh showed, or in a batch is to show: the first
    /// read lines and the places of the two markers (null when not shown).
    int m_shownReadLines = 0;
    QTextCursor m_shownHighlight;
    QTextCursor m_shownCurrent;
    bool m_backgroundsStale = false;
    int m_tabIndent = 0;
    int m_zoomSize = 10;
    ImportEditorWidgetLeftMargin* m_leftMargin;
    QColor m_leftMarginFgColor;
    QColor m_leftMarginBgColor;
    int m_leftMarginMinWidth = 0;
};

} // namespace nsModImport

#endif // IMPORTEDITORWIDGET_H
