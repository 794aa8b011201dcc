#ifndef TARGETHDLCONFIGWIDGET_H
#define TARGETHDLCONFIGWIDGET_H

#include <QGroupBox>

class QCheckBox;
class MyFileSelectOpen;
class MyFileSelectSave;
class QLineEdit;

namespace nsModAsmFe
{

class TargetHdlConfig;

/// One HDL output group of the assembler page (VHDL, Verilog): they differ only in their texts.
class TargetHdlConfigWidget : public QGroupBox
{
    Q_OBJECT

public:
    /// The texts a language brings along.
    struct sTexts_t {
        QString title;
        QStringList nameFilters;
        QString defaultSuffix;
        QString templateDialogTitle;
        QString outputDialogTitle;
    };

    TargetHdlConfigWidget(const sTexts_t& texts, QWidget* parent);

    /// Shows the record; paths relative to the project folder.
    void setConfig(TargetHdlConfig* config, QString prjDir);
    /// Writes the shown values back; paths absolute.
    void config(TargetHdlConfig* config);

private:
    QCheckBox* enable;
    QLineEdit* entityName;
    MyFileSelectOpen* templateFile;
    MyFileSelectSave* outputFile;
    QString prjDir;
};

} // namespace nsModAsmFe

#endif // TARGETHDLCONFIGWIDGET_H
