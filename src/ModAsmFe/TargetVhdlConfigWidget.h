#ifndef TARGETVHDLCONFIGWIDGET_H
#define TARGETVHDLCONFIGWIDGET_H

#include "ModAsmFe/TargetHdlConfigWidget.h"

namespace nsModAsmFe
{

/// The "VHDL output file" group of the assembler page.
class TargetVhdlConfigWidget : public TargetHdlConfigWidget
{
    Q_OBJECT

public:
    explicit TargetVhdlConfigWidget(QWidget* parent = nullptr);
};

} // namespace nsModAsmFe

#endif // TARGETVHDLCONFIGWIDGET_H
