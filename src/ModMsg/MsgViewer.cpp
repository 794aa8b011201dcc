#include "ModMsg/MsgViewer.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QtMath>

namespace nsModMsg
{

MsgViewer::MsgViewer(QWidget* parent)
    : QTreeWidget(parent),
      iconOk(QStringLiteral(":/ModMsg/img/msgOk.png")),
      iconWarning(QStringLiteral(":/ModMsg/img/msgWarning.png")),
      iconError(QStringLiteral(":/ModMsg/img/msgError.png"))
{
    columnWidths.fill(0, 3);
    cellMargins.fill(-1, 3);
    setObjectName(QStringLiteral("msgViewer"));
    setAlternatingRowColors(true);
    setAnimated(true);
    connect(this, &QTreeWidget::itemClicked, this, &MsgViewer::handleClick);
    layoutTimer = new QTimer(this);
    layoutTimer->setSingleShot(true);
    layoutTimer->setInterval(0);
    connect(layoutTimer, &QTimer::timeout, this, &MsgViewer::layoutRows);
    clearMsgList();
    // The header and one message: the scroll bar alone would ask for more than
    // the smallest window (800 by 600) has to spare.
    setMinimumHeight(header()->sizeHint().height() + fontMetrics().height() + 2 * frameWidth() + 4);
}

void MsgViewer::clearMsgList()
{
    if (putOffWhileRowGoesIn([this] { clearMsgList(); }))
        return;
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
    columnWidths.fill(0);
    columnWidthsStale = false;
    openGroups.clear();
    repaint();
}

void MsgViewer::clear()
{
    if (!putOffWhileRowGoesIn([this] { clear(); }))
        QTreeWidget::clear();
}

bool MsgViewer::putOffWhileRowGoesIn(std::function<void()> write)
{
    if (!rowGoingIn)
        return false;
    putOff.append(std::move(write));
    return true;
}

bool MsgViewer::groupOpen() const
{
    for (const OpenGroup& group : openGroups) {
        if (group.row.isValid())
            return true;
    }
    return false;
}

void MsgViewer::dropGoneGroups()
{
    // A group's rows go with it: the groups still there are the outer ones.
    for (int i = 0; i < openGroups.size(); ++i) {
        if (!openGroups.at(i).row.isValid()) {
            openGroups.erase(openGroups.begin() + i, openGroups.end());
            return;
        }
    }
}

QTreeWidgetItem* MsgViewer::currentGroup()
{
    dropGoneGroups();
    return openGroups.isEmpty() ? invisibleRootItem() : itemFromIndex(openGroups.last().row);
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

QPersistentModelIndex MsgViewer::addRow(QTreeWidgetItem* row)
{
    // The model tells of the new row before and after it goes in, and
    // holds the row's group meanwhile: what a handler writes or clears then
    // is made once the row is in, so that the group stays and the handler's
    // rows go where it wrote them. From then on the row is its index, taken
    // as the view hears of it, before any handler runs. A list is added, as
    // addChild() itself goes on with the row and its group after the
    // signal. A row still there is measured for its columns.
    QPersistentModelIndex index;
    adding = row;
    added = &index;
    rowGoingIn = true;
    currentGroup()->addChildren({row});
    rowGoingIn = false;
    adding = nullptr;
    added = nullptr;
    if (index.isValid())
        fitColumns(itemFromIndex(index));
    QList<std::function<void()>> asked;
    asked.swap(putOff);
    if (!asked.isEmpty())
        makePutOff(asked);
    return index;
}

void MsgViewer::makePutOff(const QList<std::function<void()>>& asked)
{
    // A row written this way goes in under the same signals, and a handler
    // that writes each time one goes in would write on for ever, each row
    // one step deeper: there is an end to it, said once.
    const int deepest = 64;
    if (putOffDepth >= deepest) {
        if (!putOffCut) {
            putOffCut = true;
            QString text = tr("Messages written while a message goes in, %1 deep: the rest is left out").arg(deepest);
            QUrl noHelp;
            MsgUrl noSource;
            showErrorMessage(text, noHelp, noSource);
        }
        return;
    }
    ++putOffDepth;
    for (const std::function<void()>& write : asked)
        write();
    if (--putOffDepth == 0)
        putOffCut = false;
}

void MsgViewer::rowsInserted(const QModelIndex& parent, int start, int end)
{
    if (adding) {
        const QModelIndex index = model()->index(start, 0, parent);
        if (itemFromIndex(index) == adding) {
            *added = index;
            adding = nullptr;
        }
    }
    QTreeWidget::rowsInserted(parent, start, end);
}

void MsgViewer::openMessageGroup(QString& text, QUrl& hlpUrl)
{
    if (putOffWhileRowGoesIn([this, text, hlpUrl]() mutable { openMessageGroup(text, hlpUrl); }))
        return;
    const QPersistentModelIndex group = addRow(newRow(iconOk, text, hlpUrl));
    openGroups.append({group, eMsgTypeInfo});
    if (group.isValid())
        setExpanded(group, false);
    revealRow(group);
}

void MsgViewer::closeMessageGroup()
{
    if (putOffWhileRowGoesIn([this] { closeMessageGroup(); }))
        return;
    // The end of a top-level group is the end of a burst: the columns are sized
    // while its rows are still expanded, as each message left them.
    dropGoneGroups();
    if (openGroups.size() == 1)
        layoutRows();
    // Collapsing emits collapsed(), and its handler may write or clear: the
    // rows are chosen first, innermost first, each collapsed if still there.
    dropGoneGroups();
    QList<QPersistentModelIndex> quiet;
    for (int i = openGroups.size() - 1; i >= 0; --i) {
        if (openGroups.at(i).worst == eMsgTypeInfo)
            quiet << openGroups.at(i).row;
    }
    for (const QPersistentModelIndex& row : quiet) {
        if (row.isValid())
            setExpanded(row, false);
    }
    dropGoneGroups();
    if (!openGroups.isEmpty())
        openGroups.removeLast();
}

void MsgViewer::showMessage(QIcon icon, QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    if (putOffWhileRowGoesIn(
            [this, icon, text, hlpUrl, srcUrl]() mutable { showMessage(icon, text, hlpUrl, srcUrl); }))
        return;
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
    revealRow(addRow(row));
    emit contentChanged(this);
}

void MsgViewer::revealRow(const QModelIndex& index)
{
    // scrollToItem() expands the enclosing rows only while no expand animation
    // runs, so in a burst of messages most rows would stay hidden.
    // Each expansion emits expanded(), and its handler may write or clear:
    // the rows are held by index.
    const QPersistentModelIndex row(index);
    QList<QPersistentModelIndex> enclosing;
    for (QModelIndex parentRow = row.parent(); parentRow.isValid(); parentRow = parentRow.parent())
        enclosing << QPersistentModelIndex(parentRow);
    for (const QPersistentModelIndex& parentRow : enclosing) {
        if (parentRow.isValid())
            setExpanded(parentRow, true);
    }
    if (!row.isValid())
        return;
    rowToReveal = row;
    if (!layoutTimer->isActive())
        layoutTimer->start();
}

void MsgViewer::layoutRows()
{
    // A handler of the signals below may close a top-level group, whose
    // layout would scroll in the middle of this one: its rows were revealed,
    // so the next layout brings them into view.
    if (layingOut)
        return;
    layingOut = true;
    layoutTimer->stop();
    // Sizing and scrolling emit signals (the scroll bar's range among them),
    // and a handler may write a row then, which is revealed with the next
    // layout, or clear the view. So the row is taken over first, and its own
    // copy keeps the index scrollTo() refers to alive, moved with the rows.
    const QPersistentModelIndex row = rowToReveal;
    rowToReveal = QPersistentModelIndex();
    if (columnWidthsStale) {
        columnWidthsStale = false;
        columnWidths.fill(0);
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            fitColumns(*it);
    }
    // Column 2 stretches over the rest of the view, and keeps this width
    // when there is no rest.
    for (int column = 0; column < columnWidths.size(); ++column) {
        if (columnWidth(column) < columnWidths.at(column))
            setColumnWidth(column, columnWidths.at(column));
    }
    // A row in a group closed since is shown as its outermost collapsed group;
    // scrollTo() would expand the groups again.
    QModelIndex shown = row;
    for (QModelIndex parentRow = row.parent(); parentRow.isValid(); parentRow = parentRow.parent()) {
        if (!isExpanded(parentRow))
            shown = parentRow;
    }
    const QPersistentModelIndex target(shown);
    if (target.isValid())
        scrollTo(target);
    layingOut = false;
}

void MsgViewer::fitColumns(QTreeWidgetItem* row)
{
    // Measured as QTreeView measures a column, but from the row's texts alone,
    // once when the row comes: sizing the columns to the rows shown walks
    // them all, and leaves out the rows of collapsed groups.
    int depth = rootIsDecorated() ? 1 : 0;
    for (QTreeWidgetItem* parentRow = row->parent(); parentRow; parentRow = parentRow->parent())
        ++depth;
    for (int column = 0; column < columnWidths.size(); ++column) {
        const QString text = row->text(column);
        if (text.isEmpty())
            continue;
        if (cellMargins.at(column) < 0) {
            const int cell = itemDelegate()->sizeHint(viewOptions(), indexFromItem(row, column)).width();
            cellMargins[column] = qMax(0, cell - fontMetrics().horizontalAdvance(text));
        }
        int width = textWidth(text) + cellMargins.at(column);
        if (column == 0)
            width += depth * indentation();
        columnWidths[column] = qMax(columnWidths.at(column), width);
    }
}

int MsgViewer::textWidth(const QString& text)
{
    // Laying out every text would cost as much as the rest of adding its row.
    // A Latin-1 text is as wide as its characters' advances together, or
    // narrower where the font kerns a pair; other texts are laid out.
    if (latin1Advances.isEmpty()) {
        const QFontMetricsF metrics(font());
        latin1Advances.resize(256);
        for (int code = 0; code < latin1Advances.size(); ++code)
            latin1Advances[code] = metrics.horizontalAdvance(QChar(code));
    }
    qreal width = 0;
    for (const QChar character : text) {
        if (character.unicode() >= latin1Advances.size())
            return fontMetrics().horizontalAdvance(text);
        width += latin1Advances.at(character.unicode());
    }
    return qCeil(width);
}

void MsgViewer::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    // The rows are measured again with the next layout.
    latin1Advances.clear();
    cellMargins.fill(-1);
    columnWidthsStale = true;
    if (layoutTimer && topLevelItemCount() > 0 && !layoutTimer->isActive())
        layoutTimer->start();
}

void MsgViewer::markOpenGroups(eMsgType_t type, const QIcon& icon)
{
    dropGoneGroups();
    QList<QPersistentModelIndex> raised;
    for (OpenGroup& group : openGroups) {
        if (group.worst < type) {
            group.worst = type;
            raised << group.row;
        }
    }
    // Expanding emits expanded(), and its handler may write or clear.
    for (const QPersistentModelIndex& row : raised) {
        if (QTreeWidgetItem* group = itemFromIndex(row))
            group->setIcon(0, icon);
        if (row.isValid())
            setExpanded(row, true);
    }
}

void MsgViewer::showInfoMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    showMessage(iconOk, text, hlpUrl, srcUrl);
}

void MsgViewer::showWarningMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    if (putOffWhileRowGoesIn(
            [this, text, hlpUrl, srcUrl]() mutable { showWarningMessage(text, hlpUrl, srcUrl); }))
        return;
    markOpenGroups(eMsgTypeWarning, iconWarning);
    showMessage(iconWarning, text, hlpUrl, srcUrl);
}

void MsgViewer::showErrorMessage(QString& text, QUrl& hlpUrl, nsModMsg::MsgUrl& srcUrl)
{
    if (putOffWhileRowGoesIn(
            [this, text, hlpUrl, srcUrl]() mutable { showErrorMessage(text, hlpUrl, srcUrl); }))
        return;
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
