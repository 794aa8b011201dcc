/*
 * Builds the main window's areas and places the modules' widgets in them: tabs in the centre,
 * stacks beside and below them and in the status bar, and three docks. widgetRegistry records each
 * placed widget's owner and status text, while centerUsageList keeps the centre tabs in order of
 * use. When the current widget of the centre or a dock changes, currentWidgetChanged restores the
 * status text and tells the plug-ins. A widget leaves through removeWidget, or through
 * widgetDestroyed if its module simply deletes it. rdAppCfg and wrAppCfg carry the window geometry
 * between runs.
 */
#include "ModGui/ModGui.h"

#include "Common/Console.h"
#include "Common/EventRuns.h"
#include "Common/PluginRegistry.h"
#include "ModGui/SplashScreen/SplashScreen.h"
#include "ModGui/WidgetAreaDock.h"
#include "ModGui/WidgetAreaStacked.h"
#include "ModGui/WidgetAreaTabbed.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace nsModGui
{

namespace
{
const QString keyWidth = QStringLiteral("ModGui/width");
const QString keyHeight = QStringLiteral("ModGui/height");
const QString keyX = QStringLiteral("ModGui/x");
const QString keyY = QStringLiteral("ModGui/y");
// Serve both as defaults for a missing setting and as lower limits for a stored one.
const int minWidth = 800;
const int minHeight = 600;
} // namespace

ModGui::ModGui(QMainWindow* parent)
    : QObject(parent), mainWindow(parent)
{
    // Central widget: splitter with the centre tabs and the pane beside them,
    // the lower area below both.
    QWidget* central = new QWidget(mainWindow);
    QVBoxLayout* centralLayout = new QVBoxLayout(central);
    centralLayout->setSpacing(0);

    QSplitter* splitter = new QSplitter(central);
    centerArea = new WidgetAreaTabbed(splitter);
    centerRightArea = new WidgetAreaStacked(splitter);
    splitter->addWidget(centerArea);
    splitter->addWidget(centerRightArea);
    // The sizes act as a ratio, since the splitter fits them to the width it really has.
    splitter->setSizes(QList<int>() << 500 << 300);
    // Keeps the user from dragging either side down to nothing.
    splitter->setChildrenCollapsible(false);

    bottomArea = new WidgetAreaStacked(central);
    bottomArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

    // The stretch of 1 gives spare height to the splitter, so the lower area takes just what its
    // content needs.
    centralLayout->addWidget(splitter, 1);
    centralLayout->addWidget(bottomArea);
    mainWindow->setCentralWidget(central);

    connect(centerArea, &WidgetAreaTabbed::removeWidgetRequest, this, &ModGui::removeWidgetRequest);
    // The centre tabs and the docks report their current widget; the stacked areas are not
    // connected, so a change there does not reach the plug-ins.
    connect(centerArea, &WidgetAreaTabbed::currentWidgetChanged, this, &ModGui::currentWidgetChanged);

    // Docks: left, bottom, right.
    dockLeft = new WidgetAreaDock(QString(), mainWindow);
    dockLeft->setWindowTitle(QStringLiteral("Dock widget left"));
    dockBottom = new WidgetAreaDock(QString(), mainWindow);
    dockBottom->setWindowTitle(QStringLiteral("Dock widget bottom"));
    dockRight = new WidgetAreaDock(QString(), mainWindow);
    dockRight->setWindowTitle(QStringLiteral("Dock widget right"));
    for (WidgetAreaDock* dock : {dockLeft, dockBottom, dockRight})
        connect(dock, &WidgetAreaDock::currentWidgetChanged, this, &ModGui::currentWidgetChanged);
    mainWindow->addDockWidget(Qt::LeftDockWidgetArea, dockLeft);
    mainWindow->addDockWidget(Qt::BottomDockWidgetArea, dockBottom);
    mainWindow->addDockWidget(Qt::RightDockWidgetArea, dockRight);

    // Status-bar slots, left to right, each in a sunken panel.
    WidgetAreaStacked** statusSlots[] = {&statusBar1, &statusBar2, &statusBar3};
    // The array holds the addresses of the member pointers, so that the loop can build each slot
    // and store it in its member.
    for (WidgetAreaStacked** slot : statusSlots) {
        QFrame* frame = new QFrame(mainWindow);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        QHBoxLayout* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        *slot = new WidgetAreaStacked(frame);
        frameLayout->addWidget(*slot);
        // Permanent widgets are not covered by the temporary messages that setStatusBarText shows.
        mainWindow->statusBar()->addPermanentWidget(frame, 0);
    }

    QFile styleSheet(QStringLiteral(":/styles/styles/stylesheet.css"));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        mainWindow->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
        styleSheet.close();
    } else {
        // A missing style sheet is not fatal; the window falls back to the plain style.
        qCDebug(lcDev) << "Can not open style sheet";
        mainWindow->setStyleSheet(QString());
    }

    mainWindow->setWindowIcon(QIcon(QStringLiteral(":/ModGui/img/appIcon.png")));
    setWindowTitle(QString());
}

