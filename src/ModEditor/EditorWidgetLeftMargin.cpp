/*
 * Turns left clicks on the strip beside the text into breakpoints, bookmarks or the start pointer,
 * and leaves width and painting to the page. It stores no marks itself: the page maps a click's y
 * to a line, and the page's setters toggle the mark there.
 */
#include "ModEditor/EditorWidgetLeftMargin.h"

#include "ModEditor/EditorWidget.h"

#include <QMouseEvent>

namespace nsModEditor
{

namespace
{
/// Right edge (included) of the symbol bars; clicks further right do nothing.
const int symbolClickLimit = 17;
} // namespace

EditorWidgetLeftMargin::EditorWidgetLeftMargin(EditorWidget* page)
    : QWidget(page)
    , editorWidget(page)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAttribute(Qt::WA_Hover);
}

QSize EditorWidgetLeftMargin::sizeHint() const
{
    return QSize(editorWidget->leftMarginWidth(), 0);
}

void EditorWidgetLeftMargin::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    e->accept();
    if (e->pos().x() > symbolClickLimit)
        return;
    const int line = editorWidget->blockNumberFromPos(e->pos().y());
    if (line < 0)
        return; // below the last line: no line there
    // The keypad flag is dropped because the comparisons below are exact. Ctrl and Shift together
    // match neither and toggle a breakpoint.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier)
        editorWidget->setSimStartPointer(line);
    else if (mods == Qt::ShiftModifier)
        editorWidget->setBookmark(line);
    else
        editorWidget->setSimBreakpoint(line);
    update();
}

void EditorWidgetLeftMargin::paintEvent(QPaintEvent* e)
{
    editorWidget->leftMarginPaintEvent(e);
}

} // namespace nsModEditor
