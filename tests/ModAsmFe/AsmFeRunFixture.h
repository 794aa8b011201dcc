#ifndef ASMFERUNFIXTURE_H
#define ASMFERUNFIXTURE_H

// Services and a stand-in processor back end around a real front end, for
// tests that run the assembler on small sources.

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModEditor/EditorSupportMenu.h"
#include "ModSrcNavi/ModSrcNaviIf.h"
#include "ModSyscall/ModSyscallIf.h"

#include "FakeEditor.h"
#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace nsAsmFeTest
{

/// A processor back end for tests: fixed names, stage results chosen by the
/// test, every call recorded.
class StubBackend : public ModAsmFePluginIfBackend
{
public:
    QString processorName() override { return QStringLiteral("Stub CPU"); }
    QString processorDefine() override { return QStringLiteral("PROC::STUB"); }
    QHash<QString, int>* regNames() override { return regsNull ? nullptr : &regs; }
    QHash<QString, int>* regBankNames() override { return banksNull ? nullptr : &banks; }
    bool assembleStage1() override
    {
        calls << QStringLiteral("stage1");
        int size = 0, count = 0;
        bool high = false;
        flagDuringStage1 = hook && hook->instMemConfig(&size, &count, &high);
        return stage1Ok;
    }
    bool assembleStage2() override
    {
        calls << QStringLiteral("stage2");
        return stage2Ok;
    }
    void setAssembled(bool assembled) override { results << assembled; }
    int beConfig() override { return pageSize; }

    QHash<QString, int> regs{{QStringLiteral("s0"), 0}, {QStringLiteral("s1"), 1}, {QStringLiteral("sA"), 10}};
    QHash<QString, int> banks{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 1}};
    int pageSize = 1024;
    bool regsNull = false;
    bool banksNull = false;
    bool stage1Ok = true;
    bool stage2Ok = true;
    bool flagDuringStage1 = false;
    QStringList calls;
    QList<bool> results;
};

/// The external-program service: records its events, answers as told.
class FakeSyscall : public ModSyscallHookIf
{
public:
    void registerPlugin(ModSyscallPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModSyscallPluginIf* p) override { if (p) p->hook = nullptr; }
    bool run(nsModSyscall::eEvent_t event) override
    {
        events << int(event);
        if (duringRun)
            duringRun();
        return result;
    }
    QList<int> events;
    bool result = true;
    std::function<void()> duringRun;
};

/// Records what the front end asks of the navigator.
class FakeNavi : public ModSrcNaviHookIf
{
public:
    ~FakeNavi() override { qDeleteAll(tags); }
    void registerPlugin(ModSrcNaviPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModSrcNaviPluginIf* p) override { if (p) p->hook = nullptr; }
    void clearTagList() override
    {
        qDeleteAll(tags);
        tags.clear();
        calls << QStringLiteral("clear");
    }
    void addTag(nsModSrcNavi::NaviTag* tag) override { tags << tag; }
    void showTagList() override { calls << QStringLiteral("show"); }
    QList<nsModSrcNavi::NaviTag*> tags;
    QStringList calls;
};

/// An editor whose insertion menu is real, so its entries can be inspected.
class MenuEditor : public FakeEditor
{
public:
    MenuEditor() : menu(nullptr) {}
    nsModEditor::EditorSupportMenu* supportMenu() override { return &menu; }
    void setMemPageAddrMap(nsModEditor::EditorMemPageAddrMap* map) override
    {
        delete map;
        ++mapsGiven;
    }
    nsModEditor::EditorSupportMenu menu;
    int mapsGiven = 0;
};

/// A front end wired to fakes, with a project folder in a temporary directory.
class RunFixture
{
public:
    RunFixture()
    {
        mod = new nsModAsmFe::ModAsmFe;
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(mod));
        gui.registerPlugin(static_cast<ModGuiPluginIf*>(mod));
        prj.registerPlugin(static_cast<ModPrjPluginIf*>(mod));
        sources.registerPlugin(static_cast<ModSourcesPluginIf*>(mod));
        editor.registerPlugin(static_cast<ModEditorPluginIf*>(mod));
        navi.registerPlugin(static_cast<ModSrcNaviPluginIf*>(mod));
        syscall.registerPlugin(static_cast<ModSyscallPluginIf*>(mod));
        mod->modInitIntermod();
        QDir().mkpath(dir.path() + QStringLiteral("/prj"));
    }
    ~RunFixture() { delete mod; }
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    /// Writes a source file into the project folder and returns its path.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = dir.path() + QStringLiteral("/prj/") + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
        return path;
    }
    /// Opens the project with these source files.
    void open(const QStringList& files)
    {
        sources.srcFiles = files;
        prj.filePath = dir.path() + QStringLiteral("/prj/p.nublo");
        mod->prjOpen();
        msg.entries.clear();
        msg.groups.clear();
        msg.groupResults.clear();
    }
    /// One source, project opened, one run of the event; messages of the opening dropped.
    void run(const QByteArray& text, nsModAsmFe::ModAsmFe::eAssembleEvent_t event = nsModAsmFe::ModAsmFe::eAssembleEventSave)
    {
        open({write(QStringLiteral("main.psm"), text)});
        mod->assemble(event);
    }
    /// The code words of the run's records, five upper-case hex digits each.
    QStringList words() const
    {
        QStringList out;
        for (nsModAsmFe::Opcode* op = mod->opcodeList()->first(); op; op = op->next)
            out << QStringLiteral("%1").arg(op->codeWord, 5, 16, QLatin1Char('0')).toUpper();
        return out;
    }
    /// Errors and warnings as "<text> @<source link's display name>|<fragment>".
    QStringList findings() const
    {
        QStringList out;
        for (const FakeMsg::Entry& e : msg.entries) {
            if (e.type == ModMsgHookIf::eMsgTypeInfo)
                continue;
            out << e.text + QStringLiteral(" @") + e.srcUrl.displayName() + QStringLiteral("|") + e.srcUrl.fragment();
        }
        return out;
    }
    QStringList errorIds() const { return ids(ModMsgHookIf::eMsgTypeError); }
    QStringList warningIds() const { return ids(ModMsgHookIf::eMsgTypeWarning); }
    QStringList ids(ModMsgHookIf::eMsgType_t type) const
    {
        QStringList out;
        for (const FakeMsg::Entry& e : msg.entries)
            if (e.type == type)
                out << e.hlpUrl.fragment();
        return out;
    }

    QTemporaryDir dir;
    FakeMsg msg;
    FakeGui gui;
    FakePrj prj;
    FakeSources sources;
    MenuEditor editor;
    FakeNavi navi;
    FakeSyscall syscall;
    nsModAsmFe::ModAsmFe* mod = nullptr;
};

} // namespace nsAsmFeTest

#endif // ASMFERUNFIXTURE_H
