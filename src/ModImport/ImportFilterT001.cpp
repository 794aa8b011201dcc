/*
 * Rewrites assembler lines by rules read from a filter text file. Name and description are looked
 * up in the file on request, whereas convertLine works with the rules that setupRules has loaded;
 * with none loaded it leaves the text as it is. A line is cut into tags, one line rule at most
 * rearranges instruction, arguments and separator, tag rules rewrite single tags, and line text
 * rules work on the joined result. The object owns its rules until clearRules or its destruction.
 */
#include "ModImport/ImportFilterT001.h"

#include "Common/Console.h"

#include <QFile>

namespace nsModImport
{

namespace
{
// Key and rule lines are matched with their line break; "." takes the break too.
const QString kNamePattern = QStringLiteral("^name:[\\s\\t]*(\\S+.*)[\\r\\n]+");
const QString kDescrPattern = QStringLiteral("^descr:[\\s\\t]*(\\S+.*)[\\r\\n]+");

// Captures 1 to 4 are the quoted source expressions, 5 to 8 the destination fields; setupRules
// relies on this numbering. Neither kind can contain blanks, because blanks separate the fields.
QString lineRulePattern()
{
    QString p = QStringLiteral("^[\\s\\t]*lineTagRule:");
    for (int i = 0; i < 4; ++i)
        p += QStringLiteral("[\\s\\t]+\"(\\S*)\"");
    for (int i = 0; i < 4; ++i)
        p += QStringLiteral("[\\s\\t]+(\\S*)");
    return p + QStringLiteral(".*");
}

const QString kTagRulePattern = QStringLiteral("^[\\s\\t]*tagRule:[\\s\\t]+\"(\\S*)\"[\\s\\t]+\"(.*)\".*");
const QString kLineTextRulePattern =
    QStringLiteral("^[\\s\\t]*lineTextRule:[\\s\\t]+\"(\\S*)\"[\\s\\t]+\"(\\S*)\".*");
} // namespace

ImportFilterT001::ImportFilterT001(QString fileName, QObject* parent)
    : QObject(parent)
    , m_fileName(fileName)
{
}

ImportFilterT001::~ImportFilterT001()
{
    clearRules();
}

// Drops everything from the first NUL byte on, the line break included. Latin-1 maps each byte to
// one character, so decoding cannot fail.
QString ImportFilterT001::readFilterLine(QFile* file)
{
    QByteArray bytes = file->readLine();
    int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

// Returns the value of the first line that fits, or a null string if the file cannot be opened or
// has no such line.
QString ImportFilterT001::readKeyValue(const QString& fileName, const QRegExp& pattern)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QRegExp exp(pattern);
    while (!file.atEnd()) {
        QString line = readFilterLine(&file);
        if (exp.exactMatch(line))
            return exp.cap(1);
    }
    return QString();
}

QString ImportFilterT001::filterName()
{
    return readKeyValue(m_fileName, QRegExp(kNamePattern, Qt::CaseSensitive, QRegExp::RegExp));
}

QString ImportFilterT001::description()
{
    return readKeyValue(m_fileName, QRegExp(kDescrPattern, Qt::CaseSensitive, QRegExp::RegExp));
}

QRegExp ImportFilterT001::ruleExp(const QString& pattern)
{
    // Rule expressions ignore case, unlike the keywords of the filter file.
    return QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
}

// The expression has to cover the entire text: "mov" does not fit "movx". After a match the
// captures stay in exp, where the callers fetch them.
bool ImportFilterT001::matchesWhole(QRegExp& exp, const QString& text)
{
    // A broken expression from the filter file simply never fits.
    return exp.isValid() && exp.exactMatch(text);
}

// Points dst at a quoted literal, at one of the four captures, or at nothing, which keeps the tag
// as it is. The field "" in quotes is a literal too and empties the tag; a word that is no number
// becomes 0 and counts as out of range. The pointers lead into the rule itself, so a rule must not
// be copied.
void ImportFilterT001::setDstField(const QString& field, QString* literal, QString** dst, sLineRule_t* rule)
{
    QRegExp quoted(QStringLiteral("\"(.*)\""), Qt::CaseSensitive, QRegExp::RegExp);
    if (quoted.exactMatch(field)) {
        *literal = quoted.cap(1);
        *dst = literal;
        return;
    }
    int ref = field.toInt();
    if (ref >= 1 && ref <= 4) {
        *dst = &rule->captured[ref - 1];
        return;
    }
    *dst = nullptr;
    qCDebug(lcDev).nospace() << "Source field reference exceeds range: " << ref;
}

// Appends to the lists in file order, which later decides which rule comes first. Call clearRules
// before loading again, or every rule is there twice.
void ImportFilterT001::setupRules()
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    QRegExp lineRuleExp(lineRulePattern(), Qt::CaseSensitive, QRegExp::RegExp);
    QRegExp tagRuleExp(kTagRulePattern, Qt::CaseSensitive, QRegExp::RegExp);
    QRegExp lineTextRuleExp(kLineTextRulePattern, Qt::CaseSensitive, QRegExp::RegExp);

