#ifndef HLPCOLLECTIONDESCRIPTION_H
#define HLPCOLLECTIONDESCRIPTION_H

#include <QString>

namespace nsModHlp
{

/// Names the help collection: every help file lives below
/// "qthelp://" + hlpNamespace + "/" + hlpVirtualFolder + "/".
class HlpCollectionDescription
{
public:
    HlpCollectionDescription()
        : hlpNamespace(QStringLiteral("NBH")),
          hlpVirtualFolder(QStringLiteral("Nublo"))
    {
    }

    QString hlpNamespace;
    QString hlpVirtualFolder;
};

} // namespace nsModHlp

#endif // HLPCOLLECTIONDESCRIPTION_H
