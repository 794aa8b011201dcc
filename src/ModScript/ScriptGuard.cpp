#include "ModScript/ScriptGuard.h"

#include "Common/EventRuns.h"
#include "ModScript/ScriptEngine.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScriptClassPropertyIterator>
#include <QScriptValueIterator>
#include <QScriptContext>
#include <set>

// The engine hands a callable script class its call's context and takes the
// result back in variants of these types, registered by the engine under
// these names.
Q_DECLARE_METATYPE(QScriptContext*)
Q_DECLARE_METATYPE(QScriptValue)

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

/// Ids of what is not a member of the class: a name the engine's wrapper
/// answers (a property given at run time, a script's own value), and any
/// name of a deleted object.
const uint notAMember = uint(-1);
const uint wrapperOwn = uint(-2);
const uint ofDeleted = uint(-3);

using Member = GuardClass::sMember_t;

// A script writes a property of `held` (`real` the engine's wrapper).
void writeProperty(ScriptEngine* engine, const Member* member, const QObject* held, QScriptValue real,
                   const QScriptValue& value)
{
    // A property without a setter takes nothing.
    if (!member->writable)
        return;
    // A write is a script's call as a method call is.
    if (nsEventRuns::endDue()) {
        nsEventRuns::reportNotDone(engine->callName(held, member->meta, member->name));
        return;
    }
    const nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    real.setProperty(member->key, GuardClass::handedOn(value));
}

// Qt registers an object pointer type the first time someone asks for its
// id, and a signal, a call or a property read asks only as it hands a value
// over. These ask for nothing else.
void registerTypesOf(const QMetaProperty& property)
{
    property.userType();
}

void registerParameterTypesOf(const QMetaMethod& method)
{
    for (int p = 0; p < method.parameterCount(); ++p)
        method.parameterType(p);
}

} // namespace

/// The guards of one member, one per object: functions as the engine's
/// members are, made with the engine's prototype of functions, whose data,
/// which scripts cannot reach, stands for the engine's own member of the
/// object. A call is the member's call as a script's, or the refusal of a
/// member not for scripts.
class GuardClass::GuardFunctions : public QScriptClass
{
public:
    /// `connection`: the class of what a connected signal calls, whose data
    /// is the object's wrapper.
    GuardFunctions(ScriptEngine* engine, const sMember_t* guarded, bool connection = false)
        : QScriptClass(engine), member(guarded), connected(connection)
    {
    }

    bool supportsExtension(Extension extension) const override { return extension == Callable; }
    QVariant extension(Extension extension, const QVariant& argument) override
    {
        Q_UNUSED(extension)
        QScriptContext* context = argument.value<QScriptContext*>();
        if (context->isCalledAsConstructor())
            return QVariant::fromValue(notAConstructor(context, textOf(context->callee())));
        if (member->kind == sMember_t::eHidden)
            return QVariant::fromValue(refuse(context, member));
        if (connected)
            return member->owner->callConnected(context, member);
        return member->owner->callGuard(context, member);
    }

    const sMember_t* const member;
    const bool connected;
};

GuardClass::GuardClass(ScriptEngine* engine, const QMetaObject* metaObject)
    : QScriptClass(engine), scriptEngine(engine), meta(metaObject)
{
    const auto namesIn = [this](const char* info) {
        const int index = meta->indexOfClassInfo(info);
        return index < 0 ? QStringList()
                         : QString::fromLatin1(meta->classInfo(index).value()).split(QLatin1Char(' '));
    };
    actWhileEnding = namesIn("scriptWhileEnding");
    beginWork = namesIn("scriptWork");
}

GuardClass::~GuardClass() = default;

void GuardClass::release()
{
    accessorNames = QScriptValue();
    accessorFunctions = QScriptValue();
    remains = QScriptValue();
    last = sLast_t();
}