    while (!file.atEnd()) {
        QString line = readFilterLine(&file);
        if (lineRuleExp.exactMatch(line)) {
            sLineRule_t* rule = new sLineRule_t;
            for (int i = 0; i < 4; ++i)
                rule->srcExp[i] = ruleExp(lineRuleExp.cap(1 + i));
            for (int i = 0; i < 4; ++i)
                setDstField(lineRuleExp.cap(5 + i), &rule->literal[i], &rule->dst[i], rule);
            m_lineRules.append(rule);
        } else if (tagRuleExp.exactMatch(line)) {
            sTagRule_t* rule = new sTagRule_t;
            rule->exp = ruleExp(tagRuleExp.cap(1));
            rule->replacement = tagRuleExp.cap(2);
            m_tagRules.append(rule);
        } else if (lineTextRuleExp.exactMatch(line)) {
            sLineTextRule_t* rule = new sLineTextRule_t;
            rule->exp = ruleExp(lineTextRuleExp.cap(1));
            rule->replacement = lineTextRuleExp.cap(2);
            m_lineTextRules.append(rule);
        }
    }
}

void ImportFilterT001::clearRules()
{
    qDeleteAll(m_lineRules);
    m_lineRules.clear();
    qDeleteAll(m_tagRules);
    m_tagRules.clear();
    qDeleteAll(m_lineTextRules);
    m_lineTextRules.clear();
}

QString ImportFilterT001::splitLineSpacer(const QString& line, int* pos)
{
    int start = *pos;
    while (*pos < line.size() && line.at(*pos).isSpace())
        ++*pos;
    return line.mid(start, *pos - start);
}

// A label includes its colon: "loop: nop" yields "loop:". Without a colon before the next blank,
// comma, semicolon or quote, pos stays put and the word is read again as the instruction.
QString ImportFilterT001::splitLineLabel(const QString& line, int* pos)
{
    int end = *pos;
    while (end < line.size()) {
        QChar c = line.at(end);
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('"') || c.isSpace())
            break;
        ++end;
        if (c == QLatin1Char(':'))
            break;
    }
    if (end > *pos && line.at(end - 1) == QLatin1Char(':')) {
        QString label = line.mid(*pos, end - *pos);
        *pos = end;
        return label;
    }
    return QString();
}

// Reads up to a blank, comma or semicolon outside double quotes, so "a,b" in quotes stays one
// argument. A backslash shields the next character, inside quotes or not, and an unclosed quote
// runs to the end of the line.
QString ImportFilterT001::splitLineText(const QString& line, int* pos)
{
    int start = *pos;
    bool quoted = false;
    bool escaped = false;
    while (*pos < line.size()) {
        QChar c = line.at(*pos);
        if (escaped) {
            escaped = false;
        } else if (c == QLatin1Char('\\')) {
            escaped = true;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(';') || c.isSpace())) {
            break;
        }
        ++*pos;
    }
    return line.mid(start, *pos - start);
}

