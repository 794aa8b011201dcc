#ifndef EDITORSTATUSBAR_H
#define EDITORSTATUSBAR_H

#include <QWidget>

class QLabel;

namespace nsModEditor
{

/// Font size and insert/overwrite mode of the current page.
class EditorStatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit EditorStatusBar(QWidget* parent = nullptr);

    void setFontSize(int size);
    void setOverwrite(bool on);
    QString fontSizeText() const;
    QString modeText() const;

private:
    QLabel* fontSizeLabel;
    QLabel* modeLabel;
};

} // namespace nsModEditor

#endif // EDITORSTATUSBAR_H
