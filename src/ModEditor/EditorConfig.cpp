/*
 * Supplies the default editor settings. Constructing an EditorConfig gives a complete record, with
 * the text formats built by two small helpers, so a freshly made object can serve wherever the
 * defaults are wanted. boundTabIndent() is the common range rule for tab widths; the constructor's
 * own value already lies within it.
 */
#include "ModEditor/EditorConfig.h"

#include <QBrush>
#include <QtGlobal>

namespace nsModEditor
{

namespace
{
// Qt 5 draws weight 0 as thin, so "normal" is QFont::Normal here.
QTextCharFormat format(int weight, const QColor& color)
{
    QTextCharFormat f;
    f.setFontWeight(weight);
    f.setForeground(QBrush(color));
    return f;
}

// Leaves the weight property unset, so such a format says nothing about boldness; attr and string
// start this way.
QTextCharFormat format(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(QBrush(color));
    return f;
}
} // namespace

EditorConfig::EditorConfig()
    : tabIndent(4)
    , dynamicLineWrapEn(false)
    , lineNumberEn(true)
    , autoReturnIndentEn(true)
    , textCompletionEn(true)
    , textCompleterPrefixLength(3)
    , textCompleterItemCount(10)
    , highlightSelectionEn(true)
    , memPageAddrEn(2)
    , cursorBgColor(QStringLiteral("#E3EBF3"))
    , highlightBgColor(QStringLiteral("#F5CACA"))
    , leftMarginBgColor(QStringLiteral("#EAE9E8"))
    , leftMarginFgColor(Qt::black)
    , simBreakpointSymbolColor(Qt::red)
    , simStartAddressSymbolColor(Qt::green)
    , bookmarkSymbolColor(Qt::darkYellow)
    , stdFont(getNominalFont())
    , cmd(format(QFont::Bold, Qt::black))
    , directive(format(QFont::Bold, Qt::darkGreen))
    , hw(format(QFont::Bold, Qt::darkBlue))
    , hexNumber(format(QFont::Bold, Qt::darkMagenta))
    , decNumber(format(QFont::Bold, Qt::blue))
    , octNumber(format(QFont::Bold, Qt::darkYellow))
    , binNumber(format(QFont::Bold, QColor(QStringLiteral("#F56D05"))))
    , comment(format(QFont::Normal, Qt::darkGray))
    , separator(format(QFont::Normal, Qt::darkRed))
    , label(format(QFont::Bold, Qt::black))
    , doc(format(QFont::Normal, Qt::darkRed))
    , naviCmd(format(QFont::Bold, Qt::darkGray))
    , attr(format(QColor(QStringLiteral("#C18A46"))))
    , string(format(Qt::darkRed))
    , keyWords(format(QFont::Bold, Qt::black))
{
}

QFont EditorConfig::getNominalFont()
{
    // Where this family is not installed, Qt substitutes another one when the font is used.
    QFont f(QStringLiteral("DejaVu Sans Mono"), 9, QFont::Normal, false);
    return f;
}

int EditorConfig::boundTabIndent(int width)
{
    // For example, 0 becomes 1, 250 becomes 100 and 8 stays 8.
    return qBound(1, width, 100);
}

} // namespace nsModEditor