// The getter and setter of a property (the member): reads the object's
// property as the engine does, writes it as a script's call. As the
// engine's, it acts on `this` or the first value along its prototypes
// (Object.create) that holds an object of its class, or here of a class
// derived from it, whose own property of the name it reads and writes; an
// object gone is the engine's error about a deleted object. Used on
// anything else, the engine's own would read or write another object
// through this class's property, or no object, and crash: this gives the
// engine's error for a function of its objects used on what it cannot take
// for its object.
QScriptValue GuardClass::accessProperty(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    const Member* member = static_cast<const Member*>(arg);
    GuardClass* owner = member->owner;
    for (QScriptValue self = context->thisObject(); self.isObject(); self = self.prototype()) {
        QScriptValue real;
        QObject* held = nullptr;
        bool derived = false;
        if (self.scriptClass() == owner) {
            real = owner->wrapperOf(self);
            held = owner->last.held;
        } else {
            const GuardClass* guards = dynamic_cast<GuardClass*>(self.scriptClass());
            if (!guards || !guards->meta->inherits(member->meta))
                continue;
            real = self.data();
            held = real.toQObject();
            derived = true;
        }
        if (!held)
            return GuardClass::deletedObject(engine, member->name);
        if (context->argumentCount() > 0) {
            writeProperty(static_cast<ScriptEngine*>(engine), member, held, real, context->argument(0));
            return engine->undefinedValue();
        }
        // A derived class may declare the property again: its own is read,
        // as it is written.
        return derived ? real.property(member->key) : qScriptValueFromValue(engine, member->property.read(held));
    }
    return context->throwError(QScriptContext::TypeError, QStringLiteral("this object is not a QObject"));
}

bool GuardClass::refusedWhenEnding(const QMetaMethod& method) const
{
    const QString name = QString::fromLatin1(method.name());
    return !actWhileEnding.contains(name)
        && (method.methodType() == QMetaMethod::Signal || method.methodType() == QMetaMethod::Slot
            || beginWork.contains(name));
}

const QVector<int>& GuardClass::methodsNamed(const QByteArray& name, bool signature)
{
    if (methodsByName.isEmpty()) {
        for (int m = 0; m < meta->methodCount(); ++m) {
            const QMetaMethod method = meta->method(m);
            methodsByName[method.name()] << m;
            methodsBySignature[method.methodSignature()] << m;
        }
    }
    static const QVector<int> none;
    const QHash<QByteArray, QVector<int>>& methods = signature ? methodsBySignature : methodsByName;
    const auto found = methods.constFind(name);
    return found == methods.constEnd() ? none : found.value();
}

uint GuardClass::addMember(sMember_t member, const QVector<int>& methods)
{
    // Qt registers the object pointer types of parameters, results and
    // properties the first time someone asks for them, and a signal, a call
    // or a property read asks only as it hands the value over. Asked here,
    // the first time a script names the member, they are guarded before a
    // value of theirs can reach the script.
    if (member.kind == Member::eProperty)
        registerTypesOf(member.property);
    for (const int m : methods) {
        const QMetaMethod candidate = meta->method(m);
        member.direct = m;
        member.resultType = candidate.returnType();
        registerParameterTypesOf(candidate);
    }
    // Overloads are the engine's to choose among, parameters its to
    // convert, and a result of a type Qt does not know (an enum of the
    // class) or a script value its to make.
    if (methods.size() != 1 || meta->method(member.direct).parameterCount() != 0
        || member.resultType == QMetaType::UnknownType || member.resultType == qMetaTypeId<QScriptValue>())
        member.direct = -1;
    scriptEngine->guardNewTypes();
    members.push_back(member);
    return uint(members.size() - 1);
}

