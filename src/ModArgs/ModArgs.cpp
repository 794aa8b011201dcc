#include "ModArgs/ModArgs.h"

#include "Common/NativeFileName.h"

#include <QCoreApplication>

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
    return setupArguementMap(nativeArguments.isEmpty() ? QCoreApplication::arguments() : nativeArguments);
}

bool ModArgs::setupArguementMap(const QStringList& arguments)
{
    arguementMap.clear();
    if (arguments.size() < 2)
        return false;

    QString pendingKey;
    bool keyPending = false;
    for (const QString& arg : arguments.mid(1)) {
        if (arg.isEmpty())
            continue;
        if (arg.startsWith(QLatin1Char('-'))) {
            if (keyPending)
                arguementMap.insert(pendingKey, QString());
            pendingKey = arg;
            keyPending = true;
        } else {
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
                prjFile = values.first();
                continue;
            }
            for (const QString& value : values)
                reportError(tr("Multiple project files defined: ") + value);
            return false;
        }
        if (key == scriptKey) {
            if (values.size() == 1) {
                scriptFile = values.first();
                continue;
            }
            // A "-s" without a file name of its own is named as such.
            for (const QString& value : values)
                reportError(value.isEmpty() ? missingScriptFileText() : tr("Multiple script files defined: ") + value);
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

QString ModArgs::missingScriptFileText()
{
    return tr("Missing script file name after: ") + scriptKey;
}

void ModArgs::reportError(const QString& text)
{
    if (hook)
        hook->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModArgs
