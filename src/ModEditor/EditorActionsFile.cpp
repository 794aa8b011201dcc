/*
 * Fills the group with the editor's file commands. The constructor adds each one under its enum
 * value with text, tip, icon and shortcut, in the order of the calls and with separators between
 * the groups. toolBarActions() looks up a selection of them by the same ids, so a command offered
 * there has to be added in the constructor first.
 */
#include "ModEditor/EditorActionsFile.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace nsModEditor
{

EditorActionsFile::EditorActionsFile(QObject* parent)
    : CommandActionGroup(parent)
{
    // The qualified name matches the one in the triggered signal, which a queued connection needs
    // to find the type.
    qRegisterMetaType<EditorActionsFile::eAction_t>("nsModEditor::EditorActionsFile::eAction_t");
    auto add = [this](eAction_t id, const QString& text, const QString& tip, const QString& icon,
                      const QKeySequence& key) {
        QAction* a = addCommand(id, text, tip);
        a->setIcon(QIcon(icon));
        a->setShortcut(key);
    };
    const QString img = QStringLiteral(":/ModEditor/img/file/");

    add(eActionNew, tr("New..."), tr("New document"), img + QStringLiteral("document-new.png"), QKeySequence::New);
    add(eActionOpen, tr("Open..."), tr("Open document"), img + QStringLiteral("document-open.png"), QKeySequence::Open);
    addSeparator();
    // The platform's standard save key (Ctrl+S on most) belongs to saving all documents; saving a
    // single one has no shortcut.
    add(eActionSaveAll, tr("Save all"), tr("Save all documents"), img + QStringLiteral("document-saveAll.png"),
        QKeySequence::Save);
    add(eActionSave, tr("Save"), tr("Save document"), img + QStringLiteral("document-save.png"), QKeySequence());
    add(eActionSaveAs, tr("Save as..."), tr("Save document as"), img + QStringLiteral("document-save-as.png"),
        QKeySequence());
    addSeparator();
    add(eActionReloadAll, tr("Reload all"), tr("Reload all documents"), img + QStringLiteral("document-revert.png"),
        QKeySequence());
    // Here the standard key goes to the current document, and reloading all has none.
    add(eActionReload, tr("Reload"), tr("Reload current document"), img + QStringLiteral("document-revert.png"),
        QKeySequence::Refresh);
    addSeparator();
    add(eActionPrint, tr("Print..."), tr("Print document"), img + QStringLiteral("printer.png"), QKeySequence());
    addSeparator();
    add(eActionClose, tr("Close"), tr("Close document"), img + QStringLiteral("document-close.png"),
        QKeySequence::Close);
    add(eActionCloseAll, tr("Close all"), tr("Close all documents"), img + QStringLiteral("document-close.png"),
        QKeySequence());
    add(eActionCloseOthers, tr("Close all other documents"), tr("Close all other documents"),
        img + QStringLiteral("document-close.png"), QKeySequence());
    addSeparator();
}

QList<QAction*> EditorActionsFile::toolBarActions()
{
    return {action(eActionNew), action(eActionOpen), action(eActionSaveAll)};
}

} // namespace nsModEditor
