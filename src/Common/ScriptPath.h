#ifndef SCRIPTPATH_H
#define SCRIPTPATH_H

#include <QString>

/// File names that scripts hand to the modules.
namespace nsScriptPath
{

/// Why `name` names no file, or an empty text. The system takes a name only up
/// to a NUL character, and writes a lone surrogate (half of a pair) as "?",
/// so such a name would name another file.
QString fault(const QString& name);

} // namespace nsScriptPath

#endif // SCRIPTPATH_H
