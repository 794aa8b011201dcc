/*
 * Builds a label that style sheets select by the name "sectionTitle".
 */
#include "Common/MyWidgets/MySectionTitle.h"

MySectionTitle::MySectionTitle(QString text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("sectionTitle"));
}
