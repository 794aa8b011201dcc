/*
 * Lets the user edit a SrcNaviConfig through widgets: setConfig() fills them and config() writes
 * them back into the caller's object, which stays unchanged until then. The fonts live in
 * fontModel, one row per tag kind with a name, a Bold and an Italic column. The name's own font is
 * the preview, and its foreground is also where the colour is stored. A changed check box runs
 * setFontParameter() to refresh the preview, and a click on a name runs getFontColor().
 */
#include "ModSrcNavi/SrcNaviConfigPage.h"

#include "Common/DialogProvider.h"
#include "Common/MyWidgets/MyColorSelector.h"
#include "Common/MyWidgets/MyPageTitle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStandardItem>
#include <QTreeView>
#include <QVBoxLayout>

namespace nsModSrcNavi
{

namespace
{
// Ties column 0 of a row to its font context, so that rows are found by content instead of
// position.
const int contextRole = Qt::UserRole + 1;
} // namespace

SrcNaviConfigPage::SrcNaviConfigPage(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("Code Navigator Configuration"), this));

    QGroupBox* behavior = new QGroupBox(tr("Widget behavior"), this);
    behavior->setObjectName(QStringLiteral("configWidget"));
    QGridLayout* grid = new QGridLayout(behavior);
    locationCombo = new QComboBox(behavior);
    locationCombo->addItem(tr("Disabled"), int(SrcNaviConfig::eNaviWidgetLocationDisabled));
    locationCombo->addItem(tr("Left side"), int(SrcNaviConfig::eNaviWidgetLocationLeft));
    locationCombo->addItem(tr("Right side"), int(SrcNaviConfig::eNaviWidgetLocationRight));
    sortCombo = new QComboBox(behavior);
    sortCombo->addItem(tr("Document structure"), int(SrcNaviConfig::eTagListSortModeDocument));
    sortCombo->addItem(tr("Plain Ascent"), int(SrcNaviConfig::eTagListSortModeAsc));
    sortCombo->addItem(tr("Plain Descent"), int(SrcNaviConfig::eTagListSortModeDesc));
    grid->addWidget(new QLabel(tr("Code navigator widget location:"), behavior), 0, 0);
    grid->addWidget(locationCombo, 0, 1);
    grid->addWidget(new QLabel(tr("Startup tag list sort mode:"), behavior), 1, 0);
    grid->addWidget(sortCombo, 1, 1);
    layout->addWidget(behavior);

    QGroupBox* treeGroup = new QGroupBox(tr("Navigator tree"), this);
    treeGroup->setObjectName(QStringLiteral("configWidget"));
    QVBoxLayout* treeLayout = new QVBoxLayout(treeGroup);
    QHBoxLayout* colorRow = new QHBoxLayout();
    colorRow->addWidget(new QLabel(tr("Bookmark symbol color:"), treeGroup));
    bookmarkColor = new MyColorSelector(treeGroup);
    colorRow->addWidget(bookmarkColor);
    treeLayout->addLayout(colorRow);
    treeLayout->addWidget(new QLabel(tr("Fonts:"), treeGroup));
    fontTree = new QTreeView(treeGroup);
    fontTree->setRootIsDecorated(false);
    fontTree->setAlternatingRowColors(true);
    // Clicks are still reported without a selection, and getFontColor() needs no more than that.
    fontTree->setSelectionMode(QAbstractItemView::NoSelection);
    treeLayout->addWidget(fontTree);
    layout->addWidget(treeGroup);
    layout->addStretch();

    fontModel.setColumnCount(3);
    fontModel.setHorizontalHeaderLabels({tr("Font context"), tr("Bold"), tr("Italic")});
    fontTree->setModel(&fontModel);
    addFontSrcNaviConfig(eFontContextLabel, tr("Label"));
    addFontSrcNaviConfig(eFontContextHw, tr("Hardware title"));
    addFontSrcNaviConfig(eFontContextConst, tr("Contant title"));
    addFontSrcNaviConfig(eFontContextSep, tr("Separator title"));
    addFontSrcNaviConfig(eFontContextGrpBegin, tr("Group title"));
    fontTree->resizeColumnToContents(0);

    connect(&fontModel, &QStandardItemModel::itemChanged, this, &SrcNaviConfigPage::setFontParameter);
    connect(fontTree, &QTreeView::clicked, this, &SrcNaviConfigPage::getFontColor);
}

QIcon SrcNaviConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModSrcNavi/img/configPage/configPageNavi.png"));
}

// Fills the page from a fresh SrcNaviConfig, so the default values are defined only in its
// constructor.
void SrcNaviConfigPage::setDefaultConfig()
{
    SrcNaviConfig defaults;
    setConfig(&defaults);
}

// A location or sort mode without an entry gives index -1 and leaves that combo box as it is.
void SrcNaviConfigPage::setConfig(SrcNaviConfig* cfg)
{
    if (!cfg)
        return;
    int index = locationCombo->findData(cfg->naviWidgetLocation);
    if (index >= 0)
        locationCombo->setCurrentIndex(index);
    // The page offers the order the panel shows now as the startup order.
    index = sortCombo->findData(cfg->currentTagListSortMode);
    if (index >= 0)
        sortCombo->setCurrentIndex(index);
    bookmarkColor->setColor(cfg->bookmarkSymbolColor);
    setFontSrcNaviConfig(eFontContextLabel, cfg->label);
    setFontSrcNaviConfig(eFontContextHw, cfg->hw);
    setFontSrcNaviConfig(eFontContextConst, cfg->constant);
    setFontSrcNaviConfig(eFontContextSep, cfg->sep);
    setFontSrcNaviConfig(eFontContextGrpBegin, cfg->grpBegin);
}

