#ifndef SCRIPTGUARD_H
#define SCRIPTGUARD_H

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSet>
#include <QScriptClass>
#include <QScriptContext>
#include <QScriptString>
#include <QScriptValue>
#include <QVector>

#include <deque>
#include <memory>
#include <vector>

namespace nsModScript
{

class ScriptEngine;

/// What a script reaches of an object: one script class per Qt class, shared
/// by every object of the class. The object a script holds is a value of
/// this class whose prototype is the engine's prototype of objects (made by
/// ScriptEngine::newClassValue()); its data is the engine's own wrapper of
/// the object, whose data in turn is the value (found again for the next
/// hand-out) or, once a script reached into the object, a holder of the
/// value and of the guards built for it so far.
///
/// A member is looked up in the class the first time a script names it.
/// Reading a method gives the method's guard, built the first time the
/// script reads it on the object: a function as the engine's member is,
/// whose data, which scripts cannot reach, is the object's wrapper and then,
/// from the first time the program needs it, the engine's member. The
/// object's properties are getters and setters of the value, set up the
/// first time a script reaches into the object: naming one reads nothing,
/// reading one reads the object's, and writing one is a script call as a
/// method call is. Members cannot be replaced or deleted. Every other name
/// is the engine's wrapper's: the properties the object was given at run
/// time and the script's own values on it. Every access checks that the
/// object is still there. A deleted object's reads, which `in` asks as well,
/// are answered by its remains: the names of its members, each read the
/// engine's error, and no other name.
class GuardClass : public QScriptClass
{
public:
    /// A member of the class as a script reaches it: a method by its name or
    /// signature, a member not for scripts, or a property.
    struct sMember_t {
        enum eKind_t { eMethod, eHidden, eProperty };
        GuardClass* owner;
        /// The name as the script named it.
        QScriptString key;
        QString name;
        /// The class, for the messages about its calls.
        const QMetaObject* meta;
        eKind_t kind;
        /// Begins work that the program's end refuses.
        bool refusedWhenEnding;
        /// A property the script may write.
        bool writable;
        /// A property of the class, for a property.
        QMetaProperty property;
        /// A method a call without arguments reaches at once, as the engine
        /// would choose it: the one method of the name (or the signature)
        /// when it has no parameters and a result the engine converts as it
        /// converts a property's value; else -1.
        int direct;
        int resultType;
        /// The script class of the member's guards, made with the first one.
        QScriptClass* guards;
        /// The script class of what a signal connected to the member calls,
        /// made with the first connection.
        QScriptClass* connectedCalls;
    };

    GuardClass(ScriptEngine* engine, const QMetaObject* meta);
    ~GuardClass() override;

    QueryFlags queryProperty(const QScriptValue& object, const QScriptString& name, QueryFlags flags,
                             uint* id) override;
    QScriptValue property(const QScriptValue& object, const QScriptString& name, uint id) override;
    void setProperty(QScriptValue& object, const QScriptString& name, uint id, const QScriptValue& value) override;
    QScriptValue::PropertyFlags propertyFlags(const QScriptValue& object, const QScriptString& name,
                                              uint id) override;
    QString name() const override;
    /// The names the engine's wrapper lists, in its order.
    QScriptClassPropertyIterator* newIterator(const QScriptValue& object) override;
    /// The Qt class.
    const QMetaObject* metaObject() const { return meta; }

    /// The object `value` stands for when it is a value of a guard class,
    /// else null; `real` is then the engine's own wrapper.
    static QObject* objectOf(const QScriptValue& value, QScriptValue* real = nullptr);

    /// The member `function` stands for when it is a guard this engine
    /// built (its data is the engine's own function of the member), else
    /// null.
    static const sMember_t* memberOf(const QScriptValue& function);
    static bool isGuard(const QScriptValue& function) { return memberOf(function) != nullptr; }
    /// The engine's own function of the member `guard` stands for on its
    /// object; invalid when the object went before it was needed.
    static QScriptValue targetOf(const QScriptValue& guard);
    /// The text of `guard`: its member's.
    static QString textOf(const QScriptValue& guard);
    /// What the engine's connect() and disconnect() take for `guard`, the
    /// same each time: a function that calls the member as a script's call
    /// does (refused once the end is due, where the member begins work) and
    /// does nothing once its object has gone, or, for an object gone before
    /// the engine's member was made, the engine's member of an object gone.
    static QScriptValue connectedAs(const QScriptValue& guard);

    /// Ends the script's call of a function of the program's with `new`
    /// with the engine's error for a function no constructor (`text` the
    /// function's text).
    static QScriptValue notAConstructor(QScriptContext* context, const QString& text);

    /// Ends the script's call with the error for `member`, a member not for
    /// scripts.
    static QScriptValue refuse(QScriptContext* context, const sMember_t* member);

    /// Whether `value` is a value of a guard class whose object is deleted.
    static bool isDeleted(const QScriptValue& value);
    /// Ends the script's call with the engine's error about `member` of a
    /// deleted object.
    static QScriptValue deletedObject(QScriptEngine* engine, const QString& member);

    /// What the engine takes for `value` where it hands it to the object:
    /// the engine's own wrapper for an object a script holds, also inside an
    /// array.
    static QScriptValue handedOn(const QScriptValue& value);

    /// Lets go of the script values it keeps; the engine is going.
    void release();

    /// The arguments of a native function's call, to hand on as they came.
    static QScriptValueList argumentsOf(const QScriptContext* context);

