#ifndef IMPORTACTIONS_H
#define IMPORTACTIONS_H

#include <QActionGroup>
#include <QList>

namespace nsModImport
{

/// The File menu entry "Import files...".
class ImportActions : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionImportFiles = 0 };

    explicit ImportActions(QObject* parent = nullptr);

    QList<QAction*> menuActions();
    QList<QAction*> toolBarActions();
    void setEnabled(bool enabled);

signals:
    void triggered(nsModImport::ImportActions::eAction_t action);

private slots:
    void handleAction(QAction* pQAction);
};

} // namespace nsModImport

#endif // IMPORTACTIONS_H
