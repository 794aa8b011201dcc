// The project manager page and the collection of known projects.

#include "ModPrj/ModPrj.h"

#include "Common/EventRuns.h"
#include "Common/MyWidgets/MyButton.h"
#include "Common/MyWidgets/MyButtonCancel.h"
#include "Common/MyWidgets/MyPageTitle.h"
#include "ModPrj/PrjMngrListWidget.h"
#include "ModPrj/PrjMngrNewWidget.h"
#include "ModPrj/PrjMngrOpenWidget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nsModPrj
{

namespace
{
// rdAppCfg and wrAppCfg must use the same key, or the stored collection is not found again.
const char collectionKey[] = "PrjMngr/collection";
} // namespace

// Testing the page and not just the widget matters after prjMngrClose: the page is deleted later,
// so its widgets still exist for a while, but they must no longer be handed out. The three getters
// below follow the same rule.
QTabWidget* ModPrj::prjMngrTabs() const
{
    return prjMngrPage ? prjMngrTabWidget.data() : nullptr;
}

PrjMngrNewWidget* ModPrj::prjMngrNew() const
{
    return prjMngrPage ? prjMngrNewWidget.data() : nullptr;
}

PrjMngrOpenWidget* ModPrj::prjMngrOpen() const
{
    return prjMngrPage ? prjMngrOpenWidget.data() : nullptr;
}

PrjMngrListWidget* ModPrj::prjMngrList() const
{
    return prjMngrPage ? prjMngrListWidget.data() : nullptr;
}

// Replaces the collection in memory, so reading twice adds no duplicates. Entries whose file is
// gone are left out with a warning; the stored list itself changes only when wrAppCfg runs.
// Without the configuration hook the collection stays as it is.
void ModPrj::rdAppCfg()
{
    if (!ModCfgAppPluginIf::hook)
        return;
    const QStringList stored = ModCfgAppPluginIf::hook->value(QLatin1String(collectionKey), QStringList());
    prjMngrCollection.clear();
    for (const QString& file : stored) {
        if (QFileInfo::exists(file))
            prjMngrCollection << file;
        else
            showWarning(tr("Can not find project file %1. Removing it from project collection").arg(file));
    }
}

// Only hands the collection over; prjMngrFetchCollection asks for the file to be written.
void ModPrj::wrAppCfg()
{
    if (ModCfgAppPluginIf::hook)
        ModCfgAppPluginIf::hook->setValue(QLatin1String(collectionKey), prjMngrCollection);
}

// There is one page at most: a second call brings the existing one to the front and keeps what was
// typed on it.
void ModPrj::prjMngrSetup()
{
    if (prjMngrPage) {
        if (ModGuiPluginIf::hook)
            ModGuiPluginIf::hook->setCurrentWidget(prjMngrPage);
        return;
    }

    QWidget* page = new QWidget(nullptr);
    page->setObjectName(QStringLiteral("prjMngrPage"));
    // Set before the page is filled, because prjMngrAddToCollection refuses to work without it
    // when the list is loaded further down.
    prjMngrPage = page;

    MyPageTitle* pageTitle = new MyPageTitle(tr("Project manager"), page);

    QTabWidget* tabs = new QTabWidget(page);
    tabs->setTabPosition(QTabWidget::West);
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    prjMngrTabWidget = tabs;
    prjMngrNewWidget = new PrjMngrNewWidget(page);
    prjMngrOpenWidget = new PrjMngrOpenWidget(page);
    // prjMngrSetMode relies on this order: New is index 0 and Open index 1.
    tabs->addTab(prjMngrNewWidget, tr("New"));
    tabs->addTab(prjMngrOpenWidget, tr("Open"));

    prjMngrListWidget = new PrjMngrListWidget(page);

    MyButton* saveButton = new MyButton(tr("Save project manager configuration and close"), page);
    MyButtonCancel* cancelButton = new MyButtonCancel(page);

    QVBoxLayout* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle);
    layout->addWidget(tabs);
    layout->addWidget(prjMngrListWidget);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(prjMngrNewWidget, qOverload<QString, QString>(&PrjMngrNewWidget::generateAdd), this,
            &ModPrj::prjMngrHndlEventGenerateAdd);
    // A project the page opens is named as the menu entries that show it name it.
    connect(prjMngrNewWidget, qOverload<QString, QString>(&PrjMngrNewWidget::generateOpen), this,
            [this](QString file, QString newTitle) { prjMngrGenerateOpen(file, newTitle, tr("New project")); });
    connect(prjMngrOpenWidget, qOverload<QString>(&PrjMngrOpenWidget::add), this, &ModPrj::prjMngrHndlEventAdd);
    const auto openFromPage = [this](QString file) { prjMngrOpen(file, tr("Open project")); };
    connect(prjMngrOpenWidget, qOverload<QString>(&PrjMngrOpenWidget::open), this, openFromPage);
    connect(prjMngrListWidget, qOverload<QString>(&PrjMngrListWidget::open), this, openFromPage);
    // Save stores the list before it closes the page, whereas Cancel only closes it.
    connect(saveButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { prjMngrHndlEventClose(); }));
    connect(cancelButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { prjMngrHndlEventCancel(); }));

    // Walks a copy, so the loop does not depend on the member staying unchanged while files are
    // read and messages shown. A file that cannot be read is reported and not added to the list.
    const QStringList collection = prjMngrCollection;
    for (const QString& file : collection)
        prjMngrAddToCollection(file);

    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationCenter, page, QStringLiteral("Project Manager"));
    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->showDialogHlpRef(page, QStringLiteral("pageId://projectManager"));
    updateCloseAction();
    // Handlers run from here may close the page again, so nothing that uses it may follow.
    QCoreApplication::processEvents();
}