uint GuardClass::resolve(const QScriptString& key)
{
    // As the engine looks a name up: a signature, a property, a method by
    // its name (standing for all its overloads: refused when one of them is).
    // The engine offers no private method to scripts.
    const QString name = key.toString();
    QByteArray latin = name.toLatin1();
    const bool signature = latin.contains('(');
    // The signatures a listing gives are the class's own, normalized.
    if (signature && methodsNamed(latin, true).isEmpty())
        latin = QMetaObject::normalizedSignature(latin.constData());
    Member member{this, key, name, meta, Member::eHidden, false, false, QMetaProperty(), -1, QMetaType::UnknownType,
                  nullptr, nullptr};
    for (const char* hidden : notForScripts)
        if (latin == hidden)
            return addMember(member, {});
    member.kind = Member::eMethod;
    if (signature) {
        // The engine takes the last one declared, as indexOfMethod() finds it.
        const QVector<int>& methods = methodsNamed(latin, true);
        if (methods.isEmpty() || meta->method(methods.last()).access() == QMetaMethod::Private)
            return notAMember;
        member.name = QString::fromLatin1(latin);
        member.refusedWhenEnding = refusedWhenEnding(meta->method(methods.last()));
        return addMember(member, methods);
    }
    const int property = meta->indexOfProperty(latin.constData());
    if (property >= 0 && meta->property(property).isScriptable()) {
        member.kind = Member::eProperty;
        member.property = meta->property(property);
        member.writable = member.property.isWritable();
        return addMember(member, {});
    }
    const QVector<int>& methods = methodsNamed(latin, false);
    bool found = false;
    for (const int m : methods) {
        const QMetaMethod method = meta->method(m);
        if (method.access() == QMetaMethod::Private)
            continue;
        found = true;
        member.refusedWhenEnding = member.refusedWhenEnding || refusedWhenEnding(method);
    }
    return found ? addMember(member, methods) : notAMember;
}

uint GuardClass::lookUp(const QScriptString& name)
{
    const auto known = byName.constFind(name);
    if (known != byName.constEnd())
        return known.value();
    const uint id = resolve(name);
    byName.insert(name, id);
    return id;
}

QScriptClass::QueryFlags GuardClass::queryProperty(const QScriptValue& object, const QScriptString& name,
                                                   QueryFlags flags, uint* id)
{
    // The properties being set up go where the engine keeps values.
    if (definingAccessors)
        return {};
    const QScriptValue real = wrapperOf(object);
    // A deleted object: a write is the engine's error. A read is asked by
    // `in` too, where an error could not be thrown (the engine would find it
    // only after the statement): its remains answer reads.
    if (!last.held) {
        if (flags & HandlesWriteAccess) {
            *id = ofDeleted;
            return HandlesWriteAccess;
        }
        bury(object);
        return {};
    }
    *id = lookUp(name);
    if (*id != notAMember)
        return flags & (HandlesReadAccess | HandlesWriteAccess);
    // Any other name is the engine's wrapper's: what it has, and what a
    // script writes.
    if ((flags & HandlesWriteAccess) || real.property(name, QScriptValue::ResolveLocal).isValid()) {
        *id = wrapperOwn;
        return flags & (HandlesReadAccess | HandlesWriteAccess);
    }
    return {};
}

QScriptValue GuardClass::reachedInto(const QScriptValue& object, const QScriptValue& real)
{
    if (last.holder.isValid() && last.id == object.objectId())
        return last.holder;
    QScriptValue holder = real.data();
    if (!holder.scriptClass()) {
        if (last.id == object.objectId())
            last.holder = holder;
        return holder;
    }
    // The properties, for `in` and a listing to read nothing: a getter and
    // setter each, fixed (the engine's own API would leave them deletable).
    if (!accessorNames.isValid()) {
        accessorNames = engine()->newArray();
        accessorFunctions = engine()->newArray();
        quint32 count = 0;
        std::set<uint> named;
        for (int p = 0; p < meta->propertyCount(); ++p) {
            const QMetaProperty property = meta->property(p);
            if (!property.isScriptable())
                continue;
            const QScriptString key = engine()->toStringHandle(QString::fromLatin1(property.name()));
            const uint id = lookUp(key);
            // A class may declare a property of its base again: one getter.
            if (id >= members.size() || members[id].kind != Member::eProperty || !named.insert(id).second)
                continue;
            accessorNames.setProperty(count, key.toString());
            accessorFunctions.setProperty(count++, engine()->newFunction(accessProperty, &members[id]));
        }
    }
    definingAccessors = true;
    scriptEngine->defineAccessors().call(QScriptValue(), {object, accessorNames, accessorFunctions});
    definingAccessors = false;
    holder = engine()->newObject();
    holder.setData(object);
    QScriptValue(real).setData(holder);
    if (last.id == object.objectId())
        last.holder = holder;
    return holder;
}

