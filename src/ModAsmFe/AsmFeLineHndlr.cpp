/*
 * Cuts an assembler line into label, instruction, operands, separator and comment. splitLine()
 * moves one position from left to right, and each step starts where the one before stopped. White
 * space is stored as start and length within the kept line, and tag() cuts it out on demand.
 * Instruction and operand texts go through a hash table, so repeated words can share one string
 * across lines until clearSharedWords() empties it.
 */
#include "ModAsmFe/AsmFeLineHndlr.h"

#include <algorithm>

namespace nsModAsmFe
{

// For "loop: LOAD s0, 5" the fields are "loop:", "LOAD", "s0", "," and "5". Missing fields come
// out empty, and the scan goes on from the same position. The result is true because the list scan
// stops only at a semicolon or the end, and the comment takes all that follows.
bool AsmFeLineHndlr::splitLine(QString& text)
{
    lineText = text;
    const int len = text.size();
    int pos = 0;
    skipSpacer(text, &pos, len, spacer0);
    tags[label] = splitLineLabel(text, &pos, len);
    skipSpacer(text, &pos, len, spacer2);
    int end = scanQuoted(text, pos, len, false);
    tags[instruction] = token(text, pos, end - pos);
    pos = end;
    skipSpacer(text, &pos, len, spacer4);
    end = scanQuoted(text, pos, len, false);
    tags[arg0] = token(text, pos, end - pos);
    pos = end;
    skipSpacer(text, &pos, len, spacer6);
    tags[sep] = splitLineSep(text, &pos, len);
    skipSpacer(text, &pos, len, spacer8);
    // The list up to the comment, without the white space at its end.
    end = scanQuoted(text, pos, len, true);
    int listEnd = end;
    while (listEnd > pos && text.at(listEnd - 1).isSpace())
        --listEnd;
    tags[arg1] = token(text, pos, listEnd - pos);
    pos = end;
    skipSpacer(text, &pos, len, spacer10);
    tags[comment] = splitLineComment(text, &pos, len);
    return pos == len;
}

QString AsmFeLineHndlr::tag(eTag_t index) const
{
    // Spacers refer to the line split last, so the next splitLine() changes the answer.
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

// A label needs a colon before any space, comma, semicolon or quote, and keeps that colon.
// Otherwise the position stays put, and the same word is read as the instruction.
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

void AsmFeLineHndlr::clearSharedWords()
{
    // The count rises with each stored word, so zero means every slot is already null.
    if (tokenCount == 0)
        return;
    for (QString& entry : tokenTable)
        entry = QString();
    tokenCount = 0;
}

QString AsmFeLineHndlr::token(const QString& text, int start, int n)
{
    if (n <= 0 || n > 64) // nothing to share, or a long text that seldom repeats
        return text.mid(start, n);
    const QChar* chars = text.constData() + start;
    // Unsigned arithmetic wraps on overflow, so the hash is well defined at any length.
    unsigned int hash = 2166136261u;
    for (int i = 0; i < n; ++i)
        hash = (hash ^ chars[i].unicode()) * 16777619u;
    // Probes onward from the hashed slot, wrapping at the end. At most half the slots are ever
    // filled, so the loop is sure to meet either the word or a null slot.
    for (unsigned int slot = hash % tokenSlots;; slot = (slot + 1) % tokenSlots) {
        QString& entry = tokenTable[slot];
        if (entry.isNull()) {
            QString made = text.mid(start, n);
            if (tokenCount < tokenSlots / 2) { // the table stays sparse; later words are not kept
                entry = made;
                ++tokenCount;
            }
            return made;
        }
        // Different words can land on the same slot, so the full text decides.
        if (entry.size() == n && std::equal(chars, chars + n, entry.constData()))
            return entry;
    }
}

// Returns the index of the stopping character without consuming it, or len. Inside quotes nothing
// stops the scan: in "a;b",c the word ends at the comma, index 5. An unclosed string runs to the
// end of the line.
int AsmFeLineHndlr::scanQuoted(const QString& text, int start, int len, bool list)
{
    bool escape = false;
    bool inString = false;
    const QChar* chars = text.constData();
    int p = start;
    for (; p < len; ++p) {
        const QChar c = chars[p];
        // The character after a backslash is passed over, inside or outside quotes, so an escaped
        // quote does not end a string and an escaped semicolon starts no comment.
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
                // In list mode commas and spaces belong to the text, and only a semicolon ends it.
                if (!list && (c == QLatin1Char(',') || c.isSpace()))
                    break;
            }
        }
    }
    return p;
}

// Uses the same scan as splitLine() but returns a fresh copy, bypassing the shared words.
QString AsmFeLineHndlr::splitQuoted(QString& text, int* pos, int len, bool list)
{
    const int start = *pos;
    *pos = scanQuoted(text, start, len, list);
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

// The comma is optional: in "ADD s0 s1" the separator is empty and "s1" still becomes the second
// operand.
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
        // The comment keeps its semicolon and runs to the end of the line.
        const QString rest = text.mid(*pos);
        *pos = len;
        return rest;
    }
    return QString();
}

} // namespace nsModAsmFe
