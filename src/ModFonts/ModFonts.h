#ifndef MODFONTS_H
#define MODFONTS_H

#include "ModPluginIf.h"

#include <QObject>

namespace nsModFonts
{

class ModFonts : public QObject,
    public ModPluginIf
{
    Q_OBJECT

public:
    explicit ModFonts(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}
};

} // namespace nsModFonts

#endif // MODFONTS_H
