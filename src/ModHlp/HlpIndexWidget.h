#ifndef HLPINDEXWIDGET_H
#define HLPINDEXWIDGET_H

#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTabWidget;
class QTreeView;

namespace nsModHlp
{

/// The side panel of the help: "Content" (the table of contents) and
/// "Index" (keywords with a filter and a chooser for keywords with several
/// pages). Every activation ends in linkActivated.
class HlpIndexWidget : public QWidget
{
    Q_OBJECT

public:
    HlpIndexWidget(QHelpEngine* engine, QWidget* parent);

    QLineEdit* filterLine() const { return filter; }
    QWidget* topicChooser() const { return topicWidget; }
    QLabel* topicText() const { return topicLabel; }
    QTreeView* topicView() const { return topicList; }
    QTabWidget* tabs() const { return tabWidget; }

signals:
    void linkActivated(QUrl url);
    void contentChanged(QWidget* widget);

public slots:
    void setLinkActivated(QUrl url);
    void setLinkActivated(QUrl url, QString keyword);
    void topicSetupList(QMap<QString, QUrl> links, QString keyword);
    void topicSelected(QModelIndex index);

private:
    QTabWidget* tabWidget;
    QLineEdit* filter;
    QWidget* topicWidget;
    QLabel* topicLabel;
    QTreeView* topicList;
    QStandardItemModel* topicModel;
    QMap<QString, QUrl> topicMap;
};

} // namespace nsModHlp

#endif // HLPINDEXWIDGET_H
