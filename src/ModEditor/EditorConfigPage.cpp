/*
 * Shows an EditorConfig record on a form and gives the edited values back: setConfig() fills the
 * widgets, config() reads them into a record, and updateConfig() follows a later change of the
 * module's tab indent. The text formats live in fontModel, one row per font context, whose name
 * item carries the colour and a preview font and whose check boxes carry bold and italic. Handlers
 * on the combo boxes and the model keep the preview in step, also when code rather than the user
 * makes the change. moduleTabIndent remembers the module's value, so that an edit by the user can
 * be told from it.
 */
#include "ModEditor/EditorConfigPage.h"

#include "Common/DialogProvider.h"
#include "Common/MyWidgets/MyColorSelector.h"
#include "Common/MyWidgets/MyPageTitle.h"
#include "ModEditor/EditorConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

namespace nsModEditor
{

namespace
{
// Lies above Qt::UserRole, so the context id stored in a name item cannot collide with a role that
// Qt uses itself.
const int contextRole = Qt::UserRole + 1;
// These two are QFont::Bold and QFont::Normal on Qt 5's weight scale.
const int boldWeight = 75;
const int normalWeight = 50;

QSpinBox* newSpinBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(objectName);
    // setValue() clamps to this range, so a record value of 0 is shown as 1 and also given back as
    // 1.
    box->setRange(1, 100);
    box->setAlignment(Qt::AlignRight);
    return box;
}

/// A group of label/input rows.
QGridLayout* newGroup(QVBoxLayout* page, QWidget* parent, const QString& title)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QStringLiteral("configWidget"));
    page->addWidget(group);
    return new QGridLayout(group);
}

// An empty QGridLayout already counts one row, so the first pair lands in row 1 and row 0 stays
// empty. The label takes its parent from the input, which therefore has to be created with the
// group box as parent.
void addRow(QGridLayout* grid, const QString& label, QWidget* input)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, input->parentWidget()), row, 0);
    grid->addWidget(input, row, 1);
}
} // namespace

