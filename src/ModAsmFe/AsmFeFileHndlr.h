#ifndef ASMFEFILEHNDLR_H
#define ASMFEFILEHNDLR_H

#include "ModMsg/ModMsgIf.h"

#include <QObject>
#include <QStringList>
#include <QVector>

namespace nsModAsmFe
{

/// The source files of the last assembly run in the order of the project's
/// source list; a file's position is the file index of every source
/// reference of that run. Holds paths only and shows no messages (its
/// message plug-in part is never registered).
class AsmFeFileHndlr : public QObject, public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit AsmFeFileHndlr(QObject* parent = nullptr);

    void setPrjDir(QString path);
    /// Replaces the whole table with the run's absolute source paths.
    void setFiles(QStringList list);
    /// Empties the table; the project folder stays.
    void clear();

    /// Entry i; empty when i is no valid index.
    QString file(int i);
    /// The table itself, read in place: it changes with the next setFiles or clear.
    QStringList* files();
    int fileCount();
    QString absSrcFilePath(int i);
    /// Entry i relative to the project folder (as stored without a folder).
    QString relSrcFilePath(int i);
    QString convToRelPath(QString path);
    /// Entry i as message links name it: relSrcFilePath made relative once more.
    /// Kept per entry until the table or the folder changes: a run may show
    /// thousands of messages.
    QString msgPath(int i);
    /// Index of the first entry equal to path (exact text), -1 when none.
    int fileNo(QString path);

private:
    bool validIndex(int i) const { return i >= 0 && i < fileList.size(); }

    QString prjDir;
    QStringList fileList;
    QVector<QString> msgPaths; ///< msgPath per entry, null until first asked
};

} // namespace nsModAsmFe

#endif // ASMFEFILEHNDLR_H
