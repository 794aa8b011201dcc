/*
 * Lists the directions a mask allows in a combo box and keeps each enum value as item data, so
 * that setting and reading go by value and not by text or row.
 */
#include "ModProcessor/ProcCommon/ProcSimEdtDirection.h"

namespace nsProc
{

ProcSimEdtDirection::ProcSimEdtDirection(int mask, QWidget* parent)
    : QComboBox(parent)
{
    setToolTip(tr("Direction"));
    setFrame(false);
    setObjectName(QStringLiteral("ioDevDirection"));
    // Mask 5 (4 + 1) lists "IO" and "In"; the first entry added is the initial choice.
    if (mask & eDirectionInOut)
        addItem(QStringLiteral("IO"), int(eDirectionInOut));
    if (mask & eDirectionIn)
        addItem(QStringLiteral("In"), int(eDirectionIn));
    if (mask & eDirectionOut)
        addItem(QStringLiteral("Out"), int(eDirectionOut));
    setContentsMargins(4, 0, 4, 0);
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("Out")) + 27;
    setMinimumWidth(width);
    setMaximumWidth(width);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(Qt::white));
    setPalette(pal);
    if (count() > 0)
        setCurrentIndex(0);
}

bool ProcSimEdtDirection::setDirection(eDirection_t direction)
{
    const int index = findData(int(direction), Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

ProcSimEdtDirection::eDirection_t ProcSimEdtDirection::direction() const
{
    // An empty box has no current data, so this gives 0, which is no enumerator.
    return eDirection_t(currentData(Qt::UserRole).toInt());
}

} // namespace nsProc
