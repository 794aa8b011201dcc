#include "ModConfig/ModConfig.h"

#include "Common/EventRuns.h"
#include "Common/MyWidgets/MyButton.h"
#include "Common/MyWidgets/MyButtonCancel.h"
#include "Common/MyWidgets/MyWheelGuard.h"
#include "Common/PluginRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nsModConfig
{

namespace
{
const Qt::ItemFlags itemFlagsDisabled = Qt::ItemIsSelectable;
const Qt::ItemFlags itemFlagsEnabled = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

/// Makes every entry of the page list as large as the largest asks, its icon
/// and its whole title under it, and the list as wide as an entry with the
/// spacing around it and room for the scroll bar that a low window needs,
/// and at least as high as one entry.
void fitPageList(QListWidget* list)
{
    list->ensurePolished();
    QSize entry = list->iconSize();
    for (int row = 0; row < list->count(); ++row)
        entry = entry.expandedTo(list->sizeHintForIndex(list->model()->index(row, 0)));
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSizeHint(entry);
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    list->setFixedWidth(entry.width() + 2 * list->spacing() + 2 * list->frameWidth() + scrollBar);
    list->setMinimumHeight(entry.height() + 2 * list->spacing() + 2 * list->frameWidth());
}

/// Lets a page narrow to the width the dialog leaves it, where a wider page
/// would hide the fields at its right edge: captions wrap onto more lines,
/// and a choice box may narrow to about 16 characters of its text.
void letPageNarrow(QWidget* page)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        label->setWordWrap(true);
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        const int narrow = box->fontMetrics().averageCharWidth() * 16;
        if (box->minimumWidth() == 0 && box->minimumSizeHint().width() > narrow)
            box->setMinimumWidth(narrow);
    }
}
} // namespace

ModConfig::ModConfig(QObject* parent)
    : QObject(parent)
{
    actions = new ActionsConfig();
    connect(actions, &ActionsConfig::triggered, this, &ModConfig::handleActions);
}

ModConfig::~ModConfig()
{
    // Only reached without the exit passes (they close the dialog); still
    // never take a plug-in's page down with the dialog.
    if (dialog) {
        pageTable.clear();
        disposeDialog();
        delete dialog.data();
    }
    delete actions;
}

void ModConfig::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModConfigPluginIf* pConfigPluginIf = dynamic_cast<ModConfigPluginIf*>(member))
            registerPlugin(pConfigPluginIf);
    }
}

void ModConfig::modInitIntermod()
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("config"));
}

void ModConfig::modExitIntermod()
{
    closeDialog(false);
}

void ModConfig::registerPlugin(ModConfigPluginIf* plugin)
{
    nsPluginRegistry::add(configPluginList, plugin, static_cast<ModConfigHookIf*>(this));
}

void ModConfig::unregisterPlugin(ModConfigPluginIf* plugin)
{
    // The entries of an open dialog stay: the plug-in still gets its close calls.
    if (nsPluginRegistry::remove(configPluginList, plugin))
        nsPluginRegistry::release(plugin);
}

void ModConfig::openDialog()
{
    if (dialog) {
        if (ModGuiPluginIf::hook)
            ModGuiPluginIf::hook->setCurrentWidget(dialog);
        return;
    }

    dialog = new QWidget();
    QVBoxLayout* mainLayout = new QVBoxLayout(dialog);
    QHBoxLayout* pageLayout = new QHBoxLayout();
    QHBoxLayout* buttonLayout = new QHBoxLayout();
    mainLayout->addLayout(pageLayout);
    mainLayout->addLayout(buttonLayout);

    pageList = new QListWidget(dialog);
    pageList->setViewMode(QListView::IconMode);
    pageList->setFlow(QListView::TopToBottom);
    pageList->setWrapping(false);
    pageList->setUniformItemSizes(true);
    pageList->setIconSize(QSize(96, 96));
    pageList->setMovement(QListView::Static);
    pageList->setSpacing(12);
    pageStack = new QStackedWidget(dialog);
    pageStack->setMinimumWidth(40);
    pageLayout->addWidget(pageList);
    pageLayout->addWidget(pageStack);

    MyButton* buttonDefault = new MyButton(tr("Set page default values"), dialog);
    MyButton* buttonRestore = new MyButton(tr("Restore values"), dialog);
    MyButton* buttonClose = new MyButton(tr("Apply and close"), dialog);
    MyButtonCancel* buttonCancel = new MyButtonCancel(dialog);
    buttonLayout->addWidget(buttonDefault);
    buttonLayout->addWidget(buttonRestore);
    buttonLayout->addStretch();
    buttonLayout->addWidget(buttonClose);
    buttonLayout->addWidget(buttonCancel);
    connect(buttonDefault, &QPushButton::clicked, this, &ModConfig::hndlEventSetDefault);
    connect(buttonRestore, &QPushButton::clicked, this, &ModConfig::hndlEventRestore);
    connect(buttonClose, &QPushButton::clicked, this, &ModConfig::hndlEventClose);
    connect(buttonCancel, &QPushButton::clicked, this, &ModConfig::hndlEventCancel);

    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationCenter, dialog, QStringLiteral("Configuration"));

    for (ModConfigPluginIf* plugin : configPluginList) {
        const int cnt = plugin->configPageCnt();
        for (int index = 0; index < cnt; ++index) {
            ModConfigPagePluginIf* page = plugin->configPage(index);
            // A plug-in that promises a page and hands out none gets no entry.
            if (!page)
                continue;
            page->hook = this;
            page->setFocus(false);
            plugin->configPageSetConfig(page);
            // Told that no project is open, a project page turns itself off;
            // the real state follows in enableConfigItems.
            page->setPrjConfigEnabled(false);
            const bool prjPage = !page->pageIsEnabled();

            QListWidgetItem* item = new QListWidgetItem(page->pageIcon(), page->pageTitle());
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignAbsolute);
            item->setFlags(itemFlagsDisabled);
            pageList->addItem(item);
            pageTable.insert(item, sConfigItem_t{plugin, page, prjPage});

            QScrollArea* scrollArea = new QScrollArea();
            scrollArea->setFrameStyle(QFrame::Box | QFrame::Plain);
            scrollArea->setLineWidth(0);
            scrollArea->setWidgetResizable(true);
            QWidget* pageWidget = page->pageWidget();
            if (pageWidget) {
                MyWheelGuard::guard(pageWidget);
                letPageNarrow(pageWidget);
                scrollArea->setWidget(pageWidget);
                pageWidgets << pageWidget;
            }
            pageStack->addWidget(scrollArea);
        }
    }

    fitPageList(pageList);

    // No page is current before the enabling picks one, so that the first
    // choice always reaches changeDlgPage.
    pageList->setCurrentItem(nullptr);
    connect(pageList, &QListWidget::currentItemChanged, this, &ModConfig::changeDlgPage);

    enableConfigItems(isPrjOpen());

    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setWidgetVisible(ModGuiHookIf::eLocationDockRight, false);
    QCoreApplication::processEvents();
}

