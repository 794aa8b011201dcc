#include "ModMsg/MsgViewer.h"

#include <QHeaderView>
#include <QTimer>

namespace nsModMsg
{

MsgViewer::MsgViewer(QWidget* parent)
    : QTreeWidget(parent),
      iconOk(QStringLiteral(":/ModMsg/img/msgOk.png")),
      iconWarning(QStringLiteral(":/ModMsg/img/msgWarning.png")),
      iconError(QStringLiteral(":/ModMsg/img/msgError.png"))
{
    setObjectName(QStringLiteral("msgViewer"));
    setAlternatingRowColors(true);
    setAnimated(true);
    connect(this, &QTreeWidget::itemClicked, this, &MsgViewer::handleClick);
    layoutTimer = new QTimer(this);
    layoutTimer->setSingleShot(true);
    layoutTimer->setInterval(0);
    connect(layoutTimer, &QTimer::timeout, this, &MsgViewer::layoutRows);
    currentGroup = invisibleRootItem();
    clearMsgList();
    // The header and one message: the scroll bar alone would ask for more than
    // the smallest window (800 by 600) has to spare.
    setMinimumHeight(header()->sizeHint().height() + fontMetrics().height() + 2 * frameWidth() + 4);
}

void MsgViewer::clearMsgList()
{
    // Clearing in the middle of a run would leave the open groups dangling.
    if (groupOpen())
        return;
    clear();
    layoutTimer->stop();
    rowToReveal = QPersistentModelIndex();
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("Message"), QStringLiteral("Help link"), QStringLiteral("Source link")});
    header()->setStretchLastSection(true);
    resizeColumnToContents(0);
    resizeColumnToContents(1);
    openGroups.clear();
    currentGroup = invisibleRootItem();
    repaint();
}

QTreeWidgetItem* MsgViewer::newRow(const QIcon& icon, const QString& text, const QUrl& hlpUrl) const
{
    QTreeWidgetItem* row = new QTreeWidgetItem;
    row->setText(0, text);
    row->setIcon(0, icon);
    if (!hlpUrl.isEmpty()) {
        row->setText(1, tr("Show help page"));
        row->setData(1, Qt::UserRole, hlpUrl);
    }
    return row;
}

void MsgViewer::openMessageGroup(QString& text, QUrl& hlpUrl)
{
    QTreeWidgetItem* group = newRow(iconOk, text, hlpUrl);
    currentGroup->addChild(group);
    currentGroup = group;
    openGroups.insert(group, eMsgTypeInfo);
    group->setExpanded(false);
    revealItem(group);
}

void MsgViewer::closeMessageGroup()
{
    // The end of a top-level group is the end of a burst: the columns are sized
    // while its rows are still expanded, as each message left them.
    if (groupOpen() && !currentGroup->parent())
        layoutRows();
    for (QTreeWidgetItem* group = currentGroup; group && openGroups.contains(group); group = group->parent()) {
        if (openGroups.value(group) == eMsgTypeInfo)
            group->setExpanded(false);
    }
    if (!groupOpen())
        return;
    openGroups.remove(currentGroup);
    currentGroup = currentGroup->parent() ? currentGroup->parent() : invisibleRootItem();
}

void MsgViewer::showMessage(QIcon icon, QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    QTreeWidgetItem* row = newRow(icon, text, hlpUrl);
    QString srcText = srcUrl.displayName();
    if (srcText.isEmpty()) {
        if (!srcUrl.isEmpty())
            srcText = srcUrl.path();
        if (srcUrl.hasFragment())
            srcText += QStringLiteral("#%1").arg(srcUrl.fragment());
    }
    row->setText(2, srcText);
    row->setData(2, Qt::UserRole, QUrl(srcUrl));
    currentGroup->addChild(row);
    revealItem(row);
    emit contentChanged(this);
}

void MsgViewer::revealItem(QTreeWidgetItem* item)
{
    // scrollToItem() expands the enclosing rows only while no expand animation
    // runs, so in a burst of messages most rows would stay hidden.
    for (QTreeWidgetItem* parentRow = item->parent(); parentRow; parentRow = parentRow->parent())
        parentRow->setExpanded(true);
    rowToReveal = QPersistentModelIndex(indexFromItem(static_cast<const QTreeWidgetItem*>(item)));
    if (!layoutTimer->isActive())
        layoutTimer->start();
}

void MsgViewer::layoutRows()
{
    layoutTimer->stop();
    resizeColumnToContents(0);
    resizeColumnToContents(1);
    resizeColumnToContents(2);
    // A row in a group closed since is shown as its outermost collapsed group;
    // scrollTo() would expand the groups again.
    QModelIndex shown = rowToReveal;
    for (QModelIndex parentRow = shown.parent(); parentRow.isValid(); parentRow = parentRow.parent()) {
        if (!isExpanded(parentRow))
            shown = parentRow;
    }
    if (shown.isValid())
        scrollTo(shown);
    rowToReveal = QPersistentModelIndex();
}

void MsgViewer::markOpenGroups(eMsgType_t type, const QIcon& icon)
{
    for (auto it = openGroups.begin(); it != openGroups.end(); ++it) {
        if (it.value() < type) {
            it.value() = type;
            it.key()->setIcon(0, icon);
            it.key()->setExpanded(true);
        }
    }
}

void MsgViewer::showInfoMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    showMessage(iconOk, text, hlpUrl, srcUrl);
}

void MsgViewer::showWarningMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    markOpenGroups(eMsgTypeWarning, iconWarning);
    showMessage(iconWarning, text, hlpUrl, srcUrl);
}

void MsgViewer::showErrorMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    markOpenGroups(eMsgTypeError, iconError);
    showMessage(iconError, text, hlpUrl, srcUrl);
}

void MsgViewer::handleClick(QTreeWidgetItem* item, int column)
{
    if (!item)
        return;
    if (column == 1) {
        const QUrl url = item->data(1, Qt::UserRole).toUrl();
        if (!url.isEmpty())
            emit hlpUrlClicked(url);
    } else if (column == 0 || column == 2) {
        const QUrl url = item->data(2, Qt::UserRole).toUrl();
        if (!url.isEmpty())
            emit srcUrlClicked(url);
    }
}

} // namespace nsModMsg
