#ifndef PROCSIMRESOLVEPAGEDIALOG_H
#define PROCSIMRESOLVEPAGEDIALOG_H

#include <QDialog>
#include <QModelIndex>

class QStandardItemModel;
class QTreeView;

namespace nsProc
{

/// Asks which page an address in the range shared by all pages means.
class ProcSimResolvePageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProcSimResolvePageDialog(QWidget* parent);

    /// Runs the dialog over the pages 0 .. pageCount-1 and returns the row that
    /// is current when it closes, however it closes; -1 when there is no page.
    int getPageSelection(int pageCount);

private slots:
    void hndlDblClick(QModelIndex index);
    void handleEventOk();

private:
    QTreeView* m_list;
    QStandardItemModel* m_model;
};

} // namespace nsProc

#endif // PROCSIMRESOLVEPAGEDIALOG_H
