#ifndef MODCONFIGIF_H
#define MODCONFIGIF_H

#include <QIcon>
#include <QString>
#include <QStringList>

class QWidget;
class ModConfigPluginIf;

namespace nsModConfig
{

class ModConfigPagePluginIf;

/// What the settings dialog offers to its pages.
class ModConfigPageHookIf
{
public:
    virtual ~ModConfigPageHookIf() {}
    virtual void showDialogPageHelp(ModConfigPagePluginIf* page) = 0;
};

/// How a shown page follows a change of its module's settings. `shown` is
/// what the page shows now, `base` what it showed of the module's settings
/// before the change, `now` the changed settings: a value the user has not
/// changed on the page follows the module, one the user changed stays.
template <typename T>
T mergedValue(const T& shown, const T& base, const T& now)
{
    return shown == base ? now : shown;
}

/// mergedValue for each listed member of a settings record: `merged` holds
/// the changed settings and gets the shown value of each member the user
/// has changed.
template <typename Record, typename... Members>
void mergeMembers(Record* merged, const Record& shown, const Record& base, Members Record::*... members)
{
    ((merged->*members = mergedValue(shown.*members, base.*members, merged->*members)), ...);
}

/// Shows a module's settings record on a form that has
/// showConfig(const Record*) and config(Record*) const, and keeps in `taken`
/// the record as the form gives it back: the base of followRecord.
template <typename Form, typename Record>
void takeRecord(Form* form, Record* taken, const Record& record)
{
    form->showConfig(&record);
    *taken = record;
    form->config(taken);
}

/// Brings such a form up to the changed record `now` (taking it): of the
/// listed members, those the user has changed on the form stay.
template <typename Form, typename Record, typename... Members>
void followRecord(Form* form, Record* taken, const Record& now, Members Record::*... members)
{
    Record shown = *taken;
    form->config(&shown);
    const Record base = *taken;
    takeRecord(form, taken, now);
    Record merged = *taken;
    mergeMembers(&merged, shown, base, members...);
    form->showConfig(&merged);
}

/// The same for a list whose entries the user adds, removes and reorders on
/// the page: entries removed from the module's list leave the page, entries
/// added to it are appended, and the user's own additions, removals and
/// order stay.
inline QStringList mergedList(const QStringList& shown, const QStringList& base, const QStringList& now)
{
    if (shown == base)
        return now;
    QStringList merged;
    for (const QString& entry : shown) {
        if (!base.contains(entry) || now.contains(entry))
            merged << entry;
    }
    for (const QString& entry : now) {
        if (!base.contains(entry) && !merged.contains(entry))
            merged << entry;
    }
    return merged;
}

/// One page of the settings dialog.
class ModConfigPagePluginIf
{
public:
    virtual ~ModConfigPagePluginIf() {}
    virtual QWidget* pageWidget() = 0;
    virtual QIcon pageIcon() = 0;
    virtual QString pageTitle() = 0;
    virtual QString pageHelpRef() = 0;
    virtual void setPrjConfigEnabled(bool enabled) = 0;
    virtual bool pageIsEnabled() = 0;
    virtual void setFocus(bool focus) = 0;
    virtual void setDefaultConfig() = 0;
    virtual bool checkConfig() = 0;
    ModConfigPageHookIf* hook = nullptr;
};

} // namespace nsModConfig

/// The settings dialog service.
class ModConfigHookIf
{
public:
    virtual ~ModConfigHookIf() {}

    virtual void registerPlugin(ModConfigPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModConfigPluginIf* plugin) = 0;
    virtual void openDialog() = 0;
    virtual void openDialog(QString pageTitle) = 0;
    virtual void closeDialog(bool apply) = 0;
    virtual bool selectDialogPageByTitle(QString pageTitle) = 0;
    /// The plug-in's settings changed outside the dialog (a question, a menu,
    /// a script, an assembly run). While the dialog is open, each of its pages
    /// is brought up to date with configPageUpdate; without it, nothing.
    virtual void configChanged(ModConfigPluginIf* plugin) = 0;
};

/// A module that contributes pages to the settings dialog.
class ModConfigPluginIf
{
public:
    virtual ~ModConfigPluginIf() {}
    virtual int configPageCnt() = 0;
    virtual nsModConfig::ModConfigPagePluginIf* configPage(int index) = 0;
    virtual void configPageSetConfig(nsModConfig::ModConfigPagePluginIf* page) = 0;
    virtual bool configPageCloseRequest() = 0;
    virtual void configPageClose(bool apply) = 0;
    virtual void configPagesClosed(bool apply) = 0;
    /// The module's settings changed while the page is shown: the page shows
    /// each changed value the user has not changed there, and keeps what the
    /// user changed (see nsModConfig::mergedValue and mergedList).
    virtual void configPageUpdate(nsModConfig::ModConfigPagePluginIf* page) = 0;
    ModConfigHookIf* hook = nullptr;
};

/// Defaults for a module with one page.
class ModConfigPluginIfDflt : public ModConfigPluginIf
{
public:
    int configPageCnt() override { return 1; }
    nsModConfig::ModConfigPagePluginIf* configPage(int) override { return nullptr; }
    void configPageSetConfig(nsModConfig::ModConfigPagePluginIf*) override {}
    bool configPageCloseRequest() override { return true; }
    void configPageClose(bool) override {}
    void configPagesClosed(bool) override {}
    void configPageUpdate(nsModConfig::ModConfigPagePluginIf*) override {}
};

#endif // MODCONFIGIF_H
