#include "ModScript/ModScript.h"

#include "Common/Console.h"
#include "Common/NativeFileName.h"
#include "Common/PluginRegistry.h"
#include "ModMsg/MsgUrl.h"

#include <QApplication>
#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QScriptEngine>
#include <QScriptEngineDebugger>

#include <new>

namespace nsModScript
{

namespace
{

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

// Members every object inherits from QObject that a script must not call: a
// script emitting destroyed() makes the engine and the GUI forget an object
// that lives on (the engine crashes at once), objectNameChanged() tells of a
// change that did not happen, and deleteLater() deletes an object the
// program still holds. Connecting to the two signals stays possible.
const char* const notForScripts[] = {"destroyed",         "destroyed()",  "destroyed(QObject*)",
                                     "objectNameChanged", "objectNameChanged(QString)",
                                     "deleteLater",       "deleteLater()"};

// What a script calls in place of such a member: an error, nothing done.
// The function's property "member" names the member it hides.
QScriptValue refuseMember(QScriptContext* context, QScriptEngine* engine)
{
    Q_UNUSED(engine)
    return context->throwError(QScriptContext::TypeError,
                               ModScript::tr("Not available to scripts: ")
                                   + context->callee().property(QStringLiteral("member")).toString());
}

// connect() and disconnect() of a hidden signal: its data is the signal,
// its property "member" the name of the function to call on it.
QScriptValue forwardToMember(QScriptContext* context, QScriptEngine* engine)
{
    Q_UNUSED(engine)
    const QScriptValue callee = context->callee();
    const QScriptValue signal = callee.data();
    return signal.property(callee.property(QStringLiteral("member")).toString())
        .call(signal, context->argumentsObject());
}

QScriptValue hideMember(QScriptEngine* engine, const QScriptValue& object, const QString& name)
{
    QScriptValue refusal = engine->newFunction(refuseMember);
    refusal.setData(QScriptValue(true)); // marks it as hidden already
    refusal.setProperty(QStringLiteral("member"), name);
    for (const QString& forwarded : {QStringLiteral("connect"), QStringLiteral("disconnect")}) {
        QScriptValue forward = engine->newFunction(forwardToMember);
        forward.setData(object.property(name));
        forward.setProperty(QStringLiteral("member"), forwarded);
        refusal.setProperty(forwarded, forward);
    }
    return refusal;
}

// Every object a script reaches is wrapped this way: one wrapper per object
// (the engine hands out the same one again), no children by name (the engine
// would wrap those itself), and the members above hidden.
QScriptValue wrapObject(QScriptEngine* engine, QObject* object)
{
    if (!object)
        return engine->nullValue();
    QScriptValue wrapper = engine->newQObject(
        object, QScriptEngine::QtOwnership,
        QScriptEngine::PreferExistingWrapperObject | QScriptEngine::ExcludeChildObjects);
    for (const char* member : notForScripts) {
        const QString name = QString::fromLatin1(member);
        // Hidden already when the engine handed out its wrapper again.
        if (wrapper.property(name).data().isBool())
            continue;
        wrapper.setProperty(name, hideMember(engine, wrapper, name));
    }
    return wrapper;
}

// findChild() and findChildren() hand out what the engine finds, wrapped as
// above. The data is the engine's own function.
QScriptValue findWrapped(QScriptContext* context, QScriptEngine* engine)
{
    const QScriptValue found = context->callee().data().call(context->thisObject(), context->argumentsObject());
    if (engine->hasUncaughtException())
        return found;
    if (found.isQObject())
        return wrapObject(engine, found.toQObject());
    if (!found.isArray())
        return found;
    const quint32 count = found.property(QStringLiteral("length")).toUInt32();
    QScriptValue list = engine->newArray(count);
    for (quint32 i = 0; i < count; ++i)
        list.setProperty(i, wrapObject(engine, found.property(i).toQObject()));
    return list;
}

} // namespace

ModScript::ModScript(QObject* parent)
    : QObject(parent),
      engine(new QScriptEngine)
{
    registerConversions();
    guardFinders();
    // No event processing under a running script: the objects it holds would
    // be deleted, laid out or timed between two of its statements. A stop
    // signal ends a busy script through the program's watchdog instead.
    // Functions a script connected to signals run outside executeScript().
    connect(engine, &QScriptEngine::signalHandlerException, this, [this](const QScriptValue& exception) {
        reportException(engine->uncaughtExceptionLineNumber(), exception.toString());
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

void ModScript::guardFinders()
{
    QObject probe;
    QScriptValue prototype = engine->newQObject(&probe).prototype();
    for (const QString& name : {QStringLiteral("findChild"), QStringLiteral("findChildren")}) {
        QScriptValue finder = engine->newFunction(findWrapped);
        finder.setData(prototype.property(name));
        prototype.setProperty(name, finder);
    }
}

void ModScript::registerObject(QObject* object, QString name)
{
    if (!object)
        return;
    // Integers are accepted wherever the object's methods take an enumeration.
    registerEnumConversions(object);
    engine->globalObject().setProperty(name, wrapObject(engine, object), QScriptValue::KeepExistingFlags);
}

bool ModScript::executeScript(QString script)
{
    const QScriptValue result = engine->evaluate(script, QString(), 1);
    if (!engine->hasUncaughtException())
        return true;
    const int line = engine->uncaughtExceptionLineNumber();
    engine->clearExceptions();
    reportException(line, result.toString());
    return false;
}

void ModScript::reportException(int line, const QString& exception)
{
    const QString text = tr("Uncaught exception at line") + QLatin1Char(' ') + QString::number(line)
        + QStringLiteral(" - ") + exception;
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
