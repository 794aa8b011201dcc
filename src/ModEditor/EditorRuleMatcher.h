#ifndef EDITORRULEMATCHER_H
#define EDITORRULEMATCHER_H

#include <QHash>
#include <QPair>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QVector>

namespace nsModEditor
{

/// The highlighting rules prepared for fast matching, with the same result as
/// searching every rule through the line in turn. Rules that are one word
/// between word boundaries (most of them: mnemonics, key words, names) are
/// found by looking up each word of the line in a hash; every other rule is a
/// regular expression searched only in lines that hold the texts it needs.
class EditorRuleMatcher
{
public:
    /// One format applied by a rule: from, length, rule index.
    struct Span {
        int start;
        int length;
        int rule;
    };

    void build(const QVector<QPair<QRegExp, QTextCharFormat>>& rules);
    /// The rules' matches in the line, ordered by rule (a later rule's format replaces an earlier one's).
    QVector<Span> match(const QString& text);

    /// A character that belongs to a word, as word boundaries in patterns see it.
    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_'); }
    /// Whether a word boundary lies before position pos of the text.
    static bool boundaryAt(const QString& text, int pos)
    {
        const bool before = pos > 0 && isWordChar(text.at(pos - 1));
        const bool after = pos < text.size() && isWordChar(text.at(pos));
        return before != after;
    }
    /// The literal texts every match of the pattern contains (all of them), or
    /// for a pattern of alternatives one text per alternative (any of them).
    static QStringList requiredTexts(const QString& pattern, bool* anyOf);

private:
    struct WordRule {
        int rule;
        QString literal;
        int firstWordLength; ///< the literal's leading run of word characters
        Qt::CaseSensitivity cs;
    };
    struct PatternRule {
        int rule;
        QRegExp expression;
        QStringList required;
        bool anyOf;
    };
    bool holdsRequired(const PatternRule& r, const QString& text);

    /// Word rules by their first word in lower case.
    QHash<QString, QVector<WordRule>> wordRules;
    QVector<PatternRule> patternRules;
    /// Per rule, the end of its last match in the current line (word rules only).
    QVector<int> lastEnd;
    /// The current line in lower case, made at the first need.
    QString lowerText;
    bool lowerDone = false;
};

} // namespace nsModEditor

#endif // EDITORRULEMATCHER_H
