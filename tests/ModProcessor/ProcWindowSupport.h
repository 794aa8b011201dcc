#ifndef PROCWINDOWSUPPORT_H
#define PROCWINDOWSUPPORT_H

// What the processor tests that run the real main window need beside the
// window helpers every such test shares.

#include "WindowSupport.h"

#include "ModAsmFe/ModAsmFe.h"
#include "ModPrj/ModPrj.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

namespace nsProcWindowTest
{

/// The processor choice of the settings dialog's "Processor" page: the combo
/// box whose first entry is "Unset".
inline QComboBox* processorSelector(QWidget* dialog)
{
    QComboBox* selector = nullptr;
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (combo->count() > 0 && combo->itemText(0) == "Unset")
            selector = combo;
    }
    return selector;
}

/// A copy of the example project `name` ("pblaze6", "pblaze3", "mico8") in
/// `folder`: its project file, or empty when a file cannot be copied. The
/// checked-in example is never written.
inline QString copyProcessorExample(const QString& folder, const QString& name)
{
    const QDir example(nsTestSupport::sourceDir() + QStringLiteral("/examples/") + name);
    QDirIterator it(example.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = folder + QLatin1Char('/') + example.relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target)
            || !QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner))
            return QString();
    }
    return folder + QLatin1Char('/') + name + QStringLiteral(".nublo");
}

/// The same copy with `program` as its only source file (src/main.psm).
inline QString copyProcessorExample(const QString& folder, const QString& name, const QByteArray& program)
{
    const QString file = copyProcessorExample(folder, name);
    if (file.isEmpty())
        return file;
    QString prjText = QString::fromUtf8(nsWindowTest::readAll(file));
    prjText.replace(QRegularExpression(QStringLiteral("<srcFiles>[^<]*</srcFiles>")),
                    QStringLiteral("<srcFiles>src&amp;#47;main.psm</srcFiles>"));
    const QByteArray text = prjText.toUtf8();
    QFile prj(file);
    QFile src(folder + QStringLiteral("/src/main.psm"));
    if (!prj.open(QIODevice::WriteOnly) || prj.write(text) != text.size() || !src.open(QIODevice::WriteOnly)
        || src.write(program) != program.size())
        return QString();
    return file;
}

/// Triggers the enabled entry `entry` of the "Simulator" menu; false when it is not there or disabled.
inline bool triggerSimAction(Nublo* window, const QString& entry)
{
    QAction* action = nsWindowTest::menuAction(window, QStringLiteral("Simulator"), entry);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

/// Opens the project, assembles it and enables the simulator.
inline bool startSimulator(Nublo* window, const QString& file)
{
    auto* prj = nsWindowTest::module<nsModPrj::ModPrj>(window);
    auto* asmFe = nsWindowTest::module<nsModAsmFe::ModAsmFe>(window);
    if (!prj || !asmFe || !prj->open(file))
        return false;
    QAction* run = nsWindowTest::menuAction(window, QStringLiteral("Assembler"), QStringLiteral("Run assembler"));
    if (!run)
        return false;
    run->trigger();
    return asmFe->isAssembled() && triggerSimAction(window, QStringLiteral("Enable/disable simulator"));
}

} // namespace nsProcWindowTest

#endif // PROCWINDOWSUPPORT_H
