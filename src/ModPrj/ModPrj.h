#ifndef MODPRJ_H
#define MODPRJ_H

#include "CfgTree/CfgTree.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

namespace nsModPrj
{

/// The project module: owns the open project's file path and settings tree.
class ModPrj : public CfgTree,
    public ModPrjHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModMsgPluginIf,
    public ModScriptPluginIf
{
    Q_OBJECT

public:
    explicit ModPrj(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModPrjPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModPrjPluginIfInterMod* plugin) override;
    void registerPlugin(ModPrjPluginIf* plugin) override;
    void unregisterPlugin(ModPrjPluginIf* plugin) override;
    bool isValid() override { return !prjFilePath.isEmpty(); }
    void savePrjCfg() override {}
    QString value(QString key, QString defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QString value) override { CfgTree::setValue(key, value); }
    int value(QString key, int defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, int value) override { CfgTree::setValue(key, value); }
    QStringList value(QString key, QStringList defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QStringList value) override { CfgTree::setValue(key, value); }
    QColor value(QString key, QColor defaultValue) override { return CfgTree::value(key, defaultValue); }
    void setValue(QString key, QColor value) override { CfgTree::setValue(key, value); }
    QFont font(QString key, QFont defaultFont) override { return CfgTree::font(key, defaultFont); }
    void setFont(QString key, QFont font) override { CfgTree::setFont(key, font); }
    QDir prjDir() override;
    QString prjFileName() override;
    QString convToRelPath(QString path) override { return path; }
    QString convToRelPath(QString* path) override { return path ? *path : QString(); }
    QString convToAbsPath(QString path) override { return path; }
    QString convToAbsPath(QString* path) override { return path ? *path : QString(); }
    QString prjTitle() override { return QString(); }
    QString prjVersion() override { return QString(); }
    QString prjComment() override { return QString(); }

    void rdAppCfg() override {}
    void wrAppCfg() override {}

    /// Opens a project file; false when it could not be opened.
    bool open(QString file);

private:
    QList<ModPrjPluginIf*> prjPluginList;
    QString prjFilePath;
};

} // namespace nsModPrj

#endif // MODPRJ_H
