/*
 * Builds the help side panel around the engine's own content and index widgets and funnels their
 * activations into linkActivated. A content link or a keyword with one page is passed on at once.
 * A keyword with several pages first fills the topic chooser below the index, and topicSelected
 * then turns the clicked row into its URL through topicMap.
 */
#include "ModHlp/HlpIndexWidget.h"

#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace nsModHlp
{

HlpIndexWidget::HlpIndexWidget(QHelpEngine* engine, QWidget* parent)
    : QWidget(parent),
      tabWidget(new QTabWidget(this)),
      filter(new QLineEdit()),
      topicWidget(new QWidget()),
      topicLabel(new QLabel()),
      topicList(new QTreeView()),
      topicModel(new QStandardItemModel(0, 1, this))
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);

    // The engine keeps one content widget and one index widget and returns the same ones on each
    // call; adding them to these layouts makes them children of this panel's pages.
    QHelpContentWidget* content = engine->contentWidget();
    QWidget* contentPage = new QWidget();
    QVBoxLayout* contentLayout = new QVBoxLayout(contentPage);
    contentLayout->addWidget(content);
    content->setAnimated(true);
    content->setSortingEnabled(true);
    tabWidget->addTab(contentPage, tr("Content"));

    QHelpIndexWidget* index = engine->indexWidget();
    QWidget* indexPage = new QWidget();
    QVBoxLayout* indexLayout = new QVBoxLayout(indexPage);
    QHBoxLayout* filterRow = new QHBoxLayout();
    filterRow->addWidget(new QLabel(tr("Filter:")));
    filterRow->addWidget(filter);
    indexLayout->addLayout(filterRow);
    indexLayout->addWidget(index);
    indexLayout->addWidget(topicWidget);
    tabWidget->addTab(indexPage, tr("Index"));

    connect(filter, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });

    QVBoxLayout* topicLayout = new QVBoxLayout(topicWidget);
    topicLayout->setContentsMargins(0, 0, 0, 0);
    topicLayout->addWidget(topicLabel);
    topicLayout->addWidget(topicList);
    topicWidget->setMaximumHeight(100);
    topicWidget->hide();
    topicLabel->setTextFormat(Qt::RichText);
    topicList->setRootIsDecorated(false);
    topicList->setAlternatingRowColors(true);
    topicList->setHeaderHidden(true);
    topicList->setModel(topicModel);

    // The cast picks the one-argument overload, as the bare name of an overloaded slot is
    // ambiguous here.
    connect(content, &QHelpContentWidget::linkActivated, this,
            static_cast<void (HlpIndexWidget::*)(QUrl)>(&HlpIndexWidget::setLinkActivated));
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString& keyword) { setLinkActivated(document.url, keyword); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString& keyword) {
                QMap<QString, QUrl> links;
                // Titles become the map keys because topicSelected later finds the URL by the
                // row's text.
                for (const QHelpLink& d : documents)
                    links.insert(d.title, d.url);
                topicSetupList(links, keyword);
            });
    connect(topicList, &QTreeView::clicked, this, &HlpIndexWidget::topicSelected);
    connect(topicList, &QTreeView::doubleClicked, this, &HlpIndexWidget::topicSelected);
}

void HlpIndexWidget::setLinkActivated(QUrl url)
{
    emit linkActivated(url);
}

// The keyword led straight to one page, so a chooser left open by an earlier keyword is closed
// before the link goes out.
void HlpIndexWidget::setLinkActivated(QUrl url, QString keyword)
{
    Q_UNUSED(keyword)
    topicWidget->hide();
    emit linkActivated(url);
}

void HlpIndexWidget::topicSetupList(QMap<QString, QUrl> links, QString keyword)
{
    topicWidget->show();
    // The label renders rich text, so the keyword is escaped; an angle bracket in it could
    // otherwise be read as markup.
    topicLabel->setText(tr("Choose a topic for <b>%1</b>:").arg(keyword.toHtmlEscaped()));
    // clear() also drops the columns, so the single column is set up again before rows are added.
    topicModel->clear();
    topicModel->setColumnCount(1);
    topicModel->setRowCount(0);
    // QMap keeps its keys in code-point order: upper case before lower case.
    for (auto it = links.constBegin(); it != links.constEnd(); ++it) {
        QStandardItem* item = new QStandardItem(it.key());
        item->setEditable(false);
        topicModel->appendRow(item);
    }
    topicMap = links;
}

void HlpIndexWidget::topicSelected(QModelIndex index)
{
    // Takes the title from column 0 of the clicked row; one that is absent from topicMap gives an
    // empty URL, which is still emitted.
    const QString title = topicModel->index(index.row(), 0).data().toString();
    emit linkActivated(topicMap.value(title));
}

} // namespace nsModHlp
