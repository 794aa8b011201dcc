#ifndef CLIPBOARDACTIONS_H
#define CLIPBOARDACTIONS_H

#include <QActionGroup>

namespace nsModClipboard
{

/// Cut, Copy and Paste; each action carries its eAction_t as data.
class ClipboardActions : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t {
        eActionCut = 0,
        eActionCopy = 1,
        eActionPaste = 2
    };

    explicit ClipboardActions(QObject* parent);

    QList<QAction*> menuActions() const;
    QList<QAction*> toolBarActions() const;
    void setEnabled(nsModClipboard::ClipboardActions::eAction_t action, bool enabled);
    void setEnabled(bool enabled);

signals:
    void triggered(nsModClipboard::ClipboardActions::eAction_t action);

private slots:
    void handleAction(QAction* pQAction);
};

} // namespace nsModClipboard

#endif // CLIPBOARDACTIONS_H
