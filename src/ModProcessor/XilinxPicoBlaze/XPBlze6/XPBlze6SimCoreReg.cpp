/*
 * Shows the two register banks as two stacked pages of rows and gives access to their values and
 * notes. The constructor builds both pages, so m_rows is filled before a caller can reach a row.
 * The combo box holds the bank state: changing it turns the page, and bank() reads it back for
 * setReg and reg. The regValue and setRegValue group names its bank itself and leaves the
 * selection alone.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"

#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nsXPBlze6
{

XPBlze6SimCoreReg::XPBlze6SimCoreReg(QWidget* parent, bool banked)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The selector is made even without banks, since bank(), setBank and toggleBank work through
    // it; only its place in the layout and its label depend on `banked`.
    m_bankSel = new QComboBox(this);
    m_bankSel->addItem(QStringLiteral("A"), 0);
    m_bankSel->addItem(QStringLiteral("B"), 1);
    m_bankSel->setCurrentIndex(0);
    if (banked) {
        QHBoxLayout* bankRow = new QHBoxLayout;
        bankRow->addWidget(new QLabel(tr("Bank:"), this));
        bankRow->addWidget(m_bankSel);
        bankRow->addStretch();
        layout->addLayout(bankRow);
    } else {
        m_bankSel->hide();
    }

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(setupBank(eRegBankA));
    m_stack->addWidget(setupBank(eRegBankB));
    m_stack->setCurrentIndex(0);
    layout->addWidget(m_stack);

    connect(m_bankSel, QOverload<int>::of(&QComboBox::currentIndexChanged), m_stack, &QStackedWidget::setCurrentIndex);
}

QWidget* XPBlze6SimCoreReg::setupBank(eRegBankSel_t bank)
{
    QWidget* page = new QWidget(this);
    QVBoxLayout* column = new QVBoxLayout(page);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < regCnt; ++i) {
        sRegItem_t& item = m_rows[bank][i];
        QHBoxLayout* line = new QHBoxLayout;
        line->setSpacing(0);
        line->setContentsMargins(0, 0, 0, 0);

        const QString name = QStringLiteral("s") + QString::number(i, 16).toUpper();
        item.nameLabel = new QLabel(name, page);
        QFont bold = item.nameLabel->font();
        bold.setBold(true);
        item.nameLabel->setFont(bold);
        // One character wider than the name, measured in the bold font set above: "s0" has two
        // characters, so the label gets three zero widths.
        item.nameLabel->setMinimumWidth((name.length() + 1)
                                        * QFontMetrics(bold).horizontalAdvance(QLatin1Char('0')));
        line->addWidget(item.nameLabel);

        item.value = new nsProc::ProcSimEdtNumeric(page);
        item.value->setRange(0, 255);
        line->addWidget(item.value);

        item.noteLabel = new QLabel(page);
        item.noteLabel->setContentsMargins(3, 0, 0, 0);
        line->addWidget(item.noteLabel);
        line->addStretch();
        column->addLayout(line);
    }
    return page;
}

int XPBlze6SimCoreReg::bank() const
{
    // An empty selection gives an invalid variant, which converts to 0, so the result can always
    // index m_rows.
    return m_bankSel->currentData().toInt() == 1 ? 1 : 0;
}

bool XPBlze6SimCoreReg::setReg(int index, QString note, int value)
{
    if (!validIndex(index))
        return false;
    const sRegItem_t& item = m_rows[bank()][index];
    item.noteLabel->setText(note);
    item.value->setValue(value);
    item.value->setHighlightEn(true);
    return true;
}

// Unlike setReg this leaves the highlight alone. The note is written even when `value` is null.
bool XPBlze6SimCoreReg::reg(int index, QString note, int* value)
{
    if (!validIndex(index))
        return false;
    const sRegItem_t& item = m_rows[bank()][index];
    item.noteLabel->setText(note);
    if (value)
        *value = item.value->value();
    return true;
}

bool XPBlze6SimCoreReg::setBank(int bank)
{
    if (bank != 0 && bank != 1)
        return false;
    m_bankSel->setCurrentIndex(bank);
    return true;
}

void XPBlze6SimCoreReg::toggleBank()
{
    m_bankSel->setCurrentIndex(m_bankSel->currentData().toInt() == 0 ? 1 : 0);
}

void XPBlze6SimCoreReg::setBase(int base)
{
    // Both banks change, so the page not shown has the same base when it is turned up.
    for (auto& bankRows : m_rows)
        for (sRegItem_t& item : bankRows)
            item.value->setBase(base);
}

void XPBlze6SimCoreReg::clearHighlighted()
{
    for (auto& bankRows : m_rows)
        for (sRegItem_t& item : bankRows)
            item.value->setHighlightEn(false);
}

// Rows of both banks are emptied, but the selected bank stays as it is.
void XPBlze6SimCoreReg::clear()
{
    for (auto& bankRows : m_rows)
        for (sRegItem_t& item : bankRows) {
            item.value->setHighlightEn(false);
            item.value->setValue(0);
            item.noteLabel->clear();
        }
}

int XPBlze6SimCoreReg::regValue(int bank, int index) const
{
    // row() masks its arguments instead of refusing them: index 16 reads row 0 and bank 2 reads
    // bank A.
    return row(bank, index).value->value();
}

void XPBlze6SimCoreReg::setRegValue(int bank, int index, int value, bool highlight)
{
    row(bank, index).value->write(value, highlight);
}

QString XPBlze6SimCoreReg::regNote(int bank, int index) const
{
    return row(bank, index).noteLabel->text();
}

void XPBlze6SimCoreReg::setRegNote(int bank, int index, const QString& note)
{
    row(bank, index).noteLabel->setText(note);
}

} // namespace nsXPBlze6
