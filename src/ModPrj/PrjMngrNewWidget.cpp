#include "ModPrj/PrjMngrNewWidget.h"

#include "Common/DialogProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nsModPrj
{

namespace
{
QLabel* styledLabel(const QString& text, const char* name, QWidget* parent)
{
    QLabel* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* styledButton(const QString& text, QWidget* parent)
{
    QPushButton* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("button"));
    return button;
}
} // namespace

PrjMngrNewWidget::PrjMngrNewWidget(QWidget* parent)
    : QWidget(parent),
      generateAddButton(styledButton(tr("Generate and add project to collection"), this)),
      generateOpenButton(styledButton(tr("Generate and open project"), this)),
      fileEdit(new QLineEdit(this)),
      fileButton(new QPushButton(this)),
      titleEdit(new QLineEdit(this))
{
    fileEdit->setObjectName(QStringLiteral("fileEdit"));
    titleEdit->setObjectName(QStringLiteral("titleEdit"));
    fileButton->setObjectName(QStringLiteral("buttonOpenFile"));
    fileButton->setIcon(QIcon(QStringLiteral(":/MyWidgets/img/folderOpen.png")));
    fileButton->setFixedWidth(50);

    QWidget* fileSelect = new QWidget(this);
    QHBoxLayout* fileLayout = new QHBoxLayout(fileSelect);
    fileLayout->addWidget(fileEdit);
    fileLayout->addWidget(fileButton);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(styledLabel(tr("New project"), "sectionTitle", this));
    QGridLayout* grid = new QGridLayout();
    grid->addWidget(styledLabel(tr("Project file:"), "fieldTitle", this), 0, 0);
    grid->addWidget(fileSelect, 0, 1);
    grid->addWidget(styledLabel(tr("Project title:"), "fieldTitle", this), 1, 0);
    grid->addWidget(titleEdit, 1, 1);
    layout->addLayout(grid);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(generateAddButton);
    buttons->addWidget(generateOpenButton);
    layout->addLayout(buttons);

    generateAddButton->setEnabled(false);
    generateOpenButton->setEnabled(false);

    connect(fileEdit, &QLineEdit::textChanged, this, &PrjMngrNewWidget::checkFile);
    connect(fileEdit, &QLineEdit::editingFinished, this, &PrjMngrNewWidget::checkForSaveFile);
    connect(fileButton, &QPushButton::clicked, this, &PrjMngrNewWidget::selectFile);
    connect(titleEdit, &QLineEdit::textChanged, this, &PrjMngrNewWidget::checkTitle);
    connect(generateAddButton, &QPushButton::clicked, this, qOverload<>(&PrjMngrNewWidget::generateAdd));
    connect(generateOpenButton, &QPushButton::clicked, this, qOverload<>(&PrjMngrNewWidget::generateOpen));

    setFixedHeight(sizeHint().height());
}

QString PrjMngrNewWidget::file() const
{
    return fileEdit->text();
}

bool PrjMngrNewWidget::fileIsValid() const
{
    const QFileInfo info(fileEdit->text());
    return !fileEdit->text().isEmpty() && !info.fileName().isEmpty() && info.dir().exists();
}

void PrjMngrNewWidget::enableButtons()
{
    const bool ok = !titleEdit->text().isEmpty() && fileIsValid();
    generateAddButton->setEnabled(ok);
    generateOpenButton->setEnabled(ok);
}

void PrjMngrNewWidget::checkFile()
{
    enableButtons();
}

void PrjMngrNewWidget::checkTitle(QString title)
{
    Q_UNUSED(title)
    enableButtons();
}

void PrjMngrNewWidget::generateAdd()
{
    emit generateAdd(file(), titleEdit->text());
}

void PrjMngrNewWidget::generateOpen()
{
    emit generateOpen(file(), titleEdit->text());
}

void PrjMngrNewWidget::checkForSaveFile()
{
}

void PrjMngrNewWidget::selectFile()
{
    QString chosen = DialogProvider::instance()->getSaveFileName(
        nullptr, tr("New project file"), QString(), tr("Nublo project files(*.nublo)") + QStringLiteral(";;") + tr("Any files(*)"));
    if (chosen.isEmpty())
        return;
    // The dialog's default suffix: a name typed without one becomes a project file.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".nublo");
    fileEdit->setText(chosen);
}

} // namespace nsModPrj
