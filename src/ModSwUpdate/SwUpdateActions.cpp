/*
 * Registers the two update commands under their eAction_t values, the ids that emitTriggered casts
 * back for the triggered signal.
 */
#include "ModSwUpdate/SwUpdateActions.h"

namespace nsModSwUpdate
{

SwUpdateActions::SwUpdateActions(QObject* parent)
    : CommandActionGroup(parent)
{
    addCommand(eActionChkUpdate, tr("Check for Nublo update"), tr("Check for Nublo update"));
    addCommand(eActionOpenDownloadPage, tr("Open Nublo download page"),
               tr("Open Nublo download page in your standard web browser"));
}

} // namespace nsModSwUpdate
