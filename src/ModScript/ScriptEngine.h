#ifndef SCRIPTENGINE_H
#define SCRIPTENGINE_H

#include <QHash>
#include <QMetaType>
#include <QScriptEngine>
#include <QSet>

#include <memory>
#include <unordered_map>
#include <vector>

namespace nsModScript
{

/// The program's script engine. Every object it hands to a script, however
/// the script came by it (registered by name, found below another object, a
/// signal's argument, a result, a property value, inside a variant or a
/// list), is wrapped the same way: one wrapper per object, no children by
/// name, and the members every object inherits from QObject that would make
/// the program forget or delete a live object refused.
///
/// Every method a script calls on such an object (slot, invokable method or
/// signal it emits) is a call the program knows of (`nsEventRuns`): a close
/// or a project change that a handler asks for inside it waits until it has
/// returned. Once the program's end is due, a call that would begin work
/// begins nothing, says so on standard error and gives false: every slot and
/// signal, and the invokable methods a class names in its class information
/// "scriptWork"; the members a class names in "scriptWhileEnding" (the
/// program's end itself) still act.
class ScriptEngine : public QScriptEngine
{
public:
    ScriptEngine();

    /// The guarded wrapper of `object`; null for none.
    QScriptValue wrap(QObject* object);

    /// The name a script knows `object` by, for the messages about its calls.
    void setScriptName(const QObject* object, const QString& name);

    /// A method of a class as a script reaches it: its name or signature,
    /// and whether a call begins work that the program's end refuses.
    struct sMember_t {
        QString name;
        bool refusedWhenEnding;
    };

    /// How `call` of `member` on `object` is named in a message.
    QString callName(const QObject* object, const sMember_t& member) const;

    /// Guards the object pointer types that Qt got to know since the last
    /// call; the engine converts values of them without asking anyone. Runs
    /// whenever an object is wrapped and before each script.
    void guardNewTypes();

private:
    void learnClass(const QMetaObject* meta);
    void guardFinders();
    void guardConnections();
    /// The methods of a class that a script reaches, made once per class.
    const std::vector<std::unique_ptr<sMember_t>>& membersOf(const QMetaObject* meta);

    int nextType = QMetaType::User;
    QSet<const QMetaObject*> knownClasses;
    std::unordered_map<const QMetaObject*, std::vector<std::unique_ptr<sMember_t>>> classMembers;
    QHash<const QObject*, QString> scriptNames;
};

} // namespace nsModScript

#endif // SCRIPTENGINE_H
