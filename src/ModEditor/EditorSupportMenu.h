#ifndef EDITORSUPPORTMENU_H
#define EDITORSUPPORTMENU_H

#include "ModEditor/EditorSupportMenuNode.h"

#include <QPoint>

namespace nsModEditor
{

/// The editor's "Insert..." menu, shared by all pages. Entries are addressed by
/// "/"-separated paths; every component but the last is a sub-menu.
class EditorSupportMenu : public EditorSupportMenuNode
{
    Q_OBJECT

public:
    explicit EditorSupportMenu(QObject* parent);

    /// Finds or creates the entry at the path and sets its text and type.
    void setEntry(QString path, QString entryText, nsModEditor::EditorSupportMenuNode::eType_t entryType);
    /// Deletes the entry at the path with everything below it; levels above stay.
    void removeEntry(QString path);
    void setEntrySortEn(QString path, bool en);
    /// Appends a separator and the "Insert..." menu to the context menu and runs it.
    void showMenu(QMenu* contextMenu, QPoint const& globalPos);
    void setEnabled(bool enabled);
    /// The text a template file inserts: every line after its first "template="
    /// line, one character per byte; empty when there is none or it cannot be read.
    static QString templateBody(const QString& path, bool* readable = nullptr);

signals:
    void insertText(QString text);

private slots:
    void handleAction(QAction* triggeredAction);
};

} // namespace nsModEditor

#endif // EDITORSUPPORTMENU_H
