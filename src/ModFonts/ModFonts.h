#ifndef MODFONTS_H
#define MODFONTS_H

#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"

#include <QDir>
#include <QObject>
#include <QStringList>

namespace nsModFonts
{

/// Loads the TrueType files of the program's fonts folder as application
/// fonts, so their families are there without being installed.
class ModFonts : public QObject,
    public ModPluginIf,
    public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ModFonts(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override {}
    void modInitIntermod() override;
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    /// The fonts folder for a program file (links resolved); empty when none exists.
    static QString fontFolder(const QString& programFile);
    /// Collects the font files below a folder, depth first, in listing order.
    static void scanDirectory(QDir dir, QStringList* list);
    /// Loads the fonts found for the given program file, reporting in a message group.
    void initFonts(const QString& programFile);

private:
    void setupFont(QString path);
};

} // namespace nsModFonts

#endif // MODFONTS_H
