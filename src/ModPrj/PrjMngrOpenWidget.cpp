#include "ModPrj/PrjMngrOpenWidget.h"

#include "Common/DialogProvider.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nsModPrj
{

PrjMngrOpenWidget::PrjMngrOpenWidget(QWidget* parent)
    : QWidget(parent),
      addButton(new QPushButton(tr("Add project to collection"), this)),
      openButton(new QPushButton(tr("Open project"), this)),
      fileEdit(new QLineEdit(this)),
      fileButton(new QPushButton(this))
{
    addButton->setObjectName(QStringLiteral("button"));
    openButton->setObjectName(QStringLiteral("button"));
    fileEdit->setObjectName(QStringLiteral("fileEdit"));
    fileButton->setObjectName(QStringLiteral("buttonOpenFile"));
    fileButton->setIcon(QIcon(QStringLiteral(":/MyWidgets/img/folderOpen.png")));
    fileButton->setFixedWidth(50);

    QLabel* section = new QLabel(tr("Open project"), this);
    section->setObjectName(QStringLiteral("sectionTitle"));
    QLabel* field = new QLabel(tr("Project file:"), this);
    field->setObjectName(QStringLiteral("fieldTitle"));

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(section);
    QHBoxLayout* fileRow = new QHBoxLayout();
    fileRow->addWidget(field);
    fileRow->addWidget(fileEdit);
    fileRow->addWidget(fileButton);
    layout->addLayout(fileRow);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(openButton);
    layout->addLayout(buttons);

    addButton->setEnabled(false);
    openButton->setEnabled(false);

    connect(fileEdit, &QLineEdit::textChanged, this, &PrjMngrOpenWidget::checkFile);
    connect(fileButton, &QPushButton::clicked, this, &PrjMngrOpenWidget::selectFile);
    connect(addButton, &QPushButton::clicked, this, qOverload<>(&PrjMngrOpenWidget::add));
    connect(openButton, &QPushButton::clicked, this, qOverload<>(&PrjMngrOpenWidget::open));

    setFixedHeight(sizeHint().height());
}

QString PrjMngrOpenWidget::file() const
{
    return fileEdit->text();
}

void PrjMngrOpenWidget::add()
{
    emit add(file());
}

void PrjMngrOpenWidget::open()
{
    emit open(file());
}

void PrjMngrOpenWidget::checkFile(const QString& text)
{
    const bool valid = !text.isEmpty() && QFileInfo::exists(text);
    addButton->setEnabled(valid);
    openButton->setEnabled(valid);
}

void PrjMngrOpenWidget::selectFile()
{
    const QString chosen = DialogProvider::instance()->getOpenFileName(
        nullptr, tr("Select project file to open"), QString(),
        tr("Nublo project files(*.nublo)") + QStringLiteral(";;") + tr("Any files(*)"));
    if (!chosen.isEmpty())
        fileEdit->setText(chosen);
}

} // namespace nsModPrj
