#ifndef MODFINDREPLACE_H
#define MODFINDREPLACE_H

#include "ModFindReplace/ModFindReplaceIf.h"
#include "ModPluginIf.h"

#include <QObject>

namespace nsModFindReplace
{

class ModFindReplace : public QObject,
    public ModFindReplaceHookIf,
    public ModPluginIf
{
    Q_OBJECT

public:
    explicit ModFindReplace(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    bool modExitRequest() override { return true; }
    void modExitIntermod() override {}
    void modExit() override {}

    void registerPluginWidget(ModFindReplacePluginIf* plugin, QWidget* widget, int flags) override { Q_UNUSED(plugin) Q_UNUSED(widget) Q_UNUSED(flags) }
    void unregisterPluginWidget(QWidget* widget) override { Q_UNUSED(widget) }
    QString findString() override { return QString(); }
    QString replaceString() override { return QString(); }
    bool isCaseSensitive() override { return false; }
    bool isWholeWords() override { return false; }

private:
    QList<ModFindReplacePluginIf*> findReplacePluginList;
};

} // namespace nsModFindReplace

#endif // MODFINDREPLACE_H
