#ifndef MYFILESELECTSAVE_H
#define MYFILESELECTSAVE_H

#include <QStringList>
#include <QWidget>

class QLineEdit;

/// A field for a file to write, with a browse button.
class MyFileSelectSave : public QWidget
{
    Q_OBJECT

public:
    explicit MyFileSelectSave(QWidget* parent);

    void setNameFilters(QStringList filters);
    void setDefaultSuffix(QString suffix);
    /// The title of the browse dialog (not of this widget).
    void setWindowTitle(QString title);
    QString file() const;
    bool isValid() const;

    QLineEdit* lineEdit() const { return fileEdit; }

signals:
    void fileValid(bool valid);
    void fileValidChanged();
    void saveFile();

private slots:
    void checkFile(QString QString_text);
    void checkForSaveFile();
    void selectFile();

private:
    static bool validSaveFile(const QString& path);

    QLineEdit* fileEdit;
    QStringList nameFilters;
    QString defaultSuffix;
    QString dialogTitle;
};

#endif // MYFILESELECTSAVE_H
