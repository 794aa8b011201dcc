#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

namespace nsProc
{

ProcSimEdtNumeric::ProcSimEdtNumeric(QWidget* parent)
    : QLineEdit(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setValidator(&m_validator);
    setText(QStringLiteral("00"));
    setFrame(false);
    setAutoFillBackground(true);
    connect(this, &QLineEdit::editingFinished, this, &ProcSimEdtNumeric::chkValueAfterEdit);
    setBase(16);
    const int height = fontMetrics().height();
    setMinimumHeight(height);
    setMaximumHeight(height);
    // Four digits, QLineEdit's own 2 pixels on either side of its text and
    // the cursor: a field just as wide as the digits cuts the first one off.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 2 * 2 + 1;
    setMinimumWidth(width);
    setMaximumWidth(width);
}

void ProcSimEdtNumeric::setRange(int min, int max)
{
    m_min = min;
    m_max = max;
}

void ProcSimEdtNumeric::setBase(int base)
{
    const int current = value();
    QString pattern;
    if (base == 8) {
        pattern = QStringLiteral("[0-7]{1,8}");
    } else if (base == 10) {
        pattern = QStringLiteral("[0-9]{1,8}");
    } else {
        base = 16;
        pattern = QStringLiteral("[0-9A-Fa-f]{1,8}");
    }
    m_base = base;
    m_validator.setRegularExpression(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    setMaxLength(QString::number(m_max, m_base).length());
    setText(valueText(current));
    setAlignment(Qt::AlignCenter);
}

QString ProcSimEdtNumeric::valueText(int value) const
{
    return QString::number(value, m_base).rightJustified(maxLength(), QLatin1Char('0')).toUpper();
}

bool ProcSimEdtNumeric::setValue(int value)
{
    if (value > m_max || value < m_min)
        return false;
    // Runs write every field at every pause: one that already shows the
    // value is left as it is (a line edit repaints for any new text).
    const QString text = valueText(value);
    if (text != this->text() || isModified())
        setText(text);
    if (alignment() != Qt::AlignCenter)
        setAlignment(Qt::AlignCenter);
    return true;
}

int ProcSimEdtNumeric::value() const
{
    bool ok = false;
    const int v = text().toInt(&ok, m_base);
    return qMax(qMin(ok ? v : 0, m_max), m_min);
}

void ProcSimEdtNumeric::finishEdit()
{
    if (isModified())
        chkValueAfterEdit();
}

void ProcSimEdtNumeric::finishEdits(QWidget* view)
{
    if (!view)
        return;
    for (ProcSimEdtNumeric* field : view->findChildren<ProcSimEdtNumeric*>())
        field->finishEdit();
}

void ProcSimEdtNumeric::setHighlightEn(bool enabled)
{
    // Every step clears the highlight of every field; a palette set anew
    // costs far more than the step.
    if (m_highlight == int(enabled))
        return;
    m_highlight = int(enabled);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Text, enabled ? QColor(Qt::red) : QColor(Qt::black));
    setPalette(pal);
}

void ProcSimEdtNumeric::chkValueAfterEdit()
{
    const int clamped = value();
    setText(valueText(clamped));
    setAlignment(Qt::AlignCenter);
    emit valueChanged(clamped);
}

} // namespace nsProc
