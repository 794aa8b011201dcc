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
    /// The module's list changed while the page is shown: files added to it
    /// are appended, files gone from it leave the page; what the user
    /// changed on the page (files added or removed, the order) stays.
    void updateConfig(SourcesConfig* config);

    void setSrcFiles(QStringList files);
    QStringList srcFiles() const;

    QListView* view() const { return listView; }

public slots:
    void addFile();
    void removeFile();
    void moveUp();
    void moveDown();

private:
    /// A list of the module's in the form srcFiles() gives it back.
    QStringList shownForm(const QStringList& files) const;
    void showSrcFiles(const QStringList& files);

    QDir prjPath;
    /// The module's list as the page last took it (shownForm).
    QStringList moduleFiles;
    QStandardItemModel* model;
    QListView* listView;
};

} // namespace nsModSources

#endif // SOURCESCONFIGPAGE_H
