#ifndef MODPLUGINIF_H
#define MODPLUGINIF_H

#include <QList>

/// Life cycle of a module: four start passes, three exit passes.
class ModPluginIf
{
public:
    /// A module's answer when the program is to close.
    enum class eExitAnswer_t {
        /// Nothing of the module holds the close up.
        eAgreed,
        /// Something would be lost (a page or the project file that could
        /// not be saved): the program stays, the refusal was reported.
        eRefused
    };

    virtual ~ModPluginIf() {}

    virtual void modRegisterPlugins(QList<ModPluginIf*> modList) = 0;
    virtual void modInit() = 0;
    virtual void modInitIntermod() = 0;
    virtual void modRun() = 0;
    virtual eExitAnswer_t modExitRequest() = 0;
    virtual void modExitIntermod() = 0;
    virtual void modExit() = 0;
};

#endif // MODPLUGINIF_H