ModGui::~ModGui()
{
    // A window that goes within the splash screen's time takes it along.
    delete splashScreen.data();
    // The registry owns its records, not the widgets they describe, which are left alone here.
    qDeleteAll(widgetRegistry);
    widgetRegistry.clear();
}

void ModGui::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        // The full interface is tried first, so a module that implements both kinds is registered
        // just once, as the full one.
        if (ModGuiPluginIf* pGuiPluginIf = dynamic_cast<ModGuiPluginIf*>(member)) {
            registerPlugin(pGuiPluginIf);
        } else if (ModGuiPluginIfInterMod* pGuiPluginIfInterMod = dynamic_cast<ModGuiPluginIfInterMod*>(member)) {
            registerPlugin(pGuiPluginIfInterMod);
        }
    }
}

void ModGui::modInit()
{
    actions = new GuiActions(this);
    actions->setEnabled(true);
    connect(actions, &GuiActions::triggered, this, &ModGui::handleActions);
}

void ModGui::modExit()
{
    delete actions;
    // menuActions tests this pointer, so it must be null once the actions are gone.
    actions = nullptr;
}

void ModGui::registerPlugin(ModGuiPluginIf* plugin)
{
    nsPluginRegistry::add(guiPluginList, plugin, static_cast<ModGuiHookIf*>(this));
}

void ModGui::unregisterPlugin(ModGuiPluginIf* plugin)
{
    // Owners and hook stay untouched when the plug-in could not be taken from the list.
    if (!nsPluginRegistry::remove(guiPluginList, plugin))
        return;
    // A plug-in that left is never told again, not even as a widget's owner.
    for (sWidgetData_t* data : qAsConst(widgetRegistry))
        if (data && data->owner == plugin)
            data->owner = nullptr;
    nsPluginRegistry::release(plugin);
}

void ModGui::registerPlugin(ModGuiPluginIfInterMod* plugin)
{
    // This kind is given the hook but does not enter guiPluginList, so currentWidgetChanged does
    // not tell it about focus.
    nsPluginRegistry::attach(plugin, static_cast<ModGuiHookIf*>(this));
}

