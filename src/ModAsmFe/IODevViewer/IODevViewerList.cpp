#include "ModAsmFe/IODevViewer/IODevViewerList.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"

namespace nsModAsmFe
{

IODevViewerList::IODevViewerList(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ioDevViewerList"));
    setWidgetResizable(true);
}

void IODevViewerList::setupView(IODevList* list)
{
    // The rows with their bars and summaries follow with the memory-map view;
    // until then the view only counts the devices it was given.
    if (!list)
        return;
    for (IODev* dev = list->first(); dev; dev = dev->next)
        ++rows;
}

void IODevViewerList::clear()
{
    rows = 0;
}

} // namespace nsModAsmFe