EditorConfigPage::EditorConfigPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("Editor configuration"), this));

    QGridLayout* formating = newGroup(layout, this, tr("Formating"));
    // The layout was installed on the group box, so its parentWidget() is that box.
    QWidget* g = formating->parentWidget();
    tabIndent = newSpinBox(g, QStringLiteral("tabIndent"));
    dynamicLineWrap = new QCheckBox(g);
    dynamicLineWrap->setObjectName(QStringLiteral("dynamicLineWrapEn"));
    autoReturnIndent = new QCheckBox(g);
    autoReturnIndent->setObjectName(QStringLiteral("autoReturnIndentEn"));
    addRow(formating, tr("Tab indent:"), tabIndent);
    addRow(formating, tr("Dynamic word wrap:"), dynamicLineWrap);
    addRow(formating, tr("Auto return indent:"), autoReturnIndent);

    QGridLayout* completion = newGroup(layout, this, tr("Text completion"));
    g = completion->parentWidget();
    textCompletion = new QCheckBox(g);
    textCompletion->setObjectName(QStringLiteral("textCompletionEn"));
    completerPrefixLength = newSpinBox(g, QStringLiteral("textCompleterPrefixLength"));
    completerItemCount = newSpinBox(g, QStringLiteral("textCompleterItemCount"));
    addRow(completion, tr("Text completion enable:"), textCompletion);
    addRow(completion, tr("Text completion prefix length:"), completerPrefixLength);
    addRow(completion, tr("Completion list proposal count:"), completerItemCount);

    QGridLayout* highlighting = newGroup(layout, this, tr("Highlighting"));
    g = highlighting->parentWidget();
    highlightSelection = new QCheckBox(g);
    highlightSelection->setObjectName(QStringLiteral("highlightSelectionEn"));
    cursorBgColor = new MyColorSelector(g);
    highlightBgColor = new MyColorSelector(g);
    addRow(highlighting, tr("Highlght selection enable:"), highlightSelection);
    addRow(highlighting, tr("Cursor line background color:"), cursorBgColor);
    addRow(highlighting, tr("Line highlighting background color:"), highlightBgColor);

    QGridLayout* margin = newGroup(layout, this, tr("Left margin"));
    g = margin->parentWidget();
    lineNumbers = new QCheckBox(g);
    lineNumbers->setObjectName(QStringLiteral("lineNumberEn"));
    memPageAddr = new QComboBox(g);
    memPageAddr->setObjectName(QStringLiteral("memPageAddrEn"));
    // The item data is the value of memPageAddrEn. Both directions go through the data and not the
    // index, so the entries can be reordered without changing the meaning of a setting.
    memPageAddr->addItem(tr("Disable"), 0);
    memPageAddr->addItem(tr("Enable"), 1);
    memPageAddr->addItem(tr("Enable during simulation only"), 2);
    leftMarginBgColor = new MyColorSelector(g);
    leftMarginFgColor = new MyColorSelector(g);
    simBreakpointSymbolColor = new MyColorSelector(g);
    simStartAddressSymbolColor = new MyColorSelector(g);
    bookmarkSymbolColor = new MyColorSelector(g);
    addRow(margin, tr("Line numbers enable:"), lineNumbers);
    addRow(margin, tr("Memory page addresses:"), memPageAddr);
    addRow(margin, tr("Left margin background color:"), leftMarginBgColor);
    addRow(margin, tr("Left margin text color:"), leftMarginFgColor);
    addRow(margin, tr("Simulator breakpoint symbol color:"), simBreakpointSymbolColor);
    addRow(margin, tr("Simulator start address symbol color:"), simStartAddressSymbolColor);
    addRow(margin, tr("Bookmark symbol color:"), bookmarkSymbolColor);

    auto* fonts = new QGroupBox(tr("Fonts"), this);
    fonts->setObjectName(QStringLiteral("configWidget"));
    layout->addWidget(fonts);
    auto* fontsLayout = new QVBoxLayout(fonts);
    auto* fontRowLayout = new QHBoxLayout;
    fontFamily = new QComboBox(fonts);
    fontFamily->setObjectName(QStringLiteral("fontFamily"));
    fontSize = new QComboBox(fonts);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    fontRowLayout->addWidget(new QLabel(tr("Font:"), fonts));
    fontRowLayout->addWidget(fontFamily, 1);
    fontRowLayout->addWidget(new QLabel(tr("Font size:"), fonts));
    fontRowLayout->addWidget(fontSize);
    fontsLayout->addLayout(fontRowLayout);
    fontView = new QTreeView(fonts);
    fontView->setObjectName(QStringLiteral("fontTable"));
    fontView->setRootIsDecorated(false);
    fontView->setAlternatingRowColors(true);
    fontView->setSelectionMode(QAbstractItemView::NoSelection);
    fontView->setMinimumHeight(350);
    fontsLayout->addWidget(fontView);

    fontModel.setColumnCount(3);
    fontModel.setHorizontalHeaderLabels({tr("Font context"), tr("Bold"), tr("Italic")});
    fontView->setModel(&fontModel);
    // Rows are found again by context id, so the order of these calls decides only how the table
    // looks. A context without a row here would be skipped by setFontConfig() and read back as an
    // empty format.
    addFontConfig(eFontContextCmd, tr("Instruction"));
    addFontConfig(eFontContextDirective, tr("Directive"));
    addFontConfig(eFontContextHw, tr("Hardware"));
    addFontConfig(eFontContextHexNumber, tr("Hexadecimal"));
    addFontConfig(eFontContextDecNumber, tr("Decimal number"));
    addFontConfig(eFontContextOctNumber, tr("Octal number"));
    addFontConfig(eFontContextBinNumber, tr("Binary number"));
    addFontConfig(eFontContextComment, tr("Comment"));
    addFontConfig(eFontContextSeparator, tr("Separator"));
    addFontConfig(eFontContextLabel, tr("Label"));
    addFontConfig(eFontContextDoc, tr("Documentation"));
    addFontConfig(eFontContextNaviCmd, tr("Navi command"));
    addFontConfig(eFontContextAttr, tr("Attribute"));
    addFontConfig(eFontContextString, tr("String"));
    addFontConfig(eFontContextKeyWords, tr("Key words"));

    // Families that report no point size are left out, since the size list would be empty for
    // them.
    for (const QString& family : fontDatabase.families())
        if (!fontDatabase.pointSizes(family, QString()).isEmpty())
            fontFamily->addItem(family);

    // Connected after the families are in, because adding the first item selects it and would
    // already call the handler. The size list thus stays empty until setStdFont() runs or the user
    // picks a family.
    connect(fontFamily, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { hndlFontFamilySel(fontFamily->itemText(index)); });
    connect(fontSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { hndlFontSizeSel(fontSize->itemText(index)); });
    // itemChanged also reports changes made by code, so setFontParameter() runs during
    // setFontConfig() and showFontSelection() as well as after a click on a check box.
    connect(&fontModel, &QStandardItemModel::itemChanged, this, &EditorConfigPage::setFontParameter);
    connect(fontView, &QTreeView::clicked, this, &EditorConfigPage::getFontColor);
}

QIcon EditorConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModEditor/img/configPage/configPageEditor.png"));
}

