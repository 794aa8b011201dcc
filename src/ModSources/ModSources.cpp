/*
 * Keeps the project's list of source files and tells registered plug-ins when it changes. Opening
 * a project fills the list from stored paths, saving writes it back and closing empties it. Files
 * added by addFile() or after a question to the user go through appendFile(), which skips
 * duplicates, reports the file, signals the settings dialog and then notifies the plug-ins. The
 * settings page edits its own copy and replaces the list when applied. After a load or an applied
 * dialog the notice is a separate later step, in prjOpened() and configPagesClosed().
 */
#include "ModSources/ModSources.h"

#include "Common/DialogProvider.h"
#include "Common/PluginRegistry.h"
#include "ModSources/SourcesConfigPage.h"

#include <QFileInfo>
#include <QMessageBox>

namespace nsModSources
{

namespace
{
const char srcFilesKey[] = "sources/srcFiles";
} // namespace

ModSources::ModSources(QObject* parent)
    : QObject(parent)
{
}

ModSources::~ModSources()
{
    // A page that no dialog adopted would otherwise outlive the module.
    if (sourcesConfigPage && !sourcesConfigPage->parent())
        delete sourcesConfigPage;
}

void ModSources::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    // The cast gives null for a module that does not implement the plug-in interface, so such
    // members are skipped.
    for (ModPluginIf* member : modList) {
        if (ModSourcesPluginIf* plugin = dynamic_cast<ModSourcesPluginIf*>(member))
            registerPlugin(plugin);
    }
}

void ModSources::modInitIntermod()
{
    // Scripts reach this object as "sources" and can call the methods marked Q_INVOKABLE, files()
    // and addFile().
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("sources"));
}

void ModSources::registerPlugin(ModSourcesPluginIf* plugin)
{
    nsPluginRegistry::add(srcPluginList, plugin, static_cast<ModSourcesHookIf*>(this));
}

