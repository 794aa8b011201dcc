#include "ModEditor/EditorSupportMenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegExp>

namespace nsModEditor
{

EditorSupportMenu::EditorSupportMenu(QObject* parent)
{
    setParent(parent);
    qRegisterMetaType<nsModEditor::EditorSupportMenuNode*>("nsModEditor::EditorSupportMenuNode *");
    menu = new QMenu(tr("Insert..."));
    connect(menu, &QMenu::triggered, this, &EditorSupportMenu::handleAction);
}

static QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

void EditorSupportMenu::setEntry(QString path, QString entryText, EditorSupportMenuNode::eType_t entryType)
{
    const QStringList parts = splitPath(path);
    if (parts.isEmpty())
        return;
    EditorSupportMenuNode* n = node(parts);
    if (!n)
        return;
    n->text = entryText;
    n->type = entryType;
}

void EditorSupportMenu::removeEntry(QString path)
{
    removeNode(splitPath(path));
}

void EditorSupportMenu::setEntrySortEn(QString path, bool en)
{
    setSortEn(splitPath(path), en);
}

void EditorSupportMenu::showMenu(QMenu* contextMenu, QPoint const& globalPos)
{
    if (!contextMenu)
        return;
    contextMenu->addSeparator();
    if (!children.isEmpty())
        contextMenu->addMenu(menu);
    contextMenu->exec(globalPos);
}

void EditorSupportMenu::setEnabled(bool enabled)
{
    menu->setEnabled(enabled);
}

void EditorSupportMenu::handleAction(QAction* triggeredAction)
{
    if (!triggeredAction)
        return;
    EditorSupportMenuNode* n = triggeredAction->data().value<EditorSupportMenuNode*>();
    if (!n)
        return;
    if (n->type == eTypeText) {
        emit insertText(n->text);
    } else if (n->type == eTypeTemplate) {
        // Template files are 8-bit text; the body follows the first "template=" line.
        QFile file(n->text);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString content = QString::fromLatin1(file.readAll());
        const int at = QRegExp(QStringLiteral("template\\s*=")).indexIn(content);
        if (at < 0) {
            emit insertText(QString());
            return;
        }
        const int lineEnd = content.indexOf(QLatin1Char('\n'), at);
        emit insertText(lineEnd < 0 ? QString() : content.mid(lineEnd + 1));
    }
}

} // namespace nsModEditor
