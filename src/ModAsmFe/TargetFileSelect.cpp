/*
 * Couples a line edit and a browse button to one path, shown relative to a base folder and handed
 * out as an absolute one. setFile stores the base that file() and the browse dialog resolve
 * against, so it has to come before either of them. The line edit holds the only copy of the path,
 * so typed text counts as much as a chosen file.
 */
#include "ModAsmFe/TargetFileSelect.h"

#include "Common/DialogProvider.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace nsModAsmFe
{

TargetFileSelect::TargetFileSelect(QWidget* parent)
    : QWidget(parent), edit(new QLineEdit(this)), button(new QPushButton(QStringLiteral("..."), this))
{
    button->setObjectName(QStringLiteral("buttonOpenFile"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &TargetFileSelect::selectFile);
}

void TargetFileSelect::setNameFilters(QStringList filters)
{
    nameFilters = filters;
}

void TargetFileSelect::setDefaultSuffix(QString suffix)
{
    defaultSuffix = suffix;
}

void TargetFileSelect::setWindowTitle(QString title)
{
    dialogTitle = title;
}

void TargetFileSelect::setFile(QString path, QString base)
{
    baseDir = base;
    if (path.isEmpty() || baseDir.isEmpty())
        edit->setText(path);
    else
        edit->setText(QDir(baseDir).relativeFilePath(path));
}

QString TargetFileSelect::file() const
{
    const QString text = edit->text().trimmed();
    // An empty field must return early, because resolving it would yield the base folder itself.
    if (text.isEmpty() || baseDir.isEmpty())
        return text;
    // Also right when the user typed an absolute path.
    return QDir::cleanPath(QDir(baseDir).absoluteFilePath(text));
}

void TargetFileSelect::selectFile()
{
    const QString start = file().isEmpty() ? baseDir : file();
    const QString chosen =
        DialogProvider::instance()->getOpenFileName(this, dialogTitle, start, nameFilters.join(QStringLiteral(";;")));
    // A cancelled dialog returns an empty name and leaves the field as it was.
    if (chosen.isEmpty())
        return;
    edit->setText(baseDir.isEmpty() ? chosen : QDir(baseDir).relativeFilePath(chosen));
}

} // namespace nsModAsmFe
