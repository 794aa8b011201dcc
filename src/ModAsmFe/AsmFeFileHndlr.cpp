/*
 * Maps file indices to source paths and back, and derives paths relative to the project folder.
 * Message paths are worked out on first request and kept; setting the folder, setting the files or
 * clearing the table drops them.
 */
#include "ModAsmFe/AsmFeFileHndlr.h"

#include <QDir>

namespace nsModAsmFe
{

AsmFeFileHndlr::AsmFeFileHndlr(QObject* parent)
    : QObject(parent)
{
}

void AsmFeFileHndlr::setPrjDir(QString path)
{
    prjDir = path;
    // The kept paths were relative to the former folder.
    msgPaths.clear();
}

void AsmFeFileHndlr::setFiles(QStringList list)
{
    fileList = list;
    msgPaths.clear();
}

void AsmFeFileHndlr::clear()
{
    fileList.clear();
    msgPaths.clear();
}

QString AsmFeFileHndlr::file(int i)
{
    return validIndex(i) ? fileList.at(i) : QString();
}

QStringList* AsmFeFileHndlr::files()
{
    return &fileList;
}

int AsmFeFileHndlr::fileCount()
{
    return fileList.size();
}

QString AsmFeFileHndlr::absSrcFilePath(int i)
{
    return file(i);
}

QString AsmFeFileHndlr::relSrcFilePath(int i)
{
    if (!validIndex(i))
        return QString();
    return convToRelPath(fileList.at(i));
}

QString AsmFeFileHndlr::convToRelPath(QString path)
{
    if (prjDir.isEmpty())
        return path;
    return QDir(prjDir).relativeFilePath(path);
}

QString AsmFeFileHndlr::msgPath(int i)
{
    if (!validIndex(i))
        return convToRelPath(QString());
    // After a reset the sizes differ, so one null entry per file is made; each is filled when
    // asked for.
    if (msgPaths.size() != fileList.size())
        msgPaths = QVector<QString>(fileList.size());
    QString& path = msgPaths[i];
    if (path.isNull())
        path = convToRelPath(relSrcFilePath(i));
    return path;
}

int AsmFeFileHndlr::fileNo(QString path)
{
    // The text must match exactly, including letter case and separators.
    return fileList.indexOf(path);
}

} // namespace nsModAsmFe
