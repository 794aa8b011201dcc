#ifndef PRJCONFIG_H
#define PRJCONFIG_H

#include <QString>

namespace nsModPrj
{

/// The project information: title, version and comment of a project.
class PrjConfig
{
public:
    PrjConfig();

    QString title;
    QString version;
    QString comment;
};

} // namespace nsModPrj

#endif // PRJCONFIG_H
