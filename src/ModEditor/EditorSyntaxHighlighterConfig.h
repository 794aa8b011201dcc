#ifndef EDITORSYNTAXHIGHLIGHTERCONFIG_H
#define EDITORSYNTAXHIGHLIGHTERCONFIG_H

#include "ModEditor/EditorRuleMatcher.h"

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
    /// The list prepared for matching, brought up to date at the first use after a change.
    EditorRuleMatcher& matcher();
    /// Changes with every change of the list, so cached results can be dropped.
    quint64 generation() const { return listGeneration; }

    /// The literal text a pattern consists of, apart from leading "^"/"\b" and
    /// trailing "$"/"\b"; empty when the pattern holds any other construct.
    static QString literalOf(const QRegExp& pattern);

private:
    QVector<QPair<QRegExp, QTextCharFormat>> ruleList;
    EditorRuleMatcher ruleMatcher;
    quint64 matcherGeneration = 0;
    quint64 listGeneration = 0;
};

} // namespace nsModEditor

#endif // EDITORSYNTAXHIGHLIGHTERCONFIG_H
