#ifndef MODARGS_H
#define MODARGS_H

#include "ModMsg/ModMsgIf.h"
#include "ModPluginIf.h"

#include <QMultiMap>
#include <QObject>
#include <QStringList>

namespace nsModArgs
{

/// The command-line module: at most one project file (a plain argument) and
/// at most one script file ("-s" and a file name). A faulty command line is
/// reported and then neither file is used.
class ModArgs : public QObject,
    public ModPluginIf,
    public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ModArgs(QObject* parent);

    void modRegisterPlugins(QList<ModPluginIf*> modList) override;
    void modInit() override;
    void modInitIntermod() override {}
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}

    /// The program's arguments as main() got them, after the application
    /// object took out its own options. The application object's copy of
    /// them loses names that are no valid text in the local encoding; these
    /// are read byte for byte (see nsNativeFileName).
    void setNativeArguments(int argc, const char* const* argv);
    /// Builds the option map from the arguments given to
    /// setNativeArguments(), and only from them: a window made without
    /// arguments (a test's, a benchmark's) reads none, not even those of the
    /// process it runs in. False when there is nothing to parse.
    bool setupArguementMap();
    /// The same for a given argument list, the program itself first.
    bool setupArguementMap(const QStringList& arguments);
    /// Fills prjFile and scriptFile and reports the first faulty option;
    /// false when the command line is faulty.
    bool checkArguementMap();
    /// "-s" without a file name runs nothing and is no error where a window
    /// shows that nothing ran. Where none does, this reports it: false then.
    bool checkScriptFileGiven();

    /// Option key to value, several values per key; "-" holds plain arguments.
    QMultiMap<QString, QString> arguementMap;
    bool argError = false;
    QString prjFile;
    QString scriptFile;

private:
    void reportError(const QString& text);
    /// Reports `text` with each file name in `values` (the one given last
    /// first) when more than one was given.
    void reportRepeated(const QStringList& values, const QString& text);
    static QString missingScriptFileText();

    QStringList nativeArguments;
};

} // namespace nsModArgs

#endif // MODARGS_H
