#include "Common/MyWidgets/MyFileSelectOpen.h"

#include "Common/DialogProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegExp>

MyFileSelectOpen::MyFileSelectOpen(QWidget* parent)
    : MyFileSelect(parent)
{
    connect(fileEdit, &QLineEdit::textChanged, this, &MyFileSelectOpen::checkFile);
    connect(fileEdit, &QLineEdit::editingFinished, this, &MyFileSelectOpen::checkForOpenFile);
    connect(browseButton, &QPushButton::clicked, this, &MyFileSelectOpen::selectFile);
}

void MyFileSelectOpen::setFile(QString file, QString baseDirectory)
{
    baseDir = baseDirectory;
    fileEdit->setText(baseDir.isEmpty() ? file : QDir(baseDir).relativeFilePath(file));
}

QString MyFileSelectOpen::file() const
{
    const QString text = fileEdit->text();
    // A typed absolute path stays as it is; only relative text hangs below the base folder.
    if (text.isEmpty() || baseDir.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return baseDir + QStringLiteral("/") + text;
}

QString MyFileSelectOpen::toRelPath(QString path) const
{
    return baseDir.isEmpty() ? path : QDir(baseDir).relativeFilePath(path);
}

void MyFileSelectOpen::checkFile(QString QString_text)
{
    // A dropped URL: strip the scheme; the resulting change checks again.
    const QRegExp scheme(QStringLiteral("^\\S*://"));
    if (scheme.indexIn(QString_text) == 0) {
        fileEdit->setText(QString_text.mid(scheme.matchedLength()));
        return;
    }
    // Relative text means a path below the base folder, not below the working folder.
    emit fileValid(!QString_text.isEmpty() && QFileInfo::exists(file()));
}

void MyFileSelectOpen::checkForOpenFile()
{
    if (!fileEdit->text().isEmpty() && QFileInfo::exists(file()))
        emit openFile();
}

void MyFileSelectOpen::selectFile()
{
    // The dialog's loop runs events: the field may go meanwhile.
    const QPointer<MyFileSelectOpen> self(this);
    const QStringList files = DialogProvider::instance()->getOpenFileNames(
        nullptr, dialogTitle, QString(), nameFilters.join(QStringLiteral(";;")));
    // Cancelled, or several files chosen: the field keeps its text.
    if (!self || files.size() != 1)
        return;
    fileEdit->setText(toRelPath(files.first()));
}
