/*
 * Passes size and painting requests on to the editor, which knows the line count, font and scroll
 * position that the strip depends on.
 */
#include "ModImport/ImportEditorWidgetLeftMargin.h"

#include "ModImport/ImportEditorWidget.h"

namespace nsModImport
{

ImportEditorWidgetLeftMargin::ImportEditorWidgetLeftMargin(ImportEditorWidget* editor)
    : QWidget(editor)
    , m_editor(editor)
{
}

QSize ImportEditorWidgetLeftMargin::sizeHint() const
{
    return QSize(m_editor->leftMarginWidth(), 0);
}

void ImportEditorWidgetLeftMargin::paintEvent(QPaintEvent* event)
{
    m_editor->leftMarginPaintEvent(event);
}

} // namespace nsModImport
