#include "ModClipboard/ModClipboard.h"

#include "Common/PluginRegistry.h"

#include <QMainWindow>

namespace nsModClipboard
{

ModClipboard::ModClipboard(QMainWindow* parent)
    : QObject(parent)
{
}

void ModClipboard::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModClipboardPluginIf* pClipboardPluginIf = dynamic_cast<ModClipboardPluginIf*>(member)) {
            nsPluginRegistry::add(clipboardPluginList, pClipboardPluginIf, static_cast<ModClipboardHookIf*>(this));
        }
    }
}

} // namespace nsModClipboard
