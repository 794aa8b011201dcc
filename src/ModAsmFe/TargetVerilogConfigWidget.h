#ifndef TARGETVERILOGCONFIGWIDGET_H
#define TARGETVERILOGCONFIGWIDGET_H

#include "ModAsmFe/TargetHdlConfigWidget.h"

namespace nsModAsmFe
{

/// The "Verilog output file" group of the assembler page.
class TargetVerilogConfigWidget : public TargetHdlConfigWidget
{
    Q_OBJECT

public:
    explicit TargetVerilogConfigWidget(QWidget* parent = nullptr);
};

} // namespace nsModAsmFe

#endif // TARGETVERILOGCONFIGWIDGET_H
