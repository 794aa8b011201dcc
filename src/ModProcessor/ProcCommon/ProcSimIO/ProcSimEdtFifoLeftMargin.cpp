/*
 * Adds a strip to the editor that passes painting and double clicks on to it, since the line
 * geometry and the pointer are there; m_editor is also the Qt parent.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifoLeftMargin.h"

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"

namespace nsProc
{

ProcSimEdtFifoLeftMargin::ProcSimEdtFifoLeftMargin(ProcSimEdtFifo* editor)
    : QWidget(editor)
    , m_editor(editor)
{
}

QSize ProcSimEdtFifoLeftMargin::sizeHint() const
{
    return QSize(m_editor->leftMarginWidth(), 0);
}

void ProcSimEdtFifoLeftMargin::paintEvent(QPaintEvent* event)
{
    m_editor->leftMarginPaintEvent(event);
}

void ProcSimEdtFifoLeftMargin::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_editor->leftMarginDoubleClickEvent(event);
}

} // namespace nsProc
