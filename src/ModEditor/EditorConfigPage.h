#ifndef EDITORCONFIGPAGE_H
#define EDITORCONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"

#include <QFont>
#include <QFontDatabase>
#include <QStandardItemModel>
#include <QTextCharFormat>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QModelIndex;
class QSpinBox;
class QStandardItem;
class QTreeView;
class MyColorSelector;

namespace nsModEditor
{

class EditorConfig;

/// The settings page "Editor": formatting, completion, colours, the standard
/// font and the text formats of the fifteen highlighting contexts.
class EditorConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    /// The highlighting contexts, in the order of the record's text formats.
    enum eFontContext_t {
        eFontContextCmd = 0,
        eFontContextDirective,
        eFontContextHw,
        eFontContextHexNumber,
        eFontContextDecNumber,
        eFontContextOctNumber,
        eFontContextBinNumber,
        eFontContextComment,
        eFontContextSeparator,
        eFontContextLabel,
        eFontContextDoc,
        eFontContextNaviCmd,
        eFontContextAttr,
        eFontContextString,
        eFontContextKeyWords,
        eFontContextCount
    };

    explicit EditorConfigPage(QWidget* parent = nullptr);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override;
    QString pageHelpRef() override;
    void setPrjConfigEnabled(bool) override {}
    bool pageIsEnabled() override { return true; }
    void setFocus(bool) override {}
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    void setConfig(EditorConfig* config);
    void config(EditorConfig* config);
    /// The one project value on the page, shown for a project just opened.
    void setTabIndent(int width);
    /// The module's settings changed while the page is shown. Only the tab
    /// indent does (an assembly run's SET directive): the page shows the new
    /// one unless the user has changed it here.
    void updateConfig(EditorConfig* config);

    /// The font table (tests look at its rows).
    QStandardItemModel* fontTable() { return &fontModel; }
    QTreeView* fontTableView() const { return fontView; }

private slots:
    void setFontParameter(QStandardItem* item);
    void hndlFontFamilySel(QString family);
    void hndlFontSizeSel(QString size);
    void getFontColor(QModelIndex index);

private:
    void addFontConfig(eFontContext_t context, QString text);
    void setFontConfig(eFontContext_t context, QTextCharFormat format);
    QTextCharFormat fontConfig(eFontContext_t context);
    void setStdFont(QFont font);
    void showFontSelection();
    int fontRow(eFontContext_t context) const;
    QTextCharFormat* recordFormat(EditorConfig* config, eFontContext_t context) const;

    QSpinBox* tabIndent;
    /// The module's tab indent as the page last took it.
    int moduleTabIndent = 0;
    QCheckBox* dynamicLineWrap;
    QCheckBox* autoReturnIndent;
    QCheckBox* textCompletion;
    QSpinBox* completerPrefixLength;
    QSpinBox* completerItemCount;
    QCheckBox* highlightSelection;
    MyColorSelector* cursorBgColor;
    MyColorSelector* highlightBgColor;
    QCheckBox* lineNumbers;
    QComboBox* memPageAddr;
    MyColorSelector* leftMarginBgColor;
    MyColorSelector* leftMarginFgColor;
    MyColorSelector* simBreakpointSymbolColor;
    MyColorSelector* simStartAddressSymbolColor;
    MyColorSelector* bookmarkSymbolColor;
    QComboBox* fontFamily;
    QComboBox* fontSize;
    QTreeView* fontView;
    QStandardItemModel fontModel;
    QFontDatabase fontDatabase;
};

} // namespace nsModEditor

#endif // EDITORCONFIGPAGE_H
