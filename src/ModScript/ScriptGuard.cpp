#include "ModScript/ScriptGuard.h"

#include "Common/EventRuns.h"
#include "ModScript/ScriptEngine.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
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
    const int count = context->argumentCount();
    QScriptValueList args;
    args.reserve(count);
    for (int i = 0; i < count; ++i)
        args << context->argument(i);
    return GuardClass::callMember(static_cast<ScriptEngine*>(engine), static_cast<const Member*>(arg),
                                  context->thisObject(), context->callee().data(), args, false);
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
    const QStringList whileEnding = namesIn("scriptWhileEnding");
    const QStringList work = namesIn("scriptWork");
    takesAwayInfo = namesIn("scriptTakesAway");
    QSet<QString> hidden;
    for (const char* member : notForScripts)
        hidden.insert(QString::fromLatin1(member));

    // Signatures first, then properties, then names: the engine looks them
    // up in that order. A name stands for all its overloads: refused when
    // one of them is.
    QHash<QString, bool> refusedByName;
    QStringList names; // in the order of the class
    for (int m = 0; m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        // The engine offers no private method to scripts.
        if (method.access() == QMetaMethod::Private)
            continue;
        const QString name = QString::fromLatin1(method.name());
        if (hidden.contains(name))
            continue;
        const bool refused = !whileEnding.contains(name)
            && (method.methodType() == QMetaMethod::Signal || method.methodType() == QMetaMethod::Slot
                || work.contains(name));
        if (!refusedByName.contains(name))
            names << name;
        refusedByName[name] = refusedByName.value(name) || refused;
        addMember(QString::fromLatin1(method.methodSignature()), Member::eMethod, refused, false);
    }
    for (int p = 0; p < meta->propertyCount(); ++p) {
        const QMetaProperty property = meta->property(p);
        if (property.isScriptable())
            addMember(QString::fromLatin1(property.name()), Member::eProperty, false, property.isWritable());
    }
    for (const QString& name : qAsConst(names))
        addMember(name, Member::eMethod, refusedByName.value(name), false);
    for (const char* member : notForScripts)
        addMember(QString::fromLatin1(member), Member::eHidden, false, false);
    // Built once: the guards hold pointers into it.
    members.shrink_to_fit();
}

void GuardClass::addMember(const QString& name, Member::eKind_t kind, bool refused, bool writable)
{
    const QScriptString key = engine()->toStringHandle(name);
    if (byName.contains(key))
        return;
    byName.insert(key, uint(members.size()));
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
}

uint GuardClass::lookUp(const QScriptString& name) const
{
    const uint id = byName.value(name, notAMember);
    if (id != notAMember)
        return id;
    // A signature may come written otherwise than Qt writes it.
    const QString text = name.toString();
    if (!text.contains(QLatin1Char('(')))
        return notAMember;
    const QByteArray normalized = QMetaObject::normalizedSignature(text.toLatin1().constData());
    return byName.value(engine()->toStringHandle(QString::fromLatin1(normalized)), notAMember);
}

QScriptClass::QueryFlags GuardClass::queryProperty(const QScriptValue& object, const QScriptString& name,
                                                   QueryFlags flags, uint* id)
{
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
    QScriptValue store = object.data();
    const Member* member = id < members.size() ? &members[id] : nullptr;
    const bool function = member && member->kind != Member::eProperty;
    if (function) {
        const QScriptValue built = store.property(name);
        if (built.isValid())
            return built;
    }
    const QScriptValue real = store.data();
    if (!real.toQObject())
        return deletedObject(engine(), name.toString());
    const QScriptValue own = real.property(name);
    if (!function)
        return own;
    // The member's guard, built the first time the script reads it here.
    QScriptValue guard = engine()->newFunction(member->kind == Member::eHidden ? refuseMember : callGuarded,
                                               const_cast<Member*>(member));
    guard.setData(own);
    guard.setPrototype(guarded->guardPrototype());
    store.setProperty(name, guard);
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

QScriptValue GuardClass::prototype() const
{
    return guarded->objectPrototype();
}

QString GuardClass::name() const
{
    return QString::fromLatin1(meta->className());
}

QObject* GuardClass::objectOf(const QScriptValue& value, QScriptValue* real)
{
    if (!dynamic_cast<GuardClass*>(value.scriptClass()))
        return nullptr;
    const QScriptValue wrapper = value.data().data();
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
