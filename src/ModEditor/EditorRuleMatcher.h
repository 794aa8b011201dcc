#ifndef EDITORRULEMATCHER_H
#define EDITORRULEMATCHER_H

#include <QPair>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QVector>

#include <array>

namespace nsModEditor
{

/// The highlighting rules prepared for fast matching, with the same result as
/// searching every rule through the line in turn. Rules that are one word
/// between word boundaries (most of them: mnemonics, key words, names) are
/// found by looking up each word of the line in a hash; rules that match whole
/// words of a simple shape (numbers) are tried on each word in the same pass;
/// every other rule is a regular expression searched only in lines that hold
/// the texts it needs.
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
    /// The rules' matches in the line, ordered by rule (a later rule's format replaces an earlier one's),
    /// within a rule by position. They stay until the next call.
    const QVector<Span>& match(const QString& text);
    /// The matches of the line's text after an edit, worked out from those of its text
    /// before. Up to exactLineBound characters they are the same as match(text): rules
    /// that never match a blank are searched again only between the blanks around the
    /// changed characters. In a longer line every rule is searched only in a window of
    /// text around the changed characters; the line's matches outside it stay as they
    /// were, moved with the text.
    QVector<Span> rematch(const QString& before, const QVector<Span>& spansBefore, const QString& text);
    /// Lines up to this length get exactly the rules' matches after every edit; in a
    /// longer line the work of an edit does not grow with the line.
    static const int exactLineBound = 65536;
    /// The characters the searches of the rules were given so far (a line, a run or a
    /// window each; the word rules' pass through a text counts once): the matcher's work.
    quint64 charsSearched() const { return searched; }

    /// Whether a pattern can match neither a space nor a tab, and decides at a
    /// position without looking past the next space or tab (nor more than one
    /// character back): its matches in a line are the same as in each run of
    /// the line between blanks, the blanks included.
    static bool staysBetweenBlanks(const QRegExp& pattern);
    static bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

    /// A character that belongs to a word, as word boundaries in patterns see it.
    static bool isWordChar(QChar c)
    {
        const ushort u = c.unicode();
        if (u < 0x80)
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        return c.isLetterOrNumber() || c.isMark();
    }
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
    /// Whether the pattern is "\\b<shape>\\b" with a shape of ASCII word characters
    /// and classes of them, each once or repeated ("+", "{1}"): its matches
    /// are then exactly the whole words the shape matches.
    static bool isWordShape(const QRegExp& pattern);
    /// Whether the pattern's matches are found without the expression (see PatternRule::reach).
    static bool isReach(const QRegExp& pattern);
    /// Texts one of which every match of the pattern starts with (word boundaries
    /// and a leading "^" looked through); empty when the pattern does not show them.
    static QStringList leadingTexts(const QString& pattern);

private:
    struct WordRule {
        int rule;
        QString literal;
        int firstWordLength; ///< the literal's leading run of word characters
        Qt::CaseSensitivity cs;
    };
    /// A rule of isWordShape: per step the ASCII characters it takes (as the
    /// pattern compares them) and whether it repeats.
    struct ShapeRule {
        struct Step {
            std::array<bool, 128> takes;
            bool repeats;
        };
        int rule;
        QVector<Step> steps;
        QRegExp shape; ///< the pattern between the boundaries, for words outside ASCII
        bool matches(const QChar* word, int length) const;
    };
    static bool shapeOf(const QRegExp& pattern, ShapeRule* out);
    struct PatternRule {
        int rule;
        QRegExp expression;
        QStringList required;
        /// Per required text (for all of them at once when all are needed, in
        /// needs.first()) the ASCII characters it holds in lower case and the
        /// bits of its pairs of them: a line without one of these has not the text.
        struct Needs {
            std::array<quint64, 2> chars;
            QVector<int> pairs;
        };
        QVector<Needs> needs;
        bool anyOf;
        bool local; ///< staysBetweenBlanks
        QStringList leads; ///< leadingTexts, in lower case for a case-insensitive rule
        int longest; ///< the longest required text; -1 for none
        /// Patterns of a literal text <first> (word boundaries in it allowed) found without
        /// the expression: <first> alone (Literal); then one class repeated ("[0-7]+", ThenClass);
        /// then any characters ("[^\\n]*", ".*", "[\\s\\t\\S]+" …: from the first <first> to
        /// the line's end, ToLineEnd); "<first>.*<last>" from the first <first> to the
        /// last <last> after it (ToLast). And "\\S+<last>", a run of characters that are no
        /// white space up to the last <last> the run reaches, with a word boundary before
        /// or after the run or anchored at the line's start where the pattern says (RunToLast).
        enum Reach { Expression, Literal, ThenClass, ToLineEnd, ToLast, RunToLast } reach;
        QString first; ///< in lower case for a case-insensitive rule
        QVector<int> firstBoundaries; ///< positions in <first> where a word boundary must be
        QString last; ///< in lower case for a case-insensitive rule
        bool stopsAtFeed; ///< the characters after <first> are no line feed
        bool needsOne; ///< at least one character after <first>
        bool anchored; ///< RunToLast: "^" first, the run starts the line
        bool boundaryBefore; ///< RunToLast: a word boundary before the run
        bool boundaryAfter; ///< RunToLast: a word boundary after the run
        QRegExp oneOfClass; ///< ThenClass, RunToLast: the class, for characters outside ASCII
        std::array<bool, 128> inClass; ///< ThenClass, RunToLast: the ASCII characters of the class
        bool takes(QChar c) const
        {
            return c.unicode() < 0x80 ? inClass[c.unicode()] : oneOfClass.exactMatch(QString(c));
        }
    };
    /// The reach of a pattern (see PatternRule::reach).
    static void reachOf(PatternRule& r);
    /// Sets the reach RunToLast if the pattern is of that form; whether it is.
    static bool runToLast(PatternRule& r);
    /// The matches of a rule of a reach other than Expression.
    void searchReach(const PatternRule& r, const QString& text, QVector<Span>& out);
    /// The matches of a rule of the reach RunToLast.
    void searchRunToLast(const PatternRule& r, const QString& text, QVector<Span>& out);
    bool holdsRequired(const PatternRule& r, const QString& text);
    /// Whether the current line holds the characters and pairs of characters of the needs.
    bool holdsNeeds(const PatternRule::Needs& needs) const;
    /// The bit of a pair of ASCII characters in a line's pair set (pairs may share a bit).
    static int pairBit(ushort a, ushort b);
    /// The word rules' matches of the words that start in [from, to).
    void matchWords(const QString& text, int from, int to, QVector<Span>& out);
    /// Every match of the rule from position `from` of the text, `shift` added to each start.
    void search(PatternRule& r, const QString& text, int from, int shift, QVector<Span>& out);
    /// Every match of the rule in the current line (the text), found the quickest way the rule allows.
    void searchRule(PatternRule& r, const QString& text, QVector<Span>& out);
    /// The text is the current line from now on: what was worked out for the last one is dropped.
    void startLine();
    /// Orders the spans by rule, within a rule by start.
    void orderByRule(QVector<Span>& spans);
    /// rematch of a line longer than exactLineBound: the changed characters are [edit, end)
    /// in the text, the text is `shift` characters longer than before.
    QVector<Span> rematchWindow(const QVector<Span>& spansBefore, const QString& text, int edit, int end, int shift);
    /// Every match of the rule in the line; searched for only where a leading text is.
    void searchLine(PatternRule& r, const QString& text, QVector<Span>& out);
    /// Every match of a rule that stays between blanks and needs all its required
    /// texts: searched for only in the runs between blanks that hold the longest one.
    void searchRuns(PatternRule& r, const QString& text, QVector<Span>& out);
    /// The matches of such a rule that start in [from, to), a run between blanks of the
    /// line; `run` holds the line's characters from runAt, the blank before, to the blank after.
    void searchRun(PatternRule& r, const QString& run, int runAt, int from, int to, QVector<Span>& out);
    /// The line as case-insensitive rules look at it.
    const QString& lowerLine(const QString& text);

