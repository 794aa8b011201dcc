#ifndef TARGETMAPPERCONFIGWIDGET_H
#define TARGETMAPPERCONFIGWIDGET_H

#include <QWidget>

class QCheckBox;

namespace nsModAsmFe
{

class AsmFeConfig;
class TargetHexConfigWidget;
class TargetMemConfigWidget;
class TargetVerilogConfigWidget;
class TargetVhdlConfigWidget;

/// The output-file settings of the assembler page: the write-event matrix
/// (which format is written after which event) and one group per format.
class TargetMapperConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TargetMapperConfigWidget(QWidget* parent = nullptr);

    /// Shows the four target records; file fields relative to prjDir (absolute).
    void setConfig(AsmFeConfig* config, QString prjDir);
    /// Writes every shown value back into the four target records.
    void config(AsmFeConfig* config);

private:
    enum eTarget_t { eTargetVhdl = 0, eTargetVerilog, eTargetHex, eTargetMem, eTargetCnt };
    enum eEvent_t { eEventBut1 = 0, eEventBut2, eEventSave, eEventCnt };

    QWidget* eventConfigWidget();

    QCheckBox* events[eTargetCnt][eEventCnt];
    TargetVhdlConfigWidget* vhdl;
    TargetVerilogConfigWidget* verilog;
    TargetHexConfigWidget* hex;
    TargetMemConfigWidget* mem;
};

} // namespace nsModAsmFe

#endif // TARGETMAPPERCONFIGWIDGET_H
