#ifndef SCRIPTENGINE_H
#define SCRIPTENGINE_H

#include <QHash>
#include <QMetaType>
#include <QScriptEngine>

#include <memory>
#include <unordered_map>

namespace nsModScript
{

class GuardClass;

/// The script classes of the objects handed out, one per Qt class. A base
/// of the engine, so that they outlive every value of theirs: the engine is
/// gone before its bases are.
struct sGuardClasses_t {
    std::unordered_map<const QMetaObject*, std::unique_ptr<GuardClass>> classes;
    ~sGuardClasses_t();
};

/// The program's script engine. Every object it hands to a script, however
/// the script came by it (registered by name, found below another object, a
/// signal's argument, a result, a property value, inside a variant or a
/// list), is handed out the same way: one value per object, no children by
/// name, and the members every object inherits from QObject that would make
/// the program forget or delete a live object refused.
///
/// Every method a script calls on such an object (slot, invokable method or
/// signal it emits) and every property it writes is a call the program knows
/// of (`nsEventRuns`): what a handler asks for inside it that takes away
/// what the call stands on (a page, a dialog, the simulator, the project)
/// waits until it has returned, as the operations themselves ask. Once the
/// program's end is due, a call that would begin
/// work begins nothing, says so on standard error and gives false: every
/// slot and signal, every property write, and the invokable methods a class
/// names in its class information "scriptWork"; the members a class names in
/// "scriptWhileEnding" (the program's end itself) still act.
///
/// A script cannot replace or delete the members of such an object. A
/// connection to a member of an object goes with the object, as the engine
/// makes it.
class ScriptEngine : private sGuardClasses_t, public QScriptEngine
{
public:
    ScriptEngine();
    ~ScriptEngine() override;

    /// What a script holds of `object`; null for none.
    QScriptValue wrap(QObject* object);

    /// The name a script knows `object` by, for the messages about its calls.
    void setScriptName(const QObject* object, const QString& name);

    /// How a call of `member` (a name or signature) on `object` of class
    /// `meta` is named in a message: "project.open", or the class for an
    /// object without a script name.
    QString callName(const QObject* object, const QMetaObject* meta, const QString& member) const;

    /// Guards the object pointer types that Qt got to know since the last
    /// call: a value of theirs going into a script is wrapped here, else the
    /// engine would hand out its own wrapper. Runs whenever an object is
    /// wrapped and before each script.
    void guardNewTypes();

    /// The engine's prototype of objects, which every object handed out has:
    /// its toString, findChild and findChildren act on what a script holds.
    QScriptValue objectPrototype() const { return objectProto; }
    /// A new value of `scriptClass` holding `data`, with the prototype of
    /// objects or, for a `function`, of functions.
    QScriptValue newClassValue(QScriptClass* scriptClass, const QScriptValue& data, bool function);
    /// The engine's own toString, findChild or findChildren of objects.
    QScriptValue ownObjectFunction(const QString& name) const { return ownObjectFunctions.value(name); }
    /// The engine's own connect() or disconnect() of functions.
    QScriptValue ownConnect(bool connect) const { return connect ? ownConnects : ownDisconnects; }
    /// The engine's own toString() of functions.
    QScriptValue ownFunctionText() const { return ownText; }
    /// Sets getters and setters on an object: (object, names, functions,
    /// whether they are left out of listings, whether they can be removed
    /// again; else they are fixed), with the engine's own
    /// Object.defineProperty.
    QScriptValue defineAccessors() const { return accessorDefiner; }
    /// The engine's own Object.defineProperty, defineProperties, or
    /// __defineGetter__ or __defineSetter__ of objects.
    QScriptValue ownDefiner(const QString& name) const { return ownDefiners.value(name); }
    /// A new function of the engine's own of an object that is deleted.
    QScriptValue memberOfDeleted();

private:
    void makePrototypes();

    int nextType = QMetaType::User;
    QHash<const QObject*, QString> scriptNames;
    QScriptValue objectProto;
    /// Make the values of the script classes, of objects and of functions.
    QScriptValue objectMaker;
    QScriptValue functionMaker;
    QHash<QString, QScriptValue> ownObjectFunctions;
    QScriptValue ownConnects;
    QScriptValue ownDisconnects;
    QScriptValue ownText;
    QScriptValue accessorDefiner;
    QHash<QString, QScriptValue> ownDefiners;
};

} // namespace nsModScript

#endif // SCRIPTENGINE_H
