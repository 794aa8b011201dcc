/*
 * Shows the project's source files as an ordered list of paths relative to the project folder.
 * setConfig() fills it and config() hands the result back as absolute paths; in between, the
 * buttons change the page's model alone. The model is the only store of the edited list, and
 * srcFiles() derives the paths from its texts. setConfig() has to come first, because the
 * conversions go through the folder it stores. updateConfig() merges in changes made to the
 * module's list while the page is open.
 */
#include "ModSources/SourcesConfigPage.h"

#include "Common/DialogProvider.h"
#include "Common/MyWidgets/MyPageTitle.h"
#include "ModSources/SourcesConfig.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace nsModSources
{

namespace
{
/// Outside the project folder: the way up ("..", "../...") or another root.
bool outsideFolder(const QString& relPath)
{
    // relativeFilePath() returns an absolute path when no relative one exists, as between two
    // Windows drives. The slash matters: "../a.psm" is outside, while a file named "..a.psm" in
    // the folder is not.
    return relPath == QLatin1String("..") || relPath.startsWith(QLatin1String("../"))
           || QDir::isAbsolutePath(relPath);
}
} // namespace

SourcesConfigPage::SourcesConfigPage(QWidget* parent)
    : QWidget(parent),
      prjPath(QString()),
      model(new QStandardItemModel(0, 1, this)),
      listView(new QListView(this))
{
    listView->setModel(model);
    listView->setAlternatingRowColors(true);
    // srcFiles() turns the row texts back into paths, so typing into a row would change which file
    // it means.
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    MyPageTitle* pageTitle = new MyPageTitle(tr("Sources configuration"), this);

    QGroupBox* group = new QGroupBox(tr("Source files"), this);
    group->setObjectName(QStringLiteral("configWidget"));
    QPushButton* addButton = new QPushButton(tr("Add"), group);
    QPushButton* removeButton = new QPushButton(tr("Remove"), group);
    QPushButton* upButton = new QPushButton(tr("Up"), group);
    QPushButton* downButton = new QPushButton(tr("Down"), group);
    QVBoxLayout* buttons = new QVBoxLayout();
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    buttons->addWidget(upButton);
    buttons->addWidget(downButton);
    buttons->addStretch();
    QHBoxLayout* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(listView);
    groupLayout->addLayout(buttons);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(pageTitle);
    layout->addWidget(group);

    connect(addButton, &QPushButton::clicked, this, &SourcesConfigPage::addFile);
    connect(removeButton, &QPushButton::clicked, this, &SourcesConfigPage::removeFile);
    connect(upButton, &QPushButton::clicked, this, &SourcesConfigPage::moveUp);
    connect(downButton, &QPushButton::clicked, this, &SourcesConfigPage::moveDown);
}

QIcon SourcesConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModSources/img/configPage/configPageSources.png"));
}

QString SourcesConfigPage::pageTitle()
{
    return QStringLiteral("Sources");
}

QString SourcesConfigPage::pageHelpRef()
{
    return QStringLiteral("pageId://configPageSources");
}

void SourcesConfigPage::setPrjConfigEnabled(bool enabled)
{
    setEnabled(enabled);
}

bool SourcesConfigPage::pageIsEnabled()
{
    return isEnabled();
}

void SourcesConfigPage::setFocus(bool focus)
{
    Q_UNUSED(focus)
}

void SourcesConfigPage::setDefaultConfig()
{
    // A source list has no default.
}

bool SourcesConfigPage::checkConfig()
{
    return true;
}

void SourcesConfigPage::setConfig(SourcesConfig* cfg, QDir prjDir)
{
    // Set before the list is shown, since showSrcFiles() and srcFiles() both convert through this
    // folder.
    prjPath = prjDir;
    if (!cfg)
        return;
    setSrcFiles(cfg->srcFiles);
    // Read back from the page instead of copied from cfg, so the base for updateConfig() has the
    // same cleaned form as the lists it is compared with.
    moduleFiles = srcFiles();
}

void SourcesConfigPage::updateConfig(SourcesConfig* cfg)
{
    if (!cfg)
        return;
    const QStringList now = shownForm(cfg->srcFiles);
    const QStringList shown = srcFiles();
    // A three-way merge with moduleFiles as the base. With base a, b, the page showing b, a and
    // the module now holding a, b, c, the page becomes b, a, c.
    const QStringList merged = nsModConfig::mergedList(shown, moduleFiles, now);
    // Stored even if the page stays as it is; otherwise the next update would compare with an
    // outdated base and count the same changes again.
    moduleFiles = now;
    if (merged == shown)
        return;
    // The entry the user is at stays current.
    const QModelIndex current = listView->currentIndex();
    // Kept as text because showSrcFiles() clears the model, which deletes the items and
    // invalidates the index.
    const QString currentText = current.isValid() ? model->item(current.row())->text() : QString();
    showSrcFiles(merged);
    // Looks for the exact text. If the entry has left the list, the first row becomes current
    // instead.
    const QList<QStandardItem*> found = model->findItems(currentText);
    if (!currentText.isEmpty() && !found.isEmpty())
        listView->setCurrentIndex(found.first()->index());
    else if (model->rowCount() > 0)
        listView->setCurrentIndex(model->index(0, 0));
}

