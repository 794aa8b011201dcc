#ifndef MYFILESELECTOPEN_H
#define MYFILESELECTOPEN_H

#include <QStringList>
#include <QWidget>

class QLineEdit;

/// A field for a file to open, with a browse button. With a base folder the
/// field shows paths relative to it.
class MyFileSelectOpen : public QWidget
{
    Q_OBJECT

public:
    explicit MyFileSelectOpen(QWidget* parent);

    void setNameFilters(QStringList filters);
    void setDefaultSuffix(QString suffix);
    /// The title of the browse dialog (not of this widget).
    void setWindowTitle(QString title);
    void setFile(QString file, QString baseDir);
    QString file() const;
    QString toRelPath(QString path) const;

    QLineEdit* lineEdit() const { return fileEdit; }

signals:
    void fileValid(bool valid);
    void openFile();

private slots:
    void checkFile(QString QString_text);
    void checkForOpenFile();
    void selectFile();

private:
    QLineEdit* fileEdit;
    QStringList nameFilters;
    QString defaultSuffix;
    QString dialogTitle;
    QString baseDir;
};

#endif // MYFILESELECTOPEN_H
