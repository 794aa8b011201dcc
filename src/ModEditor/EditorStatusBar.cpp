/*
 * Shows the font size and the typing mode in one row of titled labels; the labels hold the only
 * copy of these values, so the getters return the displayed text.
 */
#include "ModEditor/EditorStatusBar.h"

#include "Common/MyWidgets/MyStatusBarTitle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nsModEditor
{

EditorStatusBar::EditorStatusBar(QWidget* parent)
    : QWidget(parent)
    , fontSizeLabel(new QLabel(this))
    , modeLabel(new QLabel(this))
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MyStatusBarTitle(tr("Font size:"), this));
    layout->addWidget(fontSizeLabel);
    layout->addWidget(new MyStatusBarTitle(tr("Mode:"), this));
    layout->addWidget(modeLabel);
    // The stretch takes the spare width, which keeps titles and values together.
    layout->addStretch();
}

void EditorStatusBar::setFontSize(int size)
{
    // Size 12 reads "12 pt", unit included.
    fontSizeLabel->setText(QStringLiteral("%1 pt").arg(size));
}

void EditorStatusBar::setOverwrite(bool on)
{
    modeLabel->setText(on ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
}

QString EditorStatusBar::fontSizeText() const
{
    return fontSizeLabel->text();
}

QString EditorStatusBar::modeText() const
{
    return modeLabel->text();
}

} // namespace nsModEditor
