#ifndef IMPORTTESTSUPPORT_H
#define IMPORTTESTSUPPORT_H

#include "ModEditor/ModEditorIf.h"
#include "ScriptedDialogs.h"

#include <QStringList>

/// An editor service that keeps the texts of the pages it was asked to open.
class FakeEditor : public ModEditorHookIf
{
public:
    void registerPlugin(ModEditorPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIf* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModEditorPluginIfAssembler* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIfAssembler* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModEditorPluginIfInterMod* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIfInterMod* p) override { if (p) p->hook = nullptr; }
    void registerPlugin(ModEditorPluginIfSimulator* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModEditorPluginIfSimulator* p) override { if (p) p->hook = nullptr; }
    void newFile(QString text) override { newFiles << text; }

    QStringList newFiles;
};

/// Scripted dialogs that also remember the folder a file dialog starts in.
class FolderRecordingDialogs : public ScriptedDialogs
{
public:
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) override
    {
        startFolders << dir;
        nameFilters << filter;
        return ScriptedDialogs::getOpenFileNames(parent, caption, dir, filter);
    }

    QStringList startFolders;
    QStringList nameFilters;
};

#endif // IMPORTTESTSUPPORT_H
