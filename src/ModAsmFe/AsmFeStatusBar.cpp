#include "ModAsmFe/AsmFeStatusBar.h"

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
    // Caption styled through its object name like the common status-bar title.
    auto* title = new QLabel(tr("Processor:"), this);
    title->setObjectName(QStringLiteral("statusBarTitle"));
    name = new QLabel(this);
    name->setObjectName(QStringLiteral("processorName"));
    inner->addWidget(title);
    inner->addWidget(name);
    layout->addLayout(inner);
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
