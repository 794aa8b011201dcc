/*
 * Helpers for simulator views: one passes a radix on to the views, one wraps a view's content in a
 * scroll area and one closes open dialogs; they share no state.
 */
#include "ModProcessor/ProcCommon/ProcSimViews.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <QDialog>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nsProc
{

void procSimShowRadix(int radix, ProcSimIO* io, ProcSimCallStack* callStack, ProcSimStatusBar* status)
{
    if (io)
        io->setBase(radix);
    if (callStack)
        callStack->setBase(radix);
    // Any radix other than 8 and 10 gets the HEX caption.
    if (status)
        status->setBase(radix == 8    ? QStringLiteral("OCT")
                        : radix == 10 ? QStringLiteral("DEC")
                                      : QStringLiteral("HEX"));
}

QWidget* procSimScrolledContent(QWidget* view)
{
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(view);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the view; scrolling starts once the view is smaller than the
    // content's minimum size.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    return content;
}

void procSimRejectDialogs(QWidget* view)
{
    if (!view)
        return;
    // The search covers nested children too, not only direct ones.
    for (QDialog* dialog : view->findChildren<QDialog*>())
        dialog->reject();
}

} // namespace nsProc
