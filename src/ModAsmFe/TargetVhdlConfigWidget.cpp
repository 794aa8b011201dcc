/*
 * Passes the VHDL titles, filters and suffix to the shared HDL group in the member order of
 * sTexts_t; the base class does the rest.
 */
#include "ModAsmFe/TargetVhdlConfigWidget.h"

namespace nsModAsmFe
{

TargetVhdlConfigWidget::TargetVhdlConfigWidget(QWidget* parent)
    : TargetHdlConfigWidget({tr("VHDL output file"),
                             {tr("vhdl files(*.vhd)"), tr("Any files(*)")},
                             QStringLiteral("vhd"),
                             tr("Select vhdl template file"),
                             tr("Select vhdl output file")},
                            parent)
{
}

} // namespace nsModAsmFe
