#ifndef SCRIPTENGINE_H
#define SCRIPTENGINE_H

#include <QMetaType>
#include <QScriptEngine>
#include <QSet>

namespace nsModScript
{

/// The program's script engine. Every object it hands to a script, however
/// the script came by it (registered by name, found below another object, a
/// signal's argument, a result, a property value, inside a variant or a
/// list), is wrapped the same way: one wrapper per object, no children by
/// name, and the members every object inherits from QObject that would make
/// the program forget or delete a live object refused.
class ScriptEngine : public QScriptEngine
{
public:
    ScriptEngine();

    /// The guarded wrapper of `object`; null for none.
    QScriptValue wrap(QObject* object);

    /// Guards the object pointer types that Qt got to know since the last
    /// call; the engine converts values of them without asking anyone. Runs
    /// whenever an object is wrapped and before each script.
    void guardNewTypes();

private:
    void learnClass(const QMetaObject* meta);
    void guardFinders();

    int nextType = QMetaType::User;
    QSet<const QMetaObject*> knownClasses;
};

} // namespace nsModScript

#endif // SCRIPTENGINE_H
