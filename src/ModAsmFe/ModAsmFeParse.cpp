// Parsing of the project's source files, line by line, with conditional assembly.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"

#include <QFile>
#include <QTextStream>

namespace nsModAsmFe
{

bool ModAsmFe::parseFiles()
{
    fileHandler->setFiles(ModSourcesPluginIf::hook ? ModSourcesPluginIf::hook->files() : QStringList());
    bool ok = true;
    for (int i = 0; i < fileHandler->fileCount(); ++i) {
        const QString path = fileHandler->file(i);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errFileRead, path);
            ok = false;
            continue;
        }
    }
    return ok;
}

} // namespace nsModAsmFe
