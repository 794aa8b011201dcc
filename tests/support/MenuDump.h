#ifndef MENUDUMP_H
#define MENUDUMP_H

#include "ModEditor/EditorSupportMenu.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

/// The insertion menu as lines "path = text" (tabs written as \t), sub-menus as
/// "path/", in the order the menus show them.
inline void dumpMenu(const QMenu* menu, const QString& prefix, QStringList* out)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            out->append(prefix + a->text() + QLatin1Char('/'));
            dumpMenu(a->menu(), prefix + a->text() + QLatin1Char('/'), out);
            continue;
        }
        auto* node = a->data().value<nsModEditor::EditorSupportMenuNode*>();
        QString text = node ? node->text : QString();
        text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        out->append(prefix + a->text() + QStringLiteral(" = ") + text);
    }
}

inline QStringList dumpMenu(const nsModEditor::EditorSupportMenu* menu)
{
    QStringList out;
    if (menu && menu->menu)
        dumpMenu(menu->menu, QString(), &out);
    return out;
}

/// The action at the "/"-separated path of menu titles and entry texts; null when there is none.
inline QAction* menuEntry(const nsModEditor::EditorSupportMenu* menu, const QString& path)
{
    const QMenu* level = menu ? menu->menu : nullptr;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; level && i < parts.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* a : level->actions())
            if (a->text() == parts.at(i))
                found = a;
        if (!found)
            return nullptr;
        if (i == parts.size() - 1)
            return found;
        level = found->menu();
    }
    return nullptr;
}

#endif // MENUDUMP_H
