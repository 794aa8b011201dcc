#ifndef SIMSTEPRUNCOMPARE_H
#define SIMSTEPRUNCOMPARE_H

// Comparing two simulators that executed the same program, one by single
// steps and one in run mode: everything their views show.

#include "ModProcessor/ProcCommon/ProcSimEdtInterrupt.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringBuilder>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <limits>

namespace nsSimStepRun
{

/// Runs `test` with a pause for events after every instruction, every two
/// and every three, so that runs also end their bursts of instructions right
/// before a breakpoint and go on from there; stops at the first failure.
inline void inShortBursts(const std::function<void()>& test)
{
    struct sPace_t {
        int poll = nsProc::simRunPollInterval;
        qint64 pause = nsProc::simRunPauseAfterMs;
        ~sPace_t()
        {
            nsProc::simRunPollInterval = poll;
            nsProc::simRunPauseAfterMs = pause;
        }
    } restore;
    for (int poll : {1, 2, 3}) {
        nsProc::simRunPollInterval = poll;
        nsProc::simRunPauseAfterMs = 0;
        test();
        if (QTest::currentTestFailed())
            return;
    }
}

/// While it lives, a run writes its state back into the views only when
/// something looks at them (the user's input, a command, a state report):
/// every other pause is a light one.
struct OnlyLightPauses {
    qint64 before = nsProc::simRunRefreshAfterMs;
    OnlyLightPauses() { nsProc::simRunRefreshAfterMs = std::numeric_limits<qint64>::max(); }
    ~OnlyLightPauses() { nsProc::simRunRefreshAfterMs = before; }
    OnlyLightPauses(const OnlyLightPauses&) = delete;
    OnlyLightPauses& operator=(const OnlyLightPauses&) = delete;
};

/// The texts of a model, row by row.
inline QString modelText(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int r = 0; model && r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

/// Every value the views show, in widget order, each line "class: text";
/// with marks also whether it is marked as written (red text). Widgets that
/// `skip` returns true for are left out.
inline QStringList viewState(const QList<QWidget*>& views, bool marks,
                             const std::function<bool(QWidget*)>& skip = nullptr)
{
    QStringList out;
    for (QWidget* view : views) {
        if (!view)
            continue;
        QList<QWidget*> widgets = view->findChildren<QWidget*>();
        widgets.prepend(view);
        for (QWidget* w : qAsConst(widgets)) {
            if (skip && skip(w))
                continue;
            QString text;
            QPalette::ColorRole role = QPalette::Text;
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                text = edit->text();
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->text();
                role = QPalette::WindowText;
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                text = plain->toPlainText();
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                text = combo->currentText();
            } else if (auto* items = qobject_cast<QAbstractItemView*>(w)) {
                text = modelText(items->model());
            } else if (auto* interrupt = qobject_cast<nsProc::ProcSimEdtInterrupt*>(w)) {
                text = QString::number(int(interrupt->value()));
            } else {
                continue;
            }
            if (marks && w->palette().color(role) == QColor(Qt::red))
                text += QStringLiteral(" (marked)");
            // A state is taken at every pause of a run and every step: each
            // line made in one go, the class's part once per class.
            static QHash<const QMetaObject*, QString> classes;
            auto name = classes.constFind(w->metaObject());
            if (name == classes.constEnd())
                name = classes.insert(w->metaObject(),
                                      QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": "));
            out << *name % text;
        }
    }
    return out;
}

/// The lines where two states differ, for a readable failure.
inline QString difference(const QStringList& stepped, const QStringList& run)
{
    QStringList out;
    if (stepped.size() != run.size())
        out << QStringLiteral("%1 values stepped, %2 run").arg(stepped.size()).arg(run.size());
    for (int i = 0; i < qMin(stepped.size(), run.size()); ++i)
        if (stepped.at(i) != run.at(i))
            out << QStringLiteral("stepped \"%1\", run \"%2\"").arg(stepped.at(i), run.at(i));
    return out.join(QLatin1Char('\n'));
}

/// A program run as the processor's own logic was run on it: stepped by
/// "Next instruction" to the points where an interrupt is requested, then
/// driven on by the command under test, from stop to stop, up to the halt
/// loop or a failed command. Every port write is noted when it is about to
/// execute, at a stop of the command.
struct sCaseDriver_t {
    std::function<void()> step;        ///< "Next instruction"
    std::function<void()> command;     ///< the command under test
    std::function<bool()> request;     ///< an interrupt request; true when one is pending
    std::function<qint64()> clock;     ///< the status bar's clock count
    std::function<QString()> write;    ///< "PP:VV" of the port write about to execute; empty for none
    std::function<bool()> halted;      ///< at the halt loop
};

/// The writes the program makes, each "PP:VV@clock" (hexadecimal port and
/// value, decimal clock; without the clock when `clocks` is false), with the
/// interrupt requested after each count of instructions in `interrupts`.
inline QStringList caseWrites(const sCaseDriver_t& d, const QList<int>& interrupts, bool clocks)
{
    QStringList out;
    bool notedHere = false;
    auto note = [&] {
        const QString w = d.write();
        notedHere = !w.isEmpty();
        if (notedHere)
            out << (clocks ? QString(w + QStringLiteral("@") + QString::number(d.clock())) : w);
    };
    note();
    int steps = 0;
    for (int point : interrupts) {
        while (steps < point) {
            const qint64 before = d.clock();
            d.step();
            if (d.clock() == before)
                return out;
            ++steps;
            note();
        }
        // A write the interrupt comes before executes after the routine.
        if (d.request() && notedHere)
            out.removeLast();
        notedHere = false;
    }
    for (int n = 0; n < 100000 && !d.halted(); ++n) {
        const qint64 before = d.clock();
        d.command();
        if (d.clock() == before)
            break; // failed
        note();
    }
    return out;
}

/// Where the writes made differ from those expected, for a readable failure.
inline QString firstDifference(const QStringList& expected, const QStringList& made)
{
    int i = 0;
    while (i < expected.size() && i < made.size() && expected.at(i) == made.at(i))
        ++i;
    return QStringLiteral("write %1 of %2 expected \"%3\", made \"%4\" (%5 made)")
        .arg(i + 1)
        .arg(expected.size())
        .arg(expected.value(i), made.value(i))
        .arg(made.size());
}

/// The writes of a table row: "PP:VV@C" one write; "PP:VV@C+DxN" N writes
/// D clocks apart; "P1-P2:VV@C" the ports P1 to P2 in turn, 2 clocks apart.
/// Without "@C", the writes carry no clocks.
inline QStringList expandWrites(const QString& text)
{
    QStringList out;
    auto hex = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString ports = token.section(QLatin1Char(':'), 0, 0);
        const QString rest = token.section(QLatin1Char(':'), 1);
        const QString value = rest.section(QLatin1Char('@'), 0, 0);
        const bool timed = rest.contains(QLatin1Char('@'));
        const QString when = rest.section(QLatin1Char('@'), 1);
        int clock = when.section(QLatin1Char('+'), 0, 0).toInt();
        const int from = ports.section(QLatin1Char('-'), 0, 0).toInt(nullptr, 16);
        const int to = ports.contains(QLatin1Char('-')) ? ports.section(QLatin1Char('-'), 1).toInt(nullptr, 16) : from;
        int count = to - from + 1;
        int step = 1; // the port from one write to the next
        int apart = 2;
        if (when.contains(QLatin1Char('+'))) {
            step = 0;
            apart = when.section(QLatin1Char('+'), 1).section(QLatin1Char('x'), 0, 0).toInt();
            count = when.section(QLatin1Char('x'), 1).toInt();
        }
        for (int i = 0; i < count; ++i, clock += apart) {
            const QString w = hex(from + step * i) + QStringLiteral(":") + value;
            out << (timed ? QString(w + QStringLiteral("@") + QString::number(clock)) : w);
        }
    }
    return out;
}

} // namespace nsSimStepRun

#endif // SIMSTEPRUNCOMPARE_H