// What a deleted object still answers: every member's name of its class
// and of the prototype of objects, each read or written the engine's error
// about a deleted object. A read is a call of the name's getter there,
// which throws as a call does; `in` reads nothing. The prototype's names are
// those it has as the object is asked: what a deleted object answers does
// not hang on what another was asked before.
void GuardClass::bury(const QScriptValue& object)
{
    if (!remains.isValid()) {
        QStringList names;
        for (int p = 0; p < meta->propertyCount(); ++p) {
            if (meta->property(p).isScriptable())
                names << QString::fromLatin1(meta->property(p).name());
        }
        for (int m = 0; m < meta->methodCount(); ++m) {
            const QMetaMethod method = meta->method(m);
            if (method.access() != QMetaMethod::Private)
                names << QString::fromLatin1(method.name()) << QString::fromLatin1(method.methodSignature());
        }
        names.removeDuplicates();
        remains = engine()->newObject();
        remains.setPrototype(scriptEngine->objectPrototype());
        remainsOfClass = QSet<QString>(names.begin(), names.end());
        addRemains(names, false);
    }
    QSet<QString> inherited;
    for (QScriptValue proto = scriptEngine->objectPrototype(); proto.isObject(); proto = proto.prototype()) {
        for (QScriptValueIterator it(proto); it.hasNext();) {
            it.next();
            if (!remainsOfClass.contains(it.name()))
                inherited.insert(it.name());
        }
    }
    if (inherited != remainsInherited) {
        for (const QString& name : remainsInherited - inherited)
            remains.setProperty(name, QScriptValue());
        const QSet<QString> added = inherited - remainsInherited;
        addRemains(QStringList(added.begin(), added.end()), true);
        remainsInherited = inherited;
    }
    if (!object.prototype().strictlyEquals(remains))
        QScriptValue(object).setPrototype(remains);
}