QString EditorConfigPage::pageTitle()
{
    // Not translated, unlike the heading on the page, so callers that select a page by title can
    // use the same text in every language.
    return QStringLiteral("Editor");
}

QString EditorConfigPage::pageHelpRef()
{
    return QStringLiteral("pageId://configPageEditor");
}

void EditorConfigPage::setDefaultConfig()
{
    EditorConfig defaults;
    // The defaults are the user's choice: the module's indent stays the base.
    const int base = moduleTabIndent;
    setConfig(&defaults);
    // With a module indent of 8 and a default of 4, the base stays 8. If the module then changes
    // to 6, the shown 4 differs from the base and is kept; with a base of 4 it would count as
    // untouched and jump to 6.
    moduleTabIndent = base;
}

// Maps a font context to the matching member of the record. The context is used as the array
// index, so the table must list the members in the order of eFontContext_t, and eFontContextCount
// itself is not a valid argument. The pointer leads into the caller's record, which lets
// setConfig() read and config() write through the same table.
QTextCharFormat* EditorConfigPage::recordFormat(EditorConfig* c, eFontContext_t context) const
{
    QTextCharFormat* formats[eFontContextCount] = {&c->cmd,       &c->directive, &c->hw,      &c->hexNumber,
                                                   &c->decNumber, &c->octNumber, &c->binNumber, &c->comment,
                                                   &c->separator, &c->label,     &c->doc,     &c->naviCmd,
                                                   &c->attr,      &c->string,    &c->keyWords};
    return formats[context];
}

// Shows the whole record and makes its tab indent the new base, discarding whatever the user had
// changed on the page. A null record changes nothing.
void EditorConfigPage::setConfig(EditorConfig* c)
{
    if (!c)
        return;
    tabIndent->setValue(c->tabIndent);
    dynamicLineWrap->setChecked(c->dynamicLineWrapEn);
    autoReturnIndent->setChecked(c->autoReturnIndentEn);
    textCompletion->setChecked(c->textCompletionEn);
    completerPrefixLength->setValue(c->textCompleterPrefixLength);
    completerItemCount->setValue(c->textCompleterItemCount);
    highlightSelection->setChecked(c->highlightSelectionEn);
    cursorBgColor->setColor(c->cursorBgColor);
    highlightBgColor->setColor(c->highlightBgColor);
    lineNumbers->setChecked(c->lineNumberEn);
    // A value that no entry carries gives index -1, which clears the selection; config() then
    // reports 0.
    memPageAddr->setCurrentIndex(memPageAddr->findData(c->memPageAddrEn));
    leftMarginBgColor->setColor(c->leftMarginBgColor);
    leftMarginFgColor->setColor(c->leftMarginFgColor);
    simBreakpointSymbolColor->setColor(c->simBreakpointSymbolColor);
    simStartAddressSymbolColor->setColor(c->simStartAddressSymbolColor);
    bookmarkSymbolColor->setColor(c->bookmarkSymbolColor);
    // Sets family and size for all rows first; setFontConfig() keeps these and takes only colour,
    // bold and italic from each format.
    setStdFont(c->stdFont);
    for (int i = 0; i < eFontContextCount; ++i)
        setFontConfig(eFontContext_t(i), *recordFormat(c, eFontContext_t(i)));
    // Read back from the spin box because it may have clamped the value. A record with 250 shows
    // 100, and a base of 250 would make the untouched field look edited.
    moduleTabIndent = tabIndent->value();
}

// Moves the shown value and the base together, so an edit of the user is overwritten;
// updateConfig() puts it back afterwards.
void EditorConfigPage::setTabIndent(int width)
{
    tabIndent->setValue(width);
    moduleTabIndent = tabIndent->value();
}

// Follows a change of the module's tab indent while the page is shown; the other widgets are left
// alone. With a base of 4 and a new module value of 8, a shown 4 becomes 8, whereas a shown 6 was
// typed by the user and stays. The base is 8 in both cases.
void EditorConfigPage::updateConfig(EditorConfig* c)
{
    if (!c)
        return;
    // Both values have to be saved before setTabIndent() overwrites them.
    const int shown = tabIndent->value();
    const int base = moduleTabIndent;
    setTabIndent(c->tabIndent);
    tabIndent->setValue(nsModConfig::mergedValue(shown, base, moduleTabIndent));
}

