#ifndef IMPORTTESTSUPPORT_H
#define IMPORTTESTSUPPORT_H

#include "ModEditor/ModEditorIf.h"
#include "FakeEditor.h"
#include "ScriptedDialogs.h"

#include <QStringList>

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