void ModSources::unregisterPlugin(ModSourcesPluginIf* plugin)
{
    if (nsPluginRegistry::remove(srcPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModSources::setFileContentChanged()
{
    // Loops over a copy, so a plug-in that registers or unregisters during the callback cannot
    // disturb the iteration.
    const QList<ModSourcesPluginIf*> plugins = srcPluginList;
    for (ModSourcesPluginIf* plugin : plugins)
        plugin->srcFileContentChanged();
}

void ModSources::srcFileListChangedToAll()
{
    const QList<ModSourcesPluginIf*> plugins = srcPluginList;
    for (ModSourcesPluginIf* plugin : plugins)
        plugin->srcFileListChanged();
}

void ModSources::showMessage(ModMsgHookIf::eMsgType_t type, const QString& text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showMessage(type, text, QUrl(), nsModMsg::MsgUrl());
}

bool ModSources::chkProjectMembership(QString path)
{
    // A listed file needs no question. The match is by exact string, so the path has to have the
    // absolute form the list holds.
    if (srcFiles.contains(path))
        return true;
    if (path.isEmpty())
        return false;
    // Without a project there is no list to add the file to.
    if (!ModPrjPluginIf::hook || !ModPrjPluginIf::hook->isValid())
        return false;

    const QString relPath = ModPrjPluginIf::hook->convToRelPath(path);
    QMessageBox box(QMessageBox::Warning, tr("Add file to project"),
                    QStringLiteral("<p>") + tr("The file is not added to the project:") + QStringLiteral("</p><p><b>")
                        + relPath.toHtmlEscaped() + QStringLiteral("</b></p><p>")
                        + tr("Do you want to add the file to the project?") + QStringLiteral("</p>"),
                    QMessageBox::Yes | QMessageBox::No, nullptr);
    box.setTextFormat(Qt::RichText);
    box.setDefaultButton(QMessageBox::Yes);
    if (DialogProvider::instance()->execMessageBox(&box) != QMessageBox::Yes)
        return false;
    appendFile(path);
    return true;
}

bool ModSources::addFile(QString path)
{
    if (path.isEmpty())
        return false;
    // The path goes in by address so that the hook can rewrite it; everything below works with the
    // converted path.
    if (ModPrjPluginIf::hook && !ModPrjPluginIf::hook->convScriptPath(&path))
        return false;
    // Without a project there is no list to add the file to.
    if (!ModPrjPluginIf::hook || !ModPrjPluginIf::hook->isValid()) {
        showMessage(ModMsgHookIf::eMsgTypeError, tr("No project is open, the file is not added: ") + path);
        return false;
    }
    if (!chkSourceFile(path))
        return false;
    // A file that is already listed also gives true, but appendFile() then adds, reports and
    // notifies nothing.
    appendFile(path);
    return true;
}

void ModSources::appendFile(const QString& path)
{
    // addFile() relies on this test for duplicates, and the list may have changed while
    // chkProjectMembership() waited for the user's answer.
    if (srcFiles.contains(path))
        return;
    srcFiles.append(path);
    showMessage(ModMsgHookIf::eMsgTypeInfo, tr("Added file to the project: ") + path);
    // A shown "Sources" page lists the file too, or applying it would drop it.
    if (ModConfigPluginIf::hook)
        ModConfigPluginIf::hook->configChanged(this);
    // Comes last, so a plug-in that asks for files() in its callback already gets the new entry.
    srcFileListChangedToAll();
}

bool ModSources::chkSourceFile(const QString& path)
{
    // A folder is no source either: every assembly would fail on it.
    const QFileInfo info(path);
    if (!info.isFile()) {
        showMessage(ModMsgHookIf::eMsgTypeError, tr("File does not exist: ") + path);
        return false;
    }
    if (!info.isReadable())
        showMessage(ModMsgHookIf::eMsgTypeWarning, tr("No read access for file: ") + path);
    if (!info.isWritable())
        showMessage(ModMsgHookIf::eMsgTypeWarning, tr("File is not writable: ") + path);
    return true;
}

// ---------------------------------------------------------------------------
// Project plug-in

void ModSources::prjOpen()
{
    // Cleared before the hook is tested, so entries of an earlier project cannot stay behind.
    srcFiles.clear();
    if (!ModPrjPluginIf::hook)
        return;
    const QStringList stored = ModPrjPluginIf::hook->value(QLatin1String(srcFilesKey), QStringList());
    for (const QString& entry : stored) {
        const QString path = ModPrjPluginIf::hook->convToAbsPath(entry);
        // An entry whose file is gone is reported and left out, so the next prjSave() stores the
        // list without it.
        if (chkSourceFile(path))
            srcFiles.append(path);
    }
}

void ModSources::prjOpened()
{
    srcFileListChangedToAll();
}

void ModSources::prjSave()
{
    if (!ModPrjPluginIf::hook)
        return;
    // The list holds absolute paths but is stored relative to the project, so it does not depend
    // on where the folder lies; prjOpen() converts back.
    QStringList relPaths;
    for (const QString& path : qAsConst(srcFiles))
        relPaths << ModPrjPluginIf::hook->convToRelPath(path);
    ModPrjPluginIf::hook->setValue(QLatin1String(srcFilesKey), relPaths);
}

void ModSources::prjClose()
{
    srcFiles.clear();
}

// ---------------------------------------------------------------------------
// Settings dialog: the page "Sources"

nsModConfig::ModConfigPagePluginIf* ModSources::configPage(int index)
{
    // There is a single page, so the index does not matter. It is created on demand without a
    // parent and reused until configPageClose() deletes it.
    Q_UNUSED(index)
    if (!sourcesConfigPage)
        sourcesConfigPage = new SourcesConfigPage(nullptr);
    return sourcesConfigPage;
}

void ModSources::configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page)
{
    Q_UNUSED(page)
    if (!sourcesConfigPage)
        return;
    // This object is itself the SourcesConfig, so the page reads srcFiles directly from it.
    sourcesConfigPage->setConfig(this, ModPrjPluginIf::hook ? ModPrjPluginIf::hook->prjDir() : QDir(QString()));
}

void ModSources::configPageClose(bool apply)
{
    if (!sourcesConfigPage)
        return;
    // Has to run before the delete, as the edited list lives in the page's model. It replaces
    // srcFiles as a whole.
    if (apply)
        sourcesConfigPage->config(this);
    delete sourcesConfigPage;
    // Back to null, so that configPage() builds a new page next time and the other methods see
    // that none is open.
    sourcesConfigPage = nullptr;
}

void ModSources::configPageUpdate(nsModConfig::ModConfigPagePluginIf* page)
{
    Q_UNUSED(page)
    if (sourcesConfigPage)
        sourcesConfigPage->updateConfig(this);
}

void ModSources::configPagesClosed(bool apply)
{
    // The plug-ins hear of an applied dialog here, not in configPageClose(), and also when the
    // list came back unchanged.
    if (apply && ModPrjPluginIf::hook && ModPrjPluginIf::hook->isValid())
        srcFileListChangedToAll();
}

} // namespace nsModSources
