#ifndef BACKENDFIXTURE_H
#define BACKENDFIXTURE_H

// A processor's assembler back end bound to a stand-in assembler service whose
// records the tests build directly, with the real message tables behind a
// recording message service.

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/ModAsmFeIf.h"

#include "FakeMsg.h"
#include "StandInAsmFe.h"

#include <QHash>
#include <QList>
#include <QTest>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

namespace nsTestSupport
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;

/// The assembler service as the back end sees it: the run's lists, the
/// behaviours and memory layout chosen by the test, the real file and message
/// handlers. The project's two sources are "main" and "lib/io" with the
/// extension `ext`.
class FakeAsmFe : public StandInAsmFe
{
public:
    explicit FakeAsmFe(const QString& ext = QStringLiteral("asm")) : msgHndlr_(&files)
    {
        files.setPrjDir(QStringLiteral("/prj"));
        files.setFiles({QStringLiteral("/prj/main.") + ext, QStringLiteral("/prj/lib/io.") + ext});
    }
    nsModAsmFe::SetList* setList() override { return &sets; }
    nsModAsmFe::OpcodeList* opcodeList() override { return &opcodes; }
    nsModAsmFe::IODevList* ioDevList() override { return &devs; }
    bool setOverwriteBehaviorError() override { return behaviorSet == 0; }
    bool setOverwriteBehaviorWarning() override { return behaviorSet == 1; }
    bool isAssembled() override { return true; }
    bool instMemConfig(int* size, int* count, bool* sharedHigh) override
    {
        *size = pageSize;
        *count = pageCount;
        *sharedHigh = true;
        return true;
    }
    nsModAsmFe::AsmFeFileHndlr* fileHndlr() override { return &files; }
    nsModAsmFe::AsmFeMsgHndlr* msgHndlr() override { return &msgHndlr_; }
    int asmBehaviorChkIntVector() override { return behaviorIntVector; }

    nsModAsmFe::SetList sets;
    nsModAsmFe::OpcodeList opcodes;
    nsModAsmFe::IODevList devs;
    nsModAsmFe::AsmFeFileHndlr files;
    int behaviorSet = 2;
    int behaviorIntVector = 0;
    int pageSize = 1024;
    int pageCount = 1;

private:
    nsModAsmFe::AsmFeMsgHndlr msgHndlr_;
};

