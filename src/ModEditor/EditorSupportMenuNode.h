#ifndef EDITORSUPPORTMENUNODE_H
#define EDITORSUPPORTMENUNODE_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace nsModEditor
{

/// One entry of the insertion menu tree: a sub-menu or a leaf that inserts a text
/// or the body of a template file. Owns its children.
class EditorSupportMenuNode : public QObject
{
    Q_OBJECT

public:
    enum eType_t { eTypeNone = 0, eTypeText = 1, eTypeTemplate = 2 };

    EditorSupportMenuNode();
    ~EditorSupportMenuNode() override;

    /// Finds or creates the node at the path below this one; null when the path
    /// would have to go on below an existing leaf.
    EditorSupportMenuNode* node(QStringList path);
    void removeNode(QStringList path);
    void setSortEn(QStringList path, bool en);

    eType_t type;
    QString name;
    QString text;
    QMenu* menu;
    QAction* action;
    bool sortEn;
    QList<EditorSupportMenuNode*> children;

private:
    EditorSupportMenuNode* child(const QString& childName) const;

    /// `children` by name, for menus with many entries; names are unique per level.
    QHash<QString, EditorSupportMenuNode*> childIndex;
};

} // namespace nsModEditor

Q_DECLARE_METATYPE(nsModEditor::EditorSupportMenuNode*)

#endif // EDITORSUPPORTMENUNODE_H
