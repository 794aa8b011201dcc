/*
 * Gives new project information its starting title and version, with an empty comment.
 */
#include "ModPrj/PrjConfig.h"

#include <QCoreApplication>

namespace nsModPrj
{

PrjConfig::PrjConfig()
    : title(QCoreApplication::translate("nsModPrj::PrjConfig", "Untitled")),
      version(QStringLiteral("0.1"))
{
}

} // namespace nsModPrj
