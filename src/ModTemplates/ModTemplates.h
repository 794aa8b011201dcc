#ifndef MODTEMPLATES_H
#define MODTEMPLATES_H

#include "ModEditor/ModEditorIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"

#include <QDir>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace nsModTemplates
{

/// Offers the template files of the folder "asmTemplates" in the editor's
/// "Insert..." menu: one entry per "menuItem=" line of a file.
class ModTemplates : public QObject,
    public ModPluginIf,
    public ModMsgPluginIf,
    public ModEditorPluginIf
{
    Q_OBJECT

public:
    explicit ModTemplates(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*>) override {}
    void modInit() override {}
    void modInitIntermod() override { initTemplates(); }
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    /// Finds the template folder next to the program and registers its files.
    void initTemplates();
    /// Registers every file below the folder, in path order.
    void initTemplates(const QString& folder);
    /// Appends the absolute paths of the files below the folder; each folder is
    /// entered once, so linked folders that form a cycle end.
    static void scanDirectory(QDir dir, QStringList* files, QSet<QString>* visited = nullptr);

private:
    void setupSupportMenu(QString file);
    void setupSupportMenuFile(QString menuPath, QString file);
};

} // namespace nsModTemplates

#endif // MODTEMPLATES_H
