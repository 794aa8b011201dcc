/*
 * Decides at each pause of a run whether the views get the state first or only the events run. In
 * the second case an event filter on the application watches for user input and brings the views
 * up to date before that input reaches them. m_light is set while the filter is installed, and
 * endLight() is the one place that takes both back.
 */
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"

#include "Common/EventRuns.h"

#include <QCoreApplication>
#include <QEvent>

namespace nsProc
{

namespace
{

/// Events by which the user looks closer at the views or acts on them: a
/// click, a key, the wheel, a menu, a drop, a tool tip.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        return true;
    default:
        return false;
    }
}

} // namespace

ProcSimRunPauses::ProcSimRunPauses(std::function<void()> writeBack) : m_writeBack(std::move(writeBack))
{
    // The run starts from what the views show.
    m_sinceWriteBack.start();
}

ProcSimRunPauses::~ProcSimRunPauses()
{
    endLight();
}

bool ProcSimRunPauses::pause()
{
    m_wrote = false;
    if (m_sinceWriteBack.elapsed() >= simRunRefreshAfterMs) {
        writeBack();
    } else if (m_writeBack && QCoreApplication::instance()) {
        m_light = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    endLight();
    return m_wrote;
}

bool ProcSimRunPauses::returnAsked() const
{
    return nsEventRuns::returnAsked();
}

void ProcSimRunPauses::sync()
{
    if (!m_light)
        return;
    // m_light goes false before the callback runs, so a sync() called from within it returns at
    // once instead of writing back again.
    endLight();
    writeBack();
}

void ProcSimRunPauses::disarm()
{
    endLight();
    m_writeBack = nullptr;
}

bool ProcSimRunPauses::eventFilter(QObject*, QEvent* event)
{
    if (m_light && isUserInput(event->type()))
        sync();
    // The event is passed on, so its receiver handles it with the views already current.
    return false;
}

void ProcSimRunPauses::writeBack()
{
    if (m_writeBack)
        m_writeBack();
    m_wrote = true;
    // Restarted after the write-back, so the time that took does not count towards the next one.
    m_sinceWriteBack.start();
}

void ProcSimRunPauses::endLight()
{
    if (!m_light)
        return;
    m_light = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

} // namespace nsProc
