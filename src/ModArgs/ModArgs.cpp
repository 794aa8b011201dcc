/*
 * Turns the raw command line into at most one project file and one script file.
 * setNativeArguments() has to run before modInit(), which parses the stored list into arguementMap
 * and then checks that map. The parser takes any option it meets, and the check decides which ones
 * are known. argError keeps the outcome, while messages go out through the hook.
 */
#include "ModArgs/ModArgs.h"

#include "Common/NativeFileName.h"

namespace nsModArgs
{

namespace
{
const QString plainKey = QStringLiteral("-");
const QString scriptKey = QStringLiteral("-s");
} // namespace

ModArgs::ModArgs(QObject* parent)
    : QObject(parent)
{
}

void ModArgs::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

void ModArgs::modInit()
{
    // A false from the parser means there was nothing to parse, so it leaves argError false; a
    // failed check alone sets it.
    argError = false;
    if (setupArguementMap())
        argError = !checkArguementMap();
}

void ModArgs::setNativeArguments(int argc, const char* const* argv)
{
    nativeArguments.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        nativeArguments << nsNativeFileName::fromNative(QByteArray(argv[i]));
}

bool ModArgs::setupArguementMap()
{
    return setupArguementMap(nativeArguments);
}

bool ModArgs::setupArguementMap(const QStringList& arguments)
{
    arguementMap.clear();
    // Element 0 is the program itself, so a list of one holds no argument.
    if (arguments.size() < 2)
        return false;

    QString pendingKey;
    bool keyPending = false;
    for (const QString& arg : arguments.mid(1)) {
        // An empty argument does not use up a waiting key: -s, "", a.js still gives a.js to "-s".
        if (arg.isEmpty())
            continue;
        if (arg.startsWith(QLatin1Char('-'))) {
            // A key directly followed by another key is stored with a null value, which the checks
            // read as "no file name given".
            if (keyPending)
                arguementMap.insert(pendingKey, QString());
            pendingKey = arg;
            keyPending = true;
        } else {
            // A key takes just the next argument: "-s a.js b.prj" stores a.js under "-s" and b.prj
            // under "-".
            arguementMap.insert(keyPending ? pendingKey : plainKey, arg);
            keyPending = false;
        }
    }
    if (keyPending)
        arguementMap.insert(pendingKey, QString());
    return true;
}

bool ModArgs::checkArguementMap()
{
    // uniqueKeys() is ascending, so plain arguments ("-") come first;
    // values() gives the value given last first.
    for (const QString& key : arguementMap.uniqueKeys()) {
        const QStringList values = arguementMap.values(key);
        if (key == plainKey) {
            if (values.size() == 1) {
                // This stays filled even when a later key fails, so callers must go by the result
                // and not by prjFile.
                prjFile = values.first();
                continue;
            }
            reportRepeated(values, tr("Multiple project files defined: "));
            return false;
        }
        if (key == scriptKey) {
            if (values.size() == 1) {
                // A lone "-s" has one null value and passes here with scriptFile empty;
                // checkScriptFileGiven() recognises that case by the key in the map.
                scriptFile = values.first();
                continue;
            }
            // "-s -s" has two values but no name, so this call reports nothing and the message
            // below is the one shown.
            reportRepeated(values, tr("Multiple script files defined: "));
            // A "-s" without a file name of its own is named as such.
            if (values.contains(QString()))
                reportError(missingScriptFileText());
            return false;
        }
        reportError(tr("Found unknown argument: ") + key);
        return false;
    }
    return true;
}

bool ModArgs::checkScriptFileGiven()
{
    if (!scriptFile.isEmpty() || !arguementMap.contains(scriptKey))
        return true;
    reportError(missingScriptFileText());
    return false;
}

void ModArgs::reportRepeated(const QStringList& values, const QString& text)
{
    // Only names that were given count, each once: "-s -s a.js" names one
    // file, "-s a.js -s a.js" the same file twice.
    if (values.size() - values.count(QString()) < 2)
        return;
    QStringList named;
    for (const QString& value : values) {
        if (value.isEmpty() || named.contains(value))
            continue;
        named << value;
        reportError(text + value);
    }
}

QString ModArgs::missingScriptFileText()
{
    return tr("Missing script file name after: ") + scriptKey;
}

void ModArgs::reportError(const QString& text)
{
    // Without a hook the text is dropped; the callers' return values still carry the failure.
    if (hook)
        hook->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModArgs
