#include "ModScript/ScriptGuard.h"

#include "Common/EventRuns.h"
#include "ModScript/ScriptEngine.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScriptClassPropertyIterator>
#include <QScriptContext>
#include <QSet>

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

/// Ids of what is not a member of the class.
const uint notAMember = uint(-1);
const uint dynamicProperty = uint(-2);

using Member = GuardClass::sMember_t;

// What a script calls in place of a member not for scripts: an error,
// nothing done. The data is the member itself, on which connect() and
// disconnect() of a hidden signal act.
QScriptValue refuseMember(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    Q_UNUSED(engine)
    return context->throwError(QScriptContext::TypeError,
                               QCoreApplication::translate("nsModScript::ModScript", "Not available to scripts: ")
                                   + static_cast<const Member*>(arg)->name);
}

// A method of an object a script holds, called by the script: the data is
// the engine's own function of the member. The arguments go on as they came.
QScriptValue callGuarded(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    return GuardClass::callMember(static_cast<ScriptEngine*>(engine), static_cast<const Member*>(arg),
                                  context->thisObject(), context->callee().data(),
                                  GuardClass::argumentsOf(context), false);
}

QScriptValue deletedObject(QScriptEngine* engine, const QString& member)
{
    return engine->currentContext()->throwError(
        QStringLiteral("cannot access member `%1' of deleted QObject").arg(member));
}

} // namespace

GuardClass::GuardClass(ScriptEngine* engine, const QMetaObject* metaObject)
    : QScriptClass(engine), guarded(engine), meta(metaObject)
{
    const auto namesIn = [this](const char* info) {
        const int index = meta->indexOfClassInfo(info);
        return index < 0 ? QStringList()
                         : QString::fromLatin1(meta->classInfo(index).value()).split(QLatin1Char(' '));
    };
    whileEnding = namesIn("scriptWhileEnding");
    work = namesIn("scriptWork");
    takesAwayInfo = namesIn("scriptTakesAway");
}

bool GuardClass::refusedWhenEnding(const QMetaMethod& method) const
{
    const QString name = QString::fromLatin1(method.name());
    return !whileEnding.contains(name)
        && (method.methodType() == QMetaMethod::Signal || method.methodType() == QMetaMethod::Slot
            || work.contains(name));
}

uint GuardClass::addMember(const QScriptString& key, const QString& name, Member::eKind_t kind, bool refused,
                           bool writable)
{
    // Qt registers the object pointer types of parameters, results and
    // properties the first time someone asks for them, and a signal, a call
    // or a property read asks only as it hands the value over. Asked here,
    // the first time a script names the member, they are guarded before a
    // value of theirs can reach the script.
    if (kind == Member::eProperty) {
        meta->property(meta->indexOfProperty(name.toLatin1().constData())).userType();
    } else if (kind == Member::eMethod) {
        const QByteArray method = name.section(QLatin1Char('('), 0, 0).toLatin1();
        const bool signature = name.contains(QLatin1Char('('));
        for (int m = 0; m < meta->methodCount(); ++m) {
            const QMetaMethod candidate = meta->method(m);
            if (signature ? candidate.methodSignature() != name.toLatin1() : candidate.name() != method)
                continue;
            candidate.returnType();
            for (int p = 0; p < candidate.parameterCount(); ++p)
                candidate.parameterType(p);
        }
    }
    guarded->guardNewTypes();
    Member member{key, name, meta, kind, refused, false, {}, writable};
    if (kind == Member::eMethod) {
        const QString method = name.section(QLatin1Char('('), 0, 0);
        for (const QString& entry : qAsConst(takesAwayInfo)) {
            if (entry.section(QLatin1Char(':'), 0, 0) != method)
                continue;
            member.takesAway = true;
            const QString values = entry.section(QLatin1Char(':'), 1);
            if (!values.isEmpty())
                for (const QString& value : values.split(QLatin1Char(',')))
                    member.takesAwayWith << value.toInt();
        }
    }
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
    if (signature)
        latin = QMetaObject::normalizedSignature(latin.constData());
    for (const char* member : notForScripts)
        if (latin == member)
            return addMember(key, name, Member::eHidden, false, false);
    if (signature) {
        const int index = meta->indexOfMethod(latin.constData());
        if (index < 0 || meta->method(index).access() == QMetaMethod::Private)
            return notAMember;
        const QMetaMethod method = meta->method(index);
        return addMember(key, QString::fromLatin1(latin), Member::eMethod, refusedWhenEnding(method), false);
    }
    const int property = meta->indexOfProperty(latin.constData());
    if (property >= 0 && meta->property(property).isScriptable())
        return addMember(key, name, Member::eProperty, false, meta->property(property).isWritable());
    bool found = false;
    bool refused = false;
    for (int m = 0; m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        if (method.access() == QMetaMethod::Private || method.name() != latin)
            continue;
        found = true;
        refused = refused || refusedWhenEnding(method);
    }
    if (found)
        return addMember(key, name, Member::eMethod, refused, false);
    // What every object offers, as the engine's objects have it from their
    // prototype; here on the class, so that no object needs one of its own.
    if (guarded->objectPrototype().property(name).isFunction())
        return addMember(key, name, Member::eShared, false, false);
    return notAMember;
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
    // A guard being kept on the object goes where the engine keeps values.
    if (keeping)
        return {};
    *id = lookUp(name);
    if (*id != notAMember)
        return flags & (HandlesReadAccess | HandlesWriteAccess);
    // A property the object was given at run time.
    const QObject* held = objectOf(object);
    if (!held)
        return {};
    const QList<QByteArray> dynamic = held->dynamicPropertyNames();
    if (dynamic.isEmpty() || !dynamic.contains(name.toString().toLatin1()))
        return {};
    *id = dynamicProperty;
    return flags & (HandlesReadAccess | HandlesWriteAccess);
}

QScriptValue GuardClass::property(const QScriptValue& object, const QScriptString& name, uint id)
{
    if (id < members.size() && members[id].kind == Member::eShared)
        return guarded->objectPrototype().property(name);
    QScriptValue real = object.data();
    if (!real.toQObject())
        return deletedObject(engine(), name.toString());
    const QScriptValue own = real.property(name);
    const Member* member = id < members.size() ? &members[id] : nullptr;
    if (!member || member->kind == Member::eProperty)
        return own;
    // The member's guard, built the first time the script reads it here and
    // kept as a value of the object's own: the engine finds those before it
    // asks the class, and asks the class before it writes or deletes them.
    QScriptValue guard = engine()->newFunction(member->kind == Member::eHidden ? refuseMember : callGuarded,
                                               const_cast<Member*>(member));
    guard.setData(own);
    guard.setPrototype(guarded->guardPrototype());
    keeping = true;
    QScriptValue(object).setProperty(name, guard, QScriptValue::ReadOnly | QScriptValue::Undeletable
                                                      | QScriptValue::SkipInEnumeration);
    keeping = false;
    return guard;
}

void GuardClass::setProperty(QScriptValue& object, const QScriptString& name, uint id, const QScriptValue& value)
{
    const Member* member = id < members.size() ? &members[id] : nullptr;
    // Methods are the object's own; a property without a setter takes nothing.
    if (member && (member->kind != Member::eProperty || !member->writable))
        return;
    QScriptValue real;
    const QObject* held = objectOf(object, &real);
    if (!held) {
        deletedObject(engine(), name.toString());
        return;
    }
    // A write is a script's call as a method call is.
    if (nsEventRuns::endDue()) {
        nsEventRuns::reportNotDone(guarded->callName(held, meta, name.toString()));
        return;
    }
    const nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    real.setProperty(name, value);
}

QScriptValue::PropertyFlags GuardClass::propertyFlags(const QScriptValue& object, const QScriptString& name,
                                                      uint id)
{
    Q_UNUSED(object)
    Q_UNUSED(name)
    if (id >= members.size())
        return {};
    const Member& member = members[id];
    if (member.kind != Member::eProperty)
        return QScriptValue::ReadOnly | QScriptValue::Undeletable;
    return member.writable ? QScriptValue::Undeletable : QScriptValue::ReadOnly | QScriptValue::Undeletable;
}

namespace
{

/// The names of an object's members in the order the engine lists them.
class MemberIterator : public QScriptClassPropertyIterator
{
public:
    MemberIterator(const QScriptValue& object, const QStringList& memberNames)
        : QScriptClassPropertyIterator(object), names(memberNames)
    {
    }
    bool hasNext() const override { return at + 1 < names.size(); }
    void next() override { ++at; }
    bool hasPrevious() const override { return at > 0; }
    void previous() override { --at; }
    void toFront() override { at = -1; }
    void toBack() override { at = names.size(); }
    QScriptString name() const override { return object().engine()->toStringHandle(names.value(at)); }

private:
    QStringList names;
    int at = -1;
};

} // namespace

QScriptClassPropertyIterator* GuardClass::newIterator(const QScriptValue& object)
{
    QStringList names;
    const QObject* held = objectOf(object);
    if (!held)
        return nullptr;
    for (int p = 0; p < meta->propertyCount(); ++p)
        if (meta->property(p).isScriptable())
            names << QString::fromLatin1(meta->property(p).name());
    for (const QByteArray& name : held->dynamicPropertyNames())
        names << QString::fromLatin1(name);
    for (int m = 0; m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        if (method.access() != QMetaMethod::Private)
            names << QString::fromLatin1(method.methodSignature());
    }
    return new MemberIterator(object, names);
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

bool GuardClass::isGuard(const QScriptValue& function)
{
    if (!function.isFunction() || !function.data().isFunction())
        return false;
    const ScriptEngine* engine = static_cast<const ScriptEngine*>(function.engine());
    return function.prototype().strictlyEquals(engine->guardPrototype());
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

QScriptValue GuardClass::callMember(ScriptEngine* engine, const Member* member, const QScriptValue& self,
                                    const QScriptValue& target, const QScriptValueList& args, bool deferred)
{
    if (member->refusedWhenEnding && nsEventRuns::endDue()) {
        nsEventRuns::reportNotDone(engine->callName(objectOf(self), member->meta, member->name));
        return QScriptValue(false);
    }
    // A close or a project change that a handler asks for inside the call
    // is made the moment it has returned, before the script goes on.
    const nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    // So is what this call would take away from under a call on the stack
    // (a handler's request inside another call): the call it runs inside is
    // asked to return (a run stops), and this one is made then.
    if (member->takesAway && !deferred
        && (member->takesAwayWith.isEmpty()
            || (!args.isEmpty() && member->takesAwayWith.contains(args.first().toInt32())))
        && nsEventRuns::putOff(nsEventRuns::eAll, [engine, member, self, target, args] {
               callMember(engine, member, self, target, args, true);
           }))
        return QScriptValue(true);
    // An object that went meanwhile has nothing left to take away.
    if (deferred && !objectOf(self) && dynamic_cast<GuardClass*>(self.scriptClass()))
        return QScriptValue();
    QScriptValue function = target;
    return function.call(self, args);
}

} // namespace nsModScript
