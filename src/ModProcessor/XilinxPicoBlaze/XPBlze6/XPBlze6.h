#ifndef XPBLZE6_H
#define XPBLZE6_H

#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzePlugin.h"

#include <QObject>

namespace nsXPBlze6
{

class XPBlze6AsmBe;
class XPBlze6ConfigWidget;
class XPBlze6SimCtrl;

using XPBlze6PluginBase = nsXPBlze::XPBlzePlugin<XPBlze6Config, XPBlze6AsmBe, XPBlze6ConfigWidget, XPBlze6SimCtrl>;

/// The "Xilinx PicoBlaze 6" processor plug-in. It is its own settings record;
/// while it is the project's processor it is the assembler's back end (the
/// stages go to its XPBlze6AsmBe) and offers the simulator actions.
class XPBlze6 : public QObject, public XPBlze6PluginBase
{
    Q_OBJECT

public:
    XPBlze6();

    QString processorName() override { return QStringLiteral("Xilinx PicoBlaze 6"); }
    void rdCfg() override;
    void wrCfg() override;
    QHash<QString, int>* regBankNames() override;

protected:
    /// The 12-bit target field addresses at most 4096 words.
    bool acceptPageSize(int runPageSize) override;
};

} // namespace nsXPBlze6

#endif // XPBLZE6_H
