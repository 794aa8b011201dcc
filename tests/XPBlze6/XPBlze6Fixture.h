#ifndef XPBLZE6FIXTURE_H
#define XPBLZE6FIXTURE_H

// A stand-in front end around the PicoBlaze 6 back end: records built
// directly, messages recorded by a fake message view. The front end is the
// shared one of BackendFixture.h; the records are made here, by mnemonic number.

#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include "BackendFixture.h"

#include <QStringList>

namespace nsXPBlze6Test
{

using nsModAsmFe::Arg;
using nsModAsmFe::Opcode;

/// The stand-in front end with the project's sources as ".psm" files.
class FakeAsmFe : public nsTestSupport::FakeAsmFe
{
public:
    FakeAsmFe() : nsTestSupport::FakeAsmFe(QStringLiteral("psm")) {}
};

/// One back end bound to the stand-in front end and a recording message view.
class BeFixture
{
public:
    BeFixture()
    {
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(fe.msgHndlr()));
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&be));
        fe.registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(&be));
    }

    /// An operand from a short text: "s3" register, "(s3)" in parentheses,
    /// a number, "Z" "NZ" "C" "NC", "ENABLE" "DISABLE", "bank:A" a bank,
    /// "@N" a label whose target has in-page address N, "str:x" a string,
    /// "" absent.
    void setArg(Arg* a, const QString& text, Opcode* oc)
    {
        a->dispName = text;
        a->name = text;
        if (text.isEmpty()) {
            a->type = Arg::empty;
            a->name.clear();
        } else if (text.startsWith(QLatin1Char('('))) {
            a->type = Arg::regRef;
            a->strValue = text.mid(1, text.size() - 2);
            a->name = a->strValue;
        } else if (text.startsWith(QLatin1String("bank:"))) {
            a->type = Arg::regBank;
            a->strValue = text.mid(5);
            a->name = a->strValue;
        } else if (text.startsWith(QLatin1String("str:"))) {
            a->type = Arg::stringEncoded;
            a->strValue = text.mid(4);
        } else if (text.startsWith(QLatin1Char('@'))) {
            a->type = Arg::label;
            Opcode* target = new Opcode;
            target->pageAddr = text.mid(1).toInt(nullptr, 0);
            targets.append(target);
            a->labelOpcode = target;
            a->name = QStringLiteral("lbl");
            Q_UNUSED(oc);
        } else if (text == QLatin1String("Z")) {
            a->type = Arg::flagZ;
        } else if (text == QLatin1String("NZ")) {
            a->type = Arg::flagNZ;
        } else if (text == QLatin1String("C")) {
            a->type = Arg::flagC;
        } else if (text == QLatin1String("NC")) {
            a->type = Arg::flagNC;
        } else if (text == QLatin1String("ENABLE")) {
            a->type = Arg::enable;
        } else if (text == QLatin1String("DISABLE")) {
            a->type = Arg::disable;
        } else if (text.size() == 2 && text[0] == QLatin1Char('s')) {
            a->type = Arg::reg;
            a->strValue = text;
        } else {
            bool ok = false;
            a->type = Arg::numeric;
            a->iValue = static_cast<int>(text.toLongLong(&ok, 0));
        }
    }

    /// A record of the kind `kind` (the mnemonic's number), written on line `line`.
    Opcode* make(int kind, const QString& name, const QString& op1, const QString& op2, int line = 4)
    {
        Opcode* oc = new Opcode;
        oc->srcRef = {0, line, line};
        oc->name = name;
        oc->opcode = static_cast<Opcode::eOpcodeType_t>(kind);
        setArg(oc->arg0, op1, oc);
        setArg(oc->arg1, op2, oc);
        return oc;
    }

    /// Appends a mapped record to the run's list.
    Opcode* add(int kind, const QString& op1, const QString& op2, int memAddr, int range = 1, int pageAddr = -2)
    {
        Opcode* oc = make(kind, QStringLiteral("OC"), op1, op2, fe.opcodes.first() ? 10 : 4);
        oc->memAddr = memAddr;
        oc->memRange = range;
        oc->pageAddr = pageAddr == -2 ? memAddr : pageAddr;
        fe.opcodes.append(oc);
        return oc;
    }

    nsModAsmFe::Set* addSet(const QString& ns, const QString& name, const QString& value, int type, int line = 2)
    {
        auto* s = new nsModAsmFe::Set;
        s->srcRef = {1, line, 100 + line};
        s->nameSpace = ns;
        s->nameSpaceUpper = ns.toUpper();
        s->name = name;
        s->nameUpper = name.toUpper();
        s->value = value;
        s->valueType = static_cast<nsModAsmFe::Set::eValueType_t>(type);
        s->numValue = value.toInt(nullptr, 0);
        fe.sets.append(s);
        return s;
    }

    /// A minimal program that passes the address checks with the defaults.
    void addValidProgram()
    {
        add(Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
        add(Opcode::RETI, QStringLiteral("ENABLE"), QString(), 1023);
    }

    bool stage1() { return be.assembleStage1(&cfg); }

    QStringList ids() const
    {
        QStringList out;
        for (const FakeMsg::Entry& e : msg.entries)
            out << e.hlpUrl.fragment();
        return out;
    }

    ~BeFixture() { qDeleteAll(targets); }
    BeFixture(const BeFixture&) = delete;
    BeFixture& operator=(const BeFixture&) = delete;

    FakeMsg msg;
    FakeAsmFe fe;
    nsXPBlze6::XPBlze6AsmBe be;
    nsXPBlze6::XPBlze6Config cfg;
    QList<Opcode*> targets;
};

} // namespace nsXPBlze6Test

#endif // XPBLZE6FIXTURE_H
