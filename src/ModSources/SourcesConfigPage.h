#ifndef SOURCESCONFIGPAGE_H
#define SOURCESCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"

#include <QDir>
#include <QStringList>
#include <QWidget>

class QListView;
class QStandardItemModel;

namespace nsModSources
{

class SourcesConfig;

/// The settings page "Sources": the ordered source list of the project.
class SourcesConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    explicit SourcesConfigPage(QWidget* parent);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override;
    QString pageHelpRef() override;
    void setPrjConfigEnabled(bool enabled) override;
    bool pageIsEnabled() override;
    void setFocus(bool focus) override;
    void setDefaultConfig() override;
    bool checkConfig() override;

    void setConfig(SourcesConfig* config, QDir prjDir);
    void config(SourcesConfig* config);

    void setSrcFiles(QStringList files);
    QStringList srcFiles() const;

    QListView* view() const { return listView; }

public slots:
    void addFile();
    void removeFile();
    void moveUp();
    void moveDown();

private:
    QDir prjPath;
    QStandardItemModel* model;
    QListView* listView;
};

} // namespace nsModSources

#endif // SOURCESCONFIGPAGE_H
