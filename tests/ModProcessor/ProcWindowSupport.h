#ifndef PROCWINDOWSUPPORT_H
#define PROCWINDOWSUPPORT_H

// What the processor tests that run the real main window need beside the
// window helpers every such test shares.

#include "WindowSupport.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

} // namespace nsProcWindowTest

#endif // PROCWINDOWSUPPORT_H
