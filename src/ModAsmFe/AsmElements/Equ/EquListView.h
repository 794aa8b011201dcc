#ifndef EQULISTVIEW_H
#define EQULISTVIEW_H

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

    void addItem(QString nameSpace, QString name, int value);
    void clear();
    QTableWidget* table() const { return tableWidget; }

private:
    QTableWidget* tableWidget;
};

} // namespace nsModAsmFe

#endif // EQULISTVIEW_H
