#ifndef SYSCALLCONFIGPAGE_H
#define SYSCALLCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"
#include "ModSyscall/SyscallConfig.h"

#include <QWidget>

class MyFileSelectOpen;
class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace nsModSyscall
{

/// The settings page "Ext progs": the three external programs of the open project.
/// The page keeps no copy of the settings; it fills from and writes into a record.
class SyscallConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit SyscallConfigPage(QWidget* parent = nullptr);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override { return QStringLiteral("Ext progs"); }
    QString pageHelpRef() override { return QStringLiteral("pageId://configPageSyscall"); }
    void setPrjConfigEnabled(bool enabled) override { setEnabled(enabled); }
    bool pageIsEnabled() override { return isEnabled(); }
    using QWidget::setFocus;
    void setFocus(bool focus) override { Q_UNUSED(focus) }
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    /// `prjDir` is the absolute project folder; program paths show relative to it.
    void setConfig(SyscallConfig* config, QString prjDir);
    void config(SyscallConfig* config);

private:
    struct sFields_t {
        QCheckBox* execEventBut1;
        QCheckBox* execEventBut2;
        QCheckBox* execEventSave;
        QCheckBox* en;
        QCheckBox* blockingModeEn;
        QCheckBox* abortIfNoSuccess;
        QCheckBox* storeRelToPrj;
        QSpinBox* retValOfSuccess;
        MyFileSelectOpen* exe;
        QLineEdit* arg;
        QLineEdit* comment;
    };

    sFields_t fields[SyscallConfig::eSyscallCnt];
    QString prjDir;
};

} // namespace nsModSyscall

#endif // SYSCALLCONFIGPAGE_H