    /// `function` called on `self` with the arguments of the native call
    /// `context`, handed on: the script's objects among them as the engine's
    /// own wrappers.
    static QScriptValue callHandingOn(QScriptValue function, const QScriptValue& self, QScriptContext* context);

private:
    class GuardFunctions;

    /// The object a script named a member of last, its id, the engine's
    /// wrapper, the object itself while it lives (as the wrapper's own
    /// pointer to it, without asking the engine) and the holder of its
    /// guards; the guard read last on it, with its member's id and, once a
    /// call needed it, the engine's member it stands for.
    struct sLast_t {
        QScriptValue object;
        qint64 id = 0;
        QScriptValue real;
        QPointer<QObject> held;
        QScriptValue holder;
        uint guardMember = uint(-1);
        QScriptValue guard;
        QScriptValue target;
    };

    /// Whether the class's objects ask the engine what called them
    /// (QScriptable), which only the engine's own call tells them.
    enum eAsksEngine_t { eAsksEngineUnknown, eAsksEngineNot, eAsksEngine };

    /// A guard of `member` called: the member on the object, as a script's
    /// call (refused once the end is due, where the member begins work). The
    /// result, for the engine to convert: a script value, or the call's own
    /// result (converting which in the engine costs less).
    QVariant callGuard(QScriptContext* context, const sMember_t* member);
    /// A signal connected to `member` calls it: as callGuard() does, on the
    /// object the connection was made for, and nothing once that has gone.
    QVariant callConnected(QScriptContext* context, const sMember_t* member);
    /// The engine's wrapper that `object`, a value of this class, holds.
    QScriptValue wrapperOf(const QScriptValue& object);
    /// The call of `member`, a method reached at once, on `held` without
    /// arguments: what the engine's member does, without a second call.
    QVariant callDirect(const sMember_t* member, QObject* held);
    /// The getter and setter of a property (`arg` its member).
    static QScriptValue accessProperty(QScriptContext* context, QScriptEngine* engine, void* arg);

    /// Lets `object`, whose object is deleted, answer reads from its
    /// remains.
    void bury(const QScriptValue& object);
    /// Getters of the remains for `names`, each the engine's error about
    /// its name (`loose`: removable again).
    void addRemains(const QStringList& names, bool loose);
    /// A getter and setter of the remains (`arg` the name).
    static QScriptValue accessDeleted(QScriptContext* context, QScriptEngine* engine, void* arg);

    uint lookUp(const QScriptString& name);
    /// The holder of `object`'s guards, made with the object's properties the
    /// first time a script reaches into it.
    QScriptValue reachedInto(const QScriptValue& object, const QScriptValue& real);
    /// The member `name` names in the class, or none.
    uint resolve(const QScriptString& key);
    /// Adds `member`, a method standing for `methods` (their indexes), a
    /// property or a member not for scripts.
    uint addMember(sMember_t member, const QVector<int>& methods);
    /// The indexes of the class's methods of the name, or the signature.
    const QVector<int>& methodsNamed(const QByteArray& name, bool signature);
    /// Whether calling `method` begins work that the program's end refuses.
    bool refusedWhenEnding(const QMetaMethod& method) const;
    /// The guard of `member` (a method or a member not for scripts) on the
    /// object whose wrapper is `real`.
    QScriptValue newGuard(sMember_t& member, const QScriptValue& real);

    ScriptEngine* scriptEngine;
    const QMetaObject* meta;
    /// The members the class names in its class information: those that
    /// still act once the program's end is due, and the invokable methods
    /// that begin work it refuses.
    QStringList actWhileEnding;
    QStringList beginWork;
    /// Grows as scripts name members; the guards hold pointers into it.
    std::deque<sMember_t> members;
    std::vector<std::unique_ptr<GuardFunctions>> guardClasses;
    /// Every name looked up so far, members and others.
    QHash<QScriptString, uint> byName;
    /// The class's methods by name and by signature, listed the first time a
    /// script names a method.
    QHash<QByteArray, QVector<int>> methodsByName;
    QHash<QByteArray, QVector<int>> methodsBySignature;
    /// The properties' names, and the getter and setter of each, one
    /// function for both.
    QScriptValue accessorNames;
    QScriptValue accessorFunctions;
    /// What a deleted object of the class answers reads from, made the first
    /// time one is found deleted: a getter for each member of the class,
    /// and for each member the prototype of objects has when a deleted
    /// object is asked (those of the class fixed, the others following the
    /// prototype's).
    QScriptValue remains;
    QSet<QString> remainsOfClass;
    QSet<QString> remainsInherited;
    /// The getters of the inherited names made so far, by name.
    QHash<QString, QScriptValue> inheritedGetters;
    /// The names its getters are given; kept with the class, as a deleted
    /// object keeps the remains it was given.
    std::deque<QString> remainsNames;
    /// "name", the name of a guard's own name.
    QScriptString nameKey;
    /// The properties are being set up on an object, where the engine keeps
    /// values.
    bool definingAccessors = false;
    eAsksEngine_t asksEngine = eAsksEngineUnknown;
    sLast_t last;
    /// The names of the class the engine's wrapper of an object lists, its
    /// properties and its methods, once listed; whether a script gave a
    /// wrapper a value of its own, which it lists after them.
    QVector<QScriptString> propertyNames;
    QVector<QScriptString> methodNames;
    bool classNamesListed = false;
    bool wrappersHoldValues = false;
};

} // namespace nsModScript

#endif // SCRIPTGUARD_H
