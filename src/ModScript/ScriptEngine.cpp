#include "ModScript/ScriptEngine.h"

#include "ModScript/ScriptGuard.h"


#include <array>
#include <utility>

namespace nsModScript
{

namespace
{

// The engine's conversion of every object pointer type into a script.
QScriptValue objectToScript(QScriptEngine* engine, const void* value)
{
    return static_cast<ScriptEngine*>(engine)->wrap(*static_cast<QObject* const*>(value));
}

// And back, for an object a script hands to a method or a property: the
// object it stands for, when it is one of `type`; null otherwise (null,
// undefined, another class), as the engine hands over for a null pointer.
void objectFromScript(int type, const QScriptValue& value, void* out)
{
    QObject* object = GuardClass::objectOf(value);
    if (!object && value.isQObject())
        object = value.toQObject();
    const QMetaObject* wanted = QMetaType::metaObjectForType(type);
    if (object && wanted && !wanted->cast(object))
        object = nullptr;
    *static_cast<QObject**>(out) = object;
}

// The way back takes no type, so each type gets a function of its own: one
// of a fixed set of slots, each bound to the type given it.
const int typeSlots = 512;
int slotTypes[typeSlots];
int slotsTaken = 0;

template <int N>
void objectFromScriptSlot(const QScriptValue& value, void* out)
{
    objectFromScript(slotTypes[N], value, out);
}

using FromScript_t = void (*)(const QScriptValue&, void*);

template <int... N>
constexpr std::array<FromScript_t, sizeof...(N)> slotFunctions(std::integer_sequence<int, N...>)
{
    return {{&objectFromScriptSlot<N>...}};
}

const std::array<FromScript_t, typeSlots> fromScriptSlots = slotFunctions(std::make_integer_sequence<int, typeSlots>());

/// The conversion back for `type`, taking a slot for it the first time; null
/// once the slots are taken (values of such a type then come only as the
/// engine's own wrappers, which scripts do not hold).
FromScript_t fromScriptFor(int type)
{
    for (int i = 0; i < slotsTaken; ++i)
        if (slotTypes[i] == type)
            return fromScriptSlots[size_t(i)];
    if (slotsTaken == typeSlots)
        return nullptr;
    slotTypes[slotsTaken] = type;
    return fromScriptSlots[size_t(slotsTaken++)];
}

// A script's array of what `objects` hold.
QScriptValue wrapAll(ScriptEngine* engine, const QObjectList& objects)
{
    QScriptValue list = engine->newArray(uint(objects.size()));
    for (int i = 0; i < objects.size(); ++i)
        list.setProperty(quint32(i), engine->wrap(objects[i]));
    return list;
}

// toString(), findChild() and findChildren() of an object a script holds:
// the engine's own, on its own wrapper; what they find comes wrapped, found
// here where the engine would find it, so that it wraps nothing twice. The
// data is the member's name.
QScriptValue onWrapped(QScriptContext* context, QScriptEngine* engine)
{
    ScriptEngine* guarded = static_cast<ScriptEngine*>(engine);
    QScriptValue real;
    QObject* held = GuardClass::objectOf(context->thisObject(), &real);
    if (!real.isValid())
        real = context->thisObject();
    const QString name = context->callee().data().toString();
    const QScriptValue first = context->argument(0);
    const bool byName = context->argumentCount() == 0 || !first.isRegExp();
    const QString childName = context->argumentCount() == 0 ? QString() : first.toString();
    if (held && byName && name == QLatin1String("findChild"))
        return guarded->wrap(held->findChild<QObject*>(childName));
    if (held && byName && name == QLatin1String("findChildren"))
        return wrapAll(guarded, held->findChildren<QObject*>(childName));
    // toString(), and findChildren() by a pattern: the engine's own.
    const QScriptValue found = real.property(name).call(real, GuardClass::argumentsOf(context));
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

// toString() of a guard: the member's own text, its name included.
QScriptValue guardToString(QScriptContext* context, QScriptEngine* engine)
{
    Q_UNUSED(engine)
    const QScriptValue self = context->thisObject();
    return GuardClass::isGuard(self) ? self.data().toString() : QScriptValue(QStringLiteral("function () {}"));
}

// connect() and disconnect() of a guard act on the member itself. A member
// of an object connected to it is handed over as the engine's own, with the
// object it belongs to, so that the engine ties the connection to that
// object: it goes when the object goes, and the program calling it is not
// the script's call. A script function keeps the receiver the script gave it
// as its `this`. The data is true for connect().
QScriptValue connectGuarded(QScriptContext* context, QScriptEngine* engine)
{
    ScriptEngine* guarded = static_cast<ScriptEngine*>(engine);
    QScriptValue signal = context->thisObject();
    if (GuardClass::isGuard(signal))
        signal = signal.data();
    QScriptValueList args = GuardClass::argumentsOf(context);
    if (args.size() >= 2 && args[1].isString())
        args[1] = args[0].property(args[1].toString());
    if (args.size() == 1 && GuardClass::isGuard(args[0])) {
        args[0] = args[0].data();
    } else if (args.size() >= 2 && GuardClass::isGuard(args[1])) {
        QScriptValue real;
        if (GuardClass::objectOf(args[0], &real) || real.isValid())
            args[0] = real;
        args[1] = args[1].data();
    }
    return guarded->ownConnect(context->callee().data().toBool()).call(signal, args);
}

} // namespace

sGuardClasses_t::~sGuardClasses_t() = default;

ScriptEngine::ScriptEngine()
{
    makePrototypes();
    // Objects travel both ways through the conversions of their types.
    qScriptRegisterMetaType_helper(this, QMetaType::QObjectStar, objectToScript,
                                   fromScriptFor(QMetaType::QObjectStar), QScriptValue());
    guardNewTypes();
}

void ScriptEngine::makePrototypes()
{
    objectProto = newObject();
    for (const char* name : {"toString", "findChild", "findChildren"}) {
        QScriptValue function = newFunction(onWrapped);
        function.setData(QString::fromLatin1(name));
        objectProto.setProperty(QString::fromLatin1(name), function, QScriptValue::SkipInEnumeration);
    }
    const QScriptValue functions =
        globalObject().property(QStringLiteral("Function")).property(QStringLiteral("prototype"));
    ownConnects = functions.property(QStringLiteral("connect"));
    ownDisconnects = functions.property(QStringLiteral("disconnect"));
    guardProto = newObject();
    guardProto.setPrototype(functions);
    const QScriptValue::PropertyFlags fixed =
        QScriptValue::SkipInEnumeration | QScriptValue::ReadOnly | QScriptValue::Undeletable;
    QScriptValue connect = newFunction(connectGuarded);
    connect.setData(true);
    guardProto.setProperty(QStringLiteral("connect"), connect, fixed);
    QScriptValue disconnect = newFunction(connectGuarded);
    disconnect.setData(false);
    guardProto.setProperty(QStringLiteral("disconnect"), disconnect, fixed);
    guardProto.setProperty(QStringLiteral("toString"), newFunction(guardToString), fixed);
}

void ScriptEngine::guardNewTypes()
{
    // Types Qt registers get the next free number, so the ones seen last time
    // need no second look.
    for (; QMetaType::isRegistered(nextType); ++nextType) {
        if (QMetaType::typeFlags(nextType) & QMetaType::PointerToQObject)
            qScriptRegisterMetaType_helper(this, nextType, objectToScript, fromScriptFor(nextType), QScriptValue());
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
    const QScriptValue held = newObject(guard.get(), real);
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
