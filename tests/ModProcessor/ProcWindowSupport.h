#ifndef PROCWINDOWSUPPORT_H
#define PROCWINDOWSUPPORT_H

// Helpers of the processor tests that run the real main window on a copy of
// the PicoBlaze 6 example project.

#include "Nublo.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QWidget>

namespace nsProcWindowTest
{

/// The window's module of the class `T`, or null.
template <class T>
T* module(Nublo* window)
{
    for (ModPluginIf* mod : window->modules()) {
        if (T* found = dynamic_cast<T*>(mod))
            return found;
    }
    return nullptr;
}

/// The file's content; empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Copies the example's files `names` (relative paths) into `folder`, which
/// gets a "src" folder; false when one cannot be copied.
inline bool copyExample(const QString& folder, const QStringList& names)
{
    const QString example = nsTestSupport::sourceDir() + "/examples/pblaze6";
    QDir().mkpath(folder + "/src");
    for (const QString& name : names) {
        if (!QFile::copy(example + "/" + name, folder + "/" + name))
            return false;
    }
    return true;
}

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

} // namespace nsProcWindowTest

#endif // PROCWINDOWSUPPORT_H
