#ifndef MODIMPORT_H
#define MODIMPORT_H

#include "ModAction/ModActionIf.h"
#include "ModEditor/ModEditorIf.h"
#include "ModGui/ModGuiIf.h"
#include "ModHlp/ModHlpIf.h"
#include "ModImport/ImportActions.h"
#include "ModImport/ImportWidget.h"
#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"
#include "ModPrj/ModPrjIf.h"
#include "ModScript/ModScriptIf.h"

#include <QObject>
#include <QPointer>

namespace nsModImport
{

/// Import of foreign assembler sources through the page "Import files".
class ModImport : public QObject,
    public ModPluginIf,
    public ModEditorPluginIf,
    public ModMsgPluginIf,
    public ModPrjPluginIf,
    public ModHlpPluginIf,
    public ModGuiPluginIf,
    public ModScriptPluginIf,
    public ModActionPluginIf
{
    Q_OBJECT
    // Script calls that begin work, refused once the program's end is due.
    Q_CLASSINFO("scriptWork", "openImportDialog importFile")

public:
    explicit ModImport(QObject* parent);
    ~ModImport() override;

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override;

    QList<QAction*> menuActions(ModActionHookIf::eActionClass_t actionClass) override;
    QList<QAction*> toolBarActions(ModActionHookIf::eActionClass_t actionClass) override;

    void prjOpen() override;
    void prjOpened() override {}
    void prjSave() override {}
    void prjClose() override;

    void removeWidgetRequest(QWidget* widget) override;
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override;

    Q_INVOKABLE void openImportDialog();
    Q_INVOKABLE void closeImportDialog();
    Q_INVOKABLE void importFile(QString QString_srcFile, QString QString_filterName);

    ImportActions* actions() const { return m_actions; }
    ImportWidget* page() const { return m_page; }

private slots:
    void handleAction(nsModImport::ImportActions::eAction_t action);
    void useFile(QString QString_srcCode);

private:
    ImportActions* m_actions = nullptr;
    // Once placed, the page may be reparented into the window's tab area and
    // go down with it; a guarded pointer never dangles.
    QPointer<ImportWidget> m_page;
};

} // namespace nsModImport

#endif // MODIMPORT_H
