#include "ModEditor/EditorActionsFile.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

namespace nsModEditor
{

EditorActionsFile::EditorActionsFile(QObject* parent)
    : QActionGroup(parent)
{
    setExclusive(false);
    qRegisterMetaType<EditorActionsFile::eAction_t>("nsModEditor::EditorActionsFile::eAction_t");
    auto add = [this](eAction_t id, const QString& text, const QString& tip, const QString& icon,
                      const QKeySequence& key) {
        QAction* a = new QAction(QIcon(icon), text, this);
        a->setToolTip(tip);
        a->setShortcut(key);
        a->setData(int(id));
        addAction(a);
    };
    auto separator = [this]() {
        QAction* s = new QAction(QString(), this);
        s->setSeparator(true);
        addAction(s);
    };
    const QString img = QStringLiteral(":/ModEditor/img/file/");

    add(eActionNew, tr("New..."), tr("New document"), img + QStringLiteral("document-new.png"), QKeySequence::New);
    add(eActionOpen, tr("Open..."), tr("Open document"), img + QStringLiteral("document-open.png"), QKeySequence::Open);
    separator();
    add(eActionSaveAll, tr("Save all"), tr("Save all documents"), img + QStringLiteral("document-saveAll.png"),
        QKeySequence::Save);
    add(eActionSave, tr("Save"), tr("Save document"), img + QStringLiteral("document-save.png"), QKeySequence());
    add(eActionSaveAs, tr("Save as..."), tr("Save document as"), img + QStringLiteral("document-save-as.png"),
        QKeySequence());
    separator();
    add(eActionReloadAll, tr("Reload all"), tr("Reload all documents"), img + QStringLiteral("document-revert.png"),
        QKeySequence());
    add(eActionReload, tr("Reload"), tr("Reload current document"), img + QStringLiteral("document-revert.png"),
        QKeySequence::Refresh);
    separator();
    add(eActionPrint, tr("Print..."), tr("Print document"), img + QStringLiteral("printer.png"), QKeySequence());
    separator();
    add(eActionClose, tr("Close"), tr("Close document"), img + QStringLiteral("document-close.png"),
        QKeySequence::Close);
    add(eActionCloseAll, tr("Close all"), tr("Close all documents"), img + QStringLiteral("document-close.png"),
        QKeySequence());
    add(eActionCloseOthers, tr("Close all other documents"), tr("Close all other documents"),
        img + QStringLiteral("document-close.png"), QKeySequence());
    separator();

    connect(this, &QActionGroup::triggered, this, &EditorActionsFile::handleAction);
}

void EditorActionsFile::setEnabled(eAction_t id, bool enabled)
{
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == int(id))
            a->setEnabled(enabled);
}

void EditorActionsFile::setEnabled(bool enabled)
{
    for (QAction* a : actions())
        a->setEnabled(enabled);
}

QList<QAction*> EditorActionsFile::menuActions()
{
    return actions();
}

QList<QAction*> EditorActionsFile::toolBarActions()
{
    return {action(eActionNew), action(eActionOpen), action(eActionSaveAll)};
}

QAction* EditorActionsFile::action(eAction_t id) const
{
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == int(id))
            return a;
    return nullptr;
}

void EditorActionsFile::handleAction(QAction* triggeredAction)
{
    if (triggeredAction && !triggeredAction->isSeparator())
        emit triggered(eAction_t(triggeredAction->data().toInt()));
}

} // namespace nsModEditor
