#ifndef MYFILESELECTSAVE_H
#define MYFILESELECTSAVE_H

#include "Common/MyWidgets/MyFileSelect.h"

/// A field for a file to write, with a browse button.
class MyFileSelectSave : public MyFileSelect
{
    Q_OBJECT

public:
    explicit MyFileSelectSave(QWidget* parent);

    /// Shows the path relative to the base folder (as it is without one);
    /// relative text then means a path below that folder.
    void setFile(QString file, QString baseDir);
    QString file() const;
    bool isValid() const;

signals:
    void fileValidChanged();
    void saveFile();

private slots:
    void checkFile(QString QString_text);
    void checkForSaveFile();
    void selectFile();

private:
    static bool validSaveFile(const QString& path);
    QString resolved(const QString& text) const;

    QString baseDir;
};

#endif // MYFILESELECTSAVE_H
