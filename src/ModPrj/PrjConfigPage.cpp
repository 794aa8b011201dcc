/*
 * Shows the project information in three fields and moves it to and from a PrjConfig. setConfig
 * fills the fields and config reads them back; between the two calls the edited text lives in the
 * widgets alone. checkConfig judges that text, so it belongs before config.
 */
#include "ModPrj/PrjConfigPage.h"

#include "Common/MyWidgets/MyPageTitle.h"
#include "ModPrj/PrjConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace nsModPrj
{

PrjConfigPage::PrjConfigPage(QWidget* parent)
    : QWidget(parent),
      versionEdit(new QLineEdit(this)),
      titleEdit(new QLineEdit(this)),
      commentEdit(new QTextEdit(this))
{
    versionEdit->setObjectName(QStringLiteral("versionEdit"));
    titleEdit->setObjectName(QStringLiteral("titleEdit"));
    commentEdit->setObjectName(QStringLiteral("commentEdit"));
    // The comment is plain text: pasted formatting would not survive the project file anyway.
    commentEdit->setAcceptRichText(false);

    MyPageTitle* pageTitle = new MyPageTitle(tr("Project information"), this);

    QGridLayout* layout = new QGridLayout(this);
    layout->addWidget(pageTitle, 0, 0, 1, 2);
    layout->addWidget(new QLabel(tr("Title:"), this), 1, 0);
    layout->addWidget(titleEdit, 1, 1);
    layout->addWidget(new QLabel(tr("Version:"), this), 2, 0);
    layout->addWidget(versionEdit, 2, 1);
    // Aligned to the top, as the comment field beside it is several lines high.
    layout->addWidget(new QLabel(tr("Comment:"), this), 3, 0, Qt::AlignTop);
    layout->addWidget(commentEdit, 3, 1);
}

QIcon PrjConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModPrj/img/configPage/configPageProject.png"));
}

QString PrjConfigPage::pageTitle()
{
    return QStringLiteral("Info");
}

QString PrjConfigPage::pageHelpRef()
{
    return QStringLiteral("pageId://configPagePrjInfo");
}

void PrjConfigPage::setPrjConfigEnabled(bool enabled)
{
    setEnabled(enabled);
}

bool PrjConfigPage::pageIsEnabled()
{
    return isEnabled();
}

// The argument is ignored and the keyboard focus stays where it is. The name also hides
// QWidget::setFocus for callers that use this type.
void PrjConfigPage::setFocus(bool focus)
{
    Q_UNUSED(focus)
}

void PrjConfigPage::setDefaultConfig()
{
    // Changes the fields only; a PrjConfig receives the defaults when config is called.
    PrjConfig defaults;
    setConfig(&defaults);
}

bool PrjConfigPage::checkConfig()
{
    // Only an empty title is refused. A single blank passes, and version and comment may be empty.
    return !titleEdit->text().isEmpty();
}

void PrjConfigPage::setConfig(PrjConfig* cfg)
{
    if (!cfg)
        return;
    versionEdit->setText(cfg->version);
    titleEdit->setText(cfg->title);
    // Plain text both ways, so that showing and applying never changes the comment.
    commentEdit->setPlainText(cfg->comment);
}

void PrjConfigPage::config(PrjConfig* cfg)
{
    if (!cfg)
        return;
    cfg->version = versionEdit->text();
    cfg->title = titleEdit->text();
    cfg->comment = commentEdit->toPlainText();
}

} // namespace nsModPrj
