#include "ModEditor/EditorStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nsModEditor
{

namespace
{
// Captions take the common status-bar caption look through their object name.
QLabel* statusBarTitle(const QString& text, QWidget* parent)
{
    QLabel* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("statusBarTitle"));
    return l;
}
} // namespace

EditorStatusBar::EditorStatusBar(QWidget* parent)
    : QWidget(parent)
    , fontSizeLabel(new QLabel(this))
    , modeLabel(new QLabel(this))
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statusBarTitle(tr("Font size:"), this));
    layout->addWidget(fontSizeLabel);
    layout->addWidget(statusBarTitle(tr("Mode:"), this));
    layout->addWidget(modeLabel);
    layout->addStretch();
}

void EditorStatusBar::setFontSize(int size)
{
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
