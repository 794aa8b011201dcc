#ifndef METATAGS_H
#define METATAGS_H

#include <QString>

namespace nsModAsmFe
{

/// Project data an output template may quote; every run that gets past the
/// back end's first stage overwrites all six texts.
class MetaTags
{
public:
    QString prjPath;
    QString prjFileName;
    QString prjTitle;
    QString prjVersion;
    QString prjComment;
    QString timeStamp;
};

} // namespace nsModAsmFe

#endif // METATAGS_H
