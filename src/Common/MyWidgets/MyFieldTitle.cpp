/*
 * Builds a label whose object name lets style sheets select it.
 */
#include "Common/MyWidgets/MyFieldTitle.h"

MyFieldTitle::MyFieldTitle(QString text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("fieldTitle"));
}