// The tags joined in order give back the exact line, spacing included. There is room for two
// arguments: "db 1,2,3" leaves ",3" as the rest and returns false.
bool ImportFilterT001::splitLine(const QString& line, QString tags[eTagCount])
{
    int pos = 0;
    tags[eTagSpacer0] = splitLineSpacer(line, &pos);
    tags[eTagLabel] = splitLineLabel(line, &pos);
    tags[eTagSpacer2] = splitLineSpacer(line, &pos);
    tags[eTagInstruction] = splitLineText(line, &pos);
    tags[eTagSpacer4] = splitLineSpacer(line, &pos);
    tags[eTagArg0] = splitLineText(line, &pos);
    tags[eTagSpacer6] = splitLineSpacer(line, &pos);
    tags[eTagSep].clear();
    if (pos < line.size() && line.at(pos) == QLatin1Char(',')) {
        tags[eTagSep] = QStringLiteral(",");
        ++pos;
    }
    tags[eTagSpacer8] = splitLineSpacer(line, &pos);
    tags[eTagArg1] = splitLineText(line, &pos);
    tags[eTagSpacer10] = splitLineSpacer(line, &pos);
    tags[eTagComment].clear();
    if (pos < line.size() && line.at(pos) == QLatin1Char(';')) {
        // A comment takes the remainder of the line, whatever it contains.
        tags[eTagComment] = line.mid(pos);
        pos = line.size();
    }
    tags[eTagRest] = line.mid(pos);
    return tags[eTagRest].isEmpty();
}

void ImportFilterT001::applyTagRule(QString* tag)
{
    // Only the first rule that fits is applied, so its result is not matched again.
    for (sTagRule_t* rule : qAsConst(m_tagRules)) {
        if (!matchesWhole(rule->exp, *tag))
            continue;
        static const QRegExp markerExp(QStringLiteral("%[0-4]{1}"));
        // The number of markers, not their digits, selects how many captures go in. The expression
        // \[(.*)\] with the replacement (%1) turns [hl] into (hl).
        const int markers = rule->replacement.count(markerExp);
        const QRegExp& exp = rule->exp;
        // All captures go in at once, so a "%2" inside a capture is left alone.
        switch (markers) {
        case 1:
            *tag = rule->replacement.arg(exp.cap(1));
            break;
        case 2:
            *tag = rule->replacement.arg(exp.cap(1), exp.cap(2));
            break;
        case 3:
            *tag = rule->replacement.arg(exp.cap(1), exp.cap(2), exp.cap(3));
            break;
        case 4:
            *tag = rule->replacement.arg(exp.cap(1), exp.cap(2), exp.cap(3), exp.cap(4));
            break;
        // With no marker, or more than four, the replacement is used as written.
        default:
            *tag = rule->replacement;
            break;
        }
        return;
    }
}

bool ImportFilterT001::convertLine(QString* line)
{
    if (!line)
        return false;
    // Splitting into a local array keeps m_tags and the line unchanged when the split fails.
    QString tags[eTagCount];
    if (!splitLine(*line, tags))
        return false;
    for (int i = 0; i < eTagCount; ++i)
        m_tags[i] = tags[i];

    // Position i of a line rule stands for this tag, both when matching and when writing.
    static const int kRuleTags[4] = {eTagInstruction, eTagArg0, eTagSep, eTagArg1};
    for (sLineRule_t* rule : qAsConst(m_lineRules)) {
        bool fits = true;
        for (int i = 0; i < 4 && fits; ++i)
            fits = matchesWhole(rule->srcExp[i], m_tags[kRuleTags[i]]);
        if (!fits)
            continue;
        // The dst pointers read from captured, so it must be filled before any tag is written.
        // With the sources "(mov)" "(r.)" "(,)" "(.*)" and the destinations "ld" 4 3 2, the line
        // "mov r1,5" becomes "ld 5,r1".
        for (int i = 0; i < 4; ++i)
            rule->captured[i] = rule->srcExp[i].cap(1);
        for (int i = 0; i < 4; ++i)
            if (rule->dst[i])
                m_tags[kRuleTags[i]] = *rule->dst[i];
        break;
    }

    // These see the tags as the line rule left them; label, spacers and comment are not touched.
    applyTagRule(&m_tags[eTagInstruction]);
    applyTagRule(&m_tags[eTagArg0]);
    applyTagRule(&m_tags[eTagArg1]);

    QString joined;
    for (int i = 0; i < eTagCount; ++i)
        joined += m_tags[i];

    // These rules replace every match in the whole line, label and comment included, and each
    // works on the result of the one before. An empty line is left out because an expression that
    // matches nothing would insert text into it.
    if (!joined.isEmpty())
        for (sLineTextRule_t* rule : qAsConst(m_lineTextRules))
            if (rule->exp.isValid())
                joined.replace(rule->exp, rule->replacement);

    *line = joined;
    return true;
}

} // namespace nsModImport