void ModPrj::prjMngrSetMode(eMode_t mode)
{
    if (!prjMngrPage || !prjMngrTabWidget)
        return;
    prjMngrTabWidget->setCurrentIndex(mode == eModeNew ? 0 : 1);
}

// Calling it without a page does nothing.
void ModPrj::prjMngrClose()
{
    if (!prjMngrPage)
        return;
    // A call on the stack may stand on the page (a script's call on it, a
    // handler inside its buttons' work): the close waits until that has
    // returned, whoever asks.
    QWidget* page = prjMngrPage;
    // The page is compared again when the delayed close runs: if it was closed and another one
    // opened meanwhile, an old request must not take the new page away.
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, page, QString(), [this, page] {
        if (prjMngrPage == page)
            prjMngrClose();
    });
    if (taking.putOff())
        return;
    // Cleared before the hooks are called, so that a nested call returns at once and the getters
    // already give null. The rest works on the local pointer.
    prjMngrPage = nullptr;
    if (ModHlpPluginIf::hook)
        ModHlpPluginIf::hook->closeDialogHlp(page);
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(page);
    // We may be inside a click of one of the page's own buttons: hide now, delete later.
    page->hide();
    page->deleteLater();
    updateCloseAction();
    QCoreApplication::processEvents();
}

void ModPrj::prjMngrAddToCollection(QString file)
{
    // Opening a project closes the page, so a script may call with none.
    if (!prjMngrPage || !prjMngrListWidget) {
        showError(tr("Project manager is not open, project not added to the collection: ") + file);
        return;
    }
    // Reading the file doubles as the check that it is a project; readPrjFile has already shown
    // its message when it fails.
    CfgTree tree;
    if (!readPrjFile(&tree, file))
        return;
    PrjConfig info;
    rdPrjInfo(&tree, &info);
    prjMngrListWidget->addValid(file, info.title, info.version, info.comment);
}

// Has to run while the page is open, since the list on it holds the current entries. Without a
// page the collection in memory is kept and saved as it is.
void ModPrj::prjMngrFetchCollection()
{
    if (prjMngrPage && prjMngrListWidget)
        prjMngrCollection = prjMngrListWidget->prjCollection();
    if (ModCfgAppPluginIf::hook) {
        // Hand the collection over first, so that the file written now holds it.
        wrAppCfg();
        ModCfgAppPluginIf::hook->saveAppConfig();
    }
}

// Never replaces an existing file. The new project takes the given title and the defaults of
// PrjConfig for the rest: version 0.1 and an empty comment.
bool ModPrj::prjMngrGenerate(QString file, QString newTitle)
{
    if (QFileInfo::exists(file)) {
        showError(tr("Project file already exists: ") + file);
        return false;
    }
    CfgTree tree;
    PrjConfig info;
    info.title = newTitle;
    wrPrjInfo(&tree, &info);
    return savePrjFile(&tree, file);
}

// Names typed on the page and names from scripts alike are made absolute at
// once (convScriptPath): the collection outlives the working folder.

void ModPrj::prjMngrHndlEventGenerateAdd(QString file, QString newTitle)
{
    // Done first, so that the existence test, the new file and the collection entry all use the
    // same absolute path. A bad name has been reported by the call.
    if (!convScriptPath(&file))
        return;
    if (prjMngrGenerate(file, newTitle))
        prjMngrAddToCollection(file);
}

void ModPrj::prjMngrHndlEventGenerateOpen(QString file, QString newTitle)
{
    prjMngrGenerateOpen(file, newTitle, QStringLiteral("project.prjMngrHndlEventGenerateOpen"));
}

// The caller text is passed on to openPrj and tells a script call from a click on the page. The
// collection is fetched before openPrj because opening closes the page, and entries not yet saved
// would go with it.
void ModPrj::prjMngrGenerateOpen(QString file, QString newTitle, const QString& caller)
{
    if (!convScriptPath(&file))
        return;
    if (!prjMngrGenerate(file, newTitle))
        return;
    prjMngrFetchCollection();
    openPrj(file, caller);
}

void ModPrj::prjMngrHndlEventAdd(QString file)
{
    if (!convScriptPath(&file))
        return;
    prjMngrAddToCollection(file);
}

void ModPrj::prjMngrHndlEventOpen(QString file)
{
    prjMngrOpen(file, QStringLiteral("project.prjMngrHndlEventOpen"));
}

// Fetches first for the same reason as prjMngrGenerateOpen.
void ModPrj::prjMngrOpen(QString file, const QString& caller)
{
    if (!convScriptPath(&file))
        return;
    prjMngrFetchCollection();
    openPrj(file, caller);
}

void ModPrj::prjMngrHndlEventClose()
{
    // The order matters: once the page is closed, the fetch would no longer read the list and
    // would save the old collection.
    prjMngrFetchCollection();
    prjMngrClose();
}

void ModPrj::prjMngrHndlEventCancel()
{
    // Nothing is fetched, so changes to the list are dropped and the next prjMngrSetup fills it
    // from the unchanged collection.
    prjMngrClose();
}

} // namespace nsModPrj
