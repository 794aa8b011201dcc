#ifndef TARGETVERILOGCONFIGWIDGET_H
#define TARGETVERILOGCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;
class QLineEdit;

namespace nsModAsmFe
{

class TargetVerilogConfig;
class TargetFileSelect;

/// The "Verilog output file" group of the assembler page.
class TargetVerilogConfigWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit TargetVerilogConfigWidget(QWidget* parent = nullptr);

    /// Shows the record; paths relative to the project folder.
    void setConfig(TargetVerilogConfig* config, QString prjDir);
    /// Writes the shown values back; paths absolute.
    void config(TargetVerilogConfig* config);

private:
    QCheckBox* enable;
    QLineEdit* entityName;
    TargetFileSelect* templateFile;
    TargetFileSelect* outputFile;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETVERILOGCONFIGWIDGET_H
