/*
 * Puts a typed interface over a command group that works with plain int ids, so receivers handle
 * eAction_t values.
 */
#ifndef SWUPDATEACTIONS_H
#define SWUPDATEACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModSwUpdate
{

/// The Help menu entries of the update check.
class SwUpdateActions : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionChkUpdate = 0, eActionOpenDownloadPage = 1 };

    explicit SwUpdateActions(QObject* parent);

    using CommandActionGroup::setEnabled;
    void setEnabled(eAction_t action, bool enabled) { setCommandEnabled(action, enabled); }

signals:
    void triggered(nsModSwUpdate::SwUpdateActions::eAction_t action);

protected:
    // The cast is unchecked: every id passed to addCommand must be an eAction_t value.
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }
};

} // namespace nsModSwUpdate

#endif // SWUPDATEACTIONS_H
