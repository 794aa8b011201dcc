/*
 * Ties the import page to the rest of the program: the menu action or a script call opens the
 * page, and its converted text goes to the editor hook as a new file. At most one page is open at
 * a time, and m_page tells whether there is one. Hooks are checked before use, so a step whose
 * hook is not set is left out. closeImportDialog() takes back the help, window and message
 * registrations made by openImportDialog().
 */
#include "ModImport/ModImport.h"

#include "Common/EventRuns.h"
#include "ModImport/ImportWidget.h"
#include "ModMsg/MsgUrl.h"

#include <QFileInfo>

namespace nsModImport
{

ModImport::ModImport(QObject* parent)
    : QObject(parent)
{
}

ModImport::~ModImport()
{
    // The page has no parent; it goes with the module at the latest.
    delete m_page;
    delete m_actions;
}

void ModImport::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    // The import module offers no service; the others pick it out as their plug-in.
    Q_UNUSED(modList)
}

void ModImport::modInit()
{
    m_actions = new ImportActions(nullptr);
    // The action waits for a project: prjOpen() enables it and prjClose() disables it again.
    m_actions->setEnabled(false);
    connect(m_actions, &ImportActions::triggered, this, &ModImport::handleAction);
}

void ModImport::modInitIntermod()
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("importFiles"));
}

// The pointer is cleared so that later calls of menuActions() or prjClose() find no actions and
// the destructor deletes nothing twice.
void ModImport::modExit()
{
    delete m_actions;
    m_actions = nullptr;
}

QList<QAction*> ModImport::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassFile && m_actions)
        return m_actions->menuActions();
    return QList<QAction*>();
}

QList<QAction*> ModImport::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return QList<QAction*>();
}

void ModImport::prjOpen()
{
    if (m_actions)
        m_actions->setEnabled(true);
}

void ModImport::prjClose()
{
    if (m_actions)
        m_actions->setEnabled(false);
}

void ModImport::removeWidgetRequest(QWidget* widget)
{
    if (widget && widget == m_page)
        closeImportDialog();
}

void ModImport::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(location)
    Q_UNUSED(owner)
    Q_UNUSED(widget)
}

void ModImport::openImportDialog()
{
    // An open page is kept with its file and progress; importFile() relies on this to load into
    // it.
    if (m_page)
        return;
    m_page = new ImportWidget(nullptr);
    if (ModPrjPluginIf::hook)
        m_page->setPrjPath(ModPrjPluginIf::hook->prjDir().absolutePath());
    // The page has a signal and a slot of this name; the overload with a QString picks the signal.
    connect(m_page, QOverload<QString>::of(&ImportWidget::useFile), this, &ModImport::useFile);
    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->showDialogHlpRef(m_page, QStringLiteral("pageId://filesImport"));
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationCenter, m_page, tr("Import files"));
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->registerPlugin(static_cast<ModMsgPluginIf*>(m_page));
}

void ModImport::closeImportDialog()
{
    if (!m_page)
        return;
    // A call on the stack may work on the page (its file being opened, a
    // conversion): the close waits until that has returned, whoever asks.
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eRefused, this,
                                        QStringLiteral("importFiles.closeImportDialog"),
                                        [this] { closeImportDialog(); });
    // Nothing has been taken apart at this point. When the close is made later, this method runs
    // from its start and looks at m_page again.
    if (taking.putOff())
        return;
    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->closeDialogHlp(m_page);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(m_page);
    // Must happen before the page is deleted, or the message module would keep a pointer to it in
    // its list.
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->unregisterPlugin(static_cast<ModMsgPluginIf*>(m_page));
    // m_page is cleared at once although the page lives a little longer, so a second close returns
    // early and a new page can be opened meanwhile.
    ImportWidget* page = m_page;
    m_page = nullptr;
    // The close may come from the page's own tab signal; let it return first.
    page->deleteLater();
}

void ModImport::importFile(QString QString_srcFile, QString QString_filterName)
{
    // The call may rewrite the path in place; the checks and the load below use the result.
    if (ModPrjPluginIf::hook && !ModPrjPluginIf::hook->convScriptPath(&QString_srcFile))
        return;
    // A directory is turned away here as well, not only a missing path.
    if (!QFileInfo(QString_srcFile).isFile()) {
        if (ModMsgPluginIf::hook)
            ModMsgPluginIf::hook->showErrorMessage(tr("File does not exist: ") + QString_srcFile, QUrl(),
                                                   nsModMsg::MsgUrl());
        return;
    }
    openImportDialog();
    if (!m_page)
        return;
    // A filter name that is not in the list leaves the page's choice alone, and the file is opened
    // all the same.
    m_page->setImportFilter(QString_filterName);
    m_page->openFile(QString_srcFile);
}

void ModImport::handleAction(ImportActions::eAction_t action)
{
    Q_UNUSED(action)
    openImportDialog();
}

void ModImport::useFile(QString QString_srcCode)
{
    if (ModEditorPluginIf::hook)
        ModEditorPluginIf::hook->newFile(QString_srcCode);
}

} // namespace nsModImport
