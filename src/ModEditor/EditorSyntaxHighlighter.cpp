#include "ModEditor/EditorSyntaxHighlighter.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"

namespace nsModEditor
{

EditorSyntaxHighlighter::EditorSyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void EditorSyntaxHighlighter::setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config)
{
    highlighterConfig = config;
}

void EditorSyntaxHighlighter::setSelection(QString text)
{
    selectionPattern = text.isEmpty() ? QRegExp()
                                      : QRegExp(QStringLiteral("\\b") + QRegExp::escape(text) + QStringLiteral("\\b"));
}

void EditorSyntaxHighlighter::highlightBlock(const QString& text)
{
    if (!highlighterConfig)
        return;
    // Rules apply in list order; a later rule wins on the same characters.
    for (const auto& rule : highlighterConfig->rules()) {
        QRegExp expression(rule.first);
        int index = expression.indexIn(text);
        while (index >= 0) {
            const int length = expression.matchedLength();
            if (length <= 0)
                break;
            setFormat(index, length, rule.second);
            index = expression.indexIn(text, index + length);
        }
    }
}

} // namespace nsModEditor
