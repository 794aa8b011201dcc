#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>

namespace nsTestSupport
{

/// Resources, application identity and a settings location inside `configDir`.
void initApp(const QString& configDir = QString());

/// Folder of the source tree, for examples and data files.
QString sourceDir();

} // namespace nsTestSupport

#endif // TESTSUPPORT_H
