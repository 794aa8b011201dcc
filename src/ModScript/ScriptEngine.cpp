#include "ModScript/ScriptEngine.h"

#include "Common/EventRuns.h"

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
// `arg` names the member; the data is the member itself, on which connect()
// and disconnect() of a hidden signal act.
QScriptValue refuseMember(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    Q_UNUSED(engine)
    return context->throwError(QScriptContext::TypeError,
                               QCoreApplication::translate("nsModScript::ModScript", "Not available to scripts: ")
                                   + QString::fromLatin1(static_cast<const char*>(arg)));
}

// A method of an object a script holds, called by the script: the data is
// the engine's own function of the member, `arg` the member.
QScriptValue callGuarded(QScriptContext* context, QScriptEngine* engine, void* arg)
{
    const auto* member = static_cast<const ScriptEngine::sMember_t*>(arg);
    if (member->refusedWhenEnding && nsEventRuns::endDue()) {
        nsEventRuns::reportNotDone(
            static_cast<ScriptEngine*>(engine)->callName(context->thisObject().toQObject(), *member));
        return QScriptValue(false);
    }
    // A close or a project change that a handler asks for inside the call
    // is made the moment it has returned, before the script goes on.
    const nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    return context->callee().data().call(context->thisObject(), context->argumentsObject());
}

// connect() and disconnect() of every function: on a guarded or hidden
// signal they act on the signal itself. The data is the engine's own function.
QScriptValue connectSignal(QScriptContext* context, QScriptEngine* engine)
{
    Q_UNUSED(engine)
    QScriptValue signal = context->thisObject();
    const QScriptValue guarded = signal.data();
    if (guarded.isFunction())
        signal = guarded;
    return context->callee().data().call(signal, context->argumentsObject());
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
    guardConnections();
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
    // Guarded already when the engine handed out its wrapper again.
    if (wrapper.property(QStringLiteral("deleteLater")).data().isValid())
        return wrapper;
    for (const auto& member : membersOf(object->metaObject())) {
        const QScriptValue own = wrapper.property(member->name);
        if (!own.isFunction())
            continue;
        QScriptValue guarded = newFunction(callGuarded, member.get());
        guarded.setData(own);
        wrapper.setProperty(member->name, guarded);
    }
    for (const char* member : notForScripts) {
        const QString name = QString::fromLatin1(member);
        QScriptValue refusal = newFunction(refuseMember, const_cast<char*>(member));
        refusal.setData(wrapper.property(name));
        wrapper.setProperty(name, refusal);
    }
    return wrapper;
}

const std::vector<std::unique_ptr<ScriptEngine::sMember_t>>& ScriptEngine::membersOf(const QMetaObject* meta)
{
    auto known = classMembers.find(meta);
    if (known != classMembers.end())
        return known->second;
    const auto namesIn = [meta](const char* info) {
        const int index = meta->indexOfClassInfo(info);
        return index < 0 ? QStringList()
                         : QString::fromLatin1(meta->classInfo(index).value()).split(QLatin1Char(' '));
    };
    const QStringList whileEnding = namesIn("scriptWhileEnding");
    const QStringList work = namesIn("scriptWork");
    QSet<QString> hidden;
    for (const char* member : notForScripts)
        hidden.insert(QString::fromLatin1(member));

    std::vector<std::unique_ptr<sMember_t>> members;
    // A name stands for all its overloads: refused when one of them is.
    QHash<QString, bool> byName;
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
        if (!byName.contains(name))
            names << name;
        byName[name] = byName.value(name) || refused;
        members.push_back(std::unique_ptr<sMember_t>(
            new sMember_t{QString::fromLatin1(method.methodSignature()), refused}));
    }
    for (const QString& name : qAsConst(names))
        members.push_back(std::unique_ptr<sMember_t>(new sMember_t{name, byName.value(name)}));
    return classMembers.emplace(meta, std::move(members)).first->second;
}

void ScriptEngine::setScriptName(const QObject* object, const QString& name)
{
    scriptNames.insert(object, name);
}

QString ScriptEngine::callName(const QObject* object, const sMember_t& member) const
{
    QString owner = scriptNames.value(object);
    if (owner.isEmpty() && object)
        owner = QString::fromLatin1(object->metaObject()->className());
    return owner.isEmpty() ? member.name : owner + QLatin1Char('.') + member.name;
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

void ScriptEngine::guardConnections()
{
    QScriptValue functions = globalObject().property(QStringLiteral("Function")).property(QStringLiteral("prototype"));
    for (const QString& name : {QStringLiteral("connect"), QStringLiteral("disconnect")}) {
        QScriptValue forward = newFunction(connectSignal);
        forward.setData(functions.property(name));
        functions.setProperty(name, forward, QScriptValue::KeepExistingFlags);
    }
}

} // namespace nsModScript
