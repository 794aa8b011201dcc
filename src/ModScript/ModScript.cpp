#include "ModScript/ModScript.h"

#include "Common/EventRuns.h"

#include "Common/Console.h"
#include "Common/NativeFileName.h"
#include "Common/PluginRegistry.h"
#include "ModMsg/MsgUrl.h"
#include "ModScript/ScriptEngine.h"

#include <QApplication>
#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QScriptContext>
#include <QScriptContextInfo>
#include <QScriptEngineDebugger>

#include <new>

namespace nsModScript
{

namespace
{

/// How many errors of connected functions are reported inside one another.
const int nestedHandlerErrorsMax = 8;

/// print() without a debugger: one line on standard error, so scripts run
/// from the command line can report to the console.
QScriptValue printToConsole(QScriptContext* context, QScriptEngine* engine)
{
    QStringList parts;
    for (int i = 0; i < context->argumentCount(); ++i)
        parts << context->argument(i).toString();
    if (engine->hasUncaughtException())
        return engine->uncaughtException();
    nsConsole::writeError(parts.join(QLatin1Char(' ')));
    return engine->undefinedValue();
}

// Scripts hand links over as plain text; a URL handed to a script is text too.
QScriptValue urlToScript(QScriptEngine* engine, const QUrl& url)
{
    Q_UNUSED(engine)
    return QScriptValue(url.toString());
}

QUrl urlOf(const QScriptValue& value)
{
    if (value.isNull() || value.isUndefined())
        return QUrl();
    const QVariant variant = value.toVariant();
    if (variant.userType() == qMetaTypeId<nsModMsg::MsgUrl>())
        return variant.value<nsModMsg::MsgUrl>();
    if (variant.userType() == QMetaType::QUrl)
        return variant.toUrl();
    return QUrl(value.toString());
}

void urlFromScript(const QScriptValue& value, QUrl& url)
{
    url = urlOf(value);
}

// A source link keeps its display name when it travels through a script.
QScriptValue msgUrlToScript(QScriptEngine* engine, const nsModMsg::MsgUrl& url)
{
    return engine->newVariant(QVariant::fromValue(url));
}

void msgUrlFromScript(const QScriptValue& value, nsModMsg::MsgUrl& url)
{
    const QVariant variant = value.toVariant();
    if (variant.userType() == qMetaTypeId<nsModMsg::MsgUrl>())
        url = variant.value<nsModMsg::MsgUrl>();
    else
        url = nsModMsg::MsgUrl(urlOf(value));
}

// Enumerations travel as integers; one pair per storage size.
template <typename T>
QScriptValue enumToScript(QScriptEngine* engine, const void* value)
{
    Q_UNUSED(engine)
    return QScriptValue(static_cast<double>(*static_cast<const T*>(value)));
}

template <typename T>
void enumFromScript(const QScriptValue& value, void* out)
{
    *static_cast<T*>(out) = static_cast<T>(value.toInt32());
}

void* constructEnum(void* where, const void* copy)
{
    return new (where) qint32(copy ? *static_cast<const qint32*>(copy) : 0);
}

void destructEnum(void* value)
{
    Q_UNUSED(value)
}

} // namespace

ModScript::ModScript(QObject* parent)
    : QObject(parent),
      engine(new ScriptEngine)
{
    registerConversions();
    // No event processing under a running script: the objects it holds would
    // be deleted, laid out or timed between two of its statements. A stop
    // signal ends a busy script through the program's watchdog instead.
    // Functions a script connected to signals run outside executeScript().
    connect(engine, &QScriptEngine::signalHandlerException, this, [this](const QScriptValue& exception) {
        const QString text = exceptionText(handlerErrorLine(), exception.toString());
        // The engine keeps the exception: a script running below the
        // function (it called what emitted the signal) would take it for its
        // own and report it again.
        engine->clearExceptions();
        // Reporting it may run connected functions again (those connected to
        // the message view), and they may throw: another error is reported
        // too, but one being reported already is not, nor one past a few
        // reports inside one another: a function that throws on every row
        // would never let the report end (and overflow the stack).
        if (reportingHandlerErrors.contains(text) || reportingHandlerErrors.size() >= nestedHandlerErrorsMax)
            return;
        reportingHandlerErrors << text;
        reportError(text);
        reportingHandlerErrors.removeLast();
        emit handlerFailed();
    });
    if (debuggerWanted()) {
        debugger = new QScriptEngineDebugger;
        debugger->attachTo(engine);
        debugger->setAutoShowStandardWindow(true);
    } else {
        // The debugger brings its own print(); without it print() goes to the console.
        engine->globalObject().setProperty(QStringLiteral("print"), engine->newFunction(printToConsole));
    }
}

ModScript::~ModScript()
{
    delete debugger;
    delete engine;
}

bool ModScript::isRunning() const
{
    return engine->isEvaluating();
}

bool ModScript::debuggerWanted()
{
    // Debugger windows need widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QByteArray env = qgetenv("NUBLO_SCRIPT_DEBUGGER");
    if (!env.isEmpty())
        return env == "1";
    return !nsConsole::headless();
}

void ModScript::registerConversions()
{
    qRegisterMetaType<nsModMsg::MsgUrl>();
    qScriptRegisterMetaType<QUrl>(engine, urlToScript, urlFromScript);
    qScriptRegisterMetaType<nsModMsg::MsgUrl>(engine, msgUrlToScript, msgUrlFromScript);
}

void ModScript::registerEnumConversions(const QObject* object)
{
    // The enumerations of action groups live in other classes than the slots
    // that take them, where the engine cannot find them, and they are rarely
    // registered as meta types. A parameter type named like one of our
    // enumerations ("eAction_t") is therefore registered here as an int.
    static const QRegularExpression enumName(QStringLiteral("(^|::)e\\w*_t$"));
    const QMetaObject* meta = object->metaObject();
    for (int m = 0; m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        const QList<QByteArray> typeNames = method.parameterTypes();
        for (int p = 0; p < method.parameterCount(); ++p) {
            int type = method.parameterType(p);
            if (type == QMetaType::UnknownType && enumName.match(QString::fromLatin1(typeNames.value(p))).hasMatch())
                type = QMetaType::registerNormalizedType(typeNames.value(p), destructEnum, constructEnum,
                                                         sizeof(qint32),
                                                         QMetaType::MovableType | QMetaType::IsEnumeration, nullptr);
            if (type == QMetaType::UnknownType || enumTypes.contains(type)
                || !(QMetaType::typeFlags(type) & QMetaType::IsEnumeration))
                continue;
            switch (QMetaType::sizeOf(type)) {
            case 1:
                qScriptRegisterMetaType_helper(engine, type, enumToScript<qint8>, enumFromScript<qint8>, QScriptValue());
                break;
            case 2:
                qScriptRegisterMetaType_helper(engine, type, enumToScript<qint16>, enumFromScript<qint16>, QScriptValue());
                break;
            case 4:
                qScriptRegisterMetaType_helper(engine, type, enumToScript<qint32>, enumFromScript<qint32>, QScriptValue());
                break;
            case 8:
                qScriptRegisterMetaType_helper(engine, type, enumToScript<qint64>, enumFromScript<qint64>, QScriptValue());
                break;
            default:
                continue;
            }
            enumTypes.insert(type);
        }
    }
}

void ModScript::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    for (ModPluginIf* member : modList) {
        if (ModScriptPluginIf* plugin = dynamic_cast<ModScriptPluginIf*>(member))
            nsPluginRegistry::add(scriptPluginList, plugin, static_cast<ModScriptHookIf*>(this));
    }
}

