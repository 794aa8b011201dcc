#include "ModScript/ScriptEngine.h"

#include "ModScript/ScriptGuard.h"

#include <QScriptValueIterator>


namespace nsModScript
{

namespace
{

// The engine's conversion of every object pointer type into a script. The
// way back is the engine's own: it takes its own wrappers, of the class the
// type names, which is what a script's objects are handed on as.
QScriptValue objectToScript(QScriptEngine* engine, const void* value)
{
    return static_cast<ScriptEngine*>(engine)->wrap(*static_cast<QObject* const*>(value));
}

// A script's array of what `objects` hold.
QScriptValue wrapAll(ScriptEngine* engine, const QObjectList& objects)
{
    QScriptValue list = engine->newArray(uint(objects.size()));
    for (int i = 0; i < objects.size(); ++i)
        list.setProperty(quint32(i), engine->wrap(objects[i]));
    return list;
}

/// The members of the engine's prototype of objects that act on what a
/// script holds.
const char* const objectFunctions[] = {"toString", "findChild", "findChildren"};

// The error for one of the program's own functions below called with `new`,
// named by the engine's own text of it.
QScriptValue notAConstructor(QScriptContext* context, ScriptEngine* guarded)
{
    return GuardClass::notAConstructor(context, guarded->ownFunctionText().call(context->callee()).toString());
}

// toString(), findChild() and findChildren() of the objects: the engine's
// own, on its own wrapper; what they find comes wrapped, found here where the
// engine would find it, so that it wraps nothing twice. On anything else
// (a value made from an object, a member lent to another value) the engine's
// own act. `arg` is the member's name.
QScriptValue onWrapped(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    ScriptEngine* guarded = static_cast<ScriptEngine*>(engine);
    if (context->isCalledAsConstructor())
        return notAConstructor(context, guarded);
    QScriptValue real;
    QObject* held = GuardClass::objectOf(context->thisObject(), &real);
    const QString name = QString::fromLatin1(static_cast<const char*>(arg));
    QScriptValue own = guarded->ownObjectFunction(name);
    if (!real.isValid())
        return GuardClass::callHandingOn(own, context->thisObject(), context);
    const QScriptValue first = context->argument(0);
    const bool byName = context->argumentCount() == 0 || !first.isRegExp();
    const QString childName = context->argumentCount() == 0 ? QString() : first.toString();
    if (held && byName && name == QLatin1String("findChild"))
        return guarded->wrap(held->findChild<QObject*>(childName));
    if (held && byName && name == QLatin1String("findChildren"))
        return wrapAll(guarded, held->findChildren<QObject*>(childName));
    // toString(), and findChildren() by a pattern: the engine's own.
    const QScriptValue found = GuardClass::callHandingOn(own, real, context);
    if (!engine->hasUncaughtException() && found.isQObject())
        return guarded->wrap(found.toQObject());
    if (engine->hasUncaughtException() || !found.isArray())
        return found;
    QObjectList objects;
    const quint32 count = found.property(QStringLiteral("length")).toUInt32();
    for (quint32 i = 0; i < count; ++i)
        objects << found.property(i).toQObject();
    return wrapAll(guarded, objects);
}

// Function.prototype.toString: a guard's is its member's text.
QScriptValue functionText(QScriptContext* context, QScriptEngine* engine)
{
    ScriptEngine* guarded = static_cast<ScriptEngine*>(engine);
    if (context->isCalledAsConstructor())
        return notAConstructor(context, guarded);
    const QScriptValue self = context->thisObject();
    if (GuardClass::isGuard(self))
        return GuardClass::textOf(self);
    return guarded->ownFunctionText().call(self, GuardClass::argumentsOf(context));
}

// Function.prototype.connect and disconnect act on a guard's member itself.
// A member of an object connected to it is handed over as the engine's own,
// with the object it belongs to, so that the engine ties the connection to
// that object: it goes when the object goes, and the program calling it is
// not the script's call. A script function keeps the receiver the script gave
// it as its `this`. A member not for scripts cannot be connected: the
// program would call it for the script.
QScriptValue connectGuarded(QScriptContext* context, ScriptEngine* guarded, bool connect)
{
    if (context->isCalledAsConstructor())
        return notAConstructor(context, guarded);
    QScriptValue signal = context->thisObject();
    if (GuardClass::isGuard(signal)) {
        signal = GuardClass::targetOf(signal);
        // As the engine's member of an object gone says.
        if (!signal.isValid())
            return context->throwError(QScriptContext::TypeError,
                                       connect ? QStringLiteral("Function.prototype.connect: cannot connect to deleted QObject")
                                               : QStringLiteral("Function.prototype.discconnect: cannot disconnect from deleted QObject"));
    }
    QScriptValueList args = GuardClass::argumentsOf(context);
    // A receiver's member by name (whatever is no function is taken for
    // one); one it does not have is no function, as for the engine (which
    // cannot ask what is no object).
    if (args.size() >= 2 && !args[1].isFunction()) {
        if (!args[0].isObject())
            return context->throwError(QScriptContext::TypeError,
                                       QStringLiteral("Function.prototype.%1: target is not a function")
                                           .arg(QLatin1String(connect ? "connect" : "disconnect")));
        const QScriptValue member = args[0].property(args[1].toString());
        args[1] = member.isValid() ? member : guarded->undefinedValue();
    }
    const GuardClass::sMember_t* receiver = GuardClass::memberOf(args.value(args.size() == 1 ? 0 : 1));
    if (connect && receiver && receiver->kind == GuardClass::sMember_t::eHidden)
        return GuardClass::refuse(context, receiver);
    if (args.size() == 1 && GuardClass::isGuard(args[0])) {
        args[0] = GuardClass::connectedAs(args[0]);
    } else if (args.size() >= 2 && GuardClass::isGuard(args[1])) {
        args[0] = GuardClass::handedOn(args[0]);
        args[1] = GuardClass::connectedAs(args[1]);
    }
    return guarded->ownConnect(connect).call(signal, args);
}

/// The engine's ways to define a name on an object: Object.defineProperty
/// and defineProperties, and __defineGetter__ and __defineSetter__ of objects.
const char* const definers[] = {"defineProperty", "defineProperties", "__defineGetter__", "__defineSetter__"};

// A definer (`arg` its name): the engine's own, but on a deleted object a
// definition is a write, the engine's error about the name (the first one
// given), where the engine's own would give the object a name that answers
// reads and listings.
QScriptValue defineOnObject(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    ScriptEngine* guarded = static_cast<ScriptEngine*>(engine);
    if (context->isCalledAsConstructor())
        return notAConstructor(context, guarded);
    const QString name = QString::fromLatin1(static_cast<const char*>(arg));
    const bool ofThis = name.startsWith(QLatin1String("__"));
    if (GuardClass::isDeleted(ofThis ? context->thisObject() : context->argument(0))) {
        if (name != QLatin1String("defineProperties"))
            return GuardClass::deletedObject(engine, context->argument(ofThis ? 0 : 1).toString());
        for (QScriptValueIterator it(context->argument(1)); it.hasNext();) {
            it.next();
            if (!(it.flags() & QScriptValue::SkipInEnumeration))
                return GuardClass::deletedObject(engine, it.name());
        }
    }
    return guarded->ownDefiner(name).call(context->thisObject(), context->argumentsObject());
}

// Makes the value `this` it is constructed with, nothing else.
QScriptValue madeValue(QScriptContext* context, QScriptEngine* engine)
{
    Q_UNUSED(context)
    return engine->undefinedValue();
}

QScriptValue connectFunction(QScriptContext* context, QScriptEngine* engine)
{
    return connectGuarded(context, static_cast<ScriptEngine*>(engine), true);
}

QScriptValue disconnectFunction(QScriptContext* context, QScriptEngine* engine)
{
    return connectGuarded(context, static_cast<ScriptEngine*>(engine), false);
}

} // namespace

sGuardClasses_t::~sGuardClasses_t() = default;

ScriptEngine::ScriptEngine()
{
    makePrototypes();
    // Objects go into scripts through the conversions of their types.
    qScriptRegisterMetaType_helper(this, QMetaType::QObjectStar, objectToScript, nullptr, QScriptValue());
    guardNewTypes();
}

ScriptEngine::~ScriptEngine()
{
    for (auto& entry : classes)
        entry.second->release();
}

void ScriptEngine::makePrototypes()
{
    // The engine's prototype of objects, which the objects handed out have
    // too; toString, findChild and findChildren on it act on what the script
    // holds.
    QObject probe;
    objectProto = newQObject(&probe).prototype();
    // The functions here carry no data, which scripts would see and list as
    // their property `__qt_data__`: the member's name goes as the native
    // function's argument.
    for (const char* name : objectFunctions) {
        const QString key = QString::fromLatin1(name);
        ownObjectFunctions.insert(key, objectProto.property(key));
        objectProto.setProperty(key, newFunction(onWrapped, const_cast<char*>(name)),
                                QScriptValue::KeepExistingFlags);
    }
    // A guard is a function as the engine's members are; what only acts on
    // the member itself sees through it.
    QScriptValue functions =
        globalObject().property(QStringLiteral("Function")).property(QStringLiteral("prototype"));
    ownConnects = functions.property(QStringLiteral("connect"));
    ownDisconnects = functions.property(QStringLiteral("disconnect"));
    ownText = functions.property(QStringLiteral("toString"));
    functions.setProperty(QStringLiteral("connect"), newFunction(connectFunction), QScriptValue::KeepExistingFlags);
    functions.setProperty(QStringLiteral("disconnect"), newFunction(disconnectFunction),
                          QScriptValue::KeepExistingFlags);
    functions.setProperty(QStringLiteral("toString"), newFunction(functionText), QScriptValue::KeepExistingFlags);
    // A value made with a prototype (QScriptEngine::newObject() of a script
    // class) gets a shape of its own, which every property added to it
    // copies. Constructed with the prototype, values share one shape, and
    // those given the same properties share theirs.
    objectMaker = newFunction(madeValue);
    objectMaker.setProperty(QStringLiteral("prototype"), objectProto, QScriptValue::KeepExistingFlags);
    functionMaker = newFunction(madeValue);
    functionMaker.setProperty(QStringLiteral("prototype"), functions, QScriptValue::KeepExistingFlags);
    accessorDefiner = evaluate(QStringLiteral(
        "(function (define) { return function (o, names, fns, hidden, loose) { for (var i = 0; i < names.length; ++i)"
        " define(o, names[i], {get: fns[i], set: fns[i], enumerable: !hidden, configurable: !!loose}); }; })"
        "(Object.defineProperty)"));
    // Defining a name on an object goes past its class, on what the script
    // holds: on a deleted object it is a write, the engine's error.
    QScriptValue objects = globalObject().property(QStringLiteral("Object"));
    for (const char* name : definers) {
        const QString key = QString::fromLatin1(name);
        QScriptValue owner = key.startsWith(QLatin1String("__")) ? objects.property(QStringLiteral("prototype")) : objects;
        ownDefiners.insert(key, owner.property(key));
        owner.setProperty(key, newFunction(defineOnObject, const_cast<char*>(name)), QScriptValue::KeepExistingFlags);
    }
}

QScriptValue ScriptEngine::newClassValue(QScriptClass* scriptClass, const QScriptValue& data, bool function)
{
    QScriptValue value = (function ? functionMaker : objectMaker).construct();
    value.setScriptClass(scriptClass);
    value.setData(data);
    return value;
}

QScriptValue ScriptEngine::memberOfDeleted()
{
    QObject* gone = new QObject;
    const QScriptValue member = newQObject(gone).property(QStringLiteral("deleteLater"));
    delete gone;
    return member;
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

QScriptValue ScriptEngine::wrap(QObject* object)
{
    if (!object)
        return nullValue();
    const QMetaObject* meta = object->metaObject();
    std::unique_ptr<GuardClass>& guard = classes[meta];
    if (!guard) {
        guard.reset(new GuardClass(this, meta));
        guardNewTypes();
    }
    // The engine keeps one wrapper per object and hands it out again; what
    // the script holds hangs on it, so that it is one value per object too.
    QScriptValue real = newQObject(object, QScriptEngine::QtOwnership,
                                   QScriptEngine::PreferExistingWrapperObject | QScriptEngine::ExcludeChildObjects);
    // An object handed out while it was being made shows the class made so
    // far: handed out again, it shows its own.
    const QScriptValue known = real.data();
    if (known.scriptClass() == guard.get())
        return known;
    if (known.isObject() && !known.scriptClass() && known.data().scriptClass() == guard.get())
        return known.data();
    const QScriptValue held = newClassValue(guard.get(), real, false);
    real.setData(held);
    return held;
}

void ScriptEngine::setScriptName(const QObject* object, const QString& name)
{
    scriptNames.insert(object, name);
}

QString ScriptEngine::callName(const QObject* object, const QMetaObject* meta, const QString& member) const
{
    QString owner = scriptNames.value(object);
    if (owner.isEmpty() && meta)
        owner = QString::fromLatin1(meta->className());
    return owner.isEmpty() ? member : owner + QLatin1Char('.') + member;
}

} // namespace nsModScript
