#ifndef MSGVIEWER_H
#define MSGVIEWER_H

#include "ModMsg/MsgUrl.h"

#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QVector>

#include <functional>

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
    bool groupOpen() const;

public slots:
    /// Removes every row, those of the open groups too: later rows and group
    /// ends go to the top level. Asked for while a row goes in, by a handler
    /// of the model's signals, it is made once the row is in.
    void clear();

signals:
    void hlpUrlClicked(QUrl url);
    void srcUrlClicked(QUrl url);
    void contentChanged(QWidget* widget);

protected:
    void changeEvent(QEvent* event) override;
    /// Hears of a row before any other receiver of the model's signal.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private slots:
    void handleClick(QTreeWidgetItem* item, int column);

private:
    /// An open group: its row, and the worst type it received while open.
    struct OpenGroup {
        QPersistentModelIndex row;
        eMsgType_t worst;
    };

    /// Keeps `write` for once the row going in is in; false when no row goes in.
    bool putOffWhileRowGoesIn(std::function<void()> write);
    /// Makes what was asked for while a row went in, in the order asked.
    void makePutOff(const QList<std::function<void()>>& asked);
    QTreeWidgetItem* newRow(const QIcon& icon, const QString& text, const QUrl& hlpUrl) const;
    /// Appends `row` to the current group and widens the columns to it; its
    /// index, invalid once the row has gone again.
    QPersistentModelIndex addRow(QTreeWidgetItem* row);
    /// Expands the rows around `row`; it is scrolled into view with the next layout.
    void revealRow(const QModelIndex& row);
    /// Widens the columns to what every row asks for and scrolls to the newest
    /// row. Scrolling walks the visible rows, so this runs once for a burst of
    /// messages (when control returns to the event loop, or a top-level group
    /// closes), not per row.
    void layoutRows();
    /// Notes the widths `row`'s texts ask of their columns, kept until the view
    /// is cleared: a row in a collapsed group keeps its column as wide.
    void fitColumns(QTreeWidgetItem* row);
    /// The width of `text` in the view's font, at least the width it takes laid out.
    int textWidth(const QString& text);
    /// Raises every open group whose worst type is better than `type`.
    void markOpenGroups(eMsgType_t type, const QIcon& icon);
    /// The innermost open group, or the invisible root.
    QTreeWidgetItem* currentGroup();
    /// Forgets the open groups whose rows are gone.
    void dropGoneGroups();

    /// The open groups, outermost first: each is a row of the one before.
    /// Held by model index, as the rows may go with the view's own clear()
    /// or anything else that takes rows away; every step that expands,
    /// collapses or scrolls may run a handler that writes or clears.
    QList<OpenGroup> openGroups;
    /// The row being added, and where its index goes once the model has it.
    QTreeWidgetItem* adding = nullptr;
    QPersistentModelIndex* added = nullptr;
    /// While a row goes in, the model holds its group: what a handler of the
    /// model's signals writes or clears then waits here, and is made once
    /// the row is in, in the order asked.
    bool rowGoingIn = false;
    QList<std::function<void()>> putOff;
    /// How deep the rows made so are, each written as the one before went
    /// in; whether the deepest were left out.
    int putOffDepth = 0;
    bool putOffCut = false;
    QTimer* layoutTimer = nullptr;
    bool layingOut = false;
    QPersistentModelIndex rowToReveal; ///< the newest row, until the next layout
    QVector<int> columnWidths;         ///< what the rows so far ask of each column
    QVector<int> cellMargins;          ///< what a cell adds to its text, -1 until known
    QVector<qreal> latin1Advances;     ///< empty until needed in the current font
    bool columnWidthsStale = false;    ///< the font changed since the rows were measured
    QIcon iconOk;
    QIcon iconWarning;
    QIcon iconError;
};

} // namespace nsModMsg

#endif // MSGVIEWER_H
