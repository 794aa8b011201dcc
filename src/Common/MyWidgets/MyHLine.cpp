/*
 * Builds a sunken horizontal frame line that style sheets select as "hline".
 */
#include "Common/MyWidgets/MyHLine.h"

MyHLine::MyHLine(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("hline"));
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}
