#ifndef MODPRJ_H
#define MODPRJ_H

#include "CfgTree/CfgTree.h"
#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModHlp/ModHlpIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModPrj/PrjActions.h"
#include "ModPrj/PrjConfig.h"
#include "ModScript/ModScriptIf.h"

#include <QPointer>

class QTabWidget;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace nsModPrj
{

class PrjConfigPage;
class PrjMngrListWidget;
class PrjMngrNewWidget;
class PrjMngrOpenWidget;

/// The project module: owns the open project's file path and settings tree,
/// reads and writes project files, and runs the project manager page.
class ModPrj : public CfgTree,
    public ModPrjHookIf,
    public ModPluginIf,
    public ModCfgAppPluginIf,
    public ModMsgPluginIf,
    public ModGuiPluginIf,
    public ModHlpPluginIf,
    public ModConfigPluginIfDflt,
    public ModActionPluginIf,
    public ModScriptPluginIf,
    public PrjConfig
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "open close")

public:
    /// Which tab of the project manager is selected.
    enum eMode_t { eModeNew = 0, eModeOpen = 1 };

    explicit ModPrj(QObject* parent);
    ~ModPrj() override;

    // Life cycle
    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override;
    eExitAnswer_t modExitRequest() override;
    void modExitIntermod() override {}
    void modExit() override;

    // Project service
    void registerPlugin(ModPrjPluginIfInterMod* plugin) override;
    void unregisterPlugin(ModPrjPluginIfInterMod* plugin) override;
    void registerPlugin(ModPrjPluginIf* plugin) override;
    void unregisterPlugin(ModPrjPluginIf* plugin) override;
    Q_INVOKABLE bool isValid() override { return !prjFilePath.isEmpty(); }
    Q_INVOKABLE void savePrjCfg() override;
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
    Q_INVOKABLE QString prjFileName() override;
    QString convToRelPath(QString path) override;
    QString convToRelPath(QString* path) override;
    QString convToAbsPath(QString path) override;
    QString convToAbsPath(QString* path) override;
    bool convScriptPath(QString* path) override;
    Q_INVOKABLE QString prjTitle() override { return title; }
    Q_INVOKABLE QString prjVersion() override { return version; }
    Q_INVOKABLE QString prjComment() override { return comment; }

    // Application settings: the project collection
    void rdAppCfg() override;
    void wrAppCfg() override;

    // GUI plug-in
    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    // Settings dialog: the page "Info"
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override;
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override;
    void configPageClose(bool apply) override;
    void configPagesClosed(bool apply) override;

    // Menus
    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    /// Opens a project file (the open project is saved and closed first).
    Q_INVOKABLE bool open(QString file);
    /// Closes the open project and shows the project manager.
    Q_INVOKABLE void close();

    /// Opens a project file; `caller` names who asked (a script's call, or
    /// what the user chose, as the menu names it), for the warning when the
    /// open waited and the program's end came meanwhile.
    bool openPrj(QString file, const QString& caller);
    /// Closes the project, as the program's end does.
    bool closePrj();

    // Project file format
    bool savePrjFile(CfgTree* tree, QString file);
    bool savePrjFileNode(CfgNode* node, QXmlStreamWriter* writer);
    bool readPrjFile(CfgTree* tree, QString file);
    bool readPrjFileNode(CfgNode* node, QXmlStreamReader* reader);

    // Project information
    static void rdPrjInfo(CfgTree* tree, PrjConfig* config);
    static void wrPrjInfo(CfgTree* tree, PrjConfig* config);

    // Project manager
    void prjMngrSetup();
    void prjMngrSetMode(eMode_t mode);
    void prjMngrClose();
    void prjMngrAddToCollection(QString file);
    void prjMngrFetchCollection();
    bool prjMngrGenerate(QString file, QString newTitle);

    // For tests and the project manager page: what exists right now.
    PrjActions* actions() const { return prjActions; }
    PrjConfigPage* infoPage() const { return prjConfigPage; }
    QWidget* prjMngrPageWidget() const { return prjMngrPage; }
    QTabWidget* prjMngrTabs() const;
    PrjMngrNewWidget* prjMngrNew() const;
    PrjMngrOpenWidget* prjMngrOpen() const;
    PrjMngrListWidget* prjMngrList() const;
    QStringList prjMngrCollectionList() const { return prjMngrCollection; }

public slots:
    void hndlAction(nsModPrj::PrjActions::eAction_t action);
    /// The same for scripts, which pass the action as a number.
    void hndlAction(int action);

    void prjMngrHndlEventGenerateAdd(QString file, QString newTitle);
    void prjMngrHndlEventGenerateOpen(QString file, QString newTitle);
    void prjMngrHndlEventAdd(QString file);
    void prjMngrHndlEventOpen(QString file);
    void prjMngrHndlEventClose();
    void prjMngrHndlEventCancel();

private:
    /// Saves and closes the open project, inside the caller's project change.
    bool closeNow();
    /// close() for `caller`, as openPrj() names it.
    void closeAsked(const QString& caller);
    /// An entry of the project menu: from the menu itself, or from a script.
    void doAction(PrjActions::eAction_t action, bool fromMenu);
    void prjMngrOpen(QString file, const QString& caller);
    void prjMngrGenerateOpen(QString file, QString newTitle, const QString& caller);
    void setWindowTitle();
    void updateCloseAction();
    void showInfo(const QString& text);
    void showWarning(const QString& text);
    void showError(const QString& text);
    bool checkNames(const CfgNode* node);
    /// savePrjCfg with its result: false when the project file was not written.
    bool writePrjCfg();

    QList<ModPrjPluginIf*> prjPluginList;
    PrjConfigPage* prjConfigPage = nullptr;
    PrjActions* prjActions = nullptr;
    QString prjFilePath;

    QStringList prjMngrCollection;
    QPointer<QWidget> prjMngrPage;
    QPointer<QTabWidget> prjMngrTabWidget;
    QPointer<PrjMngrNewWidget> prjMngrNewWidget;
    QPointer<PrjMngrOpenWidget> prjMngrOpenWidget;
    QPointer<PrjMngrListWidget> prjMngrListWidget;
    int readDepth = 0;
    /// The last exit request was refused because the project could not be saved.
    bool exitRefused = false;
};

} // namespace nsModPrj

#endif // MODPRJ_H
