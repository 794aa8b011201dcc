#ifndef IODEVVIEWERLIST_H
#define IODEVVIEWERLIST_H

#include <QScrollArea>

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
    explicit IODevViewerList(QWidget* parent = nullptr);

    /// Appends one row per device of the list, in list order.
    void setupView(IODevList* list);
    /// Removes every row.
    void clear();
    /// The number of rows shown.
    int rowCount() const { return rows; }

signals:
    /// A word's source line was asked for.
    void srcRefRequest(SrcReference* srcRef);

private:
    int rows = 0;
};

} // namespace nsModAsmFe

#endif // IODEVVIEWERLIST_H
