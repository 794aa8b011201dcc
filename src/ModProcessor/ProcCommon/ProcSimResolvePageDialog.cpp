/*
 * Shows a modal list of pages and returns the row chosen in it. getPageSelection() refills the
 * model at each call, so one dialog can serve several questions with different page counts. The
 * button and a double click both end in accept(), but the dialog's result code is not looked at:
 * the answer is the list's current row.
 */
#include "ModProcessor/ProcCommon/ProcSimResolvePageDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace nsProc
{

ProcSimResolvePageDialog::ProcSimResolvePageDialog(QWidget* parent)
    : QDialog(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    QLabel* title = new QLabel(tr("Can not resolve page..."), this);
    title->setTextFormat(Qt::RichText);
    QLabel* reason = new QLabel(tr("Since you are using pages and the program counter <br/>points to an instruction "
                                   "within the shared range, <br/>the simulator has no information about the current "
                                   "<br/>page selection."),
                                this);
    reason->setTextFormat(Qt::RichText);
    QLabel* request = new QLabel(tr("Please select a page from list below."), this);
    request->setTextFormat(Qt::RichText);
    layout->addWidget(title);
    layout->addWidget(reason);
    layout->addWidget(request);

    m_model = new QStandardItemModel(this);
    m_list = new QTreeView(this);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->header()->hide();
    connect(m_list, &QTreeView::doubleClicked, this, &ProcSimResolvePageDialog::hndlDblClick);
    layout->addWidget(m_list);

    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = new QPushButton(tr("&Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ProcSimResolvePageDialog::handleEventOk);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    setWindowTitle(tr("Select page for interrupt"));
    resize(100, 100);
}

int ProcSimResolvePageDialog::getPageSelection(int pageCount)
{
    m_model->clear();
    for (int page = 0; page < pageCount; ++page) {
        QStandardItem* item = new QStandardItem(tr("Page %1").arg(page));
        item->setEditable(false);
        m_model->appendRow(item);
    }
    // Page 0 is preselected, so that confirming at once gives a valid row; with a pageCount of 0
    // no row is current and the result is -1.
    if (pageCount > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    // Blocks in its own event loop until the dialog closes. Escape leaves the current row as it
    // is, so with page 2 selected the caller gets 2 even then.
    exec();
    return m_list->currentIndex().row();
}

void ProcSimResolvePageDialog::hndlDblClick(QModelIndex index)
{
    Q_UNUSED(index)
    accept();
}

void ProcSimResolvePageDialog::handleEventOk()
{
    accept();
}

} // namespace nsProc
