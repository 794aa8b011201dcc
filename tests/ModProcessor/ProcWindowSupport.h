#ifndef PROCWINDOWSUPPORT_H
#define PROCWINDOWSUPPORT_H

// What the processor tests that run the real main window need beside the
// window helpers every such test shares.

#include "WindowSupport.h"

#include <QComboBox>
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

} // namespace nsProcWindowTest

#endif // PROCWINDOWSUPPORT_H
