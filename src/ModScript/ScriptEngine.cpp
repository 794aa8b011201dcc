#include "ModScript/ScriptEngine.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>

namespace nsModScript
{

namespace
{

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
                               QCoreApplication::translate("nsModScript::ModScript", "Not available to scripts: ")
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

// The engine's conversion of every object pointer type.
QScriptValue objectToScript(QScriptEngine* engine, const void* value)
{
    return static_cast<ScriptEngine*>(engine)->wrap(*static_cast<QObject* const*>(value));
}

// findChild() and findChildren() hand out what the engine finds, wrapped as
// every other object. The data is the engine's own function.
QScriptValue findWrapped(QScriptContext* context, QScriptEngine* engine)
{
    ScriptEngine* guarded = static_cast<ScriptEngine*>(engine);
    const QScriptValue found = context->callee().data().call(context->thisObject(), context->argumentsObject());
    if (engine->hasUncaughtException())
        return found;
    if (found.isQObject())
        return guarded->wrap(found.toQObject());
    if (!found.isArray())
        return found;
    const quint32 count = found.property(QStringLiteral("length")).toUInt32();
    QScriptValue list = engine->newArray(count);
    for (quint32 i = 0; i < count; ++i)
        list.setProperty(i, guarded->wrap(found.property(i).toQObject()));
    return list;
}

} // namespace

ScriptEngine::ScriptEngine()
{
    // Objects travel into the program as the engine converts them by itself;
    // only the way out is ours.
    qScriptRegisterMetaType_helper(this, QMetaType::QObjectStar, objectToScript, nullptr, QScriptValue());
    guardNewTypes();
    guardFinders();
}

void ScriptEngine::guardNewTypes()
{
    // Types Qt registers get the next free number, so the ones seen last time
    // need no second look.
    for (; QMetaType::isRegistered(nextType); ++nextType) {
        if (QMetaType::typeFlags(nextType) & QMetaType::PointerToQObject)
            qScriptRegisterMetaType_helper(this, nextType, objectToScript, nullptr, QScriptValue());
    }
}

void ScriptEngine::learnClass(const QMetaObject* meta)
{
    if (knownClasses.contains(meta))
        return;
    knownClasses.insert(meta);
    // Qt registers the object pointer types of parameters and properties the
    // first time someone asks for them, and a signal or a property read asks
    // only as it hands the value over. Asked here, they are guarded before a
    // script can reach them.
    for (int m = 0; m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        for (int p = 0; p < method.parameterCount(); ++p)
            method.parameterType(p);
    }
    for (int p = 0; p < meta->propertyCount(); ++p)
        meta->property(p).userType();
}

QScriptValue ScriptEngine::wrap(QObject* object)
{
    if (!object)
        return nullValue();
    learnClass(object->metaObject());
    guardNewTypes();
    // One wrapper per object (the engine hands out the same one again) and
    // no children by name (the engine would wrap those itself).
    QScriptValue wrapper = newQObject(object, QScriptEngine::QtOwnership,
                                      QScriptEngine::PreferExistingWrapperObject | QScriptEngine::ExcludeChildObjects);
    for (const char* member : notForScripts) {
        const QString name = QString::fromLatin1(member);
        // Hidden already when the engine handed out its wrapper again.
        if (wrapper.property(name).data().isBool())
            continue;
        wrapper.setProperty(name, hideMember(this, wrapper, name));
    }
    return wrapper;
}

void ScriptEngine::guardFinders()
{
    QObject probe;
    QScriptValue prototype = QScriptEngine::newQObject(&probe).prototype();
    for (const QString& name : {QStringLiteral("findChild"), QStringLiteral("findChildren")}) {
        QScriptValue finder = newFunction(findWrapped);
        finder.setData(prototype.property(name));
        prototype.setProperty(name, finder);
    }
}

} // namespace nsModScript
