#include "ModProcessor/ProcCommon/ProcSimRunDeferred.h"

#include <QTimer>

namespace nsProc
{

void ProcSimRunDeferred::runReturned()
{
    if (m_window) {
        QPointer<QWidget> window = m_window;
        m_window.clear();
        QTimer::singleShot(0, window, [window] {
            if (window)
                window->close();
        });
    }
    if (m_retired) {
        m_retired->deleteLater();
        m_retired.clear();
    }
}

} // namespace nsProc