void ModConfig::openDialog(QString pageTitle)
{
    openDialog();
    selectDialogPageByTitle(pageTitle);
}

void ModConfig::closeDialog(bool apply)
{
    if (!dialog)
        return;
    // Applying the pages reconfigures what a call on the stack may work on,
    // and the dialog goes: the close waits until that call has returned,
    // whoever asks for it (a script, the dialog's buttons, the tab's close,
    // each named by its own scope).
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eRefused, this,
                                        QStringLiteral("config.closeDialog"), [this, apply] { closeDialog(apply); });
    if (taking.putOff())
        return;

    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->setWidgetVisible(ModGuiHookIf::eLocationDockRight, true);

    const QList<sConfigItem_t> items = itemsInListOrder();

    if (apply) {
        for (const sConfigItem_t& item : items) {
            if (!item.plugin->configPageCloseRequest())
                return; // the refusing plug-in tells the user why
        }
        for (const sConfigItem_t& item : items) {
            // A disabled page can be neither shown nor mended: it is not checked.
            if (item.page->pageIsEnabled() && !item.page->checkConfig()) {
                selectDialogPageByTitle(item.page->pageTitle());
                if (ModMsgPluginIf::hook)
                    ModMsgPluginIf::hook->showErrorMessage(tr("Invalid configuration."), QUrl(), nsModMsg::MsgUrl());
                return;
            }
        }
    }

    // Two passes, so that every configPagesClosed sees all pages applied.
    // The pages go in the first: changes made meanwhile have no page to reach.
    pageTable.clear();
    for (const sConfigItem_t& item : items)
        item.plugin->configPageClose(apply);
    for (const sConfigItem_t& item : items)
        item.plugin->configPagesClosed(apply);

    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->closeDialogHlp(dialog);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(dialog);
    disposeDialog();
    // We may be inside the click of one of the dialog's own buttons.
    QWidget* closed = dialog.data();
    dialog = nullptr;
    if (closed) {
        closed->hide();
        closed->deleteLater();
    }

    if (apply) {
        if (ModCfgAppPluginIfInterMod::hook)
            ModCfgAppPluginIfInterMod::hook->saveAppConfig();
        if (isPrjOpen())
            ModPrjPluginIf::hook->savePrjCfg();
    }
}

bool ModConfig::selectDialogPageByTitle(QString pageTitle)
{
    if (!dialog)
        return false;
    const QString wanted = pageTitle.toLower();
    for (int row = 0; row < pageList->count(); ++row) {
        QListWidgetItem* item = pageList->item(row);
        auto it = pageTable.constFind(item);
        if (it == pageTable.constEnd() || it->page->pageTitle().toLower() != wanted)
            continue;
        if (!it->page->pageIsEnabled())
            return false;
        pageList->setCurrentItem(item);
        return pageList->currentItem() == item;
    }
    return false;
}

void ModConfig::configChanged(ModConfigPluginIf* plugin)
{
    // Every change of a module's settings outside the dialog comes through
    // here, so that no page applies a value the module has left behind.
    if (!dialog || !plugin)
        return;
    for (const sConfigItem_t& item : itemsInListOrder()) {
        if (item.plugin == plugin)
            plugin->configPageUpdate(item.page);
    }
}

