#ifndef ASMFECONFIGPAGE_H
#define ASMFECONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"

#include <QDir>
#include <QWidget>

class QComboBox;

namespace nsModAsmFe
{

class AsmFeConfig;
class TargetMapperConfigWidget;

/// The settings page "Assembler": default charset, behaviours and the output
/// files. Edits the module's record only through config() on apply.
class AsmFeConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit AsmFeConfigPage(QWidget* parent = nullptr);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override;
    QString pageHelpRef() override;
    void setPrjConfigEnabled(bool enabled) override;
    bool pageIsEnabled() override;
    void setFocus(bool focus) override;
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    /// Shows the record; file fields work against the project folder.
    void setConfig(AsmFeConfig* config, QDir prjDir);
    void config(AsmFeConfig* config);

private:
    QComboBox* behaviorBox(const QString& objectName, const QStringList& texts, const QList<int>& values);
    static void selectByData(QComboBox* box, int value);
    void selectCharset(const QString& charset);

    QComboBox* charset;
    QComboBox* behaviorCharset;
    QComboBox* behaviorEqu;
    QComboBox* behaviorSet;
    QComboBox* behaviorChkIntVector;
    TargetMapperConfigWidget* targetMapper;
    QDir prjDir;
};

} // namespace nsModAsmFe

#endif // ASMFECONFIGPAGE_H
