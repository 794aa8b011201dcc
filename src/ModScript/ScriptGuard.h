#ifndef SCRIPTGUARD_H
#define SCRIPTGUARD_H

#include <QHash>
#include <QMetaMethod>
#include <QScriptClass>
#include <QScriptContext>
#include <QScriptString>
#include <QScriptValue>
#include <QVector>

#include <deque>

namespace nsModScript
{

class ScriptEngine;

/// What a script reaches of an object: one script class per Qt class, shared
/// by every object of the class. The object a script holds is a value of
/// this class; its data is the engine's own wrapper of the object, which
/// keeps the guards built for the object so far in place of the members.
///
/// A member is looked up in the class the first time a script names it.
/// Reading a method gives the method's guard, built the first time the
/// script reads it on the object; reading a property reads the object's.
/// Writing a property is a script call as a method call is; members cannot
/// be replaced or deleted. toString, findChild and findChildren act on the
/// object. Everything else (the script's own values on the object) is the
/// engine's as for any object.
class GuardClass : public QScriptClass
{
public:
    /// A member of the class as a script reaches it: a method by its name or
    /// signature, a member not for scripts, or a property.
    struct sMember_t {
        /// eShared: toString, findChild or findChildren, the same function
        /// for every object.
        enum eKind_t { eMethod, eHidden, eProperty, eShared };
        QScriptString key;
        QString name;
        /// The class, for the messages about its calls.
        const QMetaObject* meta;
        eKind_t kind;
        /// Begins work that the program's end refuses.
        bool refusedWhenEnding;
        /// Takes away what a call on the stack may stand on: asked inside
        /// another call, it waits until that has returned.
        bool takesAway;
        /// The first arguments with which it takes away; empty: any.
        QVector<int> takesAwayWith;
        /// A property the script may write.
        bool writable;
    };

    GuardClass(ScriptEngine* engine, const QMetaObject* meta);

    QueryFlags queryProperty(const QScriptValue& object, const QScriptString& name, QueryFlags flags,
                             uint* id) override;
    QScriptValue property(const QScriptValue& object, const QScriptString& name, uint id) override;
    void setProperty(QScriptValue& object, const QScriptString& name, uint id, const QScriptValue& value) override;
    QScriptValue::PropertyFlags propertyFlags(const QScriptValue& object, const QScriptString& name,
                                              uint id) override;
    QString name() const override;
    /// The members as the engine lists an object's: its properties, the
    /// properties it was given at run time, and its methods by signature.
    QScriptClassPropertyIterator* newIterator(const QScriptValue& object) override;
    /// The Qt class.
    const QMetaObject* metaObject() const { return meta; }

    /// The object `value` stands for when it is a value of a guard class,
    /// else null; `real` is then the engine's own wrapper.
    static QObject* objectOf(const QScriptValue& value, QScriptValue* real = nullptr);

    /// Whether `function` is a guard this engine built (its data is the
    /// engine's own function of the member).
    static bool isGuard(const QScriptValue& function);

    /// The arguments of a native function's call, to hand on as they came.
    static QScriptValueList argumentsOf(const QScriptContext* context);

    /// A member called from `callGuarded`, once its checks let it act.
    static QScriptValue callMember(ScriptEngine* engine, const sMember_t* member, const QScriptValue& self,
                                   const QScriptValue& target, const QScriptValueList& args, bool deferred);

private:
    uint lookUp(const QScriptString& name);
    /// The member `name` names in the class, or none.
    uint resolve(const QScriptString& key);
    uint addMember(const QScriptString& key, const QString& name, sMember_t::eKind_t kind, bool refused,
                   bool writable);
    /// Whether calling `method` begins work that the program's end refuses.
    bool refusedWhenEnding(const QMetaMethod& method) const;

    ScriptEngine* guarded;
    const QMetaObject* meta;
    QStringList whileEnding;
    QStringList work;
    QStringList takesAwayInfo;
    /// Grows as scripts name members; the guards hold pointers into it.
    std::deque<sMember_t> members;
    /// Every name looked up so far, members and others.
    QHash<QScriptString, uint> byName;
    /// A guard is being kept on an object as a value of its own.
    bool keeping = false;
};

} // namespace nsModScript

#endif // SCRIPTGUARD_H
