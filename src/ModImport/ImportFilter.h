#ifndef IMPORTFILTER_H
#define IMPORTFILTER_H

#include <QDir>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace nsModImport
{

class ImportFilterIf;

/// The import filters of the filter folder, by name.
class ImportFilter : public QObject
{
    Q_OBJECT

public:
    explicit ImportFilter(QObject* parent = nullptr);
    /// Scans the given folder instead of the one beside the program.
    ImportFilter(QString filterDir, QObject* parent);
    ~ImportFilter() override;

    ImportFilterIf* filter(QString name);
    QStringList filterNames();

    /// The filter folder that belongs to the given program file, or empty.
    static QString findFilterDir(QString programFile);

private:
    void initFilterList();
    void initFilterList(const QString& dirPath);
    void scanDirectory(QDir dir, QStringList* files);
    void setupFilterIf(QString fileName);

    QHash<QString, ImportFilterIf*> m_filters;
    QSet<QString> m_visitedDirs;
};

} // namespace nsModImport

#endif // IMPORTFILTER_H
