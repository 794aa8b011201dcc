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
    void refreshBackgrounds();

    QTextDocument* m_document;
    QTextEdit::ExtraSelection m_readLineMarker;
    QTextEdit::ExtraSelection m_highlightLineMarker;
    QTextEdit::ExtraSelection m_currentLineMarker;
    QList<QTextEdit::ExtraSelection> m_readLines;
    bool m_currentLineEn = true;
    bool m_highlightSet = false;
    bool m_onlyEmptyLineAppended = false;
    int m_tabIndent = 0;
    int m_zoomSize = 10;
    ImportEditorWidgetLeftMargin* m_leftMargin;
    QColor m_leftMarginFgColor;
    QColor m_leftMarginBgColor;
    int m_leftMarginMinWidth = 0;
};

} // namespace nsModImport

#endif // IMPORTEDITORWIDGET_H