QStringList SourcesConfigPage::shownForm(const QStringList& files) const
{
    QStringList shown;
    // Makes the same round trip as showSrcFiles() and srcFiles(), so equal files compare as equal
    // strings. With the folder /prj, /lib/a.psm becomes ../lib/a.psm, then /prj/../lib/a.psm, and
    // cleanPath() gives /lib/a.psm again.
    for (const QString& file : files)
        shown << QDir::cleanPath(prjPath.absoluteFilePath(prjPath.relativeFilePath(file)));
    return shown;
}

void SourcesConfigPage::config(SourcesConfig* cfg)
{
    if (cfg)
        cfg->srcFiles = srcFiles();
}

void SourcesConfigPage::setSrcFiles(QStringList files)
{
    showSrcFiles(files);
    if (model->rowCount() > 0)
        listView->setCurrentIndex(model->index(0, 0));
}

void SourcesConfigPage::showSrcFiles(const QStringList& files)
{
    model->clear();
    // clear() drops the columns as well as the rows.
    model->setColumnCount(1);
    for (const QString& file : files) {
        QStandardItem* item = new QStandardItem(prjPath.relativeFilePath(file));
        item->setEditable(false);
        model->appendRow(item);
    }
}

QStringList SourcesConfigPage::srcFiles() const
{
    QStringList files;
    for (int row = 0; row < model->rowCount(); ++row)
        files << QDir::cleanPath(prjPath.absoluteFilePath(model->item(row)->text()));
    return files;
}

void SourcesConfigPage::addFile()
{
    // The dialogs' loops run events: the page (the settings dialog) may go
    // meanwhile.
    const QPointer<SourcesConfigPage> self(this);
    const QStringList chosen = DialogProvider::instance()->getOpenFileNames(
        this, tr("Select psm template file"), prjPath.absolutePath(), tr("PSM files(*.psm)"));
    // The page is tested first: once it is deleted, no member may be touched. An empty choice
    // means the dialog was cancelled.
    if (!self || chosen.isEmpty())
        return;

    QStringList kept;
    for (const QString& file : chosen) {
        const QString relPath = prjPath.relativeFilePath(file);
        if (outsideFolder(relPath)) {
            DialogProvider::instance()->warning(
                this, tr("Adding file"),
                relPath + QStringLiteral(": \n\n")
                    + tr("Only files located beneath the project folder could be added to the project."));
            // The warning ran events too, and the next pass would read prjPath of a deleted page.
            if (!self)
                return;
            continue;
        }
        kept << relPath;
    }

    // Read only after the dialogs above, as updateConfig() may have changed the rows meanwhile.
    // The relative form matches the entries of kept.
    QStringList current;
    for (const QString& file : srcFiles())
        current << prjPath.relativeFilePath(file);
    for (const QString& relPath : qAsConst(kept)) {
        if (current.contains(relPath)) {
            DialogProvider::instance()->warning(this, tr("Adding file"),
                                                relPath + QStringLiteral(": \n\n")
                                                    + tr("File is already added to the project."));
            if (!self)
                return;
            continue;
        }
        // Growing the list that is searched also catches a path that occurs twice in one
        // selection.
        current << relPath;
    }

    QStringList absolute;
    for (const QString& relPath : qAsConst(current))
        absolute << QDir::cleanPath(prjPath.absoluteFilePath(relPath));
    // Rebuilds all rows, so the first one becomes current, even if every chosen file was refused.
    setSrcFiles(absolute);
}

void SourcesConfigPage::removeFile()
{
    const QModelIndex current = listView->currentIndex();
    // Only the row goes; the module's list keeps the file until config() is called.
    if (current.isValid())
        model->removeRow(current.row());
}

void SourcesConfigPage::moveUp()
{
    const QModelIndex current = listView->currentIndex();
    if (!current.isValid() || current.row() == 0)
        return;
    const int row = current.row();
    const QString text = model->item(row)->text();
    // removeRow() deletes the item, so its text is saved first and a new item takes its place.
    model->removeRow(row);
    QStandardItem* item = new QStandardItem(text);
    item->setEditable(false);
    model->insertRow(row - 1, item);
    // Keeps the moved entry current, so repeated clicks carry the same file further.
    listView->setCurrentIndex(model->indexFromItem(item));
}

void SourcesConfigPage::moveDown()
{
    const QModelIndex current = listView->currentIndex();
    if (!current.isValid() || current.row() >= model->rowCount() - 1)
        return;
    const int row = current.row();
    const QString text = model->item(row)->text();
    model->removeRow(row);
    QStandardItem* item = new QStandardItem(text);
    item->setEditable(false);
    // The removal has shifted the following rows up by one, so row + 1 lies behind the former
    // neighbour. Moving a down in a, b, c leaves b, c, and inserting at 1 gives b, a, c.
    model->insertRow(row + 1, item);
    listView->setCurrentIndex(model->indexFromItem(item));
}

} // namespace nsModSources
