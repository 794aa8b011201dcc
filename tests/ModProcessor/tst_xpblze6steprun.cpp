// The PicoBlaze 6 simulator executes the same in run mode as by single
// steps: short programs over every instruction kind, run from stop to stop
// and stepped to the same places, with the whole state compared at each stop.

#include "XPBlzeStepRunFixture.h"

#include "XPBlzeHardwareCases.h"

#include <QtTest>

class TstXPBlze6StepRun : public QObject
{
    Q_OBJECT

private slots:
    void runMatchesSteps_data() { nsSimStepRun::addRows(true); }
    // The change marks of a run keep everything it wrote: marks are not compared.
    void runMatchesSteps() { nsSimStepRun::runRow<SimFixture>(false); }
    // Runs that pause after every first, second or third instruction: a
    // burst of instructions ends anywhere, also right before a stop.
    void runMatchesStepsInShortBursts_data() { nsSimStepRun::addRows(true); }
    void runMatchesStepsInShortBursts() { nsSimStepRun::runRowInShortBursts<SimFixture>(false); }
    // The same in slots, where a large program runs.
    void runInSlotsMatchesSteps_data() { nsSimStepRun::addRows(true); }
    void runInSlotsMatchesSteps() { nsSimStepRun::runRow<SimFixture>(false, true); }
    void runInSlotsMatchesStepsInShortBursts_data() { nsSimStepRun::addRows(true); }
    void runInSlotsMatchesStepsInShortBursts() { nsSimStepRun::runRowInShortBursts<SimFixture>(false, true); }
    // Programs as the processor's own logic ran them: the same port writes
    // at the same clocks by steps, "Next line", "to end of call" and runs.
    void hardwareCases_data() { nsXPBlzeCases::addRows(true); }
    void hardwareCases() { nsXPBlzeCases::runRow<SimFixture>(); }
};

QTEST_MAIN(TstXPBlze6StepRun)
#include "tst_xpblze6steprun.moc"
