/*
 * Takes the path of a project file and passes it on in a signal, either to add it to the
 * collection or to open it; the file's content is not read here. The file field switches both
 * buttons, and a click runs a slot that fetches the current path and emits the signal of the same
 * name.
 */
#include "ModPrj/PrjMngrOpenWidget.h"

#include "Common/EventRuns.h"
#include "Common/MyWidgets/MyButton.h"
#include "Common/MyWidgets/MyFieldTitle.h"
#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MySectionTitle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace nsModPrj
{

PrjMngrOpenWidget::PrjMngrOpenWidget(QWidget* parent)
    : QWidget(parent),
      addButton(new MyButton(tr("Add project to collection"), this)),
      openButton(new MyButton(tr("Open project"), this)),
      fileSelect(new MyFileSelectOpen(this))
{
    fileSelect->setNameFilters(QStringList{tr("Nublo project files(*.nublo)"), tr("Any files(*)")});
    fileSelect->setDefaultSuffix(QStringLiteral("nublo"));
    fileSelect->setWindowTitle(tr("Select project file to open"));

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MySectionTitle(tr("Open project"), this));
    QHBoxLayout* fileRow = new QHBoxLayout();
    fileRow->addWidget(new MyFieldTitle(tr("Project file:"), this));
    fileRow->addWidget(fileSelect);
    layout->addLayout(fileRow);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(openButton);
    layout->addLayout(buttons);

    // Both stay off until the file field first reports a valid file.
    addButton->setEnabled(false);
    openButton->setEnabled(false);

    // The signal's flag goes straight into setEnabled, so a file that turns invalid disables the
    // buttons again without a slot in between.
    connect(fileSelect, &MyFileSelectOpen::fileValid, addButton, &QPushButton::setEnabled);
    connect(fileSelect, &MyFileSelectOpen::fileValid, openButton, &QPushButton::setEnabled);
    connect(addButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { add(); }));
    connect(openButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { open(); }));

    // Measured last: before the rows are in the layout the hint would be too small.
    setFixedHeight(sizeHint().height());
}

QString PrjMngrOpenWidget::file() const
{
    return fileSelect->file();
}

void PrjMngrOpenWidget::add()
{
    emit add(file());
}

void PrjMngrOpenWidget::open()
{
    emit open(file());
}

} // namespace nsModPrj
