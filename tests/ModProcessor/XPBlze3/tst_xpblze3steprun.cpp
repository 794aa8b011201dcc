// The PicoBlaze 3 simulator executes the same in run mode as by single
// steps: short programs over every instruction kind, run from stop to stop
// and stepped to the same places, with the whole state compared at each stop.

#include "../XPBlzeStepRunFixture.h"
#include "XPBlze3SimFixture.h"
#include "../XPBlzeHardwareCases.h"

#include <QtTest>

class TstXPBlze3StepRun : public QObject
{
    Q_OBJECT

private slots:
    void runMatchesSteps_data() { nsSimStepRun::addRows(false); }
    // The change marks show the last instruction's writes, after a step as after a run.
    void runMatchesSteps() { nsSimStepRun::runRow<Sim3Fixture>(true); }
    // Runs that pause after every first, second or third instruction: a
    // burst of instructions ends anywhere, also right before a stop.
    void runMatchesStepsInShortBursts_data() { nsSimStepRun::addRows(false); }
    void runMatchesStepsInShortBursts() { nsSimStepRun::runRowInShortBursts<Sim3Fixture>(true); }
    // The same in slots, where a large program runs.
    void runInSlotsMatchesSteps_data() { nsSimStepRun::addRows(false); }
    void runInSlotsMatchesSteps() { nsSimStepRun::runRow<Sim3Fixture>(true, true); }
    void runInSlotsMatchesStepsInShortBursts_data() { nsSimStepRun::addRows(false); }
    void runInSlotsMatchesStepsInShortBursts() { nsSimStepRun::runRowInShortBursts<Sim3Fixture>(true, true); }
    // Programs as the processor's own logic ran them: the same port writes
    // at the same clocks by steps, "Next line", "to end of call" and runs.
    void hardwareCases_data() { nsXPBlzeCases::addRows(false); }
    void hardwareCases() { nsXPBlzeCases::runRow<Sim3Fixture>(); }
};

QTEST_MAIN(TstXPBlze3StepRun)
#include "tst_xpblze3steprun.moc"
