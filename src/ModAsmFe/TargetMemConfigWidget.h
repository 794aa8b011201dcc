#ifndef TARGETMEMCONFIGWIDGET_H
#define TARGETMEMCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;
class MyFileSelectOpen;
class MyFileSelectSave;

namespace nsModAsmFe
{

class TargetMemConfig;

/// The "Mem output file" group of the assembler page.
class TargetMemConfigWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit TargetMemConfigWidget(QWidget* parent = nullptr);

    void setConfig(TargetMemConfig* config, QString prjDir);
    void config(TargetMemConfig* config);

private:
    QCheckBox* enable;
    MyFileSelectSave* outputFile;
    QCheckBox* gapStuffing;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETMEMCONFIGWIDGET_H
