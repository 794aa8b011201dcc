/*
 * Adds the group's single command, the default window size, under its enum id and keeps the
 * returned action.
 */
#include "ModGui/GuiActions.h"

namespace nsModGui
{

GuiActions::GuiActions(QObject* parent)
    : CommandActionGroup(parent)
{
    actionSetDefaultWindowSize = addCommand(eActionSetDefaultWindowSize, tr("Set default window size."),
                                            tr("Sets default window size for presentation screenshots"));
}

} // namespace nsModGui
