#ifndef EDITORSYNTAXHIGHLIGHTER_H
#define EDITORSYNTAXHIGHLIGHTER_H

#include <QSyntaxHighlighter>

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
    /// setSelection, then highlights anew the lines whose marking changes (and
    /// lines not yet highlighted with the current rules): the page looks as
    /// after a rehighlight of the whole document.
    void changeSelection(const QString& text);

protected:
    void highlightBlock(const QString& text) override;
    void highlightSelection(const QString& text);

private:
    /// Whether the line holds a whole-word occurrence of the selection.
    bool selectionIn(const QString& text) const;

    EditorSyntaxHighlighterConfig* highlighterConfig = nullptr;
    QString selectionText;
};

} // namespace nsModEditor

#endif // EDITORSYNTAXHIGHLIGHTER_H
