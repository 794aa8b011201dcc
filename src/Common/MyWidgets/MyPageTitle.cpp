/*
 * Stacks a label and a line frame in a vertical layout, both owned by this widget.
 */
#include "Common/MyWidgets/MyPageTitle.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

MyPageTitle::MyPageTitle(QString text, QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = new QLabel(text, this);
    // The names sit on the children, so style sheets can address text and underline separately.
    label->setObjectName(QStringLiteral("pageTitle"));
    QFrame* line = new QFrame(this);
    line->setObjectName(QStringLiteral("pageTitleUnderline"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label);
    layout->addWidget(line);
}
