#ifndef IMPORTEDITORWIDGETLEFTMARGIN_H
#define IMPORTEDITORWIDGETLEFTMARGIN_H

#include <QWidget>

namespace nsModImport
{

class ImportEditorWidget;

/// The line-number strip of an import editor; the editor paints it.
class ImportEditorWidgetLeftMargin : public QWidget
{
    Q_OBJECT

public:
    explicit ImportEditorWidgetLeftMargin(ImportEditorWidget* editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImportEditorWidget* m_editor;
};

} // namespace nsModImport

#endif // IMPORTEDITORWIDGETLEFTMARGIN_H
