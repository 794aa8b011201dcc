// The Mico8 simulator's core view and register view: layout, digits per
// base, register access and change marks, reset.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using nsLMico8v3x::LMico8v3xSimCore;
using nsLMico8v3x::LMico8v3xSimCoreReg;
using nsProc::ProcSimEdtInterrupt;

namespace
{

// Labels draw their text with the WindowText role and the edit fields with Text, so the role to
// compare depends on the widget type. Asking for the wrong one would miss the red mark.
bool marked(QWidget* w)
{
    const QPalette::ColorRole role = qobject_cast<QLabel*>(w) ? QPalette::WindowText : QPalette::Text;
    return w->palette().color(role) == QColor(Qt::red);
}

} // namespace

// The core view is built directly here, without plug-in, assembler or simulator. The constructor
// takes the register count, the scratch pad size and the page size, and these three set the limits
// that the tests probe.
class TstLMico8v3xSimCore : public QObject
{
    Q_OBJECT

private slots:
    void registerRows_data();
    void registerRows();
    void digitsPerBase_data();
    void digitsPerBase();
    void registerAccess();
    void flagsAndInterrupt();
    void scratchPad();
    void programCounter();
    void resetState();
};

void TstLMico8v3xSimCore::registerRows_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

// The value fields must line up in one column although names such as r9 and r10 differ in width.
// Indices -1 and count lie just outside the rows and must give a null label.
void TstLMico8v3xSimCore::registerRows()
{
    QFETCH(int, count);
    LMico8v3xSimCore core(count, 32, 1024, nullptr);
    core.resize(300, 900);
    // Positions are valid only after the layout has run, so the view is shown and exposed before
    // the first mapTo call.
    core.show();
    QVERIFY(QTest::qWaitForWindowExposed(&core));
    LMico8v3xSimCoreReg* regs = core.registers();
    QCOMPARE(regs->count(), count);
    QVERIFY(!regs->nameLabel(count));
    QVERIFY(!regs->nameLabel(-1));
    const int column = regs->valueField(0)->mapTo(&core, QPoint()).x();
    for (int i = 0; i < count; ++i) {
        QCOMPARE(regs->nameLabel(i)->text(), QStringLiteral("r%1").arg(i));
        QVERIFY(regs->nameLabel(i)->font().bold());
        QCOMPARE(regs->valueField(i)->mapTo(&core, QPoint()).x(), column);
        QCOMPARE(regs->valueField(i)->text(), QStringLiteral("00"));
        QCOMPARE(regs->operandLabel(i)->text(), QString());
    }
}

// The value 255 reads FF, 255 or 377 (3*64 + 7*8 + 7), always in the full width of a register. The
// program counter has room for the page size 1024, which is 400 in hexadecimal but 2000 in octal,
// hence three digits against four. An unsupported base such as 2 falls back to hexadecimal.
void TstLMico8v3xSimCore::digitsPerBase_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("pc");
    QTest::newRow("hex") << 16 << "FF" << "001";
    QTest::newRow("dec") << 10 << "255" << "0001";
    QTest::newRow("oct") << 8 << "377" << "0001";
    QTest::newRow("other base is hex") << 2 << "FF" << "001";
}

void TstLMico8v3xSimCore::digitsPerBase()
{
    QFETCH(int, base);
    QFETCH(QString, reg);
    QFETCH(QString, pc);

    LMico8v3xSimCore core(16, 32, 1024, nullptr);
    core.setReg(3, QStringLiteral("r3"), 255);
    core.setScrpd(5, 255);
    core.setPc(1, QStringLiteral("PAGE0"));
    QSignalSpy changed(&core, &LMico8v3xSimCore::contentChanged);
    core.setBase(base);
    // Switching the base redraws many fields but is announced by one signal, which carries the
    // core view as its argument.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(&core));
    QCOMPARE(core.registers()->valueField(3)->text(), reg);
    QCOMPARE(core.scratchPad()->cell(5)->text(), reg);
    QCOMPARE(core.pcField()->text(), pc);
    // Values stay.
    int v = 0;
    QVERIFY(core.reg(3, QString(), &v));
    QCOMPARE(v, 255);
    QCOMPARE(core.pc(), 1);
}

// A write sets value, operand name and mark together, while a read sets the operand name only. An
// index outside the rows returns false, so callers have to check the result.
void TstLMico8v3xSimCore::registerAccess()
{
    LMico8v3xSimCore core(16, 32, 1024, nullptr);
    LMico8v3xSimCoreReg* regs = core.registers();
    QSignalSpy changed(&core, &LMico8v3xSimCore::contentChanged);

    QVERIFY(core.setReg(2, QStringLiteral("counter"), 0x42));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(regs->valueField(2)->text(), QStringLiteral("42"));
    QCOMPARE(regs->operandLabel(2)->text(), QStringLiteral("counter"));
    QVERIFY(marked(regs->valueField(2)));

    // A read names the operand but does not mark the value.
    int v = 0;
    QVERIFY(core.reg(5, QStringLiteral("r5"), &v));
    QCOMPARE(v, 0);
    QCOMPARE(regs->operandLabel(5)->text(), QStringLiteral("r5"));
    QVERIFY(!marked(regs->valueField(5)));

    // Indices outside the register count touch nothing.
    QVERIFY(!core.setReg(16, QStringLiteral("r16"), 1));
    QVERIFY(!core.setReg(-1, QStringLiteral("x"), 1));
    QVERIFY(!core.reg(16, QStringLiteral("r16"), &v));
    for (int i = 0; i < 16; ++i)
        QVERIFY(regs->operandLabel(i)->text() != QStringLiteral("r16"));

    // A value beyond 8 bits is refused by the field; the row is still marked.
    core.clearHighlighted();
    QVERIFY(core.setReg(2, QStringLiteral("big"), 256));
    QCOMPARE(regs->valueField(2)->text(), QStringLiteral("42"));
    QVERIFY(marked(regs->valueField(2)));
    QCOMPARE(regs->operandLabel(2)->text(), QStringLiteral("big"));
    core.clearHighlighted();
    QVERIFY(!marked(regs->valueField(2)));
}

