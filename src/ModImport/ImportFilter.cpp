/*
 * Builds a table of import filters from the files in a folder tree. The constructor finds or takes
 * the folder, scanDirectory collects the file paths, and setupFilterIf turns each file of a known
 * type into a filter. The table is filled once, during construction, and owns its filters.
 */
#include "ModImport/ImportFilter.h"

#include "Common/Console.h"
#include "ModImport/ImportFilterT001.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace nsModImport
{

ImportFilter::ImportFilter(QObject* parent)
    : QObject(parent)
{
    initFilterList();
}

ImportFilter::ImportFilter(QString filterDir, QObject* parent)
    : QObject(parent)
{
    initFilterList(filterDir);
}

ImportFilter::~ImportFilter()
{
    // The filters are created without a parent, so nothing else deletes them; pointers handed out
    // by filter() end here too.
    qDeleteAll(m_filters);
}

ImportFilterIf* ImportFilter::filter(QString name)
{
    return m_filters.value(name, nullptr);
}

QStringList ImportFilter::filterNames()
{
    // A QHash has no fixed order, so the names come unsorted.
    return m_filters.keys();
}

QString ImportFilter::findFilterDir(QString programFile)
{
    QFileInfo info(programFile);
    // Follow links one step at a time; a loop of links ends after a bounded number of steps.
    for (int hops = 0; info.isSymLink() && hops < 64; ++hops)
        info = QFileInfo(info.symLinkTarget());
    // For a program /opt/app/bin/tool the first candidate is /opt/app/asmImportFilter; the first
    // existing folder is taken.
    const QString d = info.absolutePath();
    const QStringList candidates = {d + QStringLiteral("/../asmImportFilter/"),
                                    d + QStringLiteral("/../../asmImportFilter/"),
                                    d + QStringLiteral("/../../Common/asmImportFilter/")};
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return QString();
}

void ImportFilter::initFilterList()
{
    const QString dir = findFilterDir(QCoreApplication::applicationFilePath());
    if (!dir.isEmpty())
        initFilterList(dir);
}

void ImportFilter::initFilterList(const QString& dirPath)
{
    if (dirPath.isEmpty() || !QFileInfo(dirPath).isDir())
        return;
    QStringList files;
    scanDirectory(QDir(dirPath), &files);
    // Sorting the full paths makes the choice between files of the same name independent of the
    // scan order.
    files.sort();
    for (const QString& file : qAsConst(files))
        setupFilterIf(file);
}

void ImportFilter::scanDirectory(QDir dir, QStringList* files)
{
    // A linked folder that leads back into the tree is scanned only once.
    const QString canonical = dir.canonicalPath();
    if (canonical.isEmpty() || m_visitedDirs.contains(canonical))
        return;
    m_visitedDirs.insert(canonical);

    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            scanDirectory(QDir(entry.absoluteFilePath()), files);
        else
            files->append(entry.absoluteFilePath());
    }
}

void ImportFilter::setupFilterIf(QString fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcDev) << "Cannot open filter file: " << fileName << file.permissions();
        return;
    }
    // The pattern needs a line break, so a type line that ends the file without one is not found.
    // "type: T001" plus break captures "T001"; a blank after it would be captured too and fail the
    // comparison below.
    QRegExp typeExp(QStringLiteral("^type:[\\s\\t]*(\\S+.*)[\\r\\n]+"), Qt::CaseSensitive, QRegExp::RegExp);
    QString type;
    bool found = false;
    while (!file.atEnd()) {
        if (typeExp.exactMatch(ImportFilterT001::readFilterLine(&file))) {
            type = typeExp.cap(1);
            found = true;
            // The first type line decides; later ones are not looked at.
            break;
        }
    }
    file.close();
    if (!found || type != QLatin1String("T001"))
        return;

    ImportFilterT001* filterT001 = new ImportFilterT001(QFileInfo(fileName).absoluteFilePath(), nullptr);
    // A file without a name line is entered under the empty name.
    const QString name = filterT001->filterName();
    // Of several files with one name, the one that sorts last wins.
    delete m_filters.value(name, nullptr);
    m_filters.insert(name, filterT001);
}

} // namespace nsModImport
