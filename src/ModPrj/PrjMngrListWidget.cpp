#include "ModPrj/PrjMngrListWidget.h"

#include "Common/EventRuns.h"
#include "Common/MyWidgets/MySectionTitle.h"
#include "ModPrj/PrjMngrListElementWidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace nsModPrj
{

PrjMngrListWidget::PrjMngrListWidget(QWidget* parent)
    : QFrame(parent),
      elementLayout(nullptr),
      scrollArea(new QScrollArea(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    MySectionTitle* section = new MySectionTitle(tr("Project collection:"), this);

    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidgetResizable(true);
    // The scroll bar alone would ask for more; one line keeps the page inside
    // the smallest window (800 by 600) together with everything around it.
    scrollArea->setMinimumHeight(fontMetrics().height() + 2 * scrollArea->frameWidth() + 4);

    QWidget* content = new QWidget();
    content->setAutoFillBackground(true);
    elementLayout = new QVBoxLayout(content);
    elementLayout->setContentsMargins(0, 0, 0, 0);
    elementLayout->addStretch();
    scrollArea->setWidget(content);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(section);
    layout->addWidget(scrollArea);
}

PrjMngrListWidget::~PrjMngrListWidget()
{
    while (!elementList.isEmpty())
        delete elementList.takeFirst();
}

void PrjMngrListWidget::addValid(QString file, QString title, QString version, QString comment)
{
    if (!checkIfAlreadyAdded(file))
        return;
    PrjMngrListElementWidget* card = new PrjMngrListElementWidget(scrollArea->widget());
    card->setPrjInfo(file, title, version, comment);
    connect(card, qOverload<QWidget*>(&PrjMngrListElementWidget::open), this,
            qOverload<QWidget*>(&PrjMngrListWidget::open));
    connect(card, qOverload<QWidget*>(&PrjMngrListElementWidget::remove), this, &PrjMngrListWidget::remove);
    elementList.append(card);
    // Newest on top; the list keeps the order of adding.
    elementLayout->insertWidget(0, card);
}

QStringList PrjMngrListWidget::prjCollection() const
{
    QStringList files;
    for (const PrjMngrListElementWidget* card : elementList)
        files << card->prjFile();
    return files;
}

bool PrjMngrListWidget::checkIfAlreadyAdded(QString file) const
{
    for (const PrjMngrListElementWidget* card : elementList) {
        if (card->prjFile() == file)
            return false;
    }
    return true;
}

void PrjMngrListWidget::remove(QWidget* card)
{
    // A call on the stack may stand on the card: its removal waits until that
    // has returned, whoever asks.
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, card, QString(),
                                        [this, card] { remove(card); });
    if (taking.putOff())
        return;
    elementLayout->removeWidget(card);
    PrjMngrListElementWidget* element = qobject_cast<PrjMngrListElementWidget*>(card);
    if (element && elementList.removeOne(element)) {
        // The card's own button is still inside its click handler: hide now, delete later.
        element->hide();
        element->deleteLater();
    }
}

void PrjMngrListWidget::open(QWidget* card)
{
    PrjMngrListElementWidget* element = qobject_cast<PrjMngrListElementWidget*>(card);
    if (element && elementList.contains(element) && !element->prjFile().isEmpty())
        emit open(element->prjFile());
}

} // namespace nsModPrj
