#ifndef GUIACTIONS_H
#define GUIACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModGui
{

/// The window actions of the GUI module (the Help menu's window size action).
class GuiActions : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionSetDefaultWindowSize = 0
    };

    explicit GuiActions(QObject* parent);


signals:
    void triggered(nsModGui::GuiActions::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }

private:
    QAction* actionSetDefaultWindowSize;
};

} // namespace nsModGui

#endif // GUIACTIONS_H
