#include "ModEditor/EditorActionsSim.h"

#include <QAction>

namespace nsModEditor
{

EditorActionsSim::EditorActionsSim(QObject* parent)
    : QActionGroup(parent)
{
    setExclusive(false);
    qRegisterMetaType<EditorActionsSim::eAction_t>("nsModEditor::EditorActionsSim::eAction_t");
    auto add = [this](eAction_t id, const QString& text) {
        QAction* a = new QAction(text, this);
        a->setToolTip(text);
        a->setData(int(id));
        addAction(a);
    };
    add(eActionClearBreakpoints, tr("Clear all breakpoints"));
    add(eActionClearStartPointer, tr("Set simulator start address to zero"));
    connect(this, &QActionGroup::triggered, this, &EditorActionsSim::handleAction);
}

void EditorActionsSim::setEnabled(eAction_t id, bool enabled)
{
    for (QAction* a : actions())
        if (a->data().toInt() == int(id))
            a->setEnabled(enabled);
}

void EditorActionsSim::setEnabled(bool enabled)
{
    for (QAction* a : actions())
        a->setEnabled(enabled);
}

QList<QAction*> EditorActionsSim::menuActions()
{
    return actions();
}

QList<QAction*> EditorActionsSim::toolBarActions()
{
    return actions();
}

void EditorActionsSim::handleAction(QAction* triggeredAction)
{
    if (triggeredAction)
        emit triggered(eAction_t(triggeredAction->data().toInt()));
}

} // namespace nsModEditor
