// The whole assembler front end on an arbitrary source text, in process and
// without a window: parse, conditions and namespaces over several files,
// expressions, checks, addresses, the processor back end (the first byte
// picks PicoBlaze 6, PicoBlaze 3 or Mico8), then the HEX, MEM, VHDL and
// Verilog writers of every device into files of a private folder.
//
// Input: <processor byte> <source 1> [";;FILE" line <source 2> ...]
//        [";;TEMPLATE" line <HDL template text>]

#include "FuzzProcRig.h"
#include "FuzzSupport.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/TargetFileWriteHdl.h"
#include "ModAsmFe/TargetWriteFile.h"

namespace
{

const QByteArray fileSeparator("\n;;FILE\n");
const QByteArray templateSeparator("\n;;TEMPLATE\n");

/// Every device with a format switched on, written into the private folder;
/// the template comes from the input or from the shipped examples.
void writeOutputs(nsAsmFeTest::RunFixture& rig, nsModAsmFe::ModAsmFe* fe, const QByteArray& tmpl)
{
    const QString dir = nsFuzz::workDir();
    const QString tmplPath = dir + QStringLiteral("/template");
    static const QByteArray shipped =
        nsFuzz::readFile(QStringLiteral(NUBLO_SOURCE_DIR "/examples/templates/pblaze6_rom_1k.vhd"));
    nsFuzz::writeFile(tmplPath, tmpl.isNull() ? shipped : tmpl);
    nsModAsmFe::TargetWriteFileHex hex;
    nsModAsmFe::TargetWriteFileMem mem;
    nsModAsmFe::TargetFileWriteVhdl vhdl;
    nsModAsmFe::TargetFileWriteVerilog verilog;
    for (ModMsgPluginIf* w : std::initializer_list<ModMsgPluginIf*>{&hex, &mem, &vhdl, &verilog})
        rig.msg.registerPlugin(w);
    for (nsModAsmFe::IODev* dev = fe->ioDevList()->first(); dev; dev = dev->next) {
        // Paths the source named are never used here: the files go to the private folder.
        dev->hexTargetFile = dir + QStringLiteral("/out.hex");
        dev->memTargetFile = dir + QStringLiteral("/out.mem");
        dev->vhdlTargetFile = dir + QStringLiteral("/out.vhd");
        dev->verilogTargetFile = dir + QStringLiteral("/out.v");
        dev->vhdlTemplateFile = tmplPath;
        dev->verilogTemplateFile = tmplPath;
        if (dev->hexEn)
            hex.writeFile(dev);
        if (dev->memEn)
            mem.writeFile(dev);
        if (dev->vhdlEn)
            vhdl.writeFile(dev, fe->runMetaTags());
        if (dev->verilogEn)
            verilog.writeFile(dev, fe->runMetaTags());
    }
    for (ModMsgPluginIf* w : std::initializer_list<ModMsgPluginIf*>{&hex, &mem, &vhdl, &verilog})
        rig.msg.unregisterPlugin(w);
}

template <class Plugin>
void run(const QByteArray& text, const QString& extension)
{
    const QList<QByteArray> parts = nsFuzz::split(text, templateSeparator, 2);
    nsFuzz::ProcRig<Plugin>& rig = nsFuzz::rigOf<Plugin>();
    if (rig.assemble(nsFuzz::split(parts.first(), fileSeparator, 4), extension))
        writeOutputs(rig, rig.mod, parts.size() > 1 ? parts.at(1) : QByteArray());
    rig.finish();
}

} // namespace

/// libFuzzer calls this once, before its time limit per input starts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nsFuzz::makeAllRigs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    if (size < 1)
        return 0;
    const QByteArray text = nsFuzz::bytes(data + 1, size - 1);
    switch (data[0] % nsFuzz::eProcCount) {
    case nsFuzz::eProcPBlze6: run<nsXPBlze6::XPBlze6>(text, QStringLiteral("psm")); break;
    case nsFuzz::eProcPBlze3: run<nsXPBlze3::XPBlze3>(text, QStringLiteral("psm")); break;
    default: run<nsLMico8v3x::LMico8v3x>(text, QStringLiteral("asm")); break;
    }
    nsFuzz::finishInput();
    return 0;
}
