#ifndef EDITORCONFIG_H
#define EDITORCONFIG_H

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

namespace nsModEditor
{

/// The editor's settings record; the editor module derives from it, so the
/// module's copy is the live setting.
class EditorConfig
{
public:
    EditorConfig();

    /// The default standard font.
    static QFont getNominalFont();
    /// Tab widths outside 1..100 are brought into range wherever they enter.
    static int boundTabIndent(int width);

    int tabIndent;
    bool dynamicLineWrapEn;
    bool lineNumberEn;
    bool autoReturnIndentEn;
    bool textCompletionEn;
    int textCompleterPrefixLength;
    int textCompleterItemCount;
    bool highlightSelectionEn;
    int memPageAddrEn; ///< 0 never, 1 always, 2 only while a simulation runs
    QColor cursorBgColor;
    QColor highlightBgColor;
    QColor leftMarginBgColor;
    QColor leftMarginFgColor;
    QColor simBreakpointSymbolColor;
    QColor simStartAddressSymbolColor;
    QColor bookmarkSymbolColor;
    QFont stdFont;
    QTextCharFormat cmd;
    QTextCharFormat directive;
    QTextCharFormat hw;
    QTextCharFormat hexNumber;
    QTextCharFormat decNumber;
    QTextCharFormat octNumber;
    QTextCharFormat binNumber;
    QTextCharFormat comment;
    QTextCharFormat separator;
    QTextCharFormat label;
    QTextCharFormat doc;
    QTextCharFormat naviCmd;
    QTextCharFormat attr;
    QTextCharFormat string;
    QTextCharFormat keyWords;
};

} // namespace nsModEditor

#endif // EDITORCONFIG_H
