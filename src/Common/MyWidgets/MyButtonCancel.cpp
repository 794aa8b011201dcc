/*
 * Builds a button with translatable text; "&" makes the C its Alt shortcut.
 */
#include "Common/MyWidgets/MyButtonCancel.h"

MyButtonCancel::MyButtonCancel(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("buttonCancel"));
    setText(tr("&Cancel"));
}