void ModScript::registerObject(QObject* object, QString name)
{
    if (!object)
        return;
    // Integers are accepted wherever the object's methods take an enumeration.
    registerEnumConversions(object);
    engine->setScriptName(object, name);
    engine->globalObject().setProperty(name, engine->wrap(object), QScriptValue::KeepExistingFlags);
}

bool ModScript::executeScript(QString script)
{
    // Types the program registered since hand their objects over guarded.
    engine->guardNewTypes();
    // A handler that runs with no call of the body beneath it was run by the
    // event loop: what it takes away waits for that event to be handled.
    const QScriptValue result = [this, &script] {
        const nsEventRuns::Scope body(nsEventRuns::eScriptBody, nullptr);
        return engine->evaluate(script, QString(), 1);
    }();
    if (!engine->hasUncaughtException())
        return true;
    const int line = engine->uncaughtExceptionLineNumber();
    engine->clearExceptions();
    reportError(exceptionText(line, result.toString()));
    return false;
}

int ModScript::handlerErrorLine() const
{
    // The statement that threw, in the connected function or in what it
    // called, the program's code among it.
    const int line = engine->uncaughtExceptionLineNumber();
    if (line > 0)
        return line;
    // A native function connected itself (the engine's or the program's)
    // has no line: the statement of the script under way when the signal
    // came (a call that emitted it), if any.
    for (const QScriptContext* context = engine->currentContext(); context; context = context->parentContext()) {
        const int at = QScriptContextInfo(context).lineNumber();
        if (at > 0)
            return at;
    }
    return 0;
}

QString ModScript::exceptionText(int line, const QString& exception)
{
    // Without a line of the script nothing names one.
    const QString where = line > 0 ? tr("Uncaught exception at line") + QLatin1Char(' ') + QString::number(line)
                                   : tr("Uncaught exception");
    return where + QStringLiteral(" - ") + exception;
}

void ModScript::reportError(const QString& text)
{
    if (ModMsgHookIf* msg = ModMsgPluginIf::hook)
        msg->showErrorMessage(text, QUrl(), nsModMsg::MsgUrl());
}

ModScript::eScriptRun_t ModScript::executeScriptFile(QString fileName)
{
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    QFile file;
    QByteArray content;
    // The name may come from the command line byte for byte.
    bool readable = nsNativeFileName::openForReading(file, fileName);
    if (readable) {
        content = file.readAll();
        readable = file.error() == QFileDevice::NoError;
        file.close();
    }
    if (!readable) {
        if (msg)
            msg->showErrorMessage(tr("Can not open script file: ") + fileName, QUrl(), nsModMsg::MsgUrl());
        return eScriptNotRead;
    }
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);

    // A name starting with ":" is one of the program's own resources.
    const QString group = fileName.startsWith(QLatin1Char(':')) ? tr("Execute internal script... ")
                                                                 : tr("Execute script ") + fileName;
    if (msg)
        msg->openMessageGroup(group, QUrl());
    const bool success = executeScript(QString::fromLatin1(content));
    if (msg)
        msg->closeMessageGroup(success);
    return success ? eScriptDone : eScriptFailed;
}

QList<QAction*> ModScript::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return QList<QAction*>();
}

QList<QAction*> ModScript::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    Q_UNUSED(actionClass)
    return QList<QAction*>();
}

} // namespace nsModScript
