/*
 * Puts the widgets that device views share onto a given frame and leaves pointers to them in the
 * struct, so that the caller can fill valuePart and extend column afterwards. The created widgets
 * are children of the view, which deletes them; the struct owns nothing.
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOViewFrame.h"

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOAddrLine.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOTypeIdentifier.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace nsProc
{

void ProcSimIOViewFrame::build(QFrame* view, QColor color, QString kind, QWidget* direction)
{
    view->setFrameShape(QFrame::Box);
    view->setFrameShadow(QFrame::Plain);
    QPalette pal = view->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, QColor(Qt::black));
    view->setPalette(pal);

    strip = new ProcSimIOTypeIdentifier(view);
    strip->setColor(color);
    strip->setToolTip(kind);
    strip->setWidth(5);

    addrLine = new ProcSimIOAddrLine(view);
    addrLine->setToolTip(kind);

    closeButton = new QPushButton(view);
    closeButton->setFlat(true);
    closeButton->setToolTip(QCoreApplication::translate("nsProc::ProcSimIOViewFrame", "Close device"));
    closeButton->setIcon(QIcon(QStringLiteral(":/ProcSim/img/devClose.png")));

    QHBoxLayout* outer = new QHBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(strip);

    column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(addrLine);

    QHBoxLayout* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The row stands in no widget yet; direction becomes a child of view at the latest when column
    // joins outer below.
    row->addWidget(direction);
    valuePart = new QHBoxLayout;
    valuePart->setContentsMargins(5, 0, 0, 0);
    // Stretch 1 gives the value part the spare width, which keeps the close button at the right
    // edge.
    row->addLayout(valuePart, 1);
    row->addWidget(closeButton);
    column->addLayout(row);

    outer->addLayout(column, 1);
}

} // namespace nsProc
