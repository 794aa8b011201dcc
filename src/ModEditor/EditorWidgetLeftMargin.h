#ifndef EDITORWIDGETLEFTMARGIN_H
#define EDITORWIDGETLEFTMARGIN_H

#include <QWidget>

namespace nsModEditor
{

class EditorWidget;

/// The margin left of a page's text: symbols (start pointer, breakpoints,
/// bookmarks), instruction addresses and line numbers. The page paints it.
class EditorWidgetLeftMargin : public QWidget
{
    Q_OBJECT

public:
    explicit EditorWidgetLeftMargin(EditorWidget* page);

    QSize sizeHint() const override;

protected:
    /// Left button within the symbol column: plain toggles a breakpoint, Ctrl the
    /// start pointer, Shift a bookmark.
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    EditorWidget* editorWidget;
};

} // namespace nsModEditor

#endif // EDITORWIDGETLEFTMARGIN_H
