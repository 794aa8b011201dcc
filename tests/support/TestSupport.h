#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>

class QWidget;

namespace nsTestSupport
{

/// Resources, application identity and a settings location inside `configDir`.
void initApp(const QString& configDir = QString());

/// Folder of the source tree, for examples and data files.
QString sourceDir();

/// One notch of the mouse wheel over the middle of `widget` (120 away from
/// the user, -120 towards), delivered as the window system delivers it: what
/// the widget does not take goes on to the widgets it lies in.
void turnWheel(QWidget* widget, int delta);

} // namespace nsTestSupport

#endif // TESTSUPPORT_H
