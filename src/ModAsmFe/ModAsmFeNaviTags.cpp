// The navigator's entries of a source line: labels in the first column and the
// navigator commands written in comments.

#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"

#include <QRegExp>

namespace nsModAsmFe
{

namespace
{
/// One navigator command: how it is found in a comment, its entry type, its
/// word and the pattern of everything up to its title.
struct sNaviCmd_t {
    const char* found;
    int type;
    const char* word;
    const char* titlePrefix;
};

// Searched in this order; the first one found is the line's command.
const sNaviCmd_t naviCmds[] = {
    {"^.*\\\\\\bnavConst\\b", 3, "navConst", "^.*\\\\navConst\\s*"},
    {"^.*\\\\\\bnavHw\\b", 2, "navHw", "^.*\\\\navHw\\s*"},
    {"^.*\\\\\\bnavSep\\b", 4, "navSep", "^.*\\\\navSep\\s*"},
    {"^.*\\\\\\bnavGrpBegin\\b", 5, "navGrpBegin", "^.*\\\\navGrpBegin\\s*"},
    {"^.*\\\\\\bnavGrpEnd", 6, nullptr, nullptr},
};

QRegExp insensitive(const QString& pattern)
{
    return QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
}
} // namespace

void ModAsmFe::parseLineNaviTag(SrcReference* ref)
{
    if (!ref || !ModSrcNaviPluginIf::hook)
        return;
    const bool labelTag = !isEmpty(label) && isEmpty(spacer0);
    if (!labelTag && isEmpty(comment))
        return; // most lines: nothing for the navigator
    const QString file = fileHandler->absSrcFilePath(ref->fileNo);
    auto newTag = [&](int type) {
        auto* tag = new nsModSrcNavi::NaviTag;
        tag->type = type;
        tag->file = file;
        tag->line = ref->lineNo;
        tag->inactive = ifSkipping;
        return tag;
    };

    if (labelTag) {
        nsModSrcNavi::NaviTag* tag = newTag(1);
        tag->title = currentNameSpace.isEmpty() ? tags[label]
                                                : QStringLiteral("%1::%2").arg(currentNameSpace, tags[label]);
        tag->searchText = tag->title;
        ModSrcNaviPluginIf::hook->addTag(tag);
    }

    if (isEmpty(comment))
        return;
    for (const sNaviCmd_t& cmd : naviCmds) {
        if (insensitive(QString::fromLatin1(cmd.found)).indexIn(tags[comment]) < 0)
            continue;
        nsModSrcNavi::NaviTag* tag = newTag(cmd.type);
        if (cmd.word) {
            QString whole = line();
            tag->searchText = parseLineNaviTagLineRef(&whole, QString::fromLatin1(cmd.word));
            QString title = tag->searchText;
            title.remove(insensitive(QString::fromLatin1(cmd.titlePrefix)));
            if (title.startsWith(QLatin1Char('"')))
                title.remove(0, 1);
            if (title.endsWith(QLatin1Char('"')))
                title.chop(1);
            tag->title = title;
        }
        ModSrcNaviPluginIf::hook->addTag(tag);
        return;
    }
}

QString ModAsmFe::parseLineNaviTagLineRef(QString* line, QString word)
{
    if (!line)
        return QString();
    const QString head = QStringLiteral("^.*\\\\") + word;
    QRegExp quoted = insensitive(head + QStringLiteral("\\s+\"[\\S\\s]*\""));
    if (quoted.indexIn(*line) == 0)
        return quoted.cap(0);
    QRegExp plain = insensitive(head + QStringLiteral("\\s+\\S+"));
    if (plain.indexIn(*line) == 0)
        return plain.cap(0);
    return *line;
}

} // namespace nsModAsmFe
