#ifndef EDITORSYNTAXHIGHLIGHTER_H
#define EDITORSYNTAXHIGHLIGHTER_H

#include <QRegExp>
#include <QSyntaxHighlighter>

namespace nsModEditor
{

class EditorSyntaxHighlighterConfig;

/// Highlighter of one page over the shared rule list.
/// The selected-word marking is not built yet: setSelection only keeps the pattern.
class EditorSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit EditorSyntaxHighlighter(QTextDocument* document);

    void setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config);
    void setSelection(QString text);

protected:
    void highlightBlock(const QString& text) override;

private:
    EditorSyntaxHighlighterConfig* highlighterConfig = nullptr;
    QRegExp selectionPattern;
};

} // namespace nsModEditor

#endif // EDITORSYNTAXHIGHLIGHTER_H
