/*
 * Gives the shared HDL group its Verilog texts, in the member order of sTexts_t, and leaves
 * building, loading and storing the fields to that base class.
 */
#include "ModAsmFe/TargetVerilogConfigWidget.h"

namespace nsModAsmFe
{

TargetVerilogConfigWidget::TargetVerilogConfigWidget(QWidget* parent)
    : TargetHdlConfigWidget({tr("Verilog output file"),
                             {tr("verilog files(*.v)"), tr("Any files(*)")},
                             QStringLiteral("v"),
                             tr("Select verilog template file"),
                             tr("Select verilog output file")},
                            parent)
{
}

} // namespace nsModAsmFe
