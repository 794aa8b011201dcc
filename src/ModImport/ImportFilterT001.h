#ifndef IMPORTFILTERT001_H
#define IMPORTFILTERT001_H

#include "ModImport/ImportFilterIf.h"

#include <QList>
#include <QObject>
#include <QRegExp>
#include <QString>

class QFile;

namespace nsModImport
{

/// Filter of type "T001": cuts a line into 13 tags and rewrites them by the
/// line, tag and line text rules of its filter file.
class ImportFilterT001 : public QObject, public ImportFilterIf
{
    Q_OBJECT

public:
    enum eTag_t {
        eTagSpacer0 = 0,
        eTagLabel = 1,
        eTagSpacer2 = 2,
        eTagInstruction = 3,
        eTagSpacer4 = 4,
        eTagArg0 = 5,
        eTagSpacer6 = 6,
        eTagSep = 7,
        eTagSpacer8 = 8,
        eTagArg1 = 9,
        eTagSpacer10 = 10,
        eTagComment = 11,
        eTagRest = 12,
        eTagCount = 13
    };

    struct sLineRule_t {
        QRegExp srcExp[4];
        QString literal[4];
        QString captured[4];
        QString* dst[4] = {nullptr, nullptr, nullptr, nullptr};
    };

    struct sTagRule_t {
        QRegExp exp;
        QString replacement;
    };

    struct sLineTextRule_t {
        QRegExp exp;
        QString replacement;
    };

    ImportFilterT001(QString fileName, QObject* parent);
    ~ImportFilterT001() override;

    QString filterName() override;
    QString description() override;
    void setupRules() override;
    void clearRules() override;
    bool convertLine(QString* line) override;

    /// Cuts a line into the 13 tags; true when nothing is left in the rest.
    static bool splitLine(const QString& line, QString tags[eTagCount]);

    /// Reads one line of a filter file: Latin-1, line break kept, cut at a NUL byte.
    static QString readFilterLine(QFile* file);
    /// The value of the first line of the file matching the key pattern, or empty.
    static QString readKeyValue(const QString& fileName, const QRegExp& pattern);

private:
    static QString splitLineSpacer(const QString& line, int* pos);
    static QString splitLineLabel(const QString& line, int* pos);
    static QString splitLineText(const QString& line, int* pos);

    static void setDstField(const QString& field, QString* literal, QString** dst, sLineRule_t* rule);
    static QRegExp ruleExp(const QString& pattern);
    static bool matchesWhole(QRegExp& exp, const QString& text);
    void applyTagRule(QString* tag);

    QString m_fileName;
    QList<sLineRule_t*> m_lineRules;
    QList<sTagRule_t*> m_tagRules;
    QList<sLineTextRule_t*> m_lineTextRules;
    QString m_tags[eTagCount];
};

} // namespace nsModImport

#endif // IMPORTFILTERT001_H