void ModGui::unregisterPlugin(ModGuiPluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModGui::setWindowTitle(QString title)
{
    // With the application name "App", the title "main" gives "App - main" and an empty title
    // gives "App".
    QString text = QCoreApplication::applicationName();
    if (!title.isEmpty())
        text += QStringLiteral(" - ") + title;
    mainWindow->setWindowTitle(text);
}

void ModGui::addWidget(ModGuiPluginIf* owner, eLocation_t location, QWidget* widget, QString name)
{
    // The range test relies on the enum running from the centre to the third status slot; a value
    // outside it, or a null widget, is ignored.
    if (!widget || location < eLocationCenter || location > eLocationStatusBar3)
        return;

    // The area makes the widget current at once, so the plug-ins hear of it
    // before its record exists (with a null owner).
    if (location == eLocationCenter) {
        // Leaves no duplicate when the area reports the new tab: currentWidgetChanged takes the
        // entry out before appending it again.
        centerUsageList.append(widget);
        centerArea->addWidget(name, widget);
    } else if (WidgetAreaDock* dock = dockArea(location)) {
        dock->addWidget(name, widget);
    } else if (WidgetAreaStacked* area = stackedArea(location)) {
        area->addWidget(widget);
    }

    // A widget that is added again gets a fresh record. The old one must be freed first, since
    // insert would just overwrite the pointer; its status text is lost.
    delete widgetRegistry.value(widget, nullptr);
    widgetRegistry.insert(widget, new sWidgetData_t{owner, QString()});
    // The unique connection keeps a widget that is placed twice from reporting its end twice.
    connect(widget, &QObject::destroyed, this, &ModGui::widgetDestroyed, Qt::UniqueConnection);
}

void ModGui::removeWidget(QWidget* widget)
{
    if (!widget)
        return;
    // The record goes first, so whatever the areas report about this widget from here on finds no
    // owner for it.
    if (sWidgetData_t* data = widgetRegistry.take(widget)) {
        delete data;
        // The widget may live on elsewhere, and its later deletion is no longer of interest here.
        disconnect(widget, &QObject::destroyed, this, &ModGui::widgetDestroyed);
    }

    if (centerArea->hasWidget(widget)) {
        // The list runs from least to most recently used. With A, C, B and B being removed, A and
        // C remain and C comes to the front. The entry has to go before last() is read, or the
        // widget would choose itself.
        centerUsageList.removeAll(widget);
        // Bring back the tab used before this one, not its neighbour.
        if (!centerUsageList.isEmpty())
            centerArea->setCurrentWidget(centerUsageList.last());
        centerArea->removeWidget(widget);
        return;
    }

    // The remaining areas are searched in turn until one holds the widget; a widget that is in
    // none is ignored.
    const eLocation_t others[] = {eLocationCenterRight, eLocationBottom, eLocationDockLeft, eLocationDockBottom,
                                  eLocationDockRight, eLocationStatusBar1, eLocationStatusBar2, eLocationStatusBar3};
    for (eLocation_t location : others) {
        if (WidgetAreaDock* dock = dockArea(location)) {
            if (dock->hasWidget(widget)) {
                dock->removeWidget(widget);
                return;
            }
        } else if (WidgetAreaStacked* area = stackedArea(location)) {
            if (area->hasWidget(widget)) {
                area->removeWidget(widget);
                return;
            }
        }
    }
}

// Looks for the widget in the centre, then the docks, then the stacks, and acts on the first area
// that holds it. A widget placed nowhere has no effect.
void ModGui::setCurrentWidget(QWidget* widget)
{
    if (!widget)
        return;
    if (centerArea->hasWidget(widget)) {
        centerArea->setCurrentWidget(widget);
        return;
    }
    for (WidgetAreaDock* dock : {dockLeft, dockBottom, dockRight}) {
        if (dock->hasWidget(widget)) {
            dock->setCurrentWidget(widget);
            return;
        }
    }
    for (WidgetAreaStacked* area : {centerRightArea, bottomArea, statusBar1, statusBar2, statusBar3}) {
        if (area->hasWidget(widget)) {
            area->setCurrentWidget(widget);
            return;
        }
    }
}

void ModGui::setWidgetName(QWidget* widget, QString name)
{
    // Name and icon can be changed later for centre tabs; for widgets in other areas the call does
    // nothing.
    if (centerArea->hasWidget(widget))
        centerArea->setWidgetName(widget, name);
}

void ModGui::setWidgetIcon(QWidget* widget, QIcon icon)
{
    if (centerArea->hasWidget(widget))
        centerArea->setWidgetIcon(widget, icon);
}

QWidget* ModGui::currentWidget(eLocation_t location)
{
    // The centre has its own type, so it is asked first; the two lookups below return null for
    // locations that are not theirs, and an unknown location ends in null.
    if (location == eLocationCenter)
        return centerArea->currentWidget();
    if (WidgetAreaDock* dock = dockArea(location))
        return dock->currentWidget();
    if (WidgetAreaStacked* area = stackedArea(location))
        return area->currentWidget();
    return nullptr;
}

void ModGui::setWidgetVisible(eLocation_t location, bool visible)
{
    if (QWidget* area = areaWidget(location))
        area->setVisible(visible);
}

bool ModGui::widgetVisible(eLocation_t location)
{
    QWidget* area = areaWidget(location);
    // Visible to the window: the answer does not depend on the window being shown yet.
    return area && area->isVisibleTo(mainWindow);
}

bool ModGui::hasWidget(eLocation_t location, QWidget* widget)
{
    if (location == eLocationCenter)
        return centerArea->hasWidget(widget);
    if (WidgetAreaDock* dock = dockArea(location))
        return dock->hasWidget(widget);
    if (WidgetAreaStacked* area = stackedArea(location))
        return area->hasWidget(widget);
    return false;
}

// Applies to widgets in the centre and the docks; one in a stacked area is left as it is.
void ModGui::setEnabled(QWidget* widget, bool enabled)
{
    if (!widget)
        return;
    if (centerArea->hasWidget(widget)) {
        centerArea->setEnabled(widget, enabled);
        return;
    }
    for (WidgetAreaDock* dock : {dockLeft, dockBottom, dockRight}) {
        if (dock->hasWidget(widget)) {
            dock->setEnabled(widget, enabled);
            return;
        }
    }
}

QList<QWidget*> ModGui::centerWidgetList()
{
    return centerArea->widgetList();
}

void ModGui::setStatusBarText(QString text)
{
    mainWindow->statusBar()->showMessage(text);
    // The text is kept with the current centre tab, so that currentWidgetChanged can show it again
    // when the user comes back. Without a registered current tab it is just displayed.
    if (sWidgetData_t* data = widgetRegistry.value(centerArea->currentWidget(), nullptr))
        data->statusText = text;
}

void ModGui::clearStatusBarText()
{
    mainWindow->statusBar()->clearMessage();
    // The stored text has to go too, or it would return with the next change to this tab.
    if (sWidgetData_t* data = widgetRegistry.value(centerArea->currentWidget(), nullptr))
        data->statusText.clear();
}

QList<QAction*> ModGui::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    // The list is empty before modInit and after modExit, when there are no actions.
    if (actionClass == ModActionHookIf::eActionClassHelp && actions)
        return actions->menuActions();
    return QList<QAction*>();
}