void GuardClass::addRemains(const QStringList& names, bool loose)
{
    if (names.isEmpty())
        return;
    QScriptValue functions = engine()->newArray(uint(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        QScriptValue getter = loose ? inheritedGetters.value(names.at(i)) : QScriptValue();
        if (!getter.isValid()) {
            remainsNames.push_back(names.at(i));
            getter = engine()->newFunction(accessDeleted, &remainsNames.back());
            if (loose)
                inheritedGetters.insert(names.at(i), getter);
        }
        functions.setProperty(quint32(i), getter);
    }
    scriptEngine->defineAccessors().call(
        QScriptValue(), {remains, qScriptValueFromSequence(engine(), names), functions, true, loose});
}

QScriptValue GuardClass::accessDeleted(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    Q_UNUSED(context)
    return deletedObject(engine, *static_cast<const QString*>(arg));
}

QScriptValue GuardClass::deletedObject(QScriptEngine* engine, const QString& member)
{
    return engine->currentContext()->throwError(
        QStringLiteral("cannot access member `%1' of deleted QObject").arg(member));
}

bool GuardClass::isDeleted(const QScriptValue& value)
{
    return dynamic_cast<GuardClass*>(value.scriptClass()) && !value.data().toQObject();
}

QScriptValue GuardClass::wrapperOf(const QScriptValue& object)
{
    // A script names one member after another on one object (a loop, a call
    // after the read of its member): the engine's wrapper is asked for once.
    // The object held here cannot go, so no other takes its id meanwhile.
    const qint64 id = object.objectId();
    if (id != last.id || !last.object.isValid()) {
        last = sLast_t();
        last.object = object;
        last.id = id;
        last.real = object.data();
        last.held = last.real.toQObject();
    }
    return last.real;
}

QScriptValue GuardClass::property(const QScriptValue& object, const QScriptString& name, uint id)
{
    const QScriptValue real = wrapperOf(object);
    if (id == wrapperOwn)
        return real.property(name);
    const Member* member = id < members.size() ? &members[id] : nullptr;
    if (!member)
        return QScriptValue();
    // The first member a script names on the object sets up its properties.
    QScriptValue holder = reachedInto(object, real);
    if (member->kind == Member::eProperty) {
        // The first name a script names on the object, asked before the
        // getter was there (which may be an `in`): a value of a type Qt
        // cannot hold is not read, as it reads as undefined.
        if (member->property.userType() == QMetaType::UnknownType)
            return engine()->undefinedValue();
        return qScriptValueFromValue(engine(), member->property.read(last.held));
    }
    // The member's guard, built the first time the script reads it here and
    // kept in the holder, which the engine does not look into. The last one
    // read is at hand for the call that follows, with the engine's member
    // once a call needed it.
    if (last.guardMember == id && last.guard.isValid())
        return last.guard;
    QScriptValue guard = holder.property(name, QScriptValue::ResolveLocal);
    if (!guard.isValid()) {
        guard = newGuard(members[id], real);
        holder.setProperty(name, guard);
    }
    last.guardMember = id;
    last.guard = guard;
    last.target = QScriptValue();
    return guard;
}

QScriptValue GuardClass::newGuard(sMember_t& member, const QScriptValue& real)
{
    if (!member.guards) {
        guardClasses.push_back(std::make_unique<GuardFunctions>(scriptEngine, &member));
        member.guards = guardClasses.back().get();
    }
    if (!nameKey.isValid())
        nameKey = engine()->toStringHandle(QStringLiteral("name"));
    // The engine's member is made the first time it is needed: a listing
    // names every member of an object, and calls one of them.
    QScriptValue guard = scriptEngine->newClassValue(member.guards, real, true);
    // The engine's member has the name the script named it by.
    guard.setProperty(nameKey, member.key.toString(),
                      QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);
    return guard;
}

QVariant GuardClass::callGuard(QScriptContext* context, const sMember_t* member)
{
    const QScriptValue self = context->thisObject();
    if (member->refusedWhenEnding && nsEventRuns::endDue()) {
        nsEventRuns::reportNotDone(scriptEngine->callName(objectOf(self), member->meta, member->name));
        return QVariant(false);
    }
    // What a handler asks for inside the call that takes away what the call
    // stands on (a page closed, the simulator reset, the project changed)
    // waits until it has returned, before the script goes on.
    const nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    // The guard called is mostly the one just read, on the object named last.
    const QScriptValue callee = context->callee();
    const bool lastRead = last.guard.isValid() && callee.strictlyEquals(last.guard);
    const bool lastSelf = lastRead && last.object.isValid() && self.strictlyEquals(last.object);
    // A method without parameters called on its own object without
    // arguments leaves the engine nothing to choose or convert: it is called
    // here, as the engine's member would call it. An object gone is the
    // engine's member's to name, or, gone before its member was made, named
    // here as the engine's member names it.
    QObject* held =
        lastSelf && member->direct >= 0 && context->argumentCount() == 0 ? last.held.data() : nullptr;
    if (held && asksEngine == eAsksEngineUnknown)
        asksEngine = held->qt_metacast("QScriptable") ? eAsksEngine : eAsksEngineNot;
    if (held && asksEngine == eAsksEngineNot)
        return callDirect(member, held);
    if (lastRead && !last.target.isValid())
        last.target = targetOf(last.guard);
    const QScriptValue target = lastRead ? last.target : targetOf(callee);
    if (!target.isValid())
        return QVariant::fromValue(context->throwError(QStringLiteral("cannot call function of deleted QObject")));
    return QVariant::fromValue(callHandingOn(target, lastSelf ? last.real : handedOn(self), context));
}

QVariant GuardClass::callConnected(QScriptContext* context, const sMember_t* member)
{
    // The engine drops what it connected to a member of an object gone,
    // unrun and unreported.
    const QScriptValue real = context->callee().data();
    const QObject* held = real.toQObject();
    if (!held)
        return QVariant::fromValue(engine()->undefinedValue());
    if (member->refusedWhenEnding && nsEventRuns::endDue()) {
        nsEventRuns::reportNotDone(scriptEngine->callName(held, member->meta, member->name));
        return QVariant(false);
    }
    const nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    return QVariant::fromValue(callHandingOn(real.property(member->key), handedOn(context->thisObject()), context));
}

QVariant GuardClass::callDirect(const sMember_t* member, QObject* held)
{
    QVariant result;
    void* argv[1] = {nullptr};
    if (member->resultType == QMetaType::QVariant) {
        argv[0] = &result;
    } else if (member->resultType != QMetaType::Void) {
        result = QVariant(member->resultType, nullptr);
        argv[0] = result.data();
    }
    QMetaObject::metacall(held, QMetaObject::InvokeMetaMethod, member->direct, argv);
    // The engine converts the result as it converts a property's value: by
    // the type it holds (a variant's by its content; none is undefined).
    return result;
}

void GuardClass::setProperty(QScriptValue& object, const QScriptString& name, uint id, const QScriptValue& value)
{
    QScriptValue real = object.data();
    if (id == ofDeleted) {
        deletedObject(engine(), name.toString());
        return;
    }
    if (id == wrapperOwn) {
        wrappersHoldValues = true;
        real.setProperty(name, value);
        return;
    }
    const Member* member = id < members.size() ? &members[id] : nullptr;
    // Methods are the object's own.
    if (!member || member->kind != Member::eProperty)
        return;
    // The engine asks the class before it finds the setter.
    reachedInto(object, real);
    writeProperty(static_cast<ScriptEngine*>(engine()), member, real.toQObject(), real, value);
}

QScriptValue::PropertyFlags GuardClass::propertyFlags(const QScriptValue& object, const QScriptString& name,
                                                      uint id)
{
    if (id == wrapperOwn)
        return object.data().propertyFlags(name);
    if (id >= members.size())
        return {};
    const Member& member = members[id];
    if (member.kind != Member::eProperty)
        return QScriptValue::ReadOnly | QScriptValue::Undeletable;
    return member.writable ? QScriptValue::Undeletable : QScriptValue::ReadOnly | QScriptValue::Undeletable;
}

namespace
{

/// The names the engine's wrapper of an object lists, with their flags: its
/// own iterator, gone through as the engine goes through this one.
class MemberIterator : public QScriptClassPropertyIterator
{
public:
    MemberIterator(const QScriptValue& object, const QScriptValue& real)
        : QScriptClassPropertyIterator(object), it(real)
    {
    }
    bool hasNext() const override { return it.hasNext(); }
    void next() override { it.next(); }
    bool hasPrevious() const override { return it.hasPrevious(); }
    void previous() override { it.previous(); }
    void toFront() override { it.toFront(); }
    void toBack() override { it.toBack(); }
    QScriptString name() const override { return it.scriptName(); }
    QScriptValue::PropertyFlags flags() const override { return it.flags(); }

private:
    QScriptValueIterator it;
};

/// Names the engine's wrapper of an object lists, known without asking it,
/// with their flags.
class KnownNamesIterator : public QScriptClassPropertyIterator
{
public:
    KnownNamesIterator(const QScriptValue& object, const QScriptValue& wrapper, const QVector<QScriptString>& known)
        : QScriptClassPropertyIterator(object), real(wrapper), names(known)
    {
    }
    bool hasNext() const override { return at + 1 < names.size(); }
    void next() override { ++at; }
    bool hasPrevious() const override { return at > 0; }
    void previous() override { --at; }
    void toFront() override { at = -1; }
    void toBack() override { at = names.size(); }
    QScriptString name() const override { return names.value(at); }
    QScriptValue::PropertyFlags flags() const override { return real.propertyFlags(names.value(at)); }

private:
    QScriptValue real;
    const QVector<QScriptString> names;
    int at = -1;
};

} // namespace

QScriptClassPropertyIterator* GuardClass::newIterator(const QScriptValue& object)
{
    const QScriptValue real = object.data();
    // A for-in asks too, where an error could not be thrown: a deleted
    // object lists none of its class's names (only its properties' getters
    // once it had them), nor do its remains.
    if (!real.toQObject()) {
        bury(object);
        return new KnownNamesIterator(object, real, {});
    }
    reachedInto(object, real);
    // The engine's wrapper lists the class's properties (the most derived
    // of a name, those for scripts), the object's dynamic properties, the
    // methods but the private ones by signature, and then the script's own
    // values on the wrapper. Without those, the names are known from the
    // class, listed once.
    const QObject* held = real.toQObject();
    if (held->metaObject() != meta || wrappersHoldValues)
        return new MemberIterator(object, real);
    if (!classNamesListed) {
        for (int p = 0; p < meta->propertyCount(); ++p) {
            const QMetaProperty property = meta->property(p);
            if (property.isScriptable() && property.isValid() && meta->indexOfProperty(property.name()) == p)
                propertyNames << engine()->toStringHandle(QString::fromLatin1(property.name()));
        }
        for (int m = 0; m < meta->methodCount(); ++m) {
            const QMetaMethod method = meta->method(m);
            if (method.access() != QMetaMethod::Private)
                methodNames << engine()->toStringHandle(QString::fromLatin1(method.methodSignature()));
        }
        classNamesListed = true;
    }
    const QList<QByteArray> dynamicNames = held->dynamicPropertyNames();
    if (dynamicNames.isEmpty())
        return new KnownNamesIterator(object, real, propertyNames + methodNames);
    QVector<QScriptString> names = propertyNames;
    for (const QByteArray& name : dynamicNames)
        names << engine()->toStringHandle(QString::fromLatin1(name));
    return new KnownNamesIterator(object, real, names + methodNames);
}

QString GuardClass::name() const
{
    return QString::fromLatin1(meta->className());
}

QObject* GuardClass::objectOf(const QScriptValue& value, QScriptValue* real)
{
    if (!dynamic_cast<GuardClass*>(value.scriptClass()))
        return nullptr;
    const QScriptValue wrapper = value.data();
    if (real)
        *real = wrapper;
    return wrapper.toQObject();
}

QScriptValue GuardClass::targetOf(const QScriptValue& guard)
{
    QScriptValue data = guard.data();
    if (data.isFunction())
        return data;
    // The object's wrapper, or what stands for the member of an object gone.
    if (!data.toQObject())
        return QScriptValue();
    QScriptValue target = data.property(memberOf(guard)->key);
    // The object it belongs to, for a connection made later.
    target.setProperty(QStringLiteral("owner"), data);
    QScriptValue(guard).setData(target);
    return target;
}

QScriptValue GuardClass::connectedAs(const QScriptValue& guard)
{
    QScriptValue target = targetOf(guard);
    if (target.isValid()) {
        // Kept with the engine's member, which scripts cannot reach, so that
        // a disconnect finds it again.
        ScriptEngine* engine = static_cast<ScriptEngine*>(guard.engine());
        const QString keptAs = QStringLiteral("connected");
        QScriptValue connected = target.property(keptAs);
        if (connected.isValid())
            return connected;
        sMember_t* member = const_cast<sMember_t*>(memberOf(guard));
        GuardClass* owner = member->owner;
        if (!member->connectedCalls) {
            owner->guardClasses.push_back(std::make_unique<GuardFunctions>(engine, member, true));
            member->connectedCalls = owner->guardClasses.back().get();
        }
        connected = engine->newClassValue(member->connectedCalls, target.property(QStringLiteral("owner")), true);
        target.setProperty(keptAs, connected);
        return connected;
    }
    // The object went before its member was made. The engine's member of an
    // object gone goes with it: the engine drops the connection, unrun and
    // unreported, the first time the signal comes. One such member stands
    // for the guard's, kept with it so that a disconnect finds it again.
    QScriptValue data = guard.data();
    if (!data.isQObject())
        return data.data();
    ScriptEngine* engine = static_cast<ScriptEngine*>(guard.engine());
    QScriptValue kept = engine->newObject();
    kept.setData(engine->memberOfDeleted());
    QScriptValue(guard).setData(kept);
    return kept.data();
}

QString GuardClass::textOf(const QScriptValue& guard)
{
    const QScriptValue target = targetOf(guard);
    if (target.isValid())
        return target.toString();
    // The engine's text of its member, which has the name the script named
    // it by.
    return QStringLiteral("function %1() {\n    [native code]\n}").arg(memberOf(guard)->key.toString());
}

const GuardClass::sMember_t* GuardClass::memberOf(const QScriptValue& function)
{
    const GuardFunctions* guards = dynamic_cast<GuardFunctions*>(function.scriptClass());
    return guards && !guards->connected ? guards->member : nullptr;
}

QScriptValue GuardClass::refuse(QScriptContext* context, const sMember_t* member)
{
    return context->throwError(QScriptContext::TypeError,
                               QCoreApplication::translate("nsModScript::ModScript", "Not available to scripts: ")
                                   + member->name);
}

QScriptValue GuardClass::notAConstructor(QScriptContext* context, const QString& text)
{
    // The engine's text where it cannot quote the expression.
    return context->throwError(QScriptContext::TypeError, text + QStringLiteral(" is not a constructor"));
}

QScriptValue GuardClass::handedOn(const QScriptValue& value)
{
    if (dynamic_cast<GuardClass*>(value.scriptClass()))
        return value.data();
    if (!value.isArray())
        return value;
    const quint32 count = value.property(QStringLiteral("length")).toUInt32();
    QScriptValue copy;
    for (quint32 i = 0; i < count; ++i) {
        const QScriptValue item = value.property(i);
        if (!copy.isValid() && !dynamic_cast<GuardClass*>(item.scriptClass()))
            continue;
        if (!copy.isValid()) {
            copy = value.engine()->newArray(count);
            for (quint32 k = 0; k < i; ++k)
                copy.setProperty(k, value.property(k));
        }
        copy.setProperty(i, handedOn(item));
    }
    return copy.isValid() ? copy : value;
}

QScriptValueList GuardClass::argumentsOf(const QScriptContext* context)
{
    const int count = context->argumentCount();
    QScriptValueList args;
    args.reserve(count);
    for (int i = 0; i < count; ++i)
        args << context->argument(i);
    return args;
}

QScriptValue GuardClass::callHandingOn(QScriptValue function, const QScriptValue& self, QScriptContext* context)
{
    const int count = context->argumentCount();
    if (count == 0)
        return function.call(self);
    // The arguments go on as they came, unless the script's objects are
    // among them.
    const QScriptValue args = context->argumentsObject();
    QScriptValueList handed;
    bool copying = false;
    for (int i = 0; i < count; ++i) {
        const QScriptValue arg = args.property(quint32(i));
        const QScriptValue on = arg.isObject() ? handedOn(arg) : arg;
        if (!copying && on.strictlyEquals(arg))
            continue;
        if (!copying) {
            copying = true;
            handed.reserve(count);
            for (int k = 0; k < i; ++k)
                handed << args.property(quint32(k));
        }
        handed << on;
    }
    return copying ? function.call(self, handed) : function.call(self, args);
}

} // namespace nsModScript
