#ifndef TARGETCONFIG_H
#define TARGETCONFIG_H

#include <QString>

namespace nsModAsmFe
{

/// What every output target of the default IO device has: the switch, the file and when it is written.
class TargetConfig
{
public:
    QString outputFile;
    bool en = false;
    bool writeFileEventBut1 = true;
    bool writeFileEventBut2 = true;
    bool writeFileEventSave = false;
};

/// An HDL target: filled in from a template, named by an entity.
class TargetHdlConfig : public TargetConfig
{
public:
    QString entityName;
    QString templateFile;
};

} // namespace nsModAsmFe

#endif // TARGETCONFIG_H
