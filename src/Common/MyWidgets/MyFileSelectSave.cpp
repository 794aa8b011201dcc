#include "Common/MyWidgets/MyFileSelectSave.h"

#include "Common/DialogProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

MyFileSelectSave::MyFileSelectSave(QWidget* parent)
    : MyFileSelect(parent)
{
    connect(fileEdit, &QLineEdit::textChanged, this, &MyFileSelectSave::checkFile);
    connect(fileEdit, &QLineEdit::editingFinished, this, &MyFileSelectSave::checkForSaveFile);
    connect(browseButton, &QPushButton::clicked, this, &MyFileSelectSave::selectFile);
}

QString MyFileSelectSave::file() const
{
    return fileEdit->text();
}

bool MyFileSelectSave::isValid() const
{
    return validSaveFile(fileEdit->text());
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
    emit fileValid(validSaveFile(QString_text));
    emit fileValidChanged();
}

void MyFileSelectSave::checkForSaveFile()
{
    if (isValid())
        emit saveFile();
}

void MyFileSelectSave::selectFile()
{
    QString chosen = DialogProvider::instance()->getSaveFileName(
        nullptr, dialogTitle, QString(), nameFilters.join(QStringLiteral(";;")));
    if (chosen.isEmpty())
        return;
    // The convenience dialog knows no default suffix; add it as the dialog would.
    if (!defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + defaultSuffix;
    fileEdit->setText(chosen);
}
