#ifndef MODTEMPLATES_H
#define MODTEMPLATES_H

#include "ModEditor/ModEditorIf.h"
#include "ModPluginIf.h"

#include <QObject>

namespace nsModTemplates
{

class ModTemplates : public QObject,
    public ModPluginIf,
    public ModEditorPluginIf
{
    Q_OBJECT

public:
    explicit ModTemplates(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}
};

} // namespace nsModTemplates

#endif // MODTEMPLATES_H
