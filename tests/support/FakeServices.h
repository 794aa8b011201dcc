/*
 * Replaces several services of the frame with objects that hold their state in public fields,
 * which a test fills beforehand or inspects afterwards. Plug-ins reach a fake through the hook set
 * at registration; the script and help fakes have no registration and are called directly. The
 * settings and project fakes pass values on to a CfgTree and count saves without writing a file.
 * The configuration and sources fakes also call back, into the plug-in or into a function supplied
 * by the test.
 */
#ifndef FAKESERVICES_H
#define FAKESERVICES_H

// Small stand-ins for the frame's services, for tests of one module alone.

#include "CfgTree/CfgTree.h"
#include "Common/ScriptPath.h"
#include "ModAction/ModActionIf.h"
#include "ModCfgApp/ModCfgAppIf.h"
#include "ModConfig/ModConfigIf.h"
#include "ModHlp/ModHlpIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"
#include "ModSources/ModSourcesIf.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>

// Records scripts without running them, so a script has no effect on the registered objects.
class FakeScript : public ModScriptHookIf
{
public:
    // A second object under the same name replaces the first. The map does not own the objects: an
    // entry turns null when its object is destroyed, but the name stays as a key.
    void registerObject(QObject* object, QString name) override { objects[name] = object; }
    bool executeScript(QString script) override
    {
        scripts << script;
        return true;
    }
    QMap<QString, QPointer<QObject>> objects;
    QStringList scripts;
};

/// A settings dialog that remembers which page it was opened on and which
/// plug-ins reported a change; like the real one, it has each such plug-in
/// bring its pages up to date.
class FakeConfig : public ModConfigHookIf
{
public:
    void registerPlugin(ModConfigPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModConfigPluginIf* p) override { if (p) p->hook = nullptr; }
    // Opening without a page is recorded as an empty title, so the length of the list still equals
    // the number of times the dialog was opened.
    void openDialog() override { opened << QString(); }
    void openDialog(QString pageTitle) override { opened << pageTitle; }
    void closeDialog(bool) override {}
    bool selectDialogPageByTitle(QString) override { return false; }
    void configChanged(ModConfigPluginIf* plugin) override
    {
        // Recorded before the plug-in is called, so the entry is already there while
        // configPageUpdate runs. A null plug-in is recorded too, but not called.
        changed << plugin;
        if (plugin)
            plugin->configPageUpdate(nullptr);
    }
    QStringList opened;
    QList<ModConfigPluginIf*> changed;
};

// Logs help requests in three separate lists, so the order between showing and closing is not
// kept. The owners are plain pointers that may outlive their widgets: compare them, but do not
// dereference them unless the widget is known to live.
class FakeHlp : public ModHlpHookIf
{
public:
    void showDialogHlpRef(QWidget* owner, QString ref) override { shown << qMakePair(owner, ref); }
    void showHlp(QUrl url) override { opened << url; }
    void closeDialogHlp(QWidget* owner) override { closed << owner; }
    QList<QPair<QWidget*, QString>> shown;
    QList<QWidget*> closed;
    QList<QUrl> opened;
};

