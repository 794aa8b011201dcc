#ifndef TARGETVHDLCONFIGWIDGET_H
#define TARGETVHDLCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;
class MyFileSelectOpen;
class QLineEdit;

namespace nsModAsmFe
{

class TargetVhdlConfig;

/// The "VHDL output file" group of the assembler page.
class TargetVhdlConfigWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit TargetVhdlConfigWidget(QWidget* parent = nullptr);

    /// Shows the record; paths relative to the project folder.
    void setConfig(TargetVhdlConfig* config, QString prjDir);
    /// Writes the shown values back; paths absolute.
    void config(TargetVhdlConfig* config);

private:
    QCheckBox* enable;
    QLineEdit* entityName;
    MyFileSelectOpen* templateFile;
    MyFileSelectOpen* outputFile;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETVHDLCONFIGWIDGET_H
