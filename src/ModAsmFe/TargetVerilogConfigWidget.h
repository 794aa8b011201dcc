#ifndef TARGETVERILOGCONFIGWIDGET_H
#define TARGETVERILOGCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;
class MyFileSelectOpen;
class QLineEdit;

namespace nsModAsmFe
{

class TargetVerilogConfig;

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
    MyFileSelectOpen* templateFile;
    MyFileSelectOpen* outputFile;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETVERILOGCONFIGWIDGET_H
