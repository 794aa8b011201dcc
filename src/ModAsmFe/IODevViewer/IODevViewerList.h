#ifndef IODEVVIEWERLIST_H
#define IODEVVIEWERLIST_H

#include "ModAsmFe/IODevViewer/IODevViewerItem.h"

#include <QList>
#include <QScrollArea>

class MyHLine;
class QGridLayout;
class QLabel;

namespace nsModAsmFe
{

class IODevList;
class SrcReference;

/// The memory-map view: one row per IO device of the last run. It sits in
/// the bottom dock while a project is open; the run empties it at its start
/// and fills it after a successful run.
class IODevViewerList : public QScrollArea
{
    Q_OBJECT

public:
    /// The widgets of one device row.
    struct sViewerElements_t {
        MyHLine* hLine;
        QLabel* nameLabel;
        IODevViewerItem* viewerItem;
        QWidget* summary;
    };

    explicit IODevViewerList(QWidget* parent = nullptr);
    ~IODevViewerList() override;

    /// Appends one row per device of the list, in list order.
    void setupView(IODevList* list);
    /// Removes every row; the legend and the column titles stay.
    void clear();
    /// The number of rows shown.
    int rowCount() const { return rows.size(); }
    /// The widgets of row i (0 for the first device).
    const sViewerElements_t& row(int i) const { return rows.at(i); }
    const IODevViewerItem::sConfig_t& config() const { return cfg; }

signals:
    /// A word's source line was asked for.
    void srcRefRequest(SrcReference* srcRef);

private:
    QWidget* setupLegend(QWidget* parent);
    QWidget* setupDevSummary(IODev* dev, QWidget* parent);

    IODevViewerItem::sConfig_t cfg;
    QWidget* content;
    QGridLayout* grid;
    QList<sViewerElements_t> rows;
};

} // namespace nsModAsmFe

#endif // IODEVVIEWERLIST_H
