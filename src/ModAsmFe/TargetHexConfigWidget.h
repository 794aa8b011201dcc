#ifndef TARGETHEXCONFIGWIDGET_H
#define TARGETHEXCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;
class MyFileSelectOpen;
class MyFileSelectSave;

namespace nsModAsmFe
{

class TargetHexConfig;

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
    MyFileSelectSave* outputFile;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETHEXCONFIGWIDGET_H
