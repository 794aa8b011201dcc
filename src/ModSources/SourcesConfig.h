#ifndef SOURCESCONFIG_H
#define SOURCESCONFIG_H

#include <QStringList>

namespace nsModSources
{

/// The project's source files: absolute paths in assembly order.
class SourcesConfig
{
public:
    QStringList srcFiles;
};

} // namespace nsModSources

#endif // SOURCESCONFIG_H
