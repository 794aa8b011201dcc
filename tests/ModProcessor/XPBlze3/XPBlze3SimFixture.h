#ifndef XPBLZE3SIMFIXTURE_H
#define XPBLZE3SIMFIXTURE_H

// A PicoBlaze 3 simulator on real views, fed with instruction records built
// from a small program text (the PicoBlaze 6 simulator tests' stand-ins).

#include "../XPBlze6SimFixture.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"

/// One PicoBlaze 3 simulator with its services, on a program in a temporary project folder.
class Sim3Fixture
{
public:
    explicit Sim3Fixture(const QStringList& sources)
    {
        QStringList paths;
        for (int i = 0; i < sources.size(); ++i)
            paths << dir.filePath(QStringLiteral("src/file%1.psm").arg(i));
        asmFe.files->setPrjDir(dir.path());
        asmFe.files->setFiles(paths);
        asmFe.list.reset(ProgramBuilder::build(sources));
        asmFe.msgs->ModMsgPluginIf::hook = &msg;
        sim.ModMsgPluginIf::hook = &msg;
        sim.ModGuiPluginIf::hook = &gui;
        sim.ModAsmFePluginIfInterMod::hook = &asmFe;
        sim.ModEditorPluginIfSimulator::hook = &editor;
    }
    ~Sim3Fixture() { sim.simExit(); }

    QString path(int file) const { return asmFe.files->absSrcFilePath(file); }
    void reassemble(const QStringList& sources) { asmFe.list.reset(ProgramBuilder::build(sources)); }
    bool init() { return sim.simInit(&cfg); }
    nsModAsmFe::Opcode* current() const { return sim.currentOpcode(); }
    int currentLine() const { return current() ? current()->srcRef.lineIndex : -1; }
    nsXPBlze6::XPBlze6SimCore* core() const { return sim.coreView(); }
    int reg(int index) const { return core()->regValue(0, index); }
    bool red(int index) const
    {
        return core()->regView()->row(0, index).value->palette().color(QPalette::Text) == QColor(Qt::red);
    }

    QTemporaryDir dir;
    FakeMsg msg;
    FakeGui gui;
    SimEditor editor;
    SimAsmFe asmFe;
    nsXPBlze3::XPBlze3Config cfg;
    nsXPBlze3::XPBlze3Sim sim;
};

#endif // XPBLZE3SIMFIXTURE_H