class FakeAction : public ModActionHookIf
{
public:
    void registerPlugin(ModActionPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModActionPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    // Only this kind of plug-in is listed; the inter-module kind above just gets its hook.
    // Registering twice lists a plug-in twice, and a single unregistering removes both entries.
    void registerPlugin(ModActionPluginIf* p) override { if (p) { p->hook = this; plugins << p; } }
    void unregisterPlugin(ModActionPluginIf* p) override { if (p) { p->hook = nullptr; plugins.removeAll(p); } }
    void refreshActions() override { ++refreshCount; }
    QList<ModActionPluginIf*> plugins;
    int refreshCount = 0;
};

/// Application settings kept in a tree, without a file.
class FakeCfgApp : public ModCfgAppHookIf
{
public:
    void registerPlugin(ModCfgAppPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModCfgAppPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModCfgAppPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModCfgAppPluginIf* p) override { if (p) p->hook = nullptr; }
    // Counts the request only. The values are in the tree from the moment setValue is called, so a
    // test can read them without a save.
    void saveAppConfig() override { ++saveCount; }
    QString value(QString k, QString d) override { return tree.value(k, d); }
    void setValue(QString k, QString v) override { tree.setValue(k, v); }
    int value(QString k, int d) override { return tree.value(k, d); }
    void setValue(QString k, int v) override { tree.setValue(k, v); }
    QStringList value(QString k, QStringList d) override { return tree.value(k, d); }
    void setValue(QString k, QStringList v) override { tree.setValue(k, v); }
    QColor value(QString k, QColor d) override { return tree.value(k, d); }
    void setValue(QString k, QColor v) override { tree.setValue(k, v); }
    QDate value(QString k, QDate d) override { return tree.value(k, d); }
    void setValue(QString k, QDate v) override { tree.setValue(k, v); }
    QFont font(QString k, QFont d) override { return tree.font(k, d); }
    void setFont(QString k, QFont v) override { tree.setFont(k, v); }
    CfgTree tree;
    int saveCount = 0;
};

/// A project service over a tree; "open" while `filePath` is set.
class FakePrj : public ModPrjHookIf
{
public:
    void registerPlugin(ModPrjPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModPrjPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModPrjPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModPrjPluginIf* p) override { if (p) p->hook = nullptr; }
    // Only the text of filePath counts: the project is open as soon as it is set, whether or not
    // such a file exists.
    bool isValid() override { return !filePath.isEmpty(); }
    void savePrjCfg() override { ++saveCount; }
    // The tree answers and stores values whether or not a project is open; none of the value and
    // font calls look at isValid().
    QString value(QString k, QString d) override { return tree.value(k, d); }
    void setValue(QString k, QString v) override { tree.setValue(k, v); }
    int value(QString k, int d) override { return tree.value(k, d); }
    void setValue(QString k, int v) override { tree.setValue(k, v); }
    QStringList value(QString k, QStringList d) override { return tree.value(k, d); }
    void setValue(QString k, QStringList v) override { tree.setValue(k, v); }
    QColor value(QString k, QColor d) override { return tree.value(k, d); }
    void setValue(QString k, QColor v) override { tree.setValue(k, v); }
    QFont font(QString k, QFont d) override { return tree.font(k, d); }
    void setFont(QString k, QFont v) override { tree.setFont(k, v); }
    // With no project open this is a QDir on an empty path, which Qt takes as the current folder,
    // so callers that need the project's folder check isValid() first.
    QDir prjDir() override { return isValid() ? QFileInfo(filePath).dir() : QDir(QString()); }
    QString prjFileName() override { return isValid() ? QFileInfo(filePath).fileName() : QString(); }
    QString convToRelPath(QString path) override
    {
        // With filePath "/p/a.prj", "/p/src/x.asm" becomes "src/x.asm" and "/q/y.asm" becomes
        // "../q/y.asm". With no project open, or for an empty path, the input comes back
        // unchanged.
        return isValid() && !path.isEmpty() ? prjDir().relativeFilePath(path) : path;
    }
    // The pointer is only read: the result is returned and the caller's string stays as it was, in
    // contrast to convScriptPath, which writes its result back.
    QString convToRelPath(QString* path) override { return path ? convToRelPath(*path) : QString(); }
    QString convToAbsPath(QString path) override
    {
        // With filePath "/p/a.prj", "src/x.asm" becomes "/p/src/x.asm", while a path that is
        // already absolute keeps its place. The check for an empty path keeps "no file" from
        // turning into the project folder.
        return isValid() && !path.isEmpty() ? QFileInfo(prjDir(), path).absoluteFilePath() : path;
    }
    QString convToAbsPath(QString* path) override { return path ? convToAbsPath(*path) : QString(); }
    bool convScriptPath(QString* path) override
    {
        // A null pointer, or a path for which fault() returns a text, gives false and leaves the
        // string untouched. Otherwise the path is made absolute in place: against the project
        // folder when a project is open, else against the current folder, where "a/../x" in "/w"
        // becomes "/w/x". An empty path that passes the check stays empty and still gives true.
        if (!path || !nsScriptPath::fault(*path).isEmpty())
            return false;
        *path = isValid() || path->isEmpty() ? convToAbsPath(*path)
                                             : QDir::cleanPath(QDir::current().absoluteFilePath(*path));
        return true;
    }
    QString prjTitle() override { return title; }
    QString prjVersion() override { return version; }
    QString prjComment() override { return comment; }

    CfgTree tree;
    QString filePath;
    QString title, version, comment;
    int saveCount = 0;
};

class FakeSources : public ModSourcesHookIf
{
public:
    // The list takes a plug-in once per registration, and unregistering removes all its entries.
    void registerPlugin(ModSourcesPluginIf* p) override { if (p) { p->hook = this; plugins << p; } }
    void unregisterPlugin(ModSourcesPluginIf* p) override { if (p) { p->hook = nullptr; plugins.removeAll(p); } }
    bool chkProjectMembership(QString path) override
    {
        // Every question is recorded, also those answered with false. Membership is an exact text
        // comparison, so "./a.asm" does not match a listed "a.asm".
        membershipAsked << path;
        return srcFiles.contains(path);
    }
    QStringList files() override { return srcFiles; }
    void setFileContentChanged() override
    {
        // Counted before the callback runs, so the callback already sees the number of the current
        // report. The check below is needed because calling an empty std::function throws.
        ++contentChangedCount;
        if (onContentChanged)
            onContentChanged();
    }
    /// Runs at each report, as the assembly run would (it empties the message view).
    std::function<void()> onContentChanged;
    QList<ModSourcesPluginIf*> plugins;
    QStringList srcFiles;
    QStringList membershipAsked;
    int contentChangedCount = 0;
};

#endif // FAKESERVICES_H
