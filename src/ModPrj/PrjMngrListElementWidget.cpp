/*
 * Builds one card of the collection and turns clicks on it into signals that carry the card
 * itself. setPrjInfo fills the labels and stores the full path, which the list reads back through
 * prjFile() to compare cards. The two buttons reach the slots without arguments through
 * nsEventRuns::asCommand, while a double click calls open() directly. Each of these slots emits
 * the signal of the same name with this card, and the connected list decides what happens.
 */
#include "ModPrj/PrjMngrListElementWidget.h"

#include "Common/EventRuns.h"
#include "Common/MyWidgets/MyButton.h"
#include "Common/MyWidgets/MyFieldTitle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace nsModPrj
{

namespace
{
/// Longest path shown whole on a card; longer ones show their end.
const int maxFileChars = 40;
} // namespace

PrjMngrListElementWidget::PrjMngrListElementWidget(QWidget* parent)
    : QFrame(parent),
      fileLabel(new QLabel(this)),
      titleLabel(new QLabel(this)),
      versionLabel(new QLabel(this)),
      commentBrowser(new QTextBrowser(this)),
      removeButton(new MyButton(tr("Remove from collection"), this)),
      openButton(new MyButton(tr("Open"), this))
{
    setObjectName(QStringLiteral("prjView"));
    setCursor(Qt::PointingHandCursor);
    titleLabel->setObjectName(QStringLiteral("prjViewTitle"));
    fileLabel->setObjectName(QStringLiteral("prjViewFile"));
    versionLabel->setObjectName(QStringLiteral("prjViewVersion"));
    commentBrowser->setObjectName(QStringLiteral("prjViewComment"));
    // Title, version and path are shown as typed, never read as markup.
    for (QLabel* label : {titleLabel, versionLabel, fileLabel})
        label->setTextFormat(Qt::PlainText);
    commentBrowser->setFrameShape(QFrame::NoFrame);
    commentBrowser->setContentsMargins(0, 0, 0, 0);
    // Fixed width means the label keeps the width of its text, so extra room in the grid goes to
    // the other columns.
    versionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    fileLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    QGridLayout* grid = new QGridLayout(this);
    grid->addWidget(titleLabel, 0, 0, 1, 4);
    grid->addWidget(new MyFieldTitle(tr("Version:"), this), 1, 0);
    grid->addWidget(versionLabel, 1, 1);

    // The caption sits at the top of its cell, pushed up by a stretch below it.
    QVBoxLayout* commentTitle = new QVBoxLayout();
    commentTitle->addWidget(new MyFieldTitle(tr("Comment:"), this));
    commentTitle->addStretch();
    grid->addLayout(commentTitle, 2, 0);
    grid->addWidget(commentBrowser, 2, 1, 1, 3);

    grid->addWidget(new MyFieldTitle(tr("Project file:"), this), 3, 0);
    grid->addWidget(fileLabel, 3, 1);

    QFrame* buttonLine = new QFrame(this);
    buttonLine->setObjectName(QStringLiteral("prjViewButtonLine"));
    QHBoxLayout* buttons = new QHBoxLayout(buttonLine);
    buttons->addWidget(removeButton);
    buttons->addStretch();
    buttons->addWidget(openButton);
    grid->addWidget(buttonLine, 4, 0, 1, 4);

    // The user's commands: what a script's handler takes away meanwhile waits.
    connect(removeButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { remove(); }));
    connect(openButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { open(); }));
}

void PrjMngrListElementWidget::setPrjInfo(QString file, QString title, QString version, QString comment)
{
    titleLabel->setText(title.isEmpty() ? tr("Title: No title set") : title);
    versionLabel->setText(version.isEmpty() ? tr("No version set") : version);
    if (comment.isEmpty()) {
        // A hidden browser takes no height in the grid; the caption beside it stays. The show() in
        // the other branch is needed when a card is filled again.
        commentBrowser->clear();
        commentBrowser->hide();
    } else {
        // The comment is kept as plain text in the project.
        commentBrowser->setPlainText(comment);
        commentBrowser->show();
    }
    // The whole path is kept, whatever the label shows: the check for duplicates compares this
    // string.
    prjFilePath = file;
    // A path of 50 characters shows as three dots and its last 40, with the whole path as tooltip;
    // one of exactly 40 is shown unchanged.
    if (file.size() > maxFileChars) {
        fileLabel->setText(QStringLiteral("...") + file.right(maxFileChars));
        fileLabel->setToolTip(file);
    } else {
        fileLabel->setText(file);
        // Drops the tooltip that a longer path may have left from an earlier call.
        fileLabel->setToolTip(QString());
    }
}

void PrjMngrListElementWidget::remove()
{
    setCursor(Qt::ArrowCursor);
    // Keep this the last statement: the list hides the card during this call and schedules its
    // deletion.
    emit remove(this);
}

void PrjMngrListElementWidget::open()
{
    setCursor(Qt::ArrowCursor);
    emit open(this);
}

void PrjMngrListElementWidget::openByDoubleClick(QMouseEvent* event)
{
    Q_UNUSED(event)
    open();
}

void PrjMngrListElementWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The event is not handed on to QFrame, so the default handling, which treats a double click
    // as another press, does not run.
    openByDoubleClick(event);
}

} // namespace nsModPrj
