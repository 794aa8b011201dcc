#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

#include <QRegularExpressionValidator>

namespace nsProc
{

namespace
{
/// The digits of a base, one validator for every field: a validator of its
/// own compiled its expression anew in each field at every change of base
/// (a scratch pad has hundreds of fields). They live as long as the program.
QValidator* digitsOf(int base)
{
    static QRegularExpressionValidator* validators[3] = {};
    const int i = base == 8 ? 0 : base == 10 ? 1 : 2;
    if (!validators[i]) {
        static const char* const digits[] = {"[0-7]{1,8}", "[0-9]{1,8}", "[0-9A-Fa-f]{1,8}"};
        validators[i] = new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(digits[i])));
    }
    return validators[i];
}
} // namespace

ProcSimEdtNumeric::ProcSimEdtNumeric(QWidget* parent)
    : QLineEdit(parent)
{
    setContentsMargins(0, 0, 0, 0);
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
    if (base != 8 && base != 10)
        base = 16;
    m_base = base;
    setValidator(digitsOf(base));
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
