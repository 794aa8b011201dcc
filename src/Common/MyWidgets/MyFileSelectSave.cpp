#include "Common/MyWidgets/MyFileSelectSave.h"

#include "Common/DialogProvider.h"
#include "Common/MyWidgets/MyButtonOpenFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>

MyFileSelectSave::MyFileSelectSave(QWidget* parent)
    : QWidget(parent)
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    fileEdit = new QLineEdit(this);
    MyButtonOpenFile* button = new MyButtonOpenFile(this);
    layout->addWidget(fileEdit);
    layout->addWidget(button);

    connect(fileEdit, &QLineEdit::textChanged, this, &MyFileSelectSave::checkFile);
    connect(fileEdit, &QLineEdit::editingFinished, this, &MyFileSelectSave::checkForSaveFile);
    connect(button, &QPushButton::clicked, this, &MyFileSelectSave::selectFile);
}

void MyFileSelectSave::setNameFilters(QStringList filters)
{
    nameFilters = filters;
}

void MyFileSelectSave::setDefaultSuffix(QString suffix)
{
    defaultSuffix = suffix;
}

void MyFileSelectSave::setWindowTitle(QString title)
{
    dialogTitle = title;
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