// Writes the shown values into the record. A null record is ignored, and the base is not touched.
void EditorConfigPage::config(EditorConfig* c)
{
    if (!c)
        return;
    c->tabIndent = tabIndent->value();
    c->dynamicLineWrapEn = dynamicLineWrap->isChecked();
    c->autoReturnIndentEn = autoReturnIndent->isChecked();
    c->textCompletionEn = textCompletion->isChecked();
    c->textCompleterPrefixLength = completerPrefixLength->value();
    c->textCompleterItemCount = completerItemCount->value();
    c->highlightSelectionEn = highlightSelection->isChecked();
    c->cursorBgColor = cursorBgColor->color();
    c->highlightBgColor = highlightBgColor->color();
    c->lineNumberEn = lineNumbers->isChecked();
    c->memPageAddrEn = memPageAddr->currentIndex() >= 0 ? memPageAddr->currentData().toInt() : 0;
    c->leftMarginBgColor = leftMarginBgColor->color();
    c->leftMarginFgColor = leftMarginFgColor->color();
    c->simBreakpointSymbolColor = simBreakpointSymbolColor->color();
    c->simStartAddressSymbolColor = simStartAddressSymbolColor->color();
    c->bookmarkSymbolColor = bookmarkSymbolColor->color();
    // With nothing selected in the family or size list, the record keeps the font value it came
    // with.
    if (!fontFamily->currentText().isEmpty())
        c->stdFont.setFamily(fontFamily->currentText());
    bool ok = false;
    const int size = fontSize->currentText().toInt(&ok);
    if (ok && size > 0)
        c->stdFont.setPointSize(size);
    // Each format is replaced as a whole, so properties other than colour, weight and italic do
    // not survive a pass through the page.
    for (int i = 0; i < eFontContextCount; ++i)
        *recordFormat(c, eFontContext_t(i)) = fontConfig(eFontContext_t(i));
}

