#include "ModAsmFe/AsmFeLineHndlr.h"

namespace nsModAsmFe
{

bool AsmFeLineHndlr::splitLine(QString& text)
{
    lineText = text;
    const int len = text.size();
    int pos = 0;
    tags[spacer0] = splitLineSpacer(text, &pos, len);
    tags[label] = splitLineLabel(text, &pos, len);
    tags[spacer2] = splitLineSpacer(text, &pos, len);
    tags[instruction] = splitLineWord(text, &pos, len);
    tags[spacer4] = splitLineSpacer(text, &pos, len);
    tags[arg0] = splitLineWord(text, &pos, len);
    tags[spacer6] = splitLineSpacer(text, &pos, len);
    tags[sep] = splitLineSep(text, &pos, len);
    tags[spacer8] = splitLineSpacer(text, &pos, len);
    QString list = splitLineList(text, &pos, len);
    int end = list.size();
    while (end > 0 && list.at(end - 1).isSpace())
        --end;
    list.truncate(end);
    tags[arg1] = list;
    tags[spacer10] = splitLineSpacer(text, &pos, len);
    tags[comment] = splitLineComment(text, &pos, len);
    return pos == len;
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
    int p = *pos;
    while (p < len) {
        const QChar c = text.at(p);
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
    while (*pos < len) {
        const QChar c = text.at(*pos);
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
        ++*pos;
    }
    return text.mid(start, *pos - start);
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
