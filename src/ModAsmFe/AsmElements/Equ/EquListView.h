#ifndef EQULISTVIEW_H
#define EQULISTVIEW_H

#include <QVector>
#include <QWidget>

class QTableWidget;

namespace nsModAsmFe
{

/// The EQU constants of the last run, one row per constant: the qualified
/// name as row title, the value in hexadecimal.
class EquListView : public QWidget
{
    Q_OBJECT

public:
    explicit EquListView(QWidget* parent = nullptr);

    /// One constant of the list.
    struct sRow_t {
        QString nameSpace;
        QString name;
        int value;
    };

    void addItem(QString nameSpace, QString name, int value);
    /// Appends the rows as addItem does one by one, with the table's layout
    /// work done once instead of once per row (which grows with the rows).
    void addItems(const QVector<sRow_t>& rows);
    void clear();
    QTableWidget* table() const { return tableWidget; }

private:
    QTableWidget* tableWidget;
};

} // namespace nsModAsmFe

#endif // EQULISTVIEW_H
