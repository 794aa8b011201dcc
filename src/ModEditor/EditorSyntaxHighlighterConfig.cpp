#include "ModEditor/EditorSyntaxHighlighterConfig.h"

namespace nsModEditor
{

EditorSyntaxHighlighterConfig::EditorSyntaxHighlighterConfig(QObject* parent)
    : QObject(parent)
{
}

void EditorSyntaxHighlighterConfig::clear()
{
    ruleList.clear();
}

void EditorSyntaxHighlighterConfig::addRule(const QRegExp& pattern, const QTextCharFormat& format)
{
    if (pattern.isEmpty())
        return;
    ruleList.append(qMakePair(pattern, format));
}

} // namespace nsModEditor
