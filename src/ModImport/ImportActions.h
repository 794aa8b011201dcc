/*
 * Declares an action group that reports its commands through a typed signal.
 */
#ifndef IMPORTACTIONS_H
#define IMPORTACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModImport
{

/// The File menu entry "Import files...".
class ImportActions : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionImportFiles = 0 };

    explicit ImportActions(QObject* parent = nullptr);

    QList<QAction*> toolBarActions();

signals:
    void triggered(nsModImport::ImportActions::eAction_t action);

protected:
    // The cast is unchecked, so each id given to addCommand has to be an eAction_t value.
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModImport

#endif // IMPORTACTIONS_H
