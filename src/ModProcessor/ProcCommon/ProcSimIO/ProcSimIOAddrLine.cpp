/*
 * Lays out the strip that shows a device's port address and symbol, and uses its background as a
 * state: red from construction, black once clrHighlight() is called. Nothing in this class turns
 * it red again. Address and number base are passed on to the numeric field, which holds the only
 * copy of the address.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"

#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nsProc
{

namespace
{
// White text stays readable on both the red and the black background.
void makeWhite(QLabel* label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, QColor(Qt::white));
    label->setPalette(pal);
}
} // namespace

ProcSimIOAddrLine::ProcSimIOAddrLine(QWidget* parent)
    : QWidget(parent)
{
    QHBoxLayout* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    QLabel* caption = new QLabel(tr("Addr:"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    makeWhite(caption);
    m_addr = new ProcSimEdtNumeric(this);
    m_addr->setToolTip(tr("Address"));
    m_symbol = new QLabel(this);
    m_symbol->setToolTip(tr("Address substitute"));
    makeWhite(m_symbol);
    row->addWidget(caption);
    row->addWidget(m_addr);
    row->addWidget(m_symbol);
    row->addStretch();
    // A plain child widget does not paint its Window colour by itself; without this the red and
    // black would not show.
    setAutoFillBackground(true);
    setBackground(QColor(Qt::red));
}

void ProcSimIOAddrLine::setBackground(QColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, color);
    setPalette(pal);
}

void ProcSimIOAddrLine::setAddr(int addr)
{
    m_addr->setValue(addr);
}

void ProcSimIOAddrLine::setAddrSymbol(QString symbol)
{
    m_symbol->setText(symbol);
}

QString ProcSimIOAddrLine::addrSymbol() const
{
    return m_symbol->text();
}

// The result is true in all cases, and a null pointer merely skips the copy.
bool ProcSimIOAddrLine::addr(int* addr) const
{
    if (addr)
        *addr = m_addr->value();
    return true;
}

void ProcSimIOAddrLine::clrHighlight()
{
    setBackground(QColor(Qt::black));
}

void ProcSimIOAddrLine::setBase(int base)
{
    m_addr->setBase(base);
}

} // namespace nsProc
