/*
 * Records how the settings dialog treats its pages. RecorderPlugin makes a RecorderPage when
 * configPage() asks for it, fills it from applied in configPageSetConfig(), and on
 * configPageClose() takes the text back if told to apply, then deletes the page. Plug-in and pages
 * write to the same log, so a test can compare the order of calls across both.
 */
#ifndef RECORDERPAGES_H
#define RECORDERPAGES_H

// Settings-page plug-ins for tests of the settings dialog: every call to a
// page or a plug-in lands in one shared log, and each page keeps one value
// ("applied" is the module's record, the line edit the page's field).

#include "ModConfig/ModConfigIf.h"
#include "ModPluginIf.h"

#include "NullModule.h"

#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

class RecorderPage : public QWidget, public nsModConfig::ModConfigPagePluginIf
{
public:
    // The log is borrowed and must outlive the page, because even the destructor writes to it.
    RecorderPage(const QString& t, bool needsPrj, QStringList* l)
        : title(t), projectOnly(needsPrj), log(l)
    {
        QVBoxLayout* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
    }
    ~RecorderPage() override { *log << title + QStringLiteral(":deleted"); }

    QWidget* pageWidget() override { return this; }
    QIcon pageIcon() override
    {
        // As large as the page list shows its icons.
        QPixmap picture(96, 96);
        picture.fill(Qt::darkBlue);
        return QIcon(picture);
    }
    QString pageTitle() override { return title; }
    QString pageHelpRef() override { return QStringLiteral("pageId://configPage") + title; }
    void setPrjConfigEnabled(bool prjOpen) override
    {
        *log << title + QStringLiteral(":setPrjConfigEnabled(%1)").arg(prjOpen);
        // The call is logged for every page, but only a project page changes its state. Flags
        // appear in the log as 1 or 0.
        if (projectOnly) {
            prjEnabled = prjOpen;
            setEnabled(prjOpen);
        }
    }
    // A project page counts as disabled until a project is reported open; other pages are always
    // enabled.
    bool pageIsEnabled() override { return !projectOnly || prjEnabled; }
    using QWidget::setFocus;
    // This overload would hide the ones of QWidget, hence the using line above.
    void setFocus(bool shown) override { *log << title + QStringLiteral(":setFocus(%1)").arg(shown); }
    void setDefaultConfig() override
    {
        *log << title + QStringLiteral(":setDefaultConfig");
        // Changes the field only; applied keeps its old text until the page is closed with apply.
        field->setText(QStringLiteral("default"));
    }
    bool checkConfig() override
    {
        *log << title + QStringLiteral(":checkConfig");
        // An empty field is the invalid case, so a test makes the check fail by clearing it.
        return !field->text().isEmpty();
    }

    QString title;
    bool projectOnly;
    bool prjEnabled = false;
    QStringList* log;
    QLineEdit* field;
};

/// A module contributing `titles.size()` pages, made on request and deleted on close.
class RecorderPlugin : public NullModule, public ModConfigPluginIfDflt
{
public:
    RecorderPlugin(const QStringList& t, bool needsPrj, QStringList* l)
        : titles(t), projectOnly(needsPrj), log(l)
    {
        // Keeps applied in step with titles, index by index: the title "A" starts with "A-value".
        for (const QString& title : titles)
            applied << title + QStringLiteral("-value");
    }
    // Removes pages that were never closed. They log their deletion, so the log must outlive the
    // plug-in too.
    ~RecorderPlugin() override { qDeleteAll(pages); }

    int configPageCnt() override { return titles.size(); }
    nsModConfig::ModConfigPagePluginIf* configPage(int index) override
    {
        *log << name() + QStringLiteral(":configPage(%1)").arg(index);
        // Simulates a plug-in that fails to deliver one page; the default -1 matches no index.
        if (missingPage == index)
            return nullptr;
        // Pages may be requested in any order: asking for index 2 first leaves empty places at 0
        // and 1.
        while (pages.size() <= index)
            pages << nullptr;
        // A page is made once and handed out again on later requests, unless it was deleted in the
        // meantime.
        if (!pages[index])
            pages[index] = new RecorderPage(titles[index], projectOnly, log);
        return pages[index];
    }
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) override
    {
        const int index = indexOf(page);
        *log << name() + QStringLiteral(":configPageSetConfig(%1)").arg(index);
        if (index >= 0)
            pages[index]->field->setText(applied[index]);
    }
    bool configPageCloseRequest() override
    {
        *log << name() + QStringLiteral(":configPageCloseRequest");
        return !refuseClose;
    }
    void configPageClose(bool apply) override
    {
        *log << name() + QStringLiteral(":configPageClose(%1)").arg(apply);
        for (int i = 0; i < pages.size(); ++i) {
            if (!pages[i])
                continue;
            // The text has to be fetched before the delete below, as the field goes with its page.
            if (apply)
                applied[i] = pages[i]->field->text();
            delete pages[i].data();
        }
        // Drops the emptied pointers, so the next configPage() starts with new pages.
        pages.clear();
    }
    void configPagesClosed(bool apply) override
    {
        *log << name() + QStringLiteral(":configPagesClosed(%1)").arg(apply);
    }

    RecorderPage* page(int index) const { return index < pages.size() ? pages[index].data() : nullptr; }
    QString name() const { return titles.join(QLatin1Char('+')); }
    int indexOf(nsModConfig::ModConfigPagePluginIf* p) const
    {
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i] && static_cast<nsModConfig::ModConfigPagePluginIf*>(pages[i].data()) == p)
                return i;
        // A page this plug-in did not make, or has deleted, shows up as -1 in the log.
        return -1;
    }

    QStringList titles;
    bool projectOnly;
    QStringList* log;
    QStringList applied;
    // QPointer notices when a page is deleted from outside, for instance with its parent widget,
    // so no page is deleted twice.
    QList<QPointer<RecorderPage>> pages;
    bool refuseClose = false;
    int missingPage = -1;
};

#endif // RECORDERPAGES_H