    /// The word rules of one first word (in lower case).
    struct WordEntry {
        QString key;
        QVector<WordRule> rules;
    };
    /// A place in the table of first words: the word's hash and its entry (-1: free).
    struct WordSlot {
        uint hash;
        int entry;
    };
    /// The hash of a word in lower case, as the table of first words keys it.
    static uint wordHash(const QChar* word, int length);
    /// The entry of a first word in lower case; nullptr for none.
    const WordEntry* findWord(const QChar* word, int length) const;
    /// Word rules by their first word in lower case: the entries, and the table of
    /// their hashes (open addressing, a power of two places, at most half of them taken).
    QVector<WordEntry> wordEntries;
    QVector<WordSlot> wordSlots;
    /// Per ASCII character in lower case, the lengths of the word rules' first words
    /// starting with it (bit length - 1; the last bit for 32 and more): other words need no lookup.
    std::array<quint32, 128> wordLengths{};
    QString wordKey;
    QVector<ShapeRule> shapeRules;
    QVector<PatternRule> patternRules;
    /// Per rule, the end of its last match in the current line (word rules only); -1 for none.
    QVector<int> lastEnd;
    /// The rules whose lastEnd is set.
    QVector<int> lastEndSet;
    /// Whether no word rule's text holds a blank.
    bool wordsLocal = true;
    int ruleCount = 0;
    /// Per rule, whether its matches stay between blanks (every word rule then).
    QVector<char> ruleLocal;
    /// The current line in lower case, made at the first need.
    QString lowerText;
    bool lowerDone = false;
    /// The ASCII characters the current line holds in lower case (a bit each), and the
    /// same for pairs of neighbouring characters (folded into pairBits bits); made at the first need.
    std::array<quint64, 2> charsLowerIn{};
    static const int pairBits = 4096;
    /// A pair's place holds the number of the last line holding it (lines are counted, the places not cleared).
    std::array<quint16, pairBits> pairsLowerIn{};
    quint16 lineCount = 0;
    /// The matches of the current line.
    QVector<Span> lineSpans;
    /// orderByRule's room: the spans in order, and per rule the end of its place among them.
    QVector<Span> ordered;
    QVector<int> ruleEnds;
    bool asciiDone = false;
    quint64 searched = 0;
};

} // namespace nsModEditor

#endif // EDITORRULEMATCHER_H
