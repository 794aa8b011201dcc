/*
 * Shows a translated title with a text label beside it; the setter and getter go straight to that
 * label, so the label itself is the one place the name is kept.
 */
#include "ModAsmFe/AsmFeStatusBar.h"

#include "Common/MyWidgets/MyStatusBarTitle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nsModAsmFe
{

AsmFeStatusBar::AsmFeStatusBar(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout;
    auto* title = new MyStatusBarTitle(tr("Processor:"), this);
    name = new QLabel(this);
    name->setObjectName(QStringLiteral("processorName"));
    inner->addWidget(title);
    inner->addWidget(name);
    layout->addLayout(inner);
    // Spare width goes here, which keeps the title and the name together.
    layout->addStretch();
}

void AsmFeStatusBar::setProcessorName(QString text)
{
    name->setText(text);
}

QString AsmFeStatusBar::processorName() const
{
    return name->text();
}

} // namespace nsModAsmFe
