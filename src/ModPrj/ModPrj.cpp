#include "ModPrj/ModPrj.h"

#include "Common/EventRuns.h"
#include "Common/PluginRegistry.h"
#include "Common/ScriptPath.h"
#include "ModPrj/PrjConfigPage.h"

#include <QFileInfo>

namespace nsModPrj
{

namespace
{
/// How a script names a call of the project module ("project").
QString scriptCall(const char* method)
{
    return QStringLiteral("project.") + QLatin1String(method);
}
} // namespace

ModPrj::ModPrj(QObject* parent)
    : CfgTree(parent)
{
    root.setName(QStringLiteral("prj"));
    prjActions = new PrjActions(parent);
    connect(prjActions, &PrjActions::triggered, this,
            [this](PrjActions::eAction_t action) { doAction(action, true); });
}

ModPrj::~ModPrj()
{
    delete prjActions;
    // Pages that no window adopted would otherwise outlive the module.
    if (prjMngrPage && !prjMngrPage->parent())
        delete prjMngrPage.data();
    if (prjConfigPage && !prjConfigPage->parent())
        delete prjConfigPage;
}

// ---------------------------------------------------------------------------
// Life cycle

void ModPrj::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModPrjPluginIf* plugin = dynamic_cast<ModPrjPluginIf*>(member))
            registerPlugin(plugin);
        else if (ModPrjPluginIfInterMod* interMod = dynamic_cast<ModPrjPluginIfInterMod*>(member))
            registerPlugin(interMod);
    }
}

void ModPrj::modInitIntermod()
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("project"));
}

void ModPrj::modRun()
{
    prjMngrSetup();
    prjMngrSetMode(eModeOpen);
}

ModPluginIf::eExitAnswer_t ModPrj::modExitRequest()
{
    // The changes of the project live only here: a project file that cannot be
    // written keeps the program open once, so the user can free space or save
    // elsewhere; asked again, the program ends.
    if (!isValid() || writePrjCfg() || exitRefused) {
        exitRefused = false;
        return eExitAnswer_t::eAgreed;
    }
    exitRefused = true;
    showError(tr("The program stays open because the project file could not be saved: ") + prjFilePath);
    return eExitAnswer_t::eRefused;
}

void ModPrj::modExit()
{
    // The program is ending: save and close, but build no manager page again.
    if (isValid())
        closePrj();
}

// ---------------------------------------------------------------------------
// Plug-ins

void ModPrj::registerPlugin(ModPrjPluginIfInterMod* plugin)
{
    nsPluginRegistry::attach(plugin, static_cast<ModPrjHookIf*>(this));
}

