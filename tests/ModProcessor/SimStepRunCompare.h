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

} // namespace nsSimStepRun

#endif // SIMSTEPRUNCOMPARE_H