// The sort choice goes to tagListSortMode alone. currentTagListSortMode in the caller's object
// keeps its value, although setConfig() fills the combo box from that one.
void SrcNaviConfigPage::config(SrcNaviConfig* cfg)
{
    if (!cfg)
        return;
    cfg->naviWidgetLocation = locationCombo->currentData().toInt();
    cfg->tagListSortMode = sortCombo->currentData().toInt();
    cfg->bookmarkSymbolColor = bookmarkColor->color();
    cfg->label = fontSrcNaviConfig(eFontContextLabel);
    cfg->hw = fontSrcNaviConfig(eFontContextHw);
    cfg->constant = fontSrcNaviConfig(eFontContextConst);
    cfg->sep = fontSrcNaviConfig(eFontContextSep);
    cfg->grpBegin = fontSrcNaviConfig(eFontContextGrpBegin);
}

// Builds the row layout the other font methods rely on: name and context in column 0, Bold in
// column 1, Italic in column 2. The cells cannot be typed in, but the boxes can be ticked.
void SrcNaviConfigPage::addFontSrcNaviConfig(eFontContext_t context, QString text)
{
    QStandardItem* name = new QStandardItem(text);
    name->setEditable(false);
    name->setData(int(context), contextRole);
    QList<QStandardItem*> row{name};
    for (int column = 1; column <= 2; ++column) {
        QStandardItem* check = new QStandardItem();
        check->setEditable(false);
        check->setCheckable(true);
        check->setTextAlignment(Qt::AlignHCenter);
        row << check;
    }
    fontModel.appendRow(row);
}

// Returns -1 for a context without a row; callers must check this before they ask the model for an
// item.
int SrcNaviConfigPage::contextRow(eFontContext_t context) const
{
    for (int row = fontModel.rowCount() - 1; row >= 0; --row) {
        const QStandardItem* name = fontModel.item(row, 0);
        if (name && name->data(contextRole).toInt() == int(context))
            return row;
    }
    return -1;
}

// The weight is reduced to yes or no: anything above Normal ticks Bold, so a DemiBold format comes
// back from fontSrcNaviConfig() as Bold.
void SrcNaviConfigPage::setFontSrcNaviConfig(eFontContext_t context, QTextCharFormat fmt)
{
    const int row = contextRow(context);
    if (row < 0)
        return;
    const int weight = fmt.hasProperty(QTextFormat::FontWeight) ? fmt.fontWeight() : int(QFont::Normal);
    // The item signals repaint column 0 from the check boxes; set the colour
    // and the font first, the check boxes then bring the same look.
    fontModel.item(row, 0)->setForeground(QBrush(fmt.foreground().color()));
    fontModel.item(row, 0)->setFont(fmt.font());
    fontModel.item(row, 1)->setCheckState(weight > QFont::Normal ? Qt::Checked : Qt::Unchecked);
    fontModel.item(row, 2)->setCheckState(fmt.fontItalic() ? Qt::Checked : Qt::Unchecked);
    fontTree->resizeColumnToContents(0);
}

// Builds a new format from the row: the colour, plus bold and italic only where ticked. Without
// the tick the weight stays unset, which NaviWidget::setItemFormat() reads as Normal. Family and
// size are not carried over, and a context without a row gives an empty format.
QTextCharFormat SrcNaviConfigPage::fontSrcNaviConfig(eFontContext_t context)
{
    QTextCharFormat fmt;
    const int row = contextRow(context);
    if (row < 0)
        return fmt;
    fmt.setForeground(QBrush(fontModel.item(row, 0)->foreground().color()));
    if (fontModel.item(row, 1)->checkState() == Qt::Checked)
        fmt.setFontWeight(QFont::Bold);
    if (fontModel.item(row, 2)->checkState() == Qt::Checked)
        fmt.setFontItalic(true);
    return fmt;
}

// Runs for a change in any column, including the one it makes itself. Ticking Bold gives the name
// a bold font, that change calls this method again, and there the fonts are equal, so the chain
// ends.
void SrcNaviConfigPage::setFontParameter(QStandardItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    QStandardItem* name = fontModel.item(row, 0);
    QStandardItem* bold = fontModel.item(row, 1);
    QStandardItem* italic = fontModel.item(row, 2);
    if (!name || !bold || !italic)
        return;
    QFont font = name->font();
    font.setWeight(bold->checkState() == Qt::Checked ? QFont::Bold : QFont::Normal);
    font.setItalic(italic->checkState() == Qt::Checked);
    // Setting the font changes column 0 and comes back here; only go on when it differs.
    if (font != name->font())
        name->setFont(font);
    fontTree->resizeColumnToContents(0);
}

// Only a click on the name opens the dialog; columns 1 and 2 belong to the check boxes.
void SrcNaviConfigPage::getFontColor(const QModelIndex& index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    // Copied before the dialog opens, since the index belongs to the caller and may not outlive
    // the dialog's event loop.
    const int row = index.row();
    if (!fontModel.item(row, 0))
        return;
    // The dialog's loop runs events: the page (the settings dialog) may go meanwhile.
    const QPointer<SrcNaviConfigPage> self(this);
    const QColor chosen =
        DialogProvider::instance()->getColor(fontModel.item(row, 0)->foreground().color(), this, tr("Select color"));
    // self is tested first, because fontModel goes away with the page. An invalid colour leaves
    // the row unchanged.
    if (self && chosen.isValid())
        fontModel.item(row, 0)->setForeground(QBrush(chosen));
}

} // namespace nsModSrcNavi
