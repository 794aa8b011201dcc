/*
 * Builds a label that style sheets select by the name "statusBarTitle".
 */
#include "Common/MyWidgets/MyStatusBarTitle.h"

MyStatusBarTitle::MyStatusBarTitle(QString text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("statusBarTitle"));
}
