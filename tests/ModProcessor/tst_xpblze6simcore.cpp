// The PicoBlaze 6 core and register views on real widgets.

#include "ModProcessor/ProcCommon/ProcSimEdtBit.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimScrpd.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using nsXPBlze6::XPBlze6SimCore;

namespace
{
// Numeric editors show their highlight in the palette's Text role, while the bit overload below
// has to look at WindowText. Checking the wrong role would miss the red.
bool red(const nsProc::ProcSimEdtNumeric* e)
{
    return e->palette().color(QPalette::Text) == QColor(Qt::red);
}
bool red(const nsProc::ProcSimEdtBit* e)
{
    return e->palette().color(QPalette::WindowText) == QColor(Qt::red);
}
} // namespace

// Each slot builds its own core, so no register, flag or highlight carries over between tests. The
// first constructor argument sets the scratchpad size: with 64, addresses 0 to 63 are accepted and
// 64 is refused.
class TestXPBlze6SimCore : public QObject
{
    Q_OBJECT

private slots:
    void startState()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        QCOMPARE(core.regView()->bankSelector()->count(), 2);
        QCOMPARE(core.regView()->bankSelector()->itemText(1), QStringLiteral("B"));
        QCOMPARE(core.regView()->bankSelector()->itemData(1).toInt(), 1);
        QCOMPARE(core.bank(), 0);
        QCOMPARE(core.interrupt(), nsProc::ProcSimEdtInterrupt::eIntDisabled);
        QVERIFY(!core.carryBit());
        QVERIFY(!core.zeroBit());
        // Starting from -1 means a read that returns true without filling h still fails the
        // comparison with 0.
        int h = -1;
        QVERIFY(core.hwbld(&h));
        QCOMPARE(h, 0);
        QVERIFY(!core.pcEditor()->isEnabled());
        QVERIFY(core.hwbldEditor()->isEnabled());
        QCOMPARE(core.scrpdView()->size(), 64);
        // Row names are "s" plus one upper-case hex digit, so index 10 reads sA and index 15 reads
        // sF.
        QCOMPARE(core.regView()->row(0, 10).nameLabel->text(), QStringLiteral("sA"));
        QCOMPARE(core.regView()->row(1, 15).nameLabel->text(), QStringLiteral("sF"));
        QVERIFY(core.regView()->row(1, 15).nameLabel->font().bold());
    }

    void banksAndSelector()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        QVERIFY(core.setBank(1));
        QCOMPARE(core.regView()->bankPages()->currentIndex(), 1);
        // setReg takes no bank and writes to the current one, here bank 1. regValue and regNote
        // name the bank explicitly, which lets the test show that bank 0 is still 0.
        QVERIFY(core.setReg(3, QStringLiteral("count"), 0x42));
        QCOMPARE(core.regValue(1, 3), 0x42);
        QCOMPARE(core.regValue(0, 3), 0);
        QCOMPARE(core.regNote(1, 3), QStringLiteral("count"));
        // The user picks bank A: the next read uses it.
        core.regView()->bankSelector()->setCurrentIndex(0);
        int v = -1;
        // reg is more than a read: it also stores the passed note on the register, in the bank
        // picked through the selector.
        QVERIFY(core.reg(3, QStringLiteral("s3"), &v));
        QCOMPARE(v, 0);
        QCOMPARE(core.regNote(0, 3), QStringLiteral("s3"));
        QCOMPARE(core.regView()->bankPages()->currentIndex(), 0);
        // Only banks 0 and 1 exist; a refused number leaves the current bank as it was.
        QVERIFY(!core.setBank(2));
        QCOMPARE(core.bank(), 0);
    }

    // toggleBank switches 0 to 1 and back without contentChanged, whereas setBank emits it.
    void toggleBankTwiceEmitsNothing()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        QSignalSpy spy(&core, &XPBlze6SimCore::contentChanged);
        core.toggleBank();
        QCOMPARE(core.bank(), 1);
        core.toggleBank();
        QCOMPARE(core.bank(), 0);
        QCOMPARE(spy.count(), 0);
    }

    void emittingOperations()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        QSignalSpy spy(&core, &XPBlze6SimCore::contentChanged);
        int v = 0;
        core.reg(1, QString(), &v);
        core.scrpd(1, &v);
        core.setPc(5, QStringLiteral("PAGE0"));
        // Reads and setPc are silent, so the spy is still empty before the six writes below.
        QCOMPARE(spy.count(), 0);
        core.setReg(1, QString(), 1);
        core.setScrpd(1, 1);
        core.setCarryBit(1);
        core.setZeroBit(1);
        // Bank 0 is already selected, yet this call counts towards the six signals: setBank emits
        // even without a change.
        core.setBank(0);
        core.setInterrupt(nsProc::ProcSimEdtInterrupt::eIntEnabled);
        QCOMPARE(spy.count(), 6);
        QCOMPARE(spy.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(&core));
    }

    void writesHighlightEvenWhenEqual()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        // The registers, carry and scratchpad start at 0, so these writes change no value; red
        // marks that a write happened, not that the value differs.
        core.setReg(2, QString(), 0);
        core.setCarryBit(0);
        core.setScrpd(7, 0);
        QVERIFY(red(core.regView()->row(0, 2).value));
        QVERIFY(red(core.carryEditor()));
        QVERIFY(red(core.scrpdView()->cell(7)));
        // Set before clearHighlighted to prove that the call removes the colour but leaves the
        // interrupt state alone.
        core.setInterrupt(nsProc::ProcSimEdtInterrupt::eIntRequested);
        core.clearHighlighted();
        QVERIFY(!red(core.regView()->row(0, 2).value));
        QVERIFY(!red(core.carryEditor()));
        QVERIFY(!red(core.scrpdView()->cell(7)));
        QCOMPARE(core.interrupt(), nsProc::ProcSimEdtInterrupt::eIntRequested);
    }

    void refusals()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        int v = 0;
        QVERIFY(!core.setReg(16, QString(), 1));
        QVERIFY(!core.setReg(-1, QString(), 1));
        QVERIFY(!core.reg(16, QString(), &v));
        core.setReg(4, QString(), 9);
        // A true result does not prove that the value was stored: 256 exceeds the 8-bit range, and
        // the register keeps 9.
        QVERIFY(core.setReg(4, QString(), 256));
        QCOMPARE(core.regValue(0, 4), 9);
        QVERIFY(!core.setScrpd(64, 1));
        QVERIFY(!core.scrpd(64, &v));
        QVERIFY(core.setScrpd(63, 5));
        QVERIFY(core.scrpd(63, &v));
        QCOMPARE(v, 5);
    }

    void clearKeepsPcHwbuildBank()
    {
        // A size of 128 is needed here because the test writes scratchpad address 100.
        XPBlze6SimCore core(128, 1024, nullptr);
        core.setPc(0x123, QStringLiteral("PAGE1"));
        core.hwbldEditor()->setValue(0x5A);
        core.setBank(1);
        core.setReg(0, QStringLiteral("x"), 7);
        core.setCarryBit(1);
        core.setZeroBit(1);
        core.setScrpd(100, 3);
        core.setInterrupt(nsProc::ProcSimEdtInterrupt::eIntEnabled);
        // clear resets register values and notes, flags, scratchpad, interrupt state and
        // highlights, but the PC, page label, hwbuild value and selected bank survive.
        core.clear();
        QCOMPARE(core.pcEditor()->text(), QStringLiteral("123"));
        QCOMPARE(core.pageLabel()->text(), QStringLiteral("PAGE1"));
        int h = 0;
        core.hwbld(&h);
        QCOMPARE(h, 0x5A);
        QCOMPARE(core.bank(), 1);
        QCOMPARE(core.regValue(1, 0), 0);
        QCOMPARE(core.regNote(1, 0), QString());
        QVERIFY(!core.carryBit());
        QVERIFY(!core.zeroBit());
        QVERIFY(!red(core.carryEditor()));
        int s = -1;
        core.scrpd(100, &s);
        QCOMPARE(s, 0);
        QCOMPARE(core.interrupt(), nsProc::ProcSimEdtInterrupt::eIntDisabled);
    }

    void pcDigits_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("text");
        // Each row gives 1023 in one base, for example 3*256 + 15*16 + 15 for 3FF. The digit
        // counts 3, 4 and 4 matter as well, since pcDigits compares widths.
        QTest::newRow("hex") << 16 << "3FF";
        QTest::newRow("dec") << 10 << "1023";
        QTest::newRow("oct") << 8 << "1777";
    }
    void pcDigits()
    {
        QFETCH(int, base);
        QFETCH(QString, text);
        XPBlze6SimCore core(64, 1024, nullptr);
        core.setPc(1023, QStringLiteral("PAGE0"));
        // Changing the base after setPc checks that the value already shown is redrawn.
        core.setBase(base);
        QCOMPARE(core.pcEditor()->text(), text);
        // A small value keeps the full width: in hex, 1 must still take three characters, as 3FF
        // does.
        core.setPc(1, QStringLiteral("PAGE0"));
        QCOMPARE(core.pcEditor()->text().size(), text.size());
    }

    void hwbuildRange()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        // Unlike setReg, this editor reports an out-of-range value by returning false; 255 is the
        // largest accepted.
        QVERIFY(!core.hwbldEditor()->setValue(256));
        QVERIFY(core.hwbldEditor()->setValue(255));
        int h = 0;
        core.hwbld(&h);
        QCOMPARE(h, 255);
    }

    void plainSettersDoNotEmit()
    {
        XPBlze6SimCore core(64, 1024, nullptr);
        QSignalSpy spy(&core, &XPBlze6SimCore::contentChanged);
        // Writes to bank 1 while bank 0 is current. The last argument asks for the highlight,
        // which is checked below.
        core.setRegValue(1, 5, 0x77, true);
        core.setRegNote(1, 5, QStringLiteral("n"));
        core.writeCarryBit(true, true);
        core.writeInterrupt(nsProc::ProcSimEdtInterrupt::eIntInService);
        // selectBank changes the bank silently, as opposed to setBank.
        QVERIFY(core.selectBank(1));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(core.regValue(1, 5), 0x77);
        QVERIFY(red(core.regView()->row(1, 5).value));
        QVERIFY(core.carryBit());
        QCOMPARE(core.interrupt(), nsProc::ProcSimEdtInterrupt::eIntInService);
    }
};

// The widgets need a QApplication, which this macro creates before running the slots. The moc
// include follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestXPBlze6SimCore)
#include "tst_xpblze6simcore.moc"
