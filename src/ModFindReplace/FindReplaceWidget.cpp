/*
 * Builds the find bar and turns edits and clicks into signals; the searching is left to the
 * receivers. Changes of either text or either option end in configChanged, and the find text also
 * switches the four search buttons on or off. setInitString prepares mode, focus and texts when a
 * search begins. The mode is not stored: the hidden state of the replace row stands for it, and
 * toggleMode flips it from there.
 */
#include "ModFindReplace/FindReplaceWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>

namespace nsModFindReplace
{

namespace
{
const QString clearIcon = QStringLiteral(":/ModFindReplace/img/widget/editClearLocationbarRtl.png");
const QString collapseIcon = QStringLiteral(":/ModFindReplace/img/widget/collapse.png");
const QString expandIcon = QStringLiteral(":/ModFindReplace/img/widget/expand.png");
} // namespace

FindReplaceWidget::FindReplaceWidget(QWidget* parent)
    : QWidget(parent)
{
    QGridLayout* grid = new QGridLayout(this);

    closeBtn = new QPushButton(QIcon(QStringLiteral(":/ModFindReplace/img/widget/closeWidget.png")), QString(), this);
    findField = new QLineEdit(this);
    QPushButton* findClearBtn = new QPushButton(QIcon(clearIcon), QString(), this);
    nextBtn = new QPushButton(tr("&Next"), this);
    // The find field starts empty and sends no textChanged for that, so the search buttons must
    // start disabled by hand; chkFindStringVld takes over from the first edit.
    nextBtn->setEnabled(false);
    prevBtn = new QPushButton(tr("&Previous"), this);
    prevBtn->setEnabled(false);
    modeBtn = new QPushButton(QIcon(expandIcon), QString(), this);
    modeBtn->setFlat(true);
    grid->addWidget(closeBtn, 0, 0);
    grid->addWidget(new QLabel(tr("Find:"), this), 0, 1);
    grid->addWidget(findField, 0, 2);
    grid->addWidget(findClearBtn, 0, 3);
    grid->addWidget(nextBtn, 0, 4);
    grid->addWidget(prevBtn, 0, 5);
    grid->addWidget(modeBtn, 0, 6);

    replaceLabel = new QLabel(tr("Replace:"), this);
    replaceField = new QLineEdit(this);
    replaceClearBtn = new QPushButton(QIcon(clearIcon), QString(), this);
    replaceBtn = new QPushButton(tr("&Replace"), this);
    replaceBtn->setEnabled(false);
    replaceAllBtn = new QPushButton(tr("Replace &all"), this);
    replaceAllBtn->setEnabled(false);
    grid->addWidget(replaceLabel, 1, 1);
    grid->addWidget(replaceField, 1, 2);
    grid->addWidget(replaceClearBtn, 1, 3);
    grid->addWidget(replaceBtn, 1, 4);
    grid->addWidget(replaceAllBtn, 1, 5);

    QFrame* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    // Row 2, starting at column 1, one row high and five columns wide: the line ends in column 5
    // and leaves the columns of the close and mode buttons free.
    grid->addWidget(line, 2, 1, 1, 5);

    caseSensitive = new QCheckBox(tr("Case sensitive"), this);
    wholeWords = new QCheckBox(tr("Whole words only"), this);
    QHBoxLayout* options = new QHBoxLayout();
    options->addStretch();
    options->addWidget(caseSensitive);
    options->addWidget(wholeWords);
    grid->addLayout(options, 3, 1, 1, 5);

    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

    connect(closeBtn, &QPushButton::clicked, this, &FindReplaceWidget::closeRequest);
    connect(findField, &QLineEdit::textChanged, this, &FindReplaceWidget::chkFindStringVld);
    // Clearing a field that holds text sends textChanged, so this also disables the search buttons
    // and reports the change without further code.
    connect(findClearBtn, &QPushButton::clicked, findField, &QLineEdit::clear);
    connect(nextBtn, &QPushButton::clicked, this, &FindReplaceWidget::findNext);
    connect(prevBtn, &QPushButton::clicked, this, &FindReplaceWidget::findPrev);
    connect(modeBtn, &QPushButton::clicked, this, &FindReplaceWidget::toggleMode);
    // setConfigChanged exists for QString and for int, so the overload must be named to match the
    // signal's argument.
    connect(replaceField, &QLineEdit::textChanged, this, QOverload<QString>::of(&FindReplaceWidget::setConfigChanged));
    connect(replaceClearBtn, &QPushButton::clicked, replaceField, &QLineEdit::clear);
    connect(replaceBtn, &QPushButton::clicked, this, &FindReplaceWidget::replace);
    connect(replaceAllBtn, &QPushButton::clicked, this, &FindReplaceWidget::replaceAll);
    connect(caseSensitive, &QCheckBox::stateChanged, this, QOverload<int>::of(&FindReplaceWidget::setConfigChanged));
    connect(wholeWords, &QCheckBox::stateChanged, this, QOverload<int>::of(&FindReplaceWidget::setConfigChanged));

    // Escape closes the bar from anywhere in the window while it is shown.
    grabShortcut(QKeySequence(Qt::Key_Escape), Qt::ApplicationShortcut);
    // Starts in find mode; this call also gives the mode button its matching icon.
    showReplaceRow(false);
}

bool FindReplaceWidget::event(QEvent* e)
{
    // A shortcut taken with grabShortcut arrives as an event, not as a signal, so Escape has to be
    // picked out here. Other events go on to the base class.
    if (e->type() == QEvent::Shortcut) {
        QShortcutEvent* shortcut = static_cast<QShortcutEvent*>(e);
        if (shortcut->key() == QKeySequence(Qt::Key_Escape)) {
            emit closeRequest();
            return true;
        }
    }
    return QWidget::event(e);
}

void FindReplaceWidget::setReplaceEnable(bool enable)
{
    // Hides just the toggle. The replace row itself is set by setMode, which setInitString runs
    // after this when a search begins.
    modeBtn->setVisible(enable);
}

void FindReplaceWidget::setWholeWordsEnable(bool enable)
{
    wholeWords->setEnabled(enable);
}

bool FindReplaceWidget::isCaseSensitive() const
{
    return caseSensitive->isChecked();
}

bool FindReplaceWidget::isWholeWords() const
{
    return wholeWords->isChecked();
}

QString FindReplaceWidget::findString() const
{
    return findField->text();
}

QString FindReplaceWidget::replaceString() const
{
    return replaceField->text();
}

bool FindReplaceWidget::isFindEnabled() const
{
    // The enabled state of the button stands for "there is text to find", as chkFindStringVld sets
    // it. A disabled parent would make the answer false as well.
    return nextBtn->isEnabled();
}

void FindReplaceWidget::showReplaceRow(bool show)
{
    replaceLabel->setVisible(show);
    replaceField->setVisible(show);
    replaceClearBtn->setVisible(show);
    replaceBtn->setVisible(show);
    replaceAllBtn->setVisible(show);
    modeBtn->setIcon(QIcon(show ? collapseIcon : expandIcon));
}

void FindReplaceWidget::setMode(eMode_t mode)
{
    // Painting is held back so that the row's five widgets appear or vanish in one step.
    setUpdatesEnabled(false);
    showReplaceRow(mode == eModeFindReplace);
    setUpdatesEnabled(true);
}

// With a text, both fields take it, so a replacement starts as a copy of the found word. The final
// configChanged is sent even when the fields already held the text and stayed silent. If "abc" is
// new to both fields, receivers hear the signal three times, so they must cope with repeats.
void FindReplaceWidget::setInitString(QString text, eMode_t mode)
{
    setMode(mode);
    findField->setFocus();
    if (!text.isEmpty()) {
        findField->setText(text);
        replaceField->setText(text);
    } else {
        // Without a text the last search string stays, selected so that typing overwrites it.
        findField->selectAll();
        replaceField->clear();
    }
    emit configChanged();
}

void FindReplaceWidget::toggleMode()
{
    // isHidden(): the row's own state, also while the whole bar is hidden.
    showReplaceRow(replaceField->isHidden());
}

void FindReplaceWidget::chkFindStringVld(QString text)
{
    // The buttons are set before configChanged goes out, because a receiver may ask isFindEnabled
    // at once and must get the new state.
    const bool valid = !text.isEmpty();
    nextBtn->setEnabled(valid);
    prevBtn->setEnabled(valid);
    replaceBtn->setEnabled(valid);
    replaceAllBtn->setEnabled(valid);
    emit configChanged();
}

void FindReplaceWidget::setConfigChanged(QString text)
{
    Q_UNUSED(text)
    emit configChanged();
}

void FindReplaceWidget::setConfigChanged(int state)
{
    Q_UNUSED(state)
    emit configChanged();
}

} // namespace nsModFindReplace
