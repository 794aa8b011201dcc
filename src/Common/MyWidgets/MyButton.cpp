/*
 * Builds a push button whose object name lets style sheets select it.
 */
#include "Common/MyWidgets/MyButton.h"

MyButton::MyButton(QString text, QWidget* parent)
    : QPushButton(text, parent)
{
    setObjectName(QStringLiteral("button"));
}
