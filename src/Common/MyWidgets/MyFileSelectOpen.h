#ifndef MYFILESELECTOPEN_H
#define MYFILESELECTOPEN_H

#include "Common/MyWidgets/MyFileSelect.h"

/// A field for a file to open, with a browse button. With a base folder the
/// field shows paths relative to it.
class MyFileSelectOpen : public MyFileSelect
{
    Q_OBJECT

public:
    explicit MyFileSelectOpen(QWidget* parent);

    void setFile(QString file, QString baseDir);
    QString file() const;
    QString toRelPath(QString path) const;

signals:
    void openFile();

private slots:
    void checkFile(QString QString_text);
    void checkForOpenFile();
    void selectFile();

private:
    QString baseDir;
};

#endif // MYFILESELECTOPEN_H