void ModPrj::unregisterPlugin(ModPrjPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModPrj::registerPlugin(ModPrjPluginIf* plugin)
{
    if (!nsPluginRegistry::add(prjPluginList, plugin, static_cast<ModPrjHookIf*>(this)))
        return;
    if (isValid())
        plugin->prjOpen();
    if (isValid())
        plugin->prjOpened();
}

void ModPrj::unregisterPlugin(ModPrjPluginIf* plugin)
{
    if (!nsPluginRegistry::remove(prjPluginList, plugin))
        return;
    if (isValid()) {
        plugin->prjSave();
        plugin->prjClose();
    }
    nsPluginRegistry::release(plugin);
}

// ---------------------------------------------------------------------------
// Open, close, save

bool ModPrj::open(QString file)
{
    if (!convScriptPath(&file))
        return false;
    return openPrj(file, scriptCall("open"));
}

bool ModPrj::openPrj(QString file, const QString& caller)
{
    // A simulator command on the stack stands on this project's program,
    // views and processor, an assembly run on its sources and settings, and
    // a project being opened or closed on its plug-ins: a run is stopped, a
    // program waited for is ended, and the project changes once the call
    // has returned (whoever asks: a menu, the manager, a script's handler).
    // A file that cannot be opened is reported then.
    // A change that waited is dropped when the program's end came meanwhile:
    // a project opened now would never be saved or closed. While it is made
    // its plug-ins' views go and come, and their signals reach scripts.
    const nsEventRuns::Operation change(nsEventRuns::projectChange, nsEventRuns::eRefused, this, caller,
                                        [this, file, caller] { openPrj(file, caller); });
    if (change.putOff())
        return true;
    if (isValid())
        closeNow();

    clear();
    if (!readPrjFile(this, file)) {
        clear();
        return false;
    }
    prjFilePath = file;
    showInfo(tr("Open project: ") + file);
    rdPrjInfo(this, this);

    // Plug-ins may unregister while being told; walk a copy.
    const QList<ModPrjPluginIf*> plugins = prjPluginList;
    for (ModPrjPluginIf* plugin : plugins)
        plugin->prjOpen();
    for (ModPrjPluginIf* plugin : plugins)
        plugin->prjOpened();

    prjMngrClose();
    updateCloseAction();
    if (prjConfigPage)
        prjConfigPage->setConfig(this);
    setWindowTitle();
    showInfo(tr("Open project: Done"));
    return true;
}

bool ModPrj::closePrj()
{
    // As for opening. A close asked for while the project is being closed
    // is folded into that close: once it has returned, no project is open.
    const nsEventRuns::Operation change(nsEventRuns::projectChange, nsEventRuns::eRefused, this, tr("Close project"),
                                        [this] {
                                            if (isValid())
                                                closePrj();
                                        });
    if (change.putOff())
        return isValid();
    return closeNow();
}

bool ModPrj::closeNow()
{
    if (!isValid()) {
        showError(tr("No project to close!"));
        return false;
    }
    savePrjCfg();
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setWindowTitle(QString());
    prjFilePath.clear();
    clear();
    updateCloseAction();
    if (prjConfigPage)
        prjConfigPage->setDefaultConfig();
    const QList<ModPrjPluginIf*> plugins = prjPluginList;
    for (ModPrjPluginIf* plugin : plugins)
        plugin->prjClose();
    showInfo(tr("Close project: Done"));
    return true;
}

void ModPrj::close()
{
    closeAsked(scriptCall("close"));
}

void ModPrj::closeAsked(const QString& caller)
{
    // The manager page comes after the close, also when the close waits.
    const nsEventRuns::Operation change(nsEventRuns::projectChange, nsEventRuns::eRefused, this, caller,
                                        [this, caller] {
                                            if (isValid())
                                                closeAsked(caller);
                                        });
    if (change.putOff())
        return;
    closeNow();
    prjMngrSetup();
    prjMngrSetMode(eModeOpen);
}

void ModPrj::savePrjCfg()
{
    // A failure is reported by the writer; a close in progress goes on.
    writePrjCfg();
}

bool ModPrj::writePrjCfg()
{
    // The plug-ins write their settings, and their signals reach scripts: a
    // project close or open asked for meanwhile comes once it is written.
    const nsEventRuns::Scope change(nsEventRuns::eProjectChange, nullptr);
    showInfo(tr("Saving project configuration"));
    wrPrjInfo(this, this);
    const QList<ModPrjPluginIf*> plugins = prjPluginList;
    for (ModPrjPluginIf* plugin : plugins)
        plugin->prjSave();
    return savePrjFile(this, prjFilePath);
}

void ModPrj::rdPrjInfo(CfgTree* tree, PrjConfig* config)
{
    if (!tree || !config)
        return;
    config->title = tree->value(QStringLiteral("PrjInfo/title"), QString());
    config->version = tree->value(QStringLiteral("PrjInfo/version"), QString());
    config->comment = tree->value(QStringLiteral("PrjInfo/comment"), QString());
}

void ModPrj::wrPrjInfo(CfgTree* tree, PrjConfig* config)
{
    if (!tree || !config)
        return;
    tree->setValue(QStringLiteral("PrjInfo/title"), config->title);
    tree->setValue(QStringLiteral("PrjInfo/version"), config->version);
    tree->setValue(QStringLiteral("PrjInfo/comment"), config->comment);
}

// ---------------------------------------------------------------------------
// Paths

QDir ModPrj::prjDir()
{
    return isValid() ? QFileInfo(prjFilePath).dir() : QDir(QString());
}

QString ModPrj::prjFileName()
{
    return isValid() ? QFileInfo(prjFilePath).fileName() : QString();
}

QString ModPrj::convToRelPath(QString path)
{
    if (!isValid() || path.isEmpty())
        return path;
    return prjDir().relativeFilePath(path);
}

QString ModPrj::convToRelPath(QString* path)
{
    return path ? convToRelPath(*path) : QString();
}

QString ModPrj::convToAbsPath(QString path)
{
    if (!isValid() || path.isEmpty())
        return path;
    // Cleaned, so that the same file always has the same absolute path.
    return QDir::cleanPath(prjDir().absoluteFilePath(path));
}

QString ModPrj::convToAbsPath(QString* path)
{
    return path ? convToAbsPath(*path) : QString();
}

bool ModPrj::convScriptPath(QString* path)
{
    if (!path)
        return false;
    const QString fault = nsScriptPath::fault(*path);
    if (!fault.isEmpty()) {
        showError(fault);
        return false;
    }
    if (isValid() || path->isEmpty())
        *path = convToAbsPath(*path);
    else
        // The working folder of now; cleaned, so that one file has one name.
        *path = QDir::cleanPath(QDir::current().absoluteFilePath(*path));
    return true;
}

// ---------------------------------------------------------------------------
// Window title, actions, messages

void ModPrj::setWindowTitle()
{
    if (!ModGuiPluginIf::hook)
        return;
    // The project file relative to its own folder: its name, also when it was given relative.
    ModGuiPluginIf::hook->setWindowTitle(prjFileName() + tr(" ( Title: ") + title
                                         + tr(", Project version: ") + version + QStringLiteral(")"));
}

void ModPrj::updateCloseAction()
{
    prjActions->setEnabled(PrjActions::eActionClose, isValid());
}

void ModPrj::hndlAction(PrjActions::eAction_t action)
{
    doAction(action, false);
}

void ModPrj::doAction(PrjActions::eAction_t action, bool fromMenu)
{
    switch (action) {
    case PrjActions::eActionNew:
        prjMngrSetup();
        prjMngrSetMode(eModeNew);
        break;
    case PrjActions::eActionOpen:
        prjMngrSetup();
        prjMngrSetMode(eModeOpen);
        break;
    case PrjActions::eActionClose:
        // Named as the menu names it, or as the script called it.
        closeAsked(fromMenu ? tr("Close project") : scriptCall("hndlAction"));
        break;
    }
}

void ModPrj::hndlAction(int action)
{
    if (action >= PrjActions::eActionNew && action <= PrjActions::eActionClose)
        hndlAction(static_cast<PrjActions::eAction_t>(action));
}

QList<QAction*> ModPrj::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassConfiguration)
        return prjActions->menuActions();
    return QList<QAction*>();
}