QList<QAction*> ModGui::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return QList<QAction*>();
}

void ModGui::rdAppCfg()
{
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    if (!cfg)
        return;
    // Applying the limit after reading also corrects small stored values: 640 becomes 800, while
    // 1024 stays.
    const int width = qMax(cfg->value(keyWidth, minWidth), minWidth);
    const int height = qMax(cfg->value(keyHeight, minHeight), minHeight);
    const int x = cfg->value(keyX, 0);
    const int y = cfg->value(keyY, 0);

    mainWindow->resize(width, height);
    mainWindow->move(x, y);
    mainWindow->setIconSize(QSize(22, 22));

    // Reading the settings again replaces a splash screen that is still up instead of adding a
    // second one.
    delete splashScreen.data();
    // Has no parent and so is a window of its own; the QPointer notices if it is deleted
    // elsewhere, and the destructor removes it otherwise.
    splashScreen = new SplashScreen(nullptr);
    splashScreen->show(x, y, width, height);
}

void ModGui::wrAppCfg()
{
    ModCfgAppHookIf* cfg = ModCfgAppPluginIf::hook;
    if (!cfg)
        return;
    // These values fit the calls in rdAppCfg: width and height leave out the window frame as
    // resize does, x and y include it as move does, so the geometry does not drift from run to
    // run.
    cfg->setValue(keyWidth, mainWindow->width());
    cfg->setValue(keyHeight, mainWindow->height());
    cfg->setValue(keyX, mainWindow->x());
    cfg->setValue(keyY, mainWindow->y());
}

QWidget* ModGui::areaWidget(eLocation_t location) const
{
    if (location == eLocationCenter)
        return centerArea;
    if (WidgetAreaDock* dock = dockArea(location))
        return dock;
    // Gives null for a location without an area, which the callers test for.
    return stackedArea(location);
}

// Reacts to a new current widget in three steps: status text, notification of the plug-ins, order
// of use. The widget may be null when an area has become empty, and its record may still be absent
// while addWidget runs.
void ModGui::currentWidgetChanged(QWidget* pQWidgetArea, QWidget* pQWidget)
{
    Q_UNUSED(pQWidgetArea)
    sWidgetData_t* data = widgetRegistry.value(pQWidget, nullptr);
    // Read into a local before the plug-ins are called, since one of them might remove the widget
    // and with it the record.
    ModGuiPluginIf* owner = data ? data->owner : nullptr;
    if (data) {
        // A tab without a text of its own clears the bar, so the previous tab's message does not
        // linger.
        if (data->statusText.isEmpty())
            mainWindow->statusBar()->clearMessage();
        else
            mainWindow->statusBar()->showMessage(data->statusText);
    }

    // A null widget gives eLocationNone, whichever area it came from, so a plug-in cannot tell
    // from the location which area lost its last widget.
    const eLocation_t location = locationOf(pQWidget);
    // A copy: a plug-in may register or unregister while it is told.
    const QList<ModGuiPluginIf*> plugins = guiPluginList;
    // The owner is left out here and told after the loop, when the other plug-ins have already
    // reacted to the change.
    for (ModGuiPluginIf* plugin : plugins) {
        if (plugin != owner)
            plugin->setFocus(location, owner, pQWidget);
    }
    if (owner)
        owner->setFocus(location, owner, pQWidget);

    if (location == eLocationCenter) {
        // Moves the tab to the end of the list, where removeWidget looks for the one to bring
        // back. Taking it out first keeps each tab listed once.
        centerUsageList.removeAll(pQWidget);
        centerUsageList.append(pQWidget);
    }
}

