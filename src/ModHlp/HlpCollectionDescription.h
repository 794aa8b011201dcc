#ifndef HLPCOLLECTIONDESCRIPTION_H
#define HLPCOLLECTIONDESCRIPTION_H

#include <QString>

namespace nsModHlp
{

/// Names the help collection: every help file lives below
/// "qthelp://" + hlpNamespace + "/" + hlpVirtualFolder + "/", in the help
/// document hlpDocumentFile, which the build places beside the collection.
class HlpCollectionDescription
{
public:
    HlpCollectionDescription()
        : hlpNamespace(QStringLiteral("NBH")),
          hlpVirtualFolder(QStringLiteral("Nublo")),
          hlpDocumentFile(QStringLiteral("nublo.qch"))
    {
    }

    QString hlpNamespace;
    QString hlpVirtualFolder;
    QString hlpDocumentFile;
};

} // namespace nsModHlp

#endif // HLPCOLLECTIONDESCRIPTION_H
