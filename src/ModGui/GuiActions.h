#ifndef GUIACTIONS_H
#define GUIACTIONS_H

#include <QActionGroup>

namespace nsModGui
{

/// The window actions of the GUI module (the Help menu's window size action).
class GuiActions : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionSetDefaultWindowSize = 0
    };

    explicit GuiActions(QObject* parent);

    QList<QAction*> menuActions() const;
    void setEnabled(bool enabled);

signals:
    void triggered(nsModGui::GuiActions::eAction_t action);

private slots:
    void handleAction(QAction* pQAction);

private:
    QAction* actionSetDefaultWindowSize;
};

} // namespace nsModGui

#endif // GUIACTIONS_H
