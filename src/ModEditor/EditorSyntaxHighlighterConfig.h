#ifndef EDITORSYNTAXHIGHLIGHTERCONFIG_H
#define EDITORSYNTAXHIGHLIGHTERCONFIG_H

#include <QObject>
#include <QPair>
#include <QRegExp>
#include <QTextCharFormat>
#include <QVector>

namespace nsModEditor
{

/// The one ordered list of highlighting rules shared by the pages' highlighters.
class EditorSyntaxHighlighterConfig : public QObject
{
    Q_OBJECT

public:
    explicit EditorSyntaxHighlighterConfig(QObject* parent = nullptr);

    void clear();
    /// Empty patterns are not added.
    void addRule(const QRegExp& pattern, const QTextCharFormat& format);
    const QVector<QPair<QRegExp, QTextCharFormat>>& rules() const { return ruleList; }

private:
    QVector<QPair<QRegExp, QTextCharFormat>> ruleList;
};

} // namespace nsModEditor

#endif // EDITORSYNTAXHIGHLIGHTERCONFIG_H
