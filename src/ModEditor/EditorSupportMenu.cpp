/*
 * Offers a tree of named entries as a sub-menu of the context menu and turns a chosen entry into
 * text. Paths are split at "/" and handed to the base class, which walks the tree and builds the
 * matching Qt menus and actions. A triggered action carries its node, from which the handler takes
 * the text or the template file to read before it emits the signal.
 */
#include "ModEditor/EditorSupportMenu.h"

#include "Common/DialogProvider.h"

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
    // The menu has no parent widget; the base class destructor deletes it.
    menu = new QMenu(tr("Insert..."));
    // The top menu also reports actions triggered in its sub-menus, so one connection serves the
    // whole tree.
    connect(menu, &QMenu::triggered, this, &EditorSupportMenu::handleAction);
}

static QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

void EditorSupportMenu::setEntry(QString path, QString entryText, EditorSupportMenuNode::eType_t entryType)
{
    const QStringList parts = splitPath(path);
    // An empty path or "/" has no parts and would otherwise resolve to the root node itself.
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
    DialogProvider::instance()->execMenu(contextMenu, globalPos);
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
        bool readable = false;
        const QString body = templateBody(n->text, &readable);
        if (readable) // a missing template inserts nothing
            emit insertText(body);
    }
}

QString EditorSupportMenu::templateBody(const QString& path, bool* readable)
{
    if (readable)
        *readable = false;
    // Template files are 8-bit text, one byte per character; the body follows
    // the first line that holds "template=" (blanks allowed before the "=").
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    if (readable)
        *readable = true;
    static const QRegExp marker(QStringLiteral("template\\s*="));
    QString body;
    bool inBody = false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        const bool hasEnd = line.endsWith('\n');
        // A zero byte ends the line's text but the line break stays: "ab\0cd\n" becomes "ab\n".
        const int zero = line.indexOf('\0');
        if (zero >= 0) {
            line.truncate(zero);
            if (hasEnd)
                line.append('\n');
        }
        const QString text = QString::fromLatin1(line);
        // With inBody tested first, a later "template=" line counts as body text.
        if (inBody)
            body += text;
        else if (QRegExp(marker).indexIn(text) >= 0)
            inBody = true;
    }
    return body;
}

} // namespace nsModEditor
