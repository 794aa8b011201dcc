/*
 * Shows one bit as a label whose text is itself the stored value, so setting, reading and toggling
 * all go through that text. Colour is kept apart from it: a new value leaves the highlight alone
 * unless write() is asked to mark it.
 */
#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"

#include <QMouseEvent>

namespace nsProc
{

ProcSimEdtBit::ProcSimEdtBit(QWidget* parent)
    : QLabel(parent)
{
    setText(QStringLiteral("0"));
    setToolTip(tr("Click to change"));
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(2, 0, 2, 0);
    // The extra 4 pixels are the left and right margins of 2 set above.
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('0')) + 4;
    setMinimumWidth(width);
    setMaximumWidth(width);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(Qt::white));
    setPalette(pal);
}

void ProcSimEdtBit::setValue(int value)
{
    setText(value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ProcSimEdtBit::value() const
{
    return text() != QLatin1String("0");
}

void ProcSimEdtBit::setHighlightEn(bool enabled)
{
    // Starting at -1, the first call sets the palette whichever state it asks for.
    if (m_highlight == int(enabled)) // see ProcSimEdtNumeric::setHighlightEn
        return;
    m_highlight = int(enabled);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::WindowText, enabled ? QColor(Qt::red) : QColor(Qt::black));
    setPalette(pal);
}

void ProcSimEdtBit::write(bool value, bool mark)
{
    setValue(value ? 1 : 0);
    if (mark)
        setHighlightEn(true);
}

void ProcSimEdtBit::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    setText(text() == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
    // Emitted after the text has changed, so a receiver calling value() reads the new bit.
    emit valueChanged();
}

} // namespace nsProc