QList<QAction*> ModPrj::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return QList<QAction*>();
}

void ModPrj::showInfo(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showInfoMessage(text, QUrl(), nsModMsg::MsgUrl());
}

void ModPrj::showWarning(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showWarningMessage(text, QUrl(), nsModMsg::MsgUrl());
}

void ModPrj::showError(const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

// ---------------------------------------------------------------------------
// Settings dialog: the page "Info"

nsModConfig::ModConfigPagePluginIf* ModPrj::configPage(int index)
{
    Q_UNUSED(index)
    if (prjConfigPage)
        return prjConfigPage;
    // While the dialog edits the project information, no project may come or go.
    prjActions->setEnabled(false);
    if (prjMngrPage && ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setEnabled(prjMngrPage, false);
    prjConfigPage = new PrjConfigPage(nullptr);
    return prjConfigPage;
}

void ModPrj::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page)
{
    Q_UNUSED(page)
    if (!prjConfigPage)
        return;
    // Without a project the record still holds the last project's information;
    // the page, disabled then, shows the defaults as after a close.
    if (isValid())
        prjConfigPage->setConfig(this);
    else
        prjConfigPage->setDefaultConfig();
}

void ModPrj::configPageClose(bool apply)
{
    if (!prjConfigPage)
        return;
    // A disabled page (no project) has nothing to apply.
    if (apply && isValid()) {
        prjConfigPage->config(this);
        setWindowTitle();
    }
    delete prjConfigPage;
    prjConfigPage = nullptr;
}

void ModPrj::configPagesClosed(bool apply)
{
    Q_UNUSED(apply)
    prjActions->setEnabled(PrjActions::eActionNew, true);
    prjActions->setEnabled(PrjActions::eActionOpen, true);
    updateCloseAction();
    if (prjMngrPage && ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setEnabled(prjMngrPage, true);
}

// ---------------------------------------------------------------------------
// GUI plug-in

void ModPrj::removeWidgetRequest(QWidget* widget)
{
    if (widget && widget == prjMngrPage)
        prjMngrHndlEventCancel();
}

void ModPrj::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(location)
    Q_UNUSED(owner)
    Q_UNUSED(widget)
}

} // namespace nsModPrj