// Selects the record's font, falling back to the first entry where family or size is not on offer.
// If the family has the sizes 8, 9 and 10, a 9 selects the second entry and a 13 selects 8.
void EditorConfigPage::setStdFont(QFont font)
{
    const int family = fontFamily->findText(font.family(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Blocked so that the family handler runs exactly once, through the direct call below, even if
    // the index does not change.
    fontFamily->blockSignals(true);
    fontFamily->setCurrentIndex(family >= 0 ? family : 0);
    fontFamily->blockSignals(false);
    hndlFontFamilySel(fontFamily->currentText());
    const int size = fontSize->findText(QString::number(font.pointSize()), Qt::MatchExactly);
    fontSize->setCurrentIndex(size >= 0 ? size : 0);
    // Selecting the size signals only when the index changes, so the preview is refreshed here for
    // the case that it did not.
    showFontSelection();
}

// Rebuilds the size list for the family and keeps the previous size if the family offers it.
// Otherwise the first size stays selected: 11 is remembered, the new list is 8, 10, 12, and the
// result is 8.
void EditorConfigPage::hndlFontFamilySel(QString family)
{
    const QString remembered = fontSize->currentText();
    // Clearing and refilling move the current index, and each move would otherwise run through all
    // rows of the preview.
    fontSize->blockSignals(true);
    fontSize->clear();
    for (int size : fontDatabase.pointSizes(family, QString()))
        fontSize->addItem(QString::number(size), size);
    const int index = fontSize->findText(remembered, Qt::MatchExactly);
    if (index >= 0)
        fontSize->setCurrentIndex(index);
    fontSize->blockSignals(false);
    showFontSelection();
}

void EditorConfigPage::hndlFontSizeSel(QString)
{
    showFontSelection();
}

// Puts the chosen family and size into the font of every row, leaving weight and italic as they
// are. Without a usable size, as with an empty list, the rows keep their fonts.
void EditorConfigPage::showFontSelection()
{
    bool ok = false;
    const int size = fontSize->currentText().toInt(&ok);
    if (!ok || size <= 0)
        return;
    for (int row = 0; row < fontModel.rowCount(); ++row) {
        QStandardItem* item = fontModel.item(row, 0);
        const QVariant stored = item->data(Qt::FontRole);
        QFont f = stored.isValid() ? stored.value<QFont>() : QFont();
        f.setFamily(fontFamily->currentText());
        f.setPointSize(size);
        item->setData(f, Qt::FontRole);
    }
    fontView->resizeColumnToContents(0);
}

// Brings the preview font of a row in line with its check boxes. It runs for a change in any
// column, and its own setData() calls it once more; the comparison below ends that recursion.
void EditorConfigPage::setFontParameter(QStandardItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    QStandardItem* text = fontModel.item(row, 0);
    QStandardItem* bold = fontModel.item(row, 1);
    QStandardItem* italic = fontModel.item(row, 2);
    if (!text || !bold || !italic)
        return;
    const QVariant stored = text->data(Qt::FontRole);
    QFont f = stored.isValid() ? stored.value<QFont>() : QFont();
    f.setWeight(bold->checkState() == Qt::Checked ? boldWeight : normalWeight);
    f.setItalic(italic->checkState() == Qt::Checked);
    if (!stored.isValid() || stored.value<QFont>() != f)
        text->setData(f, Qt::FontRole); // an unchanged font does not signal again
    fontView->resizeColumnToContents(0);
}

void EditorConfigPage::getFontColor(QModelIndex index)
{
    // Only the name column opens the colour dialog, so a click on a check box just toggles it.
    if (!index.isValid() || index.column() != 0)
        return;
    const int row = index.row();
    const QColor initial = fontModel.item(row, 0)->foreground().color();
    // The dialog's loop runs events: the page (the settings dialog) may go meanwhile.
    const QPointer<EditorConfigPage> self(this);
    const QColor chosen = DialogProvider::instance()->getColor(initial, nullptr, tr("Select color"));
    // The page is tested first because fontModel is its member and goes with it. An invalid colour
    // leaves the row unchanged.
    if (self && chosen.isValid())
        fontModel.item(row, 0)->setForeground(QBrush(chosen, Qt::SolidPattern));
}

void EditorConfigPage::addFontConfig(eFontContext_t context, QString text)
{
    auto* name = new QStandardItem(text);
    name->setEditable(false);
    name->setData(int(context), contextRole);
    QList<QStandardItem*> row{name};
    for (int column = 1; column <= 2; ++column) {
        auto* check = new QStandardItem;
        // Not editable concerns the text only; the box can still be toggled.
        check->setEditable(false);
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        check->setTextAlignment(Qt::AlignHCenter);
        row << check;
    }
    // The model takes ownership of the items. The row has no font stored yet, which is why the
    // readers test the variant for validity.
    fontModel.appendRow(row);
    fontView->resizeColumnToContents(0);
}

// Finds the row by its stored context id and gives -1 if there is none. The loop does not stop at
// a match, so the last one would win among duplicates.
int EditorConfigPage::fontRow(eFontContext_t context) const
{
    int found = -1;
    for (int row = 0; row < fontModel.rowCount(); ++row)
        if (fontModel.item(row, 0)->data(contextRole).toInt() == int(context))
            found = row;
    return found;
}

void EditorConfigPage::setFontConfig(eFontContext_t context, QTextCharFormat format)
{
    const int row = fontRow(context);
    if (row < 0)
        return;
    QStandardItem* name = fontModel.item(row, 0);
    name->setForeground(QBrush(format.foreground().color(), Qt::SolidPattern));
    QFont f = format.font();
    const QVariant shown = name->data(Qt::FontRole);
    if (shown.isValid()) {
        // The row keeps showing the chosen family and size.
        f.setFamily(shown.value<QFont>().family());
        // pointSize() is -1 for a font sized in pixels, which setPointSize() would not accept.
        if (shown.value<QFont>().pointSize() > 0)
            f.setPointSize(shown.value<QFont>().pointSize());
    }
    // This signals setFontParameter(), which overwrites weight and italic with the state of the
    // old check boxes. Setting the boxes below signals again and brings the font to the new
    // format, so the boxes have to come last.
    name->setData(f, Qt::FontRole);
    // Any weight above normal counts as bold: 63 checks the box and comes back from fontConfig()
    // as 75. A format without a weight leaves it unchecked.
    fontModel.item(row, 1)->setCheckState(format.fontWeight() > normalWeight ? Qt::Checked : Qt::Unchecked);
    fontModel.item(row, 2)->setCheckState(format.fontItalic() ? Qt::Checked : Qt::Unchecked);
    fontView->resizeColumnToContents(0);
}

// Builds a fresh format from the row's colour and check boxes, not from its preview font. Family
// and size are left out, since config() stores them once in stdFont.
QTextCharFormat EditorConfigPage::fontConfig(eFontContext_t context)
{
    const int row = fontRow(context);
    if (row < 0)
        return QTextCharFormat();
    QStandardItem* name = fontModel.item(row, 0);
    const QBrush brush = name->foreground();
    QTextCharFormat f;
    // A row that was never given a colour has no brush and counts as black.
    f.setForeground(QBrush(brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color(), Qt::SolidPattern));
    // Normal is 50 on Qt 5's scale (0 would draw thin).
    f.setFontWeight(fontModel.item(row, 1)->checkState() == Qt::Checked ? boldWeight : normalWeight);
    f.setFontItalic(fontModel.item(row, 2)->checkState() == Qt::Checked);
    return f;
}

} // namespace nsModEditor
