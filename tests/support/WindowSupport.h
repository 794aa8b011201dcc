#ifndef WINDOWSUPPORT_H
#define WINDOWSUPPORT_H

// Helpers of the tests that run the real main window: its modules, its menus,
// its message view and copies of the example project to work on.

#include "Nublo.h"

#include "ModMsg/ModMsg.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QWidget>

namespace nsWindowTest
{

/// The window's module of the class `T`, or null.
template <class T>
T* module(Nublo* window)
{
    for (ModPluginIf* mod : window->modules()) {
        if (T* found = dynamic_cast<T*>(mod))
            return found;
    }
    return nullptr;
}

/// The file's content; empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Copies the PicoBlaze 6 example's files `names` (relative paths) into
/// `folder`, which gets a "src" folder; false when one cannot be copied.
/// The checked-in example is never written.
inline bool copyExampleFiles(const QString& folder, const QStringList& names)
{
    const QString example = nsTestSupport::sourceDir() + "/examples/pblaze6";
    QDir().mkpath(folder + "/src");
    for (const QString& name : names) {
        if (!QFile::copy(example + "/" + name, folder + "/" + name))
            return false;
    }
    return true;
}

/// A copy of the whole PicoBlaze 6 example project in `folder`: its project
/// file, or empty when a file cannot be copied.
inline QString copyExample(const QString& folder)
{
    if (!copyExampleFiles(folder, {"pblaze6.nublo", "src/main.psm", "src/delay.psm"}))
        return QString();
    return folder + "/pblaze6.nublo";
}

/// A copy of the shipped example project `name` ("pblaze3", "pblaze6", "mico8":
/// its project file and every file of its "src" folder) in `folder`: its
/// project file, or empty when a file cannot be copied.
inline QString copyExampleProject(const QString& folder, const QString& name)
{
    const QString example = nsTestSupport::sourceDir() + "/examples/" + name;
    QStringList names{name + ".nublo"};
    for (const QString& src : QDir(example + "/src").entryList(QDir::Files))
        names << "src/" + src;
    QDir().mkpath(folder + "/src");
    for (const QString& file : names) {
        if (!QFile::copy(example + "/" + file, folder + "/" + file))
            return QString();
    }
    return folder + "/" + name + ".nublo";
}

/// Windows opened from now on start without the getting-started help page in
/// front (it would take the centre and the find bar over).
inline void hideGettingStarted()
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
              QCoreApplication::applicationName())
        .setValue("ModHlp/showGettingStarted", 0);
}

/// A caption without its mnemonic marks.
inline QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

/// The menu bar's menu of the caption `title`, or null.
inline QMenu* menu(Nublo* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu() && plainText(action->text()) == title)
            return action->menu();
    }
    return nullptr;
}

/// The entry `text` of the menu `menuTitle`, or null.
inline QAction* menuAction(Nublo* window, const QString& menuTitle, const QString& text)
{
    QMenu* m = menu(window, menuTitle);
    if (!m)
        return nullptr;
    for (QAction* action : m->actions()) {
        if (plainText(action->text()) == text)
            return action;
    }
    return nullptr;
}

/// The push button of the caption `text` below `parent`, or null.
inline QPushButton* button(QWidget* parent, const QString& text)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>()) {
        if (plainText(b->text()) == text)
            return b;
    }
    return nullptr;
}

/// The settings dialog's cancel button, or null.
inline QPushButton* cancelButton(QWidget* dialog)
{
    QPushButton* cancel = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (plainText(b->text()).contains("Cancel", Qt::CaseInsensitive))
            cancel = b;
    }
    return cancel;
}

/// The dock area that shows the widget, or no area.
inline Qt::DockWidgetArea dockAreaOf(Nublo* window, QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (QDockWidget* dock = qobject_cast<QDockWidget*>(w))
            return window->dockWidgetArea(dock);
    }
    return Qt::NoDockWidgetArea;
}

/// The first message row below `item`, depth first, whose text contains `text`; null when none.
inline QTreeWidgetItem* findMessage(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0).contains(text))
            return item->child(i);
        if (QTreeWidgetItem* found = findMessage(item->child(i), text))
            return found;
    }
    return nullptr;
}

inline void collectMessageTexts(QTreeWidgetItem* item, QStringList* texts)
{
    for (int i = 0; i < item->childCount(); ++i) {
        *texts << item->child(i)->text(0);
        collectMessageTexts(item->child(i), texts);
    }
}

/// Every row of the message view, depth first.
inline QStringList messageTexts(Nublo* window)
{
    QStringList texts;
    nsModMsg::ModMsg* msg = module<nsModMsg::ModMsg>(window);
    if (msg && msg->viewer())
        collectMessageTexts(msg->viewer()->invisibleRootItem(), &texts);
    return texts;
}

} // namespace nsWindowTest

#endif // WINDOWSUPPORT_H
