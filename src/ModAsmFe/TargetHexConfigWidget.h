#ifndef TARGETHEXCONFIGWIDGET_H
#define TARGETHEXCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;

namespace nsModAsmFe
{

class TargetHexConfig;
class TargetFileSelect;

/// The "Hex output file" group of the assembler page.
class TargetHexConfigWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit TargetHexConfigWidget(QWidget* parent = nullptr);

    void setConfig(TargetHexConfig* config, QString prjDir);
    void config(TargetHexConfig* config);

private:
    QCheckBox* enable;
    TargetFileSelect* outputFile;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETHEXCONFIGWIDGET_H
