#ifndef MYFILESELECT_H
#define MYFILESELECT_H

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

/// A file field with a browse button; what the button asks for and what counts
/// as a valid file is up to the open and save variants.
class MyFileSelect : public QWidget
{
    Q_OBJECT

public:
    void setNameFilters(QStringList filters);
    void setDefaultSuffix(QString suffix);
    /// The title of the browse dialog (not of this widget).
    void setWindowTitle(QString title);

    QLineEdit* lineEdit() const { return fileEdit; }

signals:
    void fileValid(bool valid);

protected:
    explicit MyFileSelect(QWidget* parent);

    QLineEdit* fileEdit;
    QPushButton* browseButton;
    QStringList nameFilters;
    QString defaultSuffix;
    QString dialogTitle;
};

#endif // MYFILESELECT_H
