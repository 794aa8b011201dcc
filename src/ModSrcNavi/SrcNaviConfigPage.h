/*
 * Declares a settings page that is its own widget and exchanges its values with a SrcNaviConfig
 * through setConfig and config. Text formats are set and read one context at a time, and a
 * standard item model lives inside the page object. Accessors hand out the inner widgets and that
 * model, so callers can reach them directly.
 */
#ifndef SRCNAVICONFIGPAGE_H
#define SRCNAVICONFIGPAGE_H

#include "ModConfig/ModConfigIf.h"
#include "ModSrcNavi/SrcNaviConfig.h"

#include <QStandardItemModel>
#include <QTextCharFormat>
#include <QWidget>

class MyColorSelector;
class QComboBox;
class QModelIndex;
class QStandardItem;
class QTreeView;

namespace nsModSrcNavi
{

/// The settings page "Source Navi".
class SrcNaviConfigPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
    Q_OBJECT

public:
    enum eFontContext_t {
        eFontContextLabel = 0,
        eFontContextHw = 1,
        eFontContextConst = 2,
        eFontContextSep = 3,
        eFontContextGrpBegin = 4
    };

    explicit SrcNaviConfigPage(QWidget* parent = nullptr);

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override;
    QString pageTitle() override { return QStringLiteral("Source Navi"); }
    QString pageHelpRef() override { return QStringLiteral("pageId://configPageSourceNavi"); }
    // The flag is dropped, and pageIsEnabled answers true whatever was passed here.
    void setPrjConfigEnabled(bool enabled) override { Q_UNUSED(enabled) }
    bool pageIsEnabled() override { return true; }
    using QWidget::setFocus;
    // Taking a bool, this override would hide QWidget's own setFocus overloads; the using
    // declaration keeps them callable.
    void setFocus(bool focus) override { Q_UNUSED(focus) }
    void setDefaultConfig() override;
    bool checkConfig() override { return true; }

    void setConfig(SrcNaviConfig* cfg);
    void config(SrcNaviConfig* cfg);
    void setFontSrcNaviConfig(eFontContext_t context, QTextCharFormat fmt);
    QTextCharFormat fontSrcNaviConfig(eFontContext_t context);

    QComboBox* locationComboBox() const { return locationCombo; }
    QComboBox* sortComboBox() const { return sortCombo; }
    MyColorSelector* colorSelector() const { return bookmarkColor; }
    QTreeView* fontView() const { return fontTree; }
    // Points into the page object itself, so callers must neither delete it nor use it after the
    // page is gone.
    QStandardItemModel* model() { return &fontModel; }

private slots:
    void setFontParameter(QStandardItem* item);
    void getFontColor(const QModelIndex& index);

private:
    void addFontSrcNaviConfig(eFontContext_t context, QString text);
    int contextRow(eFontContext_t context) const;

    QComboBox* locationCombo;
    QComboBox* sortCombo;
    MyColorSelector* bookmarkColor;
    QTreeView* fontTree;
    QStandardItemModel fontModel;
};

} // namespace nsModSrcNavi

#endif // SRCNAVICONFIGPAGE_H