/// A processor back end wired to the stand-ins, with instruction records made
/// from short operand descriptions; register numbers are read in `RegisterBase`
/// ("r10" for the Mico8, "sA" for the PicoBlaze).
template <class Backend, class Config, int RegisterBase>
class BackendFixture
{
public:
    BackendFixture()
    {
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(fe.msgHndlr()));
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&be));
        fe.registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(&be));
    }

    static Opcode::eOpcodeType_t kindOf(const QString& mnemonic)
    {
        static const QStringList names = {
            "undefined", "ADD",  "ADDC",    "AND",   "CALL", "CLR",  "COMP",  "COMPC", "INT",   "HWBUILD",
            "JUMP",      "LOAD", "LOADRET", "NOP",   "OR",   "RDMEM", "RDPRT", "REGBANK", "RET", "RETI",
            "ROL",       "ROLC", "ROR",     "RORC",  "SET",  "SL0",  "SL1",   "SLX",   "SR0",   "SR1",
            "SRX",       "STAR", "WRMEM",   "WRPRT", "SUB",  "SUBC", "TEST",  "TESTC", "XOR"};
        return Opcode::eOpcodeType_t(std::max(0, int(names.indexOf(mnemonic.toUpper()))));
    }

    /// An operand from its description: "" absent, "s5"/"r5" register, "(s3)"
    /// register in parentheses, a number, a flag or ENABLE/DISABLE keyword,
    /// "@+n"/"@-n" a label n addresses from `pageAddr`, "@=n" a label at in-page address n, "'text" any other
    /// operand (a string).
    void fillArg(Arg* arg, const QString& desc, int pageAddr)
    {
        static const QHash<QString, Arg::eArgType_t> keywords = {
            {"Z", Arg::flagZ}, {"NZ", Arg::flagNZ}, {"C", Arg::flagC}, {"NC", Arg::flagNC},
            {"ENABLE", Arg::enable}, {"DISABLE", Arg::disable}};
        arg->name = desc;
        arg->dispName = desc;
        bool isNumber = false;
        const int number = desc.toInt(&isNumber, 0);
        if (desc.isEmpty()) {
            arg->type = Arg::empty;
        } else if (isNumber) {
            arg->type = Arg::numeric;
            arg->iValue = number;
        } else if (keywords.contains(desc)) {
            arg->type = keywords.value(desc);
        } else if (desc.startsWith('(')) {
            arg->type = Arg::regRef;
            arg->strValue = desc.mid(1, desc.size() - 2);
            arg->name = arg->strValue;
            arg->iValue = arg->strValue.mid(1).toInt(nullptr, RegisterBase);
        } else if (desc.startsWith('@')) {
            arg->type = Arg::label;
            arg->name = QStringLiteral("lbl");
            auto target = std::make_unique<Opcode>();
            target->pageAddr = desc.startsWith(QLatin1String("@="))
                ? desc.mid(2).toInt(nullptr, 0)
                : pageAddr + desc.mid(1).toInt();
            arg->labelOpcode = target.get();
            targets.push_back(std::move(target));
        } else if (desc.startsWith('\'')) {
            arg->type = Arg::stringEncoded;
            arg->name = desc.mid(1);
        } else {
            arg->type = Arg::reg;
            arg->strValue = desc;
            arg->iValue = desc.mid(1).toInt(nullptr, RegisterBase);
        }
    }

    /// A record on line `line` of the first file, not in the run's list.
    std::unique_ptr<Opcode> make(const QString& mnemonic, const QString& a0, const QString& a1, int pageAddr = 100,
                                 int line = 6)
    {
        auto op = std::make_unique<Opcode>();
        op->srcRef = {0, line, line};
        op->name = mnemonic.toUpper();
        op->opcode = kindOf(mnemonic);
        op->pageAddr = pageAddr;
        op->memAddr = pageAddr;
        op->memRange = 1;
        fillArg(op->arg0, a0, pageAddr);
        fillArg(op->arg1, a1, pageAddr);
        return op;
    }

    /// A record appended to the run's list.
    Opcode* add(const QString& mnemonic, const QString& a0, const QString& a1, int memRange, int pageAddr,
                int memAddr, int line = 0)
    {
        std::unique_ptr<Opcode> op = make(mnemonic, a0, a1, pageAddr, line);
        op->memRange = memRange;
        op->memAddr = memAddr;
        Opcode* raw = op.release();
        fe.opcodes.append(raw);
        return raw;
    }

    /// A SET record; a value that reads as a number is numeric, else a string.
    nsModAsmFe::Set* addSet(const QString& nameSpace, const QString& name, const QString& value, int line = 0)
    {
        auto* set = new nsModAsmFe::Set;
        set->srcRef = {0, line, line};
        set->nameSpace = nameSpace;
        set->nameSpaceUpper = nameSpace.toUpper();
        set->name = name;
        set->nameUpper = name.toUpper();
        set->value = value;
        bool ok = false;
        set->numValue = value.toInt(&ok, 0);
        set->valueType = ok ? nsModAsmFe::Set::valueNumeric : nsModAsmFe::Set::valueString;
        fe.sets.append(set);
        return set;
    }

    /// SET records from "NAMESPACE::PARAM=value" texts, the n-th on line n;
    /// the value "TRUE" is a true value.
    QList<nsModAsmFe::Set*> addSets(const QStringList& directives)
    {
        QList<nsModAsmFe::Set*> records;
        for (int i = 0; i < directives.size(); ++i) {
            const QString target = directives.at(i).section('=', 0, 0);
            const int cut = target.lastIndexOf(QStringLiteral("::"));
            nsModAsmFe::Set* set = addSet(target.left(cut), target.mid(cut + 2), directives.at(i).section('=', 1), i);
            if (set->value == QStringLiteral("TRUE"))
                set->valueType = nsModAsmFe::Set::valueTrue;
            records << set;
        }
        return records;
    }

    /// The used flags of `records` in order: '1' used, '0' not.
    static QString usedFlags(const QList<nsModAsmFe::Set*>& records)
    {
        QString flags;
        for (nsModAsmFe::Set* set : records)
            flags += set->used ? '1' : '0';
        return flags;
    }

    /// NOP records appended from "memRange:pageAddr:memAddr" texts, the n-th on line n.
    void addNops(const QStringList& layout)
    {
        for (int i = 0; i < layout.size(); ++i) {
            const QStringList v = layout.at(i).split(':');
            add(QStringLiteral("NOP"), QString(), QString(), v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt(), i);
        }
    }

    /// The columns of a table of processor directives: "sets" the SET records
    /// ("NAMESPACE::PARAM=value", one each), "behavior" the overwrite behaviour
    /// (0 error, 1 warning, 2 silent), "result" stage 1's result, "messages" in
    /// the form of messages(), "used" the used flags of the records in order,
    /// and "config" the settings after the run in the processor's own form.
    static void directiveColumns()
    {
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<int>("behavior");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("config");
    }

    /// Adds the current row's directives, runs stage 1 under its behaviour and
    /// checks the result, the messages and the used flags; "config" is left to
    /// the caller.
    void runDirectiveRow()
    {
        QFETCH(QStringList, sets);
        QFETCH(int, behavior);
        QFETCH(bool, result);
        QFETCH(QStringList, messages);
        QFETCH(QString, used);

        fe.behaviorSet = behavior;
        const QList<nsModAsmFe::Set*> records = addSets(sets);
        QCOMPARE(be.assembleStage1(&config), result);
        QCOMPARE(this->messages(), messages);
        QCOMPARE(usedFlags(records), used);
    }

    /// Signs the message of kind `type` with the text "t%2" and the number 7 and
    /// checks it reads `message` (in the form of messages()) with a help link
    /// into the page `helpPage`.
    void checkMessageRow(int type, const QString& message, const QString& helpPage)
    {
        be.signMsg(typename Backend::eMsgType_t(type), nullptr, QStringLiteral("t%2"), 7);
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(msg.entries.first().hlpUrl.scheme(), QStringLiteral("pageid"));
        QCOMPARE(msg.entries.first().hlpUrl.host(), helpPage);
    }

    nsModAsmFe::IODev* addDev(const QString& name, int size)
    {
        auto* dev = new nsModAsmFe::IODev;
        dev->devName = name;
        dev->devNameUpper = name.toUpper();
        dev->memSize = size;
        fe.devs.append(dev);
        return dev;
    }

    /// Messages as "<kind letter> <help fragment>: <text> @<source display name>".
    QStringList messages() const
    {
        QStringList out;
        for (const FakeMsg::Entry& e : msg.entries) {
            const char kind = e.type == ModMsgHookIf::eMsgTypeError ? 'E' : e.type == ModMsgHookIf::eMsgTypeWarning ? 'W' : 'I';
            QString line = QStringLiteral("%1 %2: %3").arg(QChar(kind), e.hlpUrl.fragment(), e.text);
            if (!e.srcUrl.isEmpty())
                line += QStringLiteral(" @") + e.srcUrl.displayName();
            out << line;
        }
        return out;
    }

    FakeMsg msg;
    FakeAsmFe fe;
    Backend be;
    Config config;
    std::vector<std::unique_ptr<Opcode>> targets;
};

} // namespace nsTestSupport

#endif // BACKENDFIXTURE_H