// Any non-zero argument sets a flag, so 5 is shown as 1. Each of the three setters sends one
// signal, including the zero flag that was already 0.
void TstLMico8v3xSimCore::flagsAndInterrupt()
{
    LMico8v3xSimCore core(16, 32, 1024, nullptr);
    QCOMPARE(core.interrupt(), ProcSimEdtInterrupt::eIntDisabled);
    QSignalSpy changed(&core, &LMico8v3xSimCore::contentChanged);
    core.setCarryBit(5);
    QVERIFY(core.carryBit());
    QCOMPARE(core.carryField()->text(), QStringLiteral("1"));
    QVERIFY(marked(core.carryField()));
    core.setZeroBit(0);
    QVERIFY(!core.zeroBit());
    // Writing the old value marks as well.
    QVERIFY(marked(core.zeroField()));
    core.setInterrupt(ProcSimEdtInterrupt::eIntInService);
    QCOMPARE(core.interrupt(), ProcSimEdtInterrupt::eIntInService);
    QCOMPARE(changed.size(), 3);
    core.clearHighlighted();
    QVERIFY(!marked(core.carryField()));
    QVERIFY(!marked(core.zeroField()));
}

void TstLMico8v3xSimCore::scratchPad()
{
    LMico8v3xSimCore core(16, 32, 1024, nullptr);
    unsigned int values[] = {1, 2, 3};
    // A count must lie between 1 and the pad size of 32. The array has only three values, so 33
    // has to be refused before they are read. A shorter count such as 3 is accepted.
    QVERIFY(!core.initScrpd(values, 0));
    QVERIFY(!core.initScrpd(values, 33));
    QVERIFY(core.initScrpd(values, 3));
    int v = 0;
    QVERIFY(core.scrpd(2, &v));
    QCOMPARE(v, 3);
    QVERIFY(core.setScrpd(31, 7));
    QVERIFY(core.scrpd(31, &v));
    QCOMPARE(v, 7);
    QVERIFY(!core.setScrpd(32, 1));
    QVERIFY(!core.scrpd(32, &v));
}

// The field is disabled for typing and is changed through setPc alone. The page size itself, 1024,
// is still accepted and 1025 is not. Moving the counter does not count as changed content, so no
// signal is sent.
void TstLMico8v3xSimCore::programCounter()
{
    LMico8v3xSimCore core(16, 32, 1024, nullptr);
    QVERIFY(!core.pcField()->isEnabled());
    QCOMPARE(core.pageLabel()->text(), QString());
    QSignalSpy changed(&core, &LMico8v3xSimCore::contentChanged);
    core.setPc(1, QStringLiteral("PAGE0"));
    QCOMPARE(core.pc(), 1);
    QCOMPARE(core.pageLabel()->text(), QStringLiteral("PAGE0"));
    core.setPc(1024, QStringLiteral("SHARED"));
    QCOMPARE(core.pc(), 1024);
    // Beyond the page size the field keeps its value; the page label follows.
    core.setPc(1025, QStringLiteral("PAGE1"));
    QCOMPARE(core.pc(), 1024);
    QCOMPARE(core.pageLabel()->text(), QStringLiteral("PAGE1"));
    QCOMPARE(changed.size(), 0);
}

// Uses the first and last register and the last scratch pad cell, so a clearing loop that stops
// one short would be noticed.
void TstLMico8v3xSimCore::resetState()
{
    LMico8v3xSimCore core(32, 64, 1024, nullptr);
    core.setReg(31, QStringLiteral("r31"), 9);
    core.setReg(0, QStringLiteral("r0"), 1);
    core.setCarryBit(1);
    core.setZeroBit(1);
    core.setScrpd(63, 5);
    core.setInterrupt(ProcSimEdtInterrupt::eIntEnabled);
    core.setPc(7, QStringLiteral("PAGE0"));

    // Created after the setters, whose own signals would otherwise satisfy the check even if clear
    // sent none.
    QSignalSpy changed(&core, &LMico8v3xSimCore::contentChanged);
    core.clear();
    QVERIFY(changed.size() >= 1);
    QCOMPARE(core.carryField()->text(), QStringLiteral("0"));
    QCOMPARE(core.zeroField()->text(), QStringLiteral("0"));
    QVERIFY(!marked(core.carryField()));
    QVERIFY(!marked(core.zeroField()));
    QCOMPARE(core.interrupt(), ProcSimEdtInterrupt::eIntDisabled);
    for (int i = 0; i < 32; ++i) {
        QCOMPARE(core.registers()->valueField(i)->text(), QStringLiteral("00"));
        QVERIFY(!marked(core.registers()->valueField(i)));
        QCOMPARE(core.registers()->operandLabel(i)->text(), QString());
    }
    for (int a = 0; a < 64; ++a) {
        // The -1 keeps a read that does not store its result from looking like a cleared cell.
        int v = -1;
        QVERIFY(core.scrpd(a, &v));
        QCOMPARE(v, 0);
        QVERIFY(!marked(core.scratchPad()->cell(a)));
    }
    // The simulator sets the program counter itself after a reset.
    QCOMPARE(core.pc(), 7);
    QCOMPARE(core.pageLabel()->text(), QStringLiteral("PAGE0"));
}

QTEST_MAIN(TstLMico8v3xSimCore)
#include "tst_lmico8v3xsimcore.moc"
