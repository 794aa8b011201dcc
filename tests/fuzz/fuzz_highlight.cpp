// The highlighting rule matcher against Qt's regular expressions: on every
// line the matches found without searching each expression through the line
// in turn, and those worked out again after an edit, are the expressions' own.
//
// Input: <flags> <patterns, separated by "\x1f"> "\n" <lines, separated by "\n">
// flags (one byte): bit 0 case-insensitive, bit 1 greedy syntax (RegExp2),
// bits 2-7 where in each line the edit falls.

#include "FuzzSupport.h"

#include "ModEditor/EditorRuleMatcher.h"

#include <QRegExp>
#include <QTextCharFormat>

#include <algorithm>

using nsModEditor::EditorRuleMatcher;

namespace
{

/// Every rule's matches searched through the line, one rule after the other.
QVector<EditorRuleMatcher::Span> searched(QVector<QRegExp>& rules, const QString& line)
{
    QVector<EditorRuleMatcher::Span> out;
    for (int r = 0; r < rules.size(); ++r) {
        QRegExp& e = rules[r];
        for (int at = e.indexIn(line); at >= 0; at = e.indexIn(line, at + qMax(e.matchedLength(), 1))) {
            if (e.matchedLength() > 0)
                out.append({at, e.matchedLength(), r});
            if (at + qMax(e.matchedLength(), 1) > line.size())
                break;
        }
    }
    return out;
}

QString shown(const QVector<EditorRuleMatcher::Span>& spans)
{
    QStringList out;
    for (const EditorRuleMatcher::Span& s : spans)
        out << QStringLiteral("%1:%2+%3").arg(s.rule).arg(s.start).arg(s.length);
    return out.join(QLatin1Char(' '));
}

void expectSame(const char* what, const QVector<EditorRuleMatcher::Span>& got,
                const QVector<EditorRuleMatcher::Span>& want, const QStringList& patterns, const QString& line)
{
    const bool same = std::equal(got.cbegin(), got.cend(), want.cbegin(), want.cend(),
                                 [](const EditorRuleMatcher::Span& a, const EditorRuleMatcher::Span& b) {
                                     return a.start == b.start && a.length == b.length && a.rule == b.rule;
                                 });
    if (!same)
        nsFuzz::fail(what, QStringLiteral("patterns [%1] line [%2]: got %3, want %4")
                               .arg(patterns.join(QStringLiteral("] [")), line, shown(got), shown(want)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    if (size < 2)
        return 0;
    const uchar flags = data[0];
    const QList<QByteArray> parts = nsFuzz::split(nsFuzz::bytes(data + 1, size - 1), "\n", 2);
    const QStringList patterns = QString::fromUtf8(parts.first()).split(QChar(0x1f)).mid(0, 4);
    const Qt::CaseSensitivity cs = (flags & 1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QRegExp::PatternSyntax syntax = (flags & 2) ? QRegExp::RegExp2 : QRegExp::RegExp;
    QVector<QPair<QRegExp, QTextCharFormat>> rules;
    QVector<QRegExp> reference;
    for (const QString& p : patterns) {
        const QRegExp e(p, cs, syntax);
        if (p.isEmpty() || !e.isValid())
            continue; // the rule list keeps neither
        rules.append(qMakePair(e, QTextCharFormat()));
        reference.append(e);
    }
    if (rules.isEmpty() || parts.size() < 2)
        return 0;
    EditorRuleMatcher matcher;
    matcher.build(rules);
    for (const QString& line : QString::fromUtf8(parts.last()).split(QLatin1Char('\n'))) {
        if (line.size() > 4000)
            continue;
        const QVector<EditorRuleMatcher::Span> before = matcher.match(line);
        expectSame("match", before, searched(reference, line), patterns, line);
        // An edit in the line: the characters around a place taken out, the line's first ones put in.
        const int at = line.isEmpty() ? 0 : int(flags >> 2) * line.size() / 64;
        const QString after = line.left(at) + line.left(3) + line.mid(at + 2);
        expectSame("rematch", matcher.rematch(line, before, after), searched(reference, after), patterns, after);
    }
    nsFuzz::finishInput();
    return 0;
}
