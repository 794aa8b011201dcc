#include "ModAsmFe/AsmFeLineHndlr.h"

namespace nsModAsmFe
{

bool AsmFeLineHndlr::splitLine(QString& text)
{
    lineText = text;
    const int len = text.size();
    int pos = 0;
    skipSpacer(text, &pos, len, spacer0);
    tags[label] = splitLineLabel(text, &pos, len);
    skipSpacer(text, &pos, len, spacer2);
    tags[instruction] = splitLineWord(text, &pos, len);
    skipSpacer(text, &pos, len, spacer4);
    tags[arg0] = splitLineWord(text, &pos, len);
    skipSpacer(text, &pos, len, spacer6);
    tags[sep] = splitLineSep(text, &pos, len);
    skipSpacer(text, &pos, len, spacer8);
    QString list = splitLineList(text, &pos, len);
    int end = list.size();
    while (end > 0 && list.at(end - 1).isSpace())
        --end;
    list.truncate(end);
    tags[arg1] = list;
    skipSpacer(text, &pos, len, spacer10);
    tags[comment] = splitLineComment(text, &pos, len);
    return pos == len;
}

QString AsmFeLineHndlr::tag(eTag_t index) const
{
    if (isSpacer(index))
        return lineText.mid(spacerStart[index], spacerLength[index]);
    return tags[index];
}

bool AsmFeLineHndlr::isEmpty(eTag_t index) const
{
    return isSpacer(index) ? spacerLength[index] == 0 : tags[index].isEmpty();
}

void AsmFeLineHndlr::skipSpacer(const QString& text, int* pos, int len, eTag_t index)
{
    const int start = *pos;
    const QChar* chars = text.constData();
    int p = start;
    while (p < len && chars[p].isSpace())
        ++p;
    *pos = p;
    spacerStart[index] = start;
    spacerLength[index] = p - start;
}

QString AsmFeLineHndlr::splitLineSpacer(QString& text, int* pos, int len)
{
    const int start = *pos;
    while (*pos < len && text.at(*pos).isSpace())
        ++*pos;
    return text.mid(start, *pos - start);
}

QString AsmFeLineHndlr::splitLineLabel(QString& text, int* pos, int len)
{
    const QChar* chars = text.constData();
    int p = *pos;
    while (p < len) {
        const QChar c = chars[p];
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('"') || c.isSpace())
            break;
        ++p;
        if (c == QLatin1Char(':')) {
            const QString taken = text.mid(*pos, p - *pos);
            *pos = p;
            return taken;
        }
    }
    return QString();
}

QString AsmFeLineHndlr::splitQuoted(QString& text, int* pos, int len, bool list)
{
    bool escape = false;
    bool inString = false;
    const int start = *pos;
    const QChar* chars = text.constData();
    int p = start;
    for (; p < len; ++p) {
        const QChar c = chars[p];
        if (escape) {
            escape = false;
        } else if (c == QLatin1Char('\\')) {
            escape = true;
        } else {
            if (c == QLatin1Char('"'))
                inString = !inString;
            if (!inString) {
                if (c == QLatin1Char(';'))
                    break;
                if (!list && (c == QLatin1Char(',') || c.isSpace()))
                    break;
            }
        }
    }
    *pos = p;
    return text.mid(start, p - start);
}

QString AsmFeLineHndlr::splitLineWord(QString& text, int* pos, int len)
{
    return splitQuoted(text, pos, len, false);
}

QString AsmFeLineHndlr::splitLineList(QString& text, int* pos, int len)
{
    return splitQuoted(text, pos, len, true);
}

QString AsmFeLineHndlr::splitLineSep(QString& text, int* pos, int len)
{
    if (*pos < len && text.at(*pos) == QLatin1Char(',')) {
        ++*pos;
        return QStringLiteral(",");
    }
    return QString();
}

QString AsmFeLineHndlr::splitLineComment(QString& text, int* pos, int len)
{
    if (*pos < len && text.at(*pos) == QLatin1Char(';')) {
        const QString rest = text.mid(*pos);
        *pos = len;
        return rest;
    }
    return QString();
}

} // namespace nsModAsmFe
