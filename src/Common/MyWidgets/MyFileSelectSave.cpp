#include "Common/MyWidgets/MyFileSelectSave.h"

#include "Common/DialogProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>

MyFileSelectSave::MyFileSelectSave(QWidget* parent)
    : MyFileSelect(parent)
{
    connect(fileEdit, &QLineEdit::textChanged, this, &MyFileSelectSave::checkFile);
    connect(fileEdit, &QLineEdit::editingFinished, this, &MyFileSelectSave::checkForSaveFile);
    connect(browseButton, &QPushButton::clicked, this, &MyFileSelectSave::selectFile);
}

void MyFileSelectSave::setFile(QString file, QString baseDirectory)
{
    baseDir = baseDirectory;
    fileEdit->setText(baseDir.isEmpty() || file.isEmpty() ? file : QDir(baseDir).relativeFilePath(file));
}

QString MyFileSelectSave::resolved(const QString& text) const
{
    // A typed absolute path stays as it is; only relative text hangs below the base folder.
    if (text.isEmpty() || baseDir.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return baseDir + QStringLiteral("/") + text;
}

QString MyFileSelectSave::file() const
{
    return resolved(fileEdit->text());
}

bool MyFileSelectSave::isValid() const
{
    return validSaveFile(file());
}

bool MyFileSelectSave::validSaveFile(const QString& path)
{
    // A trailing "/" leaves no file name; the folder must already exist.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(path);
    return !info.fileName().isEmpty() && info.absoluteDir().exists();
}

void MyFileSelectSave::checkFile(QString QString_text)
{
    emit fileValid(validSaveFile(resolved(QString_text)));
    emit fileValidChanged();
}

void MyFileSelectSave::checkForSaveFile()
{
    if (isValid())
        emit saveFile();
}

void MyFileSelectSave::selectFile()
{
    // The dialog's loop runs events: the field may go meanwhile.
    const QPointer<MyFileSelectSave> self(this);
    QString chosen = DialogProvider::instance()->getSaveFileName(
        nullptr, dialogTitle, QString(), nameFilters.join(QStringLiteral(";;")));
    if (!self || chosen.isEmpty())
        return;
    // The convenience dialog knows no default suffix; add it as the dialog would.
    if (!defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + defaultSuffix;
    fileEdit->setText(baseDir.isEmpty() ? chosen : QDir(baseDir).relativeFilePath(chosen));
}
