/*
 * Takes a file and a title for a new project and passes both on in a signal; no project is created
 * here. A change in either field ends in enableButtons, which switches both buttons together. A
 * click runs the slot without arguments, which reads the fields and emits the signal of the same
 * name with them.
 */
#include "ModPrj/PrjMngrNewWidget.h"

#include "Common/EventRuns.h"
#include "Common/MyWidgets/MyButton.h"
#include "Common/MyWidgets/MyFieldTitle.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "Common/MyWidgets/MySectionTitle.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nsModPrj
{

PrjMngrNewWidget::PrjMngrNewWidget(QWidget* parent)
    : QWidget(parent),
      generateAddButton(new MyButton(tr("Generate and add project to collection"), this)),
      generateOpenButton(new MyButton(tr("Generate and open project"), this)),
      fileSelect(new MyFileSelectSave(this)),
      titleEdit(new QLineEdit(this))
{
    titleEdit->setObjectName(QStringLiteral("titleEdit"));
    fileSelect->setNameFilters(QStringList{tr("Nublo project files(*.nublo)"), tr("Any files(*)")});
    fileSelect->setDefaultSuffix(QStringLiteral("nublo"));
    fileSelect->setWindowTitle(tr("New project file"));

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MySectionTitle(tr("New project"), this));
    QGridLayout* grid = new QGridLayout();
    grid->addWidget(new MyFieldTitle(tr("Project file:"), this), 0, 0);
    grid->addWidget(fileSelect, 0, 1);
    grid->addWidget(new MyFieldTitle(tr("Project title:"), this), 1, 0);
    grid->addWidget(titleEdit, 1, 1);
    layout->addLayout(grid);
    // One button a line: side by side they would make the page wider than an
    // 800 pixel window leaves beside the docks.
    QVBoxLayout* buttons = new QVBoxLayout();
    // The alignment keeps the button at its own width; without it the layout would stretch it
    // across the page.
    buttons->addWidget(generateAddButton, 0, Qt::AlignRight);
    buttons->addWidget(generateOpenButton, 0, Qt::AlignRight);
    layout->addLayout(buttons);

    // The title starts empty and enableButtons runs only after a change, so the first state is set
    // by hand.
    generateAddButton->setEnabled(false);
    generateOpenButton->setEnabled(false);

    connect(fileSelect, &MyFileSelectSave::fileValidChanged, this, &PrjMngrNewWidget::checkFile);
    connect(fileSelect, &MyFileSelectSave::saveFile, this, &PrjMngrNewWidget::checkForSaveFile);
    connect(titleEdit, &QLineEdit::textChanged, this, &PrjMngrNewWidget::checkTitle);
    connect(generateAddButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { generateAdd(); }));
    connect(generateOpenButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { generateOpen(); }));

    // Must come after the layout is filled, because the size hint is computed from the rows it
    // holds.
    setFixedHeight(sizeHint().height());
}

QString PrjMngrNewWidget::file() const
{
    return fileSelect->file();
}

bool PrjMngrNewWidget::fileIsValid() const
{
    return fileSelect->isValid();
}

void PrjMngrNewWidget::enableButtons()
{
    // Both conditions must hold. The title is tested as typed, so a single blank already counts as
    // a title.
    const bool ok = !titleEdit->text().isEmpty() && fileSelect->isValid();
    generateAddButton->setEnabled(ok);
    generateOpenButton->setEnabled(ok);
}

void PrjMngrNewWidget::checkFile()
{
    enableButtons();
}

void PrjMngrNewWidget::checkTitle(QString title)
{
    // The new text is read again from the edit, so that both fields go through the same test.
    Q_UNUSED(title)
    enableButtons();
}

void PrjMngrNewWidget::generateAdd()
{
    // The fields are read at this moment and no copy is kept. The slot emits whatever they hold;
    // for a click, the enabled state of the button has already ensured a title and a valid file.
    emit generateAdd(file(), titleEdit->text());
}

void PrjMngrNewWidget::generateOpen()
{
    emit generateOpen(file(), titleEdit->text());
}

void PrjMngrNewWidget::checkForSaveFile()
{
    // Finishing the file name alone generates nothing: the user still picks one of the two buttons.
}

} // namespace nsModPrj