void ModGui::removeWidgetRequest(QWidget* pQWidget)
{
    // The request is a signal, and the widget's owner deletes it: the close
    // waits until every receiver has had it and the call that sent it (the
    // tab's close button, a script) has returned, so that none is handed a
    // widget already gone. The owner's close then waits as it does by any
    // other route, named as the tab's close.
    const nsEventRuns::Operation request(nsEventRuns::removeRequest, nsEventRuns::eMade, pQWidget, tr("Close"),
                                         [this, pQWidget] { removeWidgetRequest(pQWidget); });
    if (request.putOff())
        return;
    // Looked up after the wait, not before it, so a widget that was removed or lost its owner in
    // the meantime is dropped quietly.
    sWidgetData_t* data = widgetRegistry.value(pQWidget, nullptr);
    if (!data || !data->owner)
        return;
    // Nothing is removed here: the owner decides, and calls removeWidget if it agrees.
    data->owner->removeWidgetRequest(pQWidget);
}

void ModGui::handleActions(GuiActions::eAction_t action)
{
    if (action == GuiActions::eActionSetDefaultWindowSize) {
        // A fixed size, independent of the stored settings and larger than the minimum of 800 by
        // 600.
        mainWindow->resize(1280, 750);
        dockBottom->setHeight(200);
    }
}

// Qt sends destroyed from the QObject destructor, when the widget part no longer exists. The
// pointer may serve as a key for the lookups, but nothing may be called through it.
void ModGui::widgetDestroyed(QObject* pQObject)
{
    // A module deleted a placed widget without removing it: forget it, so no
    // stale pointer is ever made current or handed to a plug-in.
    QWidget* widget = static_cast<QWidget*>(pQObject);
    // take gives null for a widget without a record, and deleting null does nothing.
    delete widgetRegistry.take(widget);
    centerUsageList.removeAll(widget);
}

// Asks the areas instead of widgetRegistry, so it also finds a widget that addWidget has placed
// but not yet recorded.
ModGuiHookIf::eLocation_t ModGui::locationOf(QWidget* widget) const
{
    if (!widget)
        return eLocationNone;
    // Counting through the enum needs its values to be consecutive from the centre to the third
    // status slot; a location added in between must be known to dockArea or stackedArea to be
    // searched.
    for (int i = eLocationCenter; i <= eLocationStatusBar3; ++i) {
        const eLocation_t location = eLocation_t(i);
        if (location == eLocationCenter) {
            if (centerArea->hasWidget(widget))
                return location;
        } else if (WidgetAreaDock* dock = dockArea(location)) {
            if (dock->hasWidget(widget))
                return location;
        } else if (WidgetAreaStacked* area = stackedArea(location)) {
            if (area->hasWidget(widget))
                return location;
        }
    }
    return eLocationNone;
}

// Returns null for the centre, the docks and eLocationNone. The callers' chains of tests depend on
// that to move on to the next kind of area.
WidgetAreaStacked* ModGui::stackedArea(eLocation_t location) const
{
    switch (location) {
    case eLocationCenterRight: return centerRightArea;
    case eLocationBottom: return bottomArea;
    case eLocationStatusBar1: return statusBar1;
    case eLocationStatusBar2: return statusBar2;
    case eLocationStatusBar3: return statusBar3;
    default: return nullptr;
    }
}

// Counterpart of stackedArea for the docks. No location is answered by both, so the order in which
// callers try the two does not matter.
WidgetAreaDock* ModGui::dockArea(eLocation_t location) const
{
    switch (location) {
    case eLocationDockLeft: return dockLeft;
    case eLocationDockRight: return dockRight;
    case eLocationDockBottom: return dockBottom;
    default: return nullptr;
    }
}

} // namespace nsModGui
