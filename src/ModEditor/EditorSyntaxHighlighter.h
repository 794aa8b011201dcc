#ifndef EDITORSYNTAXHIGHLIGHTER_H
#define EDITORSYNTAXHIGHLIGHTER_H

#include <QHash>
#include <QRegExp>
#include <QSyntaxHighlighter>
#include <QVector>

namespace nsModEditor
{

class EditorSyntaxHighlighterConfig;

/// Highlighter of one page over the shared rule list, with the whole-word
/// marking of the selected text on top.
class EditorSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit EditorSyntaxHighlighter(QTextDocument* document);

    void setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config);
    /// The text is matched literally, as a whole word, case-sensitively; empty: no marking.
    void setSelection(QString text);

protected:
    void highlightBlock(const QString& text) override;
    void highlightSelection(const QString& text);

private:
    /// One format applied by a rule: from, length, rule index.
    struct Span {
        int start;
        int length;
        int rule;
    };
    const QVector<Span>& ruleSpans(const QString& text);

    EditorSyntaxHighlighterConfig* highlighterConfig = nullptr;
    QRegExp selectionPattern;
    /// Rule results per line text, valid for one generation of the rule list:
    /// moving the selection re-highlights every line without running the rules again.
    QHash<QString, QVector<Span>> spanCache;
    quint64 cacheGeneration = 0;
};

} // namespace nsModEditor

#endif // EDITORSYNTAXHIGHLIGHTER_H
