#ifndef MODSOURCES_H
#define MODSOURCES_H

#include "ModConfig/ModConfigIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSources/ModSourcesIf.h"
#include "ModSources/SourcesConfig.h"

#include <QObject>

namespace nsModSources
{

class SourcesConfigPage;

/// The ordered list of the project's assembler sources.
class ModSources : public QObject,
    public ModSourcesHookIf,
    public ModPluginIf,
    public ModPrjPluginIf,
    public ModMsgPluginIf,
    public ModConfigPluginIfDflt,
    public ModScriptPluginIf,
    public SourcesConfig
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "addFile")

public:
    explicit ModSources(QObject* parent);
    ~ModSources() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPlugin(ModSourcesPluginIf* plugin) override;
    void unregisterPlugin(ModSourcesPluginIf* plugin) override;
    bool chkProjectMembership(QString path) override;
    Q_INVOKABLE QStringList files() override { return srcFiles; }
    void setFileContentChanged() override;

    void prjOpen() override;
    void prjOpened() override;
    void prjSave() override;
    void prjClose() override;

    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPagesClosed(bool apply) override;
    void configPageUpdate(nsModConfig::ModConfigPagePluginIf* page) override;

    /// Appends a file to the list (not twice) and tells the plug-ins.
    /// A relative path is taken relative to the project folder. False, with
    /// an error message, when the path names no file (a folder, a missing file).
    Q_INVOKABLE bool addFile(QString path);

    SourcesConfigPage* sourcesPage() const { return sourcesConfigPage; }

private:
    void srcFileListChangedToAll();
    void appendFile(const QString& path);
    /// Whether `path` names a file that can be a source: a missing file or a
    /// folder is reported as an error, missing access rights as warnings.
    bool chkSourceFile(const QString& path);
    void showMessage(ModMsgHookIf::eMsgType_t type, const QString& text);

    QList<ModSourcesPluginIf*> srcPluginList;
    SourcesConfigPage* sourcesConfigPage = nullptr;
};

} // namespace nsModSources

#endif // MODSOURCES_H
