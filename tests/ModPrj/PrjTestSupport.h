#ifndef PRJTESTSUPPORT_H
#define PRJTESTSUPPORT_H

// Shared pieces of the project-module tests: the module wired to stand-in
// services, and a project plug-in that records what it is told.

#include "ModPrj/ModPrj.h"

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"

#include <QFile>
#include <QStringList>

/// Logs "name:call"; can write a key on save and looks at the project on close.
class PrjRecorder : public ModPrjPluginIf
{
public:
    PrjRecorder(const QString& n, QStringList* l) : name(n), log(l) {}
    void prjOpen() override { *log << name + ":open"; }
    void prjOpened() override { *log << name + ":opened"; }
    void prjSave() override
    {
        *log << name + ":save";
        if (!saveKey.isEmpty() && hook)
            hook->setValue(saveKey, name);
    }
    void prjClose() override
    {
        *log << name + ":close";
        if (hook) {
            validAtClose = hook->isValid();
            titleAtClose = hook->value(QStringLiteral("PrjInfo/title"), QStringLiteral("default"));
        }
    }

    QString name;
    QStringList* log;
    QString saveKey;
    bool validAtClose = true;
    QString titleAtClose;
};

/// The project module with every service it uses replaced by a stand-in.
struct PrjFixture
{
    PrjFixture()
        : prj(new nsModPrj::ModPrj(nullptr))
    {
        prj->ModMsgPluginIf::hook = &msg;
        prj->ModGuiPluginIf::hook = &gui;
        prj->ModHlpPluginIf::hook = &hlp;
        prj->ModScriptPluginIf::hook = &script;
        prj->ModCfgAppPluginIf::hook = &cfgApp;
        prj->ModActionPluginIf::hook = &action;
    }
    ~PrjFixture() { delete prj; }

    /// Writes a project file with the given information (and sources, if any).
    QString writeProject(const QString& file, const QString& title, const QString& version,
                         const QString& comment = QString(), const QStringList& sources = QStringList())
    {
        CfgTree tree;
        tree.setValue("PrjInfo/title", title);
        tree.setValue("PrjInfo/version", version);
        tree.setValue("PrjInfo/comment", comment);
        if (!sources.isEmpty())
            tree.setValue("sources/srcFiles", sources);
        prj->savePrjFile(&tree, file);
        return file;
    }

    FakeMsg msg;
    FakeGui gui;
    FakeHlp hlp;
    FakeScript script;
    FakeCfgApp cfgApp;
    FakeAction action;
    nsModPrj::ModPrj* prj;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void touchFile(const QString& path, const QByteArray& content = QByteArray("; source\n"))
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

#endif // PRJTESTSUPPORT_H