void ModConfig::showDialogPageHelp(ModConfigPagePluginIf* page)
{
    const sConfigItem_t* entry = currentEntry();
    if (!dialog || !page || !entry || entry->page != page)
        return;
    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->showDialogHlpRef(dialog, page->pageHelpRef());
}

void ModConfig::prjOpen()
{
    followPrj(true);
}

void ModConfig::prjClose()
{
    followPrj(false);
}

void ModConfig::followPrj(bool prjOpen)
{
    // A project page still filled for the project before (or for none)
    // would be applied to this one: it is filled again from its module. The
    // modules with project pages come before this one in the module list, so
    // they have read or dropped the project already. Other pages keep what
    // the user typed.
    for (auto it = pageTable.constBegin(); it != pageTable.constEnd(); ++it) {
        if (it->prjPage)
            it->plugin->configPageSetConfig(it->page);
    }
    enableConfigItems(prjOpen);
}

void ModConfig::removeWidgetRequest(QWidget* widget)
{
    // Closing the tab applies, like "Apply and close".
    if (dialog && widget == dialog)
        closeDialog(true);
}

void ModConfig::setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget)
{
    Q_UNUSED(location)
    Q_UNUSED(owner)
    if (!dialog || !ModGuiPluginIf::hook)
        return;
    // The help beside the dialog takes the place of the right dock.
    ModGuiPluginIf::hook->setWidgetVisible(ModGuiHookIf::eLocationDockRight, widget != dialog);
}

QList<QAction*> ModConfig::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassConfiguration)
        return actions->menuActions();
    return QList<QAction*>();
}

QList<QAction*> ModConfig::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return actions->toolBarActions();
}

void ModConfig::handleActions(ActionsConfig::eAction_t action)
{
    Q_UNUSED(action)
    openDialog();
}

void ModConfig::changeDlgPage(QListWidgetItem* current, QListWidgetItem* previous)
{
    auto prev = pageTable.constFind(previous);
    if (previous && prev != pageTable.constEnd())
        prev->page->setFocus(false);

    auto cur = pageTable.constFind(current);
    if (!current || cur == pageTable.constEnd())
        return;
    pageStack->setCurrentIndex(pageList->row(current));
    cur->page->setFocus(true);
    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->showDialogHlpRef(dialog, cur->page->pageHelpRef());
}

// The dialog's own buttons are commands the user chose, as menu entries
// are: what a script's handler would take away meanwhile waits for them.

void ModConfig::hndlEventSetDefault()
{
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    if (const sConfigItem_t* entry = currentEntry())
        entry->page->setDefaultConfig();
}

void ModConfig::hndlEventRestore()
{
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    if (const sConfigItem_t* entry = currentEntry())
        entry->plugin->configPageSetConfig(entry->page);
}

void ModConfig::hndlEventClose()
{
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr, tr("Apply and close"));
    closeDialog(true);
}

void ModConfig::hndlEventCancel()
{
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr, tr("Cancel"));
    closeDialog(false);
}

void ModConfig::enableConfigItems(bool prjOpen)
{
    if (!dialog)
        return;
    for (auto it = pageTable.constBegin(); it != pageTable.constEnd(); ++it) {
        it->page->setPrjConfigEnabled(prjOpen);
        it.key()->setFlags(it->page->pageIsEnabled() ? itemFlagsEnabled : itemFlagsDisabled);
    }
    for (int row = 0; row < pageList->count(); ++row) {
        QListWidgetItem* item = pageList->item(row);
        if (item->flags() & Qt::ItemIsEnabled) {
            pageList->setCurrentItem(item);
            break;
        }
    }
}

QList<ModConfig::sConfigItem_t> ModConfig::itemsInListOrder() const
{
    QList<sConfigItem_t> items;
    if (!pageList)
        return items;
    for (int row = 0; row < pageList->count(); ++row) {
        auto it = pageTable.constFind(pageList->item(row));
        if (it != pageTable.constEnd())
            items << it.value();
    }
    return items;
}

const ModConfig::sConfigItem_t* ModConfig::currentEntry() const
{
    if (!dialog || !pageList)
        return nullptr;
    auto it = pageTable.constFind(pageList->currentItem());
    return it == pageTable.constEnd() ? nullptr : &it.value();
}

bool ModConfig::isPrjOpen()
{
    return ModPrjPluginIf::hook && ModPrjPluginIf::hook->isValid();
}

void ModConfig::disposeDialog()
{
    // Pages a plug-in did not delete go back to it instead of dying with the dialog.
    if (pageList)
        disconnect(pageList, nullptr, this, nullptr);
    for (const QPointer<QWidget>& pageWidget : qAsConst(pageWidgets)) {
        if (pageWidget) {
            pageWidget->hide();
            pageWidget->setParent(nullptr);
        }
    }
    pageWidgets.clear();
    pageList = nullptr;
    pageStack = nullptr;
}

} // namespace nsModConfig
