// The editor settings: reading, writing and applying them to the pages.

#include "ModEditor/ModEditor.h"

#include "ModEditor/EditorConfigPage.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

namespace nsModEditor
{

// =============================================================== settings

void ModEditor::rdAppCfg()
{
    // Without the settings hook nothing is read: the members keep their current values and no page
    // is reconfigured.
    ModCfgAppHookIf* cfg = cfgApp();
    if (!cfg)
        return;
    // A default-constructed EditorConfig supplies the fallback for each key, so a missing entry
    // yields the built-in value and not the one a member happens to hold.
    const EditorConfig d;
    const QString k = QStringLiteral("ModEditor/");
    // The stored width passes through boundTabIndent here, as it does in setTabIndent and
    // configPageClose, so the member holds a bounded value whichever way it was set.
    tabIndent = boundTabIndent(cfg->value(k + QStringLiteral("tabIndent"), d.tabIndent));
    // Switches are stored as integers, and any value other than 0 reads as on; wrAppCfg writes
    // them as 0 or 1.
    dynamicLineWrapEn = cfg->value(k + QStringLiteral("dynamicLineWrapEn"), int(d.dynamicLineWrapEn)) != 0;
    lineNumberEn = cfg->value(k + QStringLiteral("lineNumberEn"), int(d.lineNumberEn)) != 0;
    // Stays an integer because it has three modes, not two; configureEditorWidget turns the mode
    // into on or off for a page.
    memPageAddrEn = cfg->value(k + QStringLiteral("memPageAddrEn"), d.memPageAddrEn);
    autoReturnIndentEn = cfg->value(k + QStringLiteral("autoReturnIndentEn"), int(d.autoReturnIndentEn)) != 0;
    textCompletionEn = cfg->value(k + QStringLiteral("textCompletionEn"), int(d.textCompletionEn)) != 0;
    textCompleterPrefixLength
        = cfg->value(k + QStringLiteral("textCompleterPrefixLength"), d.textCompleterPrefixLength);
    textCompleterItemCount = cfg->value(k + QStringLiteral("textCompleterItemCount"), d.textCompleterItemCount);
    highlightSelectionEn = cfg->value(k + QStringLiteral("highlightSelectionEn"), int(d.highlightSelectionEn)) != 0;
    cursorBgColor = rdAppCfgColor(QStringLiteral("cursorBgColor"), d.cursorBgColor);
    highlightBgColor = rdAppCfgColor(QStringLiteral("highlightBgColor"), d.highlightBgColor);
    leftMarginBgColor = rdAppCfgColor(QStringLiteral("leftMarginBgColor"), d.leftMarginBgColor);
    leftMarginFgColor = rdAppCfgColor(QStringLiteral("leftMarginFgColor"), d.leftMarginFgColor);
    simBreakpointSymbolColor = rdAppCfgColor(QStringLiteral("simBreakpointSymbolColor"), d.simBreakpointSymbolColor);
    simStartAddressSymbolColor =
        rdAppCfgColor(QStringLiteral("simStartAddressSymbolColor"), d.simStartAddressSymbolColor);
    bookmarkSymbolColor = rdAppCfgColor(QStringLiteral("bookmarkSymbolColor"), d.bookmarkSymbolColor);
    stdFont = d.stdFont;
    const QString fontText = cfg->value(k + QStringLiteral("stdFont"), QString());
    // Parsing goes into a separate font, so text that fails halfway cannot leave stdFont partly
    // changed; stdFont already holds the default at this point.
    QFont stored = d.stdFont;
    // A stored font that does not parse counts as a missing one.
    if (!fontText.isEmpty() && stored.fromString(fontText) && !stored.family().isEmpty())
        stdFont = stored;
    if (stdFont.weight() == 0) // a stored "normal" of the old weight scale; Qt 5 draws 0 thin
        stdFont.setWeight(QFont::Normal);
    // The first argument is part of the settings key: "cmd" reads ModEditor/font/cmd/weight,
    // /italic and /color. It must match the text used in wrAppCfg.
    cmd = rdAppCfgFontFormat(QStringLiteral("cmd"), d.cmd);
    directive = rdAppCfgFontFormat(QStringLiteral("directive"), d.directive);
    hw = rdAppCfgFontFormat(QStringLiteral("hw"), d.hw);
    hexNumber = rdAppCfgFontFormat(QStringLiteral("hexNumber"), d.hexNumber);
    decNumber = rdAppCfgFontFormat(QStringLiteral("decNumber"), d.decNumber);
    octNumber = rdAppCfgFontFormat(QStringLiteral("octNumber"), d.octNumber);
    binNumber = rdAppCfgFontFormat(QStringLiteral("binNumber"), d.binNumber);
    comment = rdAppCfgFontFormat(QStringLiteral("comment"), d.comment);
    separator = rdAppCfgFontFormat(QStringLiteral("separator"), d.separator);
    label = rdAppCfgFontFormat(QStringLiteral("label"), d.label);
    doc = rdAppCfgFontFormat(QStringLiteral("doc"), d.doc);
    naviCmd = rdAppCfgFontFormat(QStringLiteral("naviCmd"), d.naviCmd);
    attr = rdAppCfgFontFormat(QStringLiteral("attr"), d.attr);
    string = rdAppCfgFontFormat(QStringLiteral("string"), d.string);
    keyWords = rdAppCfgFontFormat(QStringLiteral("keyWords"), d.keyWords);
    // Has to come last, because configureEditorWidget copies the members loaded above; called
    // earlier, it would hand the previous values to the open pages.
    configureEditorWidgets();
}

// Writes the members under the same keys that rdAppCfg reads. A new setting needs a line in both
// methods with identical key text, otherwise its saved value is never found and the default comes
// back on the next read.
void ModEditor::wrAppCfg()
{
    ModCfgAppHookIf* cfg = cfgApp();
    if (!cfg)
        return;
    const QString k = QStringLiteral("ModEditor/");
    cfg->setValue(k + QStringLiteral("tabIndent"), tabIndent);
    // The cast matches rdAppCfg, which asks for an integer and compares it with 0.
    cfg->setValue(k + QStringLiteral("dynamicLineWrapEn"), int(dynamicLineWrapEn));
    cfg->setValue(k + QStringLiteral("lineNumberEn"), int(lineNumberEn));
    cfg->setValue(k + QStringLiteral("memPageAddrEn"), memPageAddrEn);
    cfg->setValue(k + QStringLiteral("autoReturnIndentEn"), int(autoReturnIndentEn));
    cfg->setValue(k + QStringLiteral("textCompletionEn"), int(textCompletionEn));
    cfg->setValue(k + QStringLiteral("textCompleterPrefixLength"), textCompleterPrefixLength);
    cfg->setValue(k + QStringLiteral("textCompleterItemCount"), textCompleterItemCount);
    cfg->setValue(k + QStringLiteral("highlightSelectionEn"), int(highlightSelectionEn));
    cfg->setValue(k + QStringLiteral("cursorBgColor"), cursorBgColor);
    cfg->setValue(k + QStringLiteral("highlightBgColor"), highlightBgColor);
    cfg->setValue(k + QStringLiteral("leftMarginBgColor"), leftMarginBgColor);
    cfg->setValue(k + QStringLiteral("leftMarginFgColor"), leftMarginFgColor);
    cfg->setValue(k + QStringLiteral("simBreakpointSymbolColor"), simBreakpointSymbolColor);
    cfg->setValue(k + QStringLiteral("simStartAddressSymbolColor"), simStartAddressSymbolColor);
    cfg->setValue(k + QStringLiteral("bookmarkSymbolColor"), bookmarkSymbolColor);
    cfg->setFont(k + QStringLiteral("stdFont"), stdFont);
    // Each text format is spread over three keys by wrAppCfgFontFormat, the counterpart of
    // rdAppCfgFontFormat.
    wrAppCfgFontFormat(QStringLiteral("cmd"), cmd);
    wrAppCfgFontFormat(QStringLiteral("directive"), directive);
    wrAppCfgFontFormat(QStringLiteral("hw"), hw);
    wrAppCfgFontFormat(QStringLiteral("hexNumber"), hexNumber);
    wrAppCfgFontFormat(QStringLiteral("decNumber"), decNumber);
    wrAppCfgFontFormat(QStringLiteral("octNumber"), octNumber);
    wrAppCfgFontFormat(QStringLiteral("binNumber"), binNumber);
    wrAppCfgFontFormat(QStringLiteral("comment"), comment);
    wrAppCfgFontFormat(QStringLiteral("separator"), separator);
    wrAppCfgFontFormat(QStringLiteral("label"), label);
    wrAppCfgFontFormat(QStringLiteral("doc"), doc);
    wrAppCfgFontFormat(QStringLiteral("naviCmd"), naviCmd);
    wrAppCfgFontFormat(QStringLiteral("attr"), attr);
    wrAppCfgFontFormat(QStringLiteral("string"), string);
    wrAppCfgFontFormat(QStringLiteral("keyWords"), keyWords);
}

// Builds a new format from the keys below ModEditor/font/ and the context. Only weight, italic and
// foreground colour are carried over; other properties of the default format, such as a
// background, do not reach the result. Without the settings hook the same steps run on the
// default's own values, so the caller still gets a complete format.
QTextCharFormat ModEditor::rdAppCfgFontFormat(QString context, QTextCharFormat defaultFormat)
{
    QTextCharFormat f;
    const QString k = QStringLiteral("ModEditor/font/") + context;
    // The settings file holds 50 for normal and 75 for bold; an old 0 means
    // normal too, and Qt 5 would draw a weight of 0 thin.
    int weight = defaultFormat.hasProperty(QTextFormat::FontWeight) ? defaultFormat.fontWeight() : 0;
    // The fallback is corrected before it is passed to value(), so a missing key gives
    // QFont::Normal even if the default format has no weight.
    if (weight <= 0)
        weight = QFont::Normal;
    if (cfgApp())
        weight = cfgApp()->value(k + QStringLiteral("/weight"), weight);
    // The second check is for the stored value: a 0 or a negative number in the settings replaces
    // the fallback and has to be corrected again.
    if (weight <= 0)
        weight = QFont::Normal;
    // The weight scale of Qt 5 ends at 99. A stored 75 passes unchanged, while a stored 900
    // becomes 99.
    f.setFontWeight(qMin(weight, 99));

    int italic = defaultFormat.fontItalic() ? 1 : 0;
    if (cfgApp())
        italic = cfgApp()->value(k + QStringLiteral("/italic"), italic);
    f.setFontItalic(italic != 0);

    QColor color = defaultFormat.hasProperty(QTextFormat::ForegroundBrush) ? defaultFormat.foreground().color()
                                                                            : QColor(Qt::black);
    // rdAppCfgColor puts "ModEditor/" in front of the name itself, so the name starts with "font/"
    // and k is not used. For "cmd" the full key is ModEditor/font/cmd/color, the one
    // wrAppCfgFontFormat writes.
    color = rdAppCfgColor(QStringLiteral("font/") + context + QStringLiteral("/color"), color);
    f.setForeground(QBrush(color));
    return f;
}

// The name is the key without its "ModEditor/" prefix. The default is returned when there is no
// settings hook, no stored text or no valid colour in it: "#ff0000" and "red" are accepted, while
// "#12" gives the default.
QColor ModEditor::rdAppCfgColor(QString name, QColor defaultColor)
{
    if (!cfgApp())
        return defaultColor;
    // Read as text: a stored colour that does not parse counts as a missing one,
    // so the default is used (and written back), never black.
    const QString text = cfgApp()->value(QStringLiteral("ModEditor/") + name, QString());
    // A missing key arrives here as empty text, because that is the fallback passed to value(),
    // and so takes the same path as an unreadable colour.
    if (text.isEmpty() || !QColor::isValidColor(text))
        return defaultColor;
    return QColor(text);
}

// Stores the three properties that rdAppCfgFontFormat reads back. An unset foreground is written
// as black, so each of the three keys gets a definite value.
void ModEditor::wrAppCfgFontFormat(QString context, QTextCharFormat format)
{
    if (!cfgApp())
        return;
    const QString k = QStringLiteral("ModEditor/font/") + context;
    int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : 0;
    // An unset weight and a weight of 0 are both written as QFont::Normal, which keeps the old
    // meaning of 0 out of newly written settings.
    if (weight <= 0)
        weight = QFont::Normal;
    cfgApp()->setValue(k + QStringLiteral("/weight"), weight);
    cfgApp()->setValue(k + QStringLiteral("/italic"), format.fontItalic() ? 1 : 0);
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                           : QColor(Qt::black);
    cfgApp()->setValue(k + QStringLiteral("/color"), color);
}

// Copies the whole set of page settings to one page, whatever has changed, so callers need not
// track single settings. A null page is ignored.
void ModEditor::configureEditorWidget(EditorWidget* page)
{
    if (!page)
        return;
    page->setFont(stdFont);
    page->setTabIndent(tabIndent);
    page->setDynamicLineWrapEn(dynamicLineWrapEn);
    page->setLineNumberEn(lineNumberEn);
    page->setAutoReturnIndentEn(autoReturnIndentEn);
    page->setTextCompleterPrefixLength(textCompleterPrefixLength);
    page->setTextCompleterItemCount(textCompleterItemCount);
    page->setSelectionHighlightEn(highlightSelectionEn);
    page->setCursorBgColor(cursorBgColor);
    page->setHighlightBgColor(highlightBgColor);
    page->setLeftMarginBgColor(leftMarginBgColor);
    page->setLeftMarginFgColor(leftMarginFgColor);
    page->setSimBreakpointSymbolColor(simBreakpointSymbolColor);
    page->setSimStartPointerSymbolColor(simStartAddressSymbolColor);
    page->setBookmarkSymbolColor(bookmarkSymbolColor);
    // Mode 1 is on, 0 is off, and 2 follows the simulation: with simEnFlag true the page gets
    // true, otherwise false. Mode 2 depends on simEn() reconfiguring the pages whenever the flag
    // is set; any other number leaves the page's state as it is.
    if (memPageAddrEn == 1)
        page->setMemPageAddrEn(true);
    else if (memPageAddrEn == 2)
        page->setMemPageAddrEn(simEnFlag);
    else if (memPageAddrEn == 0)
        page->setMemPageAddrEn(false);
    // Runs once after all setters, so the highlighting is redone with the complete new settings.
    page->rehighlight();
}

// Needed after each change to the members, since pages are given their values by the setters
// above; with no open page it does nothing.
void ModEditor::configureEditorWidgets()
{
    for (EditorWidget* page : editorWidgetList)
        configureEditorWidget(page);
}

// ========================================================= settings page

nsModConfig::ModConfigPagePluginIf* ModEditor::configPage(int)
{
    // The page is created on the first request and kept until configPageClose, so repeated calls
    // return the same object. The integer argument has no influence.
    if (!configPageWidget)
        configPageWidget = new EditorConfigPage();
    return configPageWidget;
}

void ModEditor::configPageSetConfig(nsModConfig::ModConfigPagePluginIf*)
{
    // At most one settings page exists at a time, so the stored pointer is used and the argument
    // is ignored. Before configPage has created it, the call has no effect.
    if (configPageWidget)
        configPageWidget->setConfig(this);
}

void ModEditor::configPageUpdate(nsModConfig::ModConfigPagePluginIf*)
{
    if (configPageWidget)
        configPageWidget->updateConfig(this);
}

// Ends the life of the settings page. With apply set, its values go into the members and on to the
// open pages; otherwise they are dropped with the page. The settings store is not written here,
// that is the work of wrAppCfg.
void ModEditor::configPageClose(bool apply)
{
    if (!configPageWidget)
        return;
    if (apply) {
        configPageWidget->config(this);
        // The page fills the members directly and bypasses setTabIndent, so the width is bounded
        // here, before configureEditorWidgets passes it on.
        tabIndent = boundTabIndent(tabIndent);
        configureEditorWidgets();
    }
    // A pointer obtained earlier from configPage is invalid from here on. Resetting the member
    // makes the next configPage call create a new page instead of returning the deleted one.
    delete configPageWidget;
    configPageWidget = nullptr;
}

} // namespace nsModEditor
