#ifndef MSGVIEWER_H
#define MSGVIEWER_H

#include "ModMsg/MsgUrl.h"

#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QTreeWidget>

class QTimer;

namespace nsModMsg
{

/// The message view: messages in nested groups, three columns (text, help
/// link, source link). A group's icon shows the worst message it received
/// while it was open.
class MsgViewer : public QTreeWidget
{
    Q_OBJECT

public:
    enum eMsgType_t { eMsgTypeInfo = 0, eMsgTypeWarning = 1, eMsgTypeError = 2 };

    explicit MsgViewer(QWidget* parent = nullptr);

    void openMessageGroup(QString& text, QUrl& hlpUrl);
    void closeMessageGroup();
    void clearMsgList();
    void showMessage(QIcon icon, QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl);
    void showInfoMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl);
    void showWarningMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl);
    void showErrorMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl);

    /// True while at least one group is open.
    bool groupOpen() const { return currentGroup != invisibleRootItem(); }

signals:
    void hlpUrlClicked(QUrl url);
    void srcUrlClicked(QUrl url);
    void contentChanged(QWidget* widget);

private slots:
    void handleClick(QTreeWidgetItem* item, int column);

private:
    QTreeWidgetItem* newRow(const QIcon& icon, const QString& text, const QUrl& hlpUrl) const;
    /// Expands the rows around `item`; it is scrolled into view with the next layout.
    void revealItem(QTreeWidgetItem* item);
    /// Sizes the columns to their contents and scrolls to the newest row. Both
    /// walk the visible rows, so they run once for a burst of messages (when
    /// control returns to the event loop, or a top-level group closes), not per row.
    void layoutRows();
    /// Raises every open group whose worst type is better than `type`.
    void markOpenGroups(eMsgType_t type, const QIcon& icon);

    QTreeWidgetItem* currentGroup;
    QHash<QTreeWidgetItem*, eMsgType_t> openGroups;
    QTimer* layoutTimer;
    QPersistentModelIndex rowToReveal; ///< the newest row, until the next layout
    QIcon iconOk;
    QIcon iconWarning;
    QIcon iconError;
};

} // namespace nsModMsg

#endif // MSGVIEWER_H
