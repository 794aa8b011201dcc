// The program's script engine hands objects to scripts through a guard of its
// own. Each snippet here runs twice in one process, on objects of the same
// kind: once handed out the program's way, once by the engine's own binding
// (newQObject with the program's options). What a script sees must be the
// same, save the deliberate differences docs/scripting.md lists (those are tested in
// tst_modscript and the end-to-end scripts).

#include "ModScript/ScriptEngine.h"

#include "TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScriptEngine>
#include <QScriptable>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

/// A class whose pointer type Qt first meets when a script names a member
/// taking it.
class Late : public QObject
{
    Q_OBJECT
};

/// Hands out and takes a Late.
class LateHolder : public QObject
{
    Q_OBJECT
public slots:
    // Declared to return QObject* and not Late*, so the one signature in this class that names
    // Late* is the parameter of lateName(). The script therefore gets the object before any member
    // taking its own pointer type has been looked at. With no Late among the children the result
    // is null.
    QObject* late() { return findChild<Late*>(); }
    // The null branch keeps a failed conversion visible as the text "null" in the result instead
    // of a crash on a null pointer.
    QString lateName(Late* object) { return object ? object->objectName() : QStringLiteral("null"); }
};

/// Takes and gives values of every kind a script hands across.
class Probe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QStringList names MEMBER names)
    Q_PROPERTY(QUrl url MEMBER url)
    Q_PROPERTY(eMode_t mode MEMBER mode)
    Q_PROPERTY(QObject* other MEMBER other)
    Q_PROPERTY(QTimer* timer MEMBER timer)
    Q_PROPERTY(int fixed READ fixed)
public:
    // Q_ENUM puts the keys into the meta object, which is what lets a snippet name probe.eModeA or
    // write the mode as the string 'eModeA'.
    enum eMode_t { eModeA = 0, eModeB = 1 };
    Q_ENUM(eMode_t)

    int level = 3;
    QString text = QStringLiteral("probe text");
    QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    QUrl url{QStringLiteral("file:///tmp/x.psm")};
    eMode_t mode = eModeA;
    // Holds whatever object a snippet assigns, of any class, and does not own it. The property
    // below it is typed QTimer* on purpose, so that assigning a button to it asks for a conversion
    // that cannot succeed as it stands.
    QObject* other = nullptr;
    // Not owned. The sObjects_t constructor sets it on probe alone, so in sub it stays null, and
    // snippets use that to tell which of the two a call ran on. A snippet that drops the timer has
    // to leave this property alone afterwards.
    QTimer* timer = nullptr;
    int fixed() const { return 42; }

public slots:
    // The type name comes first so that a result shows what the value became on its way into C++,
    // not just its text: the string 'abc' gives "QString:abc". An invalid variant has no type name
    // and gives ":".
    QString describe(const QVariant& value) { return QString::fromLatin1(value.typeName()) + ':' + value.toString(); }
    QString nameOf(QObject* object) { return object ? object->objectName() : QStringLiteral("null"); }
    QString widgetName(QWidget* widget) { return widget ? widget->objectName() : QStringLiteral("null"); }
    QString timerName(QTimer* object) { return object ? object->objectName() : QStringLiteral("null"); }
    // The two add() overloads give results that cannot be mixed up: for 2 and 3 this one gives 5,
    // the string one "2+3". The output thus tells which overload the binding chose.
    int add(int a, int b) { return a + b; }
    QString add(const QString& a, const QString& b) { return a + '+' + b; }
    double half(double value) { return value / 2; }
    // Reversing shows that the whole list came over in order: a, b, c has to come back as c, b, a,
    // which an untouched or cut list would not give.
    QStringList reversed(const QStringList& list)
    {
        QStringList out;
        for (const QString& s : list)
            out.prepend(s);
        return out;
    }
    QVariantList echoList(const QVariantList& list) { return list; }
    QVariantMap echoMap(const QVariantMap& map) { return map; }
    QObjectList objects(QObjectList list) { return list; }
    // Wraps the pointer as QObject* whatever the object's real class, so the script side gets a
    // variant typed by the base class. timerVariant() does the same with the type QTimer*.
    QVariant asVariant(QObject* object) { return QVariant::fromValue(object); }
    QUrl echoUrl(const QUrl& value) { return value; }
    // Everything but eModeA maps to eModeA, so a number outside the enum also gives a defined
    // result.
    eMode_t flip(eMode_t value) { return value == eModeA ? eModeB : eModeA; }
    QTimer* timerOf() { return timer; }
    // root has no parent, so asking for it is how a snippet gets a null object as a return value.
    QObject* parentOf(QObject* object) { return object ? object->parent() : nullptr; }
    // Deletes at once, within the call, and not through the event loop. The very next expression
    // of a snippet therefore meets an object that is gone while script variables still refer to
    // it. Qt takes the object out of its parent's children, so the destructor of root does not
    // delete it a second time.
    void drop(QObject* object) { delete object; }
    // Emits from C++, where snippets that call probe.timerSignal(...) emit from the script. The
    // two ways convert the argument at different points, so both are exercised.
    void sendTimer() { emit timerSignal(timer); }
    int count() const { return level; }
    bool isOn() const { return level > 0; }
    QVariant nothing() { return QVariant(); }
    QVariant timerVariant() { return QVariant::fromValue(timer); }
    // Puts a plain number and an object pointer in one map, so that a snippet can check that an
    // object nested in a returned map is still the one the script knows as timer.
    QVariantMap state() { return {{QStringLiteral("level"), level}, {QStringLiteral("timer"), QVariant::fromValue(timer)}}; }
    eMode_t modeNow() { return mode; }
    // For a default argument moc lists two methods, tag(QString) and tag(). The second is what a
    // call without arguments, or probe['tag()'], can find.
    QString tag(const QString& value = QStringLiteral("default")) { return value; }
    QObjectList kids() { return children(); }

signals:
    void ping();
    void objectSignal(QObject* object);
    void timerSignal(QTimer* object);
    void textSignal(const QString& value);
};

/// Asks the engine what called it.
class Scripted : public QObject, protected QScriptable
{
    Q_OBJECT
public slots:
    // The QScriptable functions answer for the script call in progress, so this slot is of use
    // only when a script calls it. scripted.seen(1) should count one argument and name the object
    // the call was made on, giving "1 scripted".
    QString seen()
    {
        return QString::number(argumentCount()) + ' ' + thisObject().property(QStringLiteral("objectName")).toString();
    }
};

/// Declares a property of its base again, as some of Qt's classes do.
class SubProbe : public Probe
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel)
public:
    // The factor of ten tells this getter from the property of Probe. After a write of 4 the
    // stored field is 4, Probe's own property reads 4, and this one reads 40.
    int level() const { return Probe::level * 10; }
    // Stores the value as given. Only the getter scales, so writing back a value that was read
    // multiplies it by ten.
    void setLevel(int value) { Probe::level = value; }
};

namespace
{

/// The objects one run hands to its script, named as the script knows them.
struct sObjects_t {
    // First member and owner of the rest. The initialisers below run in declaration order and pass
    // &root as parent, so it has to stand above them. Its destructor deletes the objects that are
    // still there when a run ends.
    QWidget root;
    QStackedWidget* stack = new QStackedWidget(&root);
    // Made without a parent. The constructor adds it and the label to the stack, which makes the
    // stack their parent.
    QPlainTextEdit* page = new QPlainTextEdit;
    QLabel* label = new QLabel;
    QToolButton* btn = new QToolButton(&root);
    QAction* act = new QAction(QStringLiteral("Go"), &root);
    QTimer* timer = new QTimer(&root);
    /// Of the class of another, with a dynamic property.
    QTimer* spare = new QTimer(&root);
    QTabBar* tabBar = new QTabBar(&root);
    Probe* probe = new Probe;
    SubProbe* sub = new SubProbe;
    Scripted* scripted = new Scripted;

    sObjects_t()
    {
        // Probe, SubProbe and Scripted declare no constructor taking a parent, so they are handed
        // to root here. Without this nothing would delete them.
        probe->setParent(&root);
        sub->setParent(&root);
        scripted->setParent(&root);
        probe->timer = timer;
        // A dynamic property belongs to this one object and not to its class, so the name may show
        // up when spare is listed but must not when timer is.
        spare->setProperty("extra", 5);
        // The order counts: the first page added gets index 0 and becomes the current one, the
        // label gets index 1. Snippets rely on both.
        stack->addWidget(page);
        stack->addWidget(label);
        // The object names equal the global variable names, so nameOf(timer) reads "timer" and
        // root.findChild('page') finds the object the script knows as page.
        const QList<QPair<QObject*, const char*>> named = all();
        for (const auto& entry : named)
            entry.first->setObjectName(QString::fromLatin1(entry.second));
    }
    // The one list of what a script can reach. It gives each object its name in the constructor,
    // and run() uses it for the globals and for the types to register. An object added to the
    // struct stays unknown to scripts until it has an entry here.
    QList<QPair<QObject*, const char*>> all()
    {
        return {{&root, "root"},   {stack, "stack"}, {page, "page"},     {label, "label"},
                {btn, "btn"},      {act, "act"},     {timer, "timer"},   {spare, "spare"},  {tabBar, "tabBar"},
                {probe, "probe"},  {sub, "sub"},     {scripted, "scripted"}};
    }
};

/// The plain binding hands objects of every pointer type Qt knows of with the
/// program's options, as the engine does those handed to it by newQObject.
QScriptValue plainToScript(QScriptEngine* engine, const void* value)
{
    // The engine passes the address of the stored pointer, hence the pointer to a pointer. Reading
    // a QTimer* as a QObject* this way holds because moc requires QObject to be the first base
    // class, so both pointers have the same address.
    QObject* object = *static_cast<QObject* const*>(value);
    // A null pointer becomes the script's null, which is what snippets such as
    // probe.parentOf(root) print.
    if (!object)
        return engine->nullValue();
    // The options have to match those in runPlain() exactly. An existing wrapper is reused only if
    // it was made with the same ownership and options; otherwise an object returned from a call
    // would be a second wrapper, and checks such as stack.currentWidget() === page would fail in
    // the plain engine.
    return engine->newQObject(object, QScriptEngine::QtOwnership,
                              QScriptEngine::PreferExistingWrapperObject | QScriptEngine::ExcludeChildObjects);
}

// Works in two steps whose order matters. First the member types of all the objects are looked up,
// which registers them with Qt; then each registered pointer type gets plainToScript(). A type
// registered after the second step is not covered in this engine.
void plainBinding(QScriptEngine& engine, const QList<QObject*>& objects)
{
    // The pointer types of the objects' members, as Qt registers them on
    // first asking (QAction* of a tool button it cannot).
    for (const QObject* object : objects) {
        // The counts taken from this meta object include the inherited members, so the loops start
        // at 0 and take in the types used by the base classes too.
        const QMetaObject* meta = object->metaObject();
        for (int p = 0; p < meta->propertyCount(); ++p)
            meta->property(p).userType();
        // The results of these calls are dropped on purpose. They are made for the registration
        // that happens on the first question, so they are not dead code.
        for (int m = 0; m < meta->methodCount(); ++m) {
            meta->method(m).returnType();
            for (int a = 0; a < meta->method(m).parameterCount(); ++a)
                meta->method(m).parameterType(a);
        }
    }
    // QObject* is a built-in type with an id below QMetaType::User, so the loop below does not
    // reach it and it is registered by itself. Passing nullptr leaves the way back from script to
    // C++ without a function of its own.
    qScriptRegisterMetaType_helper(&engine, QMetaType::QObjectStar, plainToScript, nullptr, QScriptValue());
    // User type ids are given out one after another, so the walk can stop at the first id that is
    // not registered. The flag test leaves out enums, value types and pointers to other things.
    for (int type = QMetaType::User; QMetaType::isRegistered(type); ++type)
        if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
            qScriptRegisterMetaType_helper(&engine, type, plainToScript, nullptr, QScriptValue());
}

// Points at the log of the run in progress and is null outside the evaluation of a snippet. It is
// a global because a Qt message handler is a plain function with no place for context of its own.
QStringList* messages = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Debug and info output is dropped, while warnings and worse become part of the compared text.
    // A binding that gives the right value but makes Qt warn therefore still differs.
    if (messages && type != QtDebugMsg && type != QtInfoMsg)
        messages->append(QStringLiteral("qt: ") + text);
}

// Serves as print() in the script. The arguments are turned into text and joined by spaces, so
// print(1, 'x') adds the line "1 x". Calling toString() on an argument may run script code.
QScriptValue printed(QScriptContext* context, QScriptEngine* engine)
{
    QStringList parts;
    for (int i = 0; i < context->argumentCount(); ++i)
        parts << context->argument(i).toString();
    // A native function has no captures either, so the log travels as a void* in a property of the
    // engine. The property has to hold exactly a QStringList*, as the cast back checks nothing.
    static_cast<QStringList*>(engine->property("log").value<void*>())->append(parts.join(' '));
    return engine->undefinedValue();
}

/// What `script` prints, the Qt messages it causes, and what it returns or
/// throws, on objects handed out by `hand`.
QString run(QScriptEngine& engine, const std::function<QScriptValue(QObject*)>& hand, const QString& script,
            bool plain = false)
{
    // The engine belongs to the caller and outlives both locals, while its "log" property points
    // at the first and its globals wrap the second. Each engine is therefore good for one run:
    // nothing that prints or touches the objects may be evaluated on it after the return.
    QStringList log;
    sObjects_t objects;
    // Done before any object is handed out, so that values coming back from calls are wrapped the
    // same way as the globals. The program's engine brings its own binding and gets none of this.
    if (plain) {
        QList<QObject*> all;
        for (const auto& entry : objects.all())
            all << entry.first;
        plainBinding(engine, all);
    }
    engine.setProperty("log", QVariant::fromValue(static_cast<void*>(&log)));
    engine.globalObject().setProperty(QStringLiteral("print"), engine.newFunction(printed));
    for (const auto& entry : objects.all())
        engine.globalObject().setProperty(QString::fromLatin1(entry.second), hand(entry.first));
    // An uncaught error ends a snippet, so attempt() turns an outcome into text and lets one
    // snippet report several in a row. A normal result goes through String(), so a function
    // without a return value gives "undefined". It is defined before the message handler goes in,
    // outside what the log records.
    engine.evaluate(QStringLiteral("function attempt(f) { try { return String(f()); } catch (e) { return 'throws ' + e; } }"));
    messages = &log;
    // Installed around the evaluation alone, so that messages from building the widgets do not
    // enter the comparison. The earlier handler is put back before the result is turned into text.
    const QtMessageHandler before = qInstallMessageHandler(keepMessage);
    const QScriptValue result = engine.evaluate(script);
    qInstallMessageHandler(before);
    messages = nullptr;
    // The outcome is the last line of the log, after the printed lines and Qt messages in the
    // order they came. An array prints its elements joined by commas, with null and undefined as
    // nothing. The exception has to be read before clearExceptions() below forgets it.
    log << (engine.hasUncaughtException() ? QStringLiteral("throws ") + engine.uncaughtException().toString()
                                          : QStringLiteral("returns ") + result.toString());
    engine.clearExceptions();
    // Runs while the objects still exist. They are destroyed when the function returns, after the
    // text has been put together.
    engine.collectGarbage();
    return log.join('\n');
}

/// run() in a plain engine with Qt's own binding of the objects.
QString runPlain(const QString& script)
{
    // A new engine for each snippet, so that no global, changed prototype or wrapper of one row
    // can reach the next.
    QScriptEngine plain;
    return run(
        plain,
        [&plain](QObject* object) {
            // Keep the ownership and options the same as in plainToScript(), or the globals and
            // the objects returned by calls would be different wrappers of one object.
            return plain.newQObject(object, QScriptEngine::QtOwnership,
                                    QScriptEngine::PreferExistingWrapperObject | QScriptEngine::ExcludeChildObjects);
        },
        script, true);
}

} // namespace

class TestScriptBinding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void manyObjectTypesHandedBack();
    void sameAsEngine_data();
    void sameAsEngine();
    void connectArgumentsChecked_data();
    void connectArgumentsChecked();
    void accessorOnAnotherObject_data();
    void accessorOnAnotherObject();
    void keptDifferences_data();
    void keptDifferences();

private:
    // A member and not a local of initTestCase(), because the directory is removed when this
    // object is destroyed and has to last for all the tests.
    QTemporaryDir dir;
};

void TestScriptBinding::initTestCase()
{
    nsTestSupport::initApp(dir.path());
}

void TestScriptBinding::sameAsEngine_data()
{
    // No expected value is given: a row passes when both engines print the same, even if both
    // throw. A misspelt name in a snippet would agree as well, so look at what a new row prints
    // before relying on it.
    QTest::addColumn<QString>("script");
    // Values across the boundary.
    QTest::newRow("string") << "probe.describe('abc')";
    QTest::newRow("number") << "probe.describe(2.5) + ' ' + probe.half(5)";
    QTest::newRow("overload by numbers") << "probe.add(2, 3)";
    QTest::newRow("overload by strings") << "probe.add('a', 'b')";
    QTest::newRow("overload mixed") << "probe.add(1, 'b')";
    QTest::newRow("missing argument") << "probe.add(1)";
    QTest::newRow("extra argument") << "probe.add(1, 2, 3)";
    QTest::newRow("no argument") << "probe.nameOf()";
    QTest::newRow("list") << "probe.reversed(['a', 'b', 'c']).join()";
    QTest::newRow("list of values") << "JSON.stringify(probe.echoList([1, 'x', true, null]))";
    // An array result shows each check by itself. If both objects come back as themselves and the
    // list keeps its length, this prints true,true,2.
    QTest::newRow("list of objects") << "var l = probe.echoList([timer, page]); [l[0] === timer, l[1] === page, l.length]";
    QTest::newRow("object list") << "var l = probe.objects([timer, btn]); [l[0] === timer, l[1] === btn, String(l[1])]";
    QTest::newRow("map") << "JSON.stringify(probe.echoMap({a: 1, b: 'x', c: [1, 2]}))";
    QTest::newRow("enum") << "[probe.flip(probe.eModeA), probe.mode, probe.eModeB, typeof probe.mode]";
    QTest::newRow("enum written") << "probe.mode = 1; var a = probe.mode; probe.mode = 'eModeA'; [a, probe.mode]";
    QTest::newRow("url") << "String(probe.echoUrl('http://x/y')) + ' ' + String(probe.url)";
    QTest::newRow("url written") << "probe.url = 'file:///a.psm'; String(probe.url)";
    // The meta object has two properties called level, one from Probe and one from SubProbe. After
    // the write of 4 a read gives 40 through the second and 4 through the first, and the filter
    // counts how many times the name is listed.
    QTest::newRow("property declared again")
        << "sub.nameOf; sub.level = 4; [sub.level, 'level' in sub, Object.keys(sub).filter(function (k) {"
           " return k == 'level'; }).length]";
    QTest::newRow("string list property") << "probe.names = ['x', 'y']; probe.names.join()";
    QTest::newRow("read-only property written") << "probe.fixed = 5; probe.fixed";
    QTest::newRow("number into string property") << "probe.text = 5; typeof probe.text + probe.text";
    QTest::newRow("object into number property") << "probe.level = timer; probe.level";
    QTest::newRow("object as QObject*") << "probe.nameOf(timer) + probe.nameOf(btn)";
    QTest::newRow("object as QWidget*") << "probe.widgetName(btn)";
    QTest::newRow("object as QTimer*") << "probe.timerName(timer)";
    // Compares only the type at the front of the text, as the rest depends on how the variant
    // prints the object.
    QTest::newRow("object in a variant") << "probe.describe(timer).indexOf('QObject*') == 0";
    QTest::newRow("object from a variant") << "probe.asVariant(timer) === timer";
    QTest::newRow("object property") << "probe.other = btn; [probe.other === btn, probe.timer === timer]";
    QTest::newRow("object returned") << "[probe.timerOf() === timer, probe.parentOf(page) === stack]";
    // Covers null in both directions: two null arguments and one null result. If each arrives as
    // null the text is "nullnullnull".
    QTest::newRow("null as object") << "probe.nameOf(null) + probe.timerName(null) + probe.parentOf(root)";
    QTest::newRow("null into object property") << "probe.other = null; probe.other";
    // Calls without arguments, of every kind of result.
    QTest::newRow("calls without arguments")
        << "[probe.count(), probe.isOn(), probe.nothing(), probe.timerVariant() === timer, probe.state().level,"
           " probe.state().timer === timer, probe.modeNow(), probe.tag(), probe.kids().length,"
           " String(probe.timerOf()), typeof probe.sendTimer(), probe['count()'](), probe['tag()']()]";
    QTest::newRow("Qt's calls without arguments")
        << "[stack.count(), stack.currentWidget() === page, String(btn.defaultAction()), page.toPlainText(),"
           " act.isChecked(), typeof timer.stop(), tabBar.shape(), root.isVisible(), typeof act.trigger()]";
    // count() reads the field of Probe directly. After sub.level = 7 it gives 7 for sub, not the
    // 70 its property shows, and 3 for probe, so each number tells which object a call ran on. The
    // last call has no object of the program as its receiver.
    QTest::newRow("call without arguments on another object")
        << "var f = probe.count; sub.level = 7; [f.call(sub), sub.count.call(probe), f(), probe.count.call({})]";
    // Only probe holds the level 5, so a 5 here means that the call ran on the object the function
    // was taken from and not on the receiver it was given. The other calls ask the same for
    // methods with arguments and with object results.
    QTest::newRow("method on an object of another class")
        << "probe.level = 5; var f = probe.count; [f.call(timer), probe.count.call(btn), probe.tag.call(timer, 'x'),"
           " String(probe.timerOf.call(page)), f.apply(Object.create(timer)), probe.add.call(label, 2, 3),"
           " probe.nameOf.call(stack, timer), stack.count.call(probe), String(stack.currentWidget.call(page))]";
    QTest::newRow("signal emitted on an object of another class")
        << "probe.textSignal.connect(function (s) { print(s, this === probe); });"
           " probe.textSignal.call(timer, 'x'); probe.ping.connect(function () { print('ping'); }); probe.ping.call(btn)";
    QTest::newRow("call without arguments given some") << "[probe.count(1, 2), probe.tag('x')]";
    QTest::newRow("call without arguments asking the engine") << "scripted.seen() + ' ' + scripted.seen(1)";
    // Emits once by name and once by full signature, so the log shows whether both reach the
    // handler and with which `this`.
    QTest::newRow("signal emitted without arguments")
        << "probe.ping.connect(function () { print('ping', this === probe); }); probe.ping(); probe['ping()']();";
    // The print after the emission shows whether the statement following a throwing handler still
    // runs, which the final outcome alone would not tell.
    QTest::newRow("handler throws in a call without arguments")
        << "probe.ping.connect(function () { throw new Error('in handler'); }); probe.ping(); print('after');"
           " probe.count()";
    // Arguments of another class.
    QTest::newRow("QTimer* given a widget") << "probe.timerName(btn)";
    QTest::newRow("QWidget* given a timer") << "probe.widgetName(timer)";
    // The current index tells whether the call had an effect: page sits at index 0 from the start,
    // so it stays 0 if nothing was switched.
    QTest::newRow("setCurrentWidget of a timer") << "stack.setCurrentWidget(timer); stack.currentIndex";
    QTest::newRow("setCurrentWidget of a number") << "stack.setCurrentWidget(5)";
    QTest::newRow("setCurrentWidget of a string") << "stack.setCurrentWidget('label')";
    QTest::newRow("setCurrentWidget of an object") << "stack.setCurrentWidget({})";
    QTest::newRow("setCurrentWidget of undefined") << "stack.setCurrentWidget(undefined)";
    // The counterpart of the rejected arguments above: label was added second, so the index goes
    // from 0 to 1.
    QTest::newRow("setCurrentWidget of a page") << "stack.setCurrentWidget(label); stack.currentIndex";
    QTest::newRow("object property of another class") << "probe.timer = btn; String(probe.timer)";
    // A pointer type nothing registered before the call.
    QTest::newRow("QAction* first") << "btn.setDefaultAction(act); String(btn.defaultAction())";
    QTest::newRow("QAction* text") << "act.text = 'Run'; btn.setDefaultAction(act); btn.text";
    // Identity, prototypes, texts.
    QTest::newRow("one value per object")
        << "[stack.currentWidget() === page, root.findChild('page') === page, page.parent() === stack]";
    // sub has no timer and probe has one, so "null" or the text of a timer tells which object each
    // call ran on. Reading sub.timerOf first makes both objects hand out the member before it is
    // called across them.
    QTest::newRow("member called on another object of its class")
        << "var f = probe.timerOf; sub.timerOf;"
           "[String(f.call(sub)), String(f()), String(probe.timerOf.call(sub)), String(sub.timerOf.call(probe)),"
           " String(sub.timerOf()), String(probe.timerOf())]";
    QTest::newRow("one function per member") << "[page.appendPlainText === page.appendPlainText, timer.start === timer['start']]";
    QTest::newRow("prototype") << "[Object.getPrototypeOf(page) === Object.getPrototypeOf(timer),"
                                  " Object.getPrototypeOf(timer) === Object.prototype, String(Object.getPrototypeOf(timer))]";
    QTest::newRow("prototype of a method") << "Object.getPrototypeOf(timer.start) === Function.prototype";
    QTest::newRow("typeof") << "[typeof timer, typeof timer.start, typeof timer.interval, typeof timer.nothing]";
    QTest::newRow("instanceof") << "[timer instanceof Object, timer.start instanceof Function]";
    QTest::newRow("object text") << "String(timer) + ' ' + timer + ' ' + timer.toString()";
    QTest::newRow("method text") << "String(timer.start)";
    QTest::newRow("signature text") << "String(probe['nameOf(QObject*)'])";
    QTest::newRow("signal text") << "String(probe.timerSignal)";
    QTest::newRow("method handed over as a value")
        << "[probe.describe(timer.start), probe.describe(probe.ping), JSON.stringify(probe.echoList([timer.start, 1])),"
           " JSON.stringify(timer.start), typeof probe.echoMap({f: timer.stop}).f, probe.nameOf(timer.start)]";
    // The '|' entries separate the five listings, so a name that moves from one kind of function
    // to another shows up as a difference.
    QTest::newRow("listing of a method")
        << "var k = []; for (var n in timer.start) k.push(n); k.push('|'); for (var n in probe.textSignal) k.push(n);"
           " k.push('|'); for (var n in page.deleteLater) k.push(n); k.push('|'); for (var n in root.findChild) k.push(n);"
           " k.push('|'); for (var n in probe.ping.connect) k.push(n); [k.join(), Object.keys(timer.start).length]";
    QTest::newRow("own names of a method")
        << "[Object.getOwnPropertyNames(timer.start), Object.getOwnPropertyNames(timer['start(int)']),"
           " Object.getOwnPropertyNames(page.deleteLater), Object.getOwnPropertyNames(probe.timerSignal)].join(' ')";
    // The order inside the array matters: names and descriptor are read first, because the delete
    // and the assignment at the end may change them.
    QTest::newRow("name of a method")
        << "[timer.start.name, timer['stop()'].name, probe['nameOf(QObject*)'].name, timer.deleteLater.name,"
           " probe.destroyed.name, timer.start.length, typeof timer.start.prototype,"
           " JSON.stringify(Object.getOwnPropertyDescriptor(timer.stop, 'name')), delete timer.stop.name,"
           " (timer.stop.name = 'x', timer.stop.name)]";
    QTest::newRow("data of a method") << "[typeof timer.start.__qt_data__, '__qt_data__' in timer.start,"
                                         " timer.start.hasOwnProperty('__qt_data__'), typeof root.findChild.__qt_data__,"
                                         " typeof probe.ping.connect.__qt_data__, typeof page.deleteLater.__qt_data__]";
    QTest::newRow("data of destroyed called") << "probe.destroyed.__qt_data__(); 'called'";
    QTest::newRow("data of deleteLater called") << "page.deleteLater.__qt_data__(); 'called'";
    QTest::newRow("own members") << "[timer.hasOwnProperty('toString'), timer.hasOwnProperty('interval'),"
                                    " timer.hasOwnProperty('start'), timer.hasOwnProperty('nothing')]";
    // Asks the same question before and after the member is read, to show whether a mere read
    // changes what a listing would contain.
    QTest::newRow("enumerable before and after a read")
        << "var a = timer.propertyIsEnumerable('start'); timer.start; [a, timer.propertyIsEnumerable('start')]";
    QTest::newRow("in") << "['interval' in timer, 'nothing' in timer, 'start' in timer, 'start(int)' in timer,"
                           " 'toString' in timer, 'deleteLater' in timer]";
    // The answer alone cannot show that the value was read. If reading it makes Qt warn, the
    // message lands in the log as a "qt: " line and the outputs differ.
    QTest::newRow("in reads nothing") << "'selectionBehaviorOnRemove' in tabBar";
    QTest::newRow("keys") << "Object.keys(probe).join()";
    QTest::newRow("for-in") << "var k = []; for (var n in timer) k.push(n); k.join()";
    QTest::newRow("for-in reads nothing") << "var k = []; for (var n in tabBar) k.push(n); k.length";
    // spare has the dynamic property extra and timer gets the script's own value mine halfway
    // through. Listing spare again after that shows whether a name of one object leaks to another
    // of the same class.
    QTest::newRow("for-in of objects of one class")
        << "function names(o) { var k = []; for (var n in o) k.push(n); return k.join(); }"
           " [names(spare), names(timer), (timer.mine = 1, names(timer)), names(spare),"
           " Object.getOwnPropertyNames(spare).join()].join(' | ')";
    QTest::newRow("own names") << "Object.getOwnPropertyNames(timer).join()";
    QTest::newRow("JSON") << "JSON.stringify(probe)";
    // The elements are evaluated from left to right, so the last one reads the name after its
    // deletion. An undefined value prints as nothing, leaving the text to end in a comma.
    QTest::newRow("script's own value") << "timer.mine = 1; [timer.mine, Object.keys(timer).pop(), 'mine' in timer,"
                                           " delete timer.mine, timer.mine]";
    // Once the script has named a member of the object (docs/scripting.md lists
    // what differs before).
    QTest::newRow("descriptor") << "timer.start; JSON.stringify(Object.getOwnPropertyDescriptor(timer, 'interval'))";
    QTest::newRow("property set to unconfigurable")
        << "timer.start; Object.defineProperty(timer, 'interval', {value: 1})";
    QTest::newRow("property deleted") << "timer.start; [delete timer.interval, timer.interval]";
    QTest::newRow("names defined") << "function f() { return 3; } Object.defineProperty(probe, 'one', {value: 1});"
                                      " Object.defineProperties(timer, {two: {value: 2}}); probe.__defineGetter__('three', f);"
                                      " Object.prototype.__defineSetter__.call(timer, 'four', f);"
                                      " [probe.one, timer.two, probe.three, 'four' in timer, Object.defineProperty(label, 'x', {})"
                                      " === label, Object.defineProperties(label, {}) === label]";
    // Writes 7 on the timer itself and then 8 through an object that has the timer as its
    // prototype. If the accessors find the timer one and two prototypes up, all three reads give
    // 8.
    QTest::newRow("getter and setter used on their object")
        << "timer.start; var g = Object.getOwnPropertyDescriptor(timer, 'interval'); g.set.call(timer, 7);"
           " g.set.call(Object.create(timer), 8); [g.get.call(timer), g.get.call(Object.create(timer)),"
           " g.get.call(Object.create(Object.create(timer)))]";
    // Members borrowed by what is no object of the program.
    QTest::newRow("created from an object") << "String(Object.create(root))";
    QTest::newRow("created from an object, added") << "'' + Object.create(timer)";
    QTest::newRow("prototype of a constructor") << "function F() {} F.prototype = root; new F().findChildren()";
    QTest::newRow("findChildren lent") << "var h = { findChildren: root.findChildren }; h.findChildren()";
    QTest::newRow("findChild lent") << "root.findChild.call({}, 'page')";
    QTest::newRow("findChildren called on nothing") << "root.findChildren.call({})";
    QTest::newRow("toString lent") << "'' + { toString: timer.toString }";
    QTest::newRow("method lent") << "var h = { nameOf: probe.nameOf }; attempt(function () { return h.nameOf(timer); })";
    QTest::newRow("property through a prototype") << "Object.create(timer).objectName";
    QTest::newRow("method through a prototype") << "Object.create(probe).nameOf(timer)";
    // Of the names given in sObjects_t only tabBar begins with "ta", so the length and the first
    // element check both the matching and the object returned.
    QTest::newRow("findChildren by pattern") << "root.findChildren(/^ta/).length + ' ' + root.findChildren(/^ta/)[0]";
    // Signals with objects.
    QTest::newRow("signal hands an object")
        << "probe.timerSignal.connect(function (t) { print(t === timer, String(t)); }); probe.sendTimer();";
    QTest::newRow("script emits with an object")
        << "probe.timerSignal.connect(function (t) { print(t === timer); }); probe.timerSignal(timer);";
    QTest::newRow("script emits with another class")
        << "probe.timerSignal.connect(function (t) { print(String(t)); }); probe.timerSignal(btn);";
    QTest::newRow("script emits with a number")
        << "probe.objectSignal.connect(function (t) { print(String(t)); }); probe.objectSignal(4);";
    QTest::newRow("receiver as this")
        << "probe.textSignal.connect(timer, function (s) { print(this === timer, s); }); probe.textSignal('x');";
    QTest::newRow("receiver and member name")
        << "probe.textSignal.connect(page, 'appendPlainText'); probe.textSignal('line'); page.plainText";
    // The text 'b' is sent after the disconnect, so a page holding only "a" means that the
    // connection was made and then found again by the same receiver and member.
    QTest::newRow("receiver and member") << "probe.textSignal.connect(page, page.appendPlainText);"
                                            " probe.textSignal('a'); probe.textSignal.disconnect(page, page.appendPlainText);"
                                            " probe.textSignal('b'); page.plainText";
    QTest::newRow("member name not a member") << "probe.textSignal.connect(page, 'nothing')";
    QTest::newRow("receiver with no such member") << "probe.textSignal.connect({}, 'x')";
    QTest::newRow("connect with nothing") << "probe.textSignal.connect()";
    QTest::newRow("connect on no signal") << "probe.textSignal.connect.call({}, function () {})";
    // Objects deleted while held.
    // No method is a constructor: `new` runs nothing and ends with the
    // engine's TypeError (its text is a kept difference).
    const QString constructed = QStringLiteral(
        "function made(f) { try { new f(); return 'made'; } catch (e) {"
        " return e.name + ': ' + /is not a constructor\\.?$/.test(e.message); } }");
    // The function passed to made() is an ordinary one, so its body runs and the `new` inside it
    // is what is tested. The empty page and a count difference of 0 show that the methods
    // themselves did not run.
    QTest::newRow("new on a method")
        << constructed + "var before = stack.count; [made(function () { return new page.appendPlainText('x'); }),"
                         " made(function () { return new stack.addWidget(timer); }), made(function () { return new probe.count(); }),"
                         " page.plainText, stack.count - before]";
    // The connected handler prints, so a signal emitted by `new` would show up as an extra line in
    // the log.
    QTest::newRow("new on a signal and a member not for scripts")
        << constructed + "probe.textSignal.connect(function (s) { print(s); });"
                         " [made(function () { return new probe.textSignal('x'); }), made(function () { return new page.deleteLater(); }),"
                         " made(function () { return new probe['nameOf(QObject*)'](timer); })]";
    QTest::newRow("new on a member of an object gone")
        << constructed + "var p = page; var f = p.appendPlainText; probe.drop(p); made(function () { return new f('x'); })";
    QTest::newRow("new on the functions of objects and of methods")
        << constructed + "[made(function () { return new root.findChild('page'); }), made(function () { return new root.findChildren(); }),"
                         " made(function () { return new timer.toString(); }), made(function () { return new probe.textSignal.connect(print); }),"
                         " made(function () { return new probe.textSignal.disconnect(print); }), made(function () { return new timer.start.toString(); })]";
    // p, f and the global page are all taken before the deletion and outlive the object. The rows
    // below then use the wrapper or the method without any C++ object behind them.
    const QString deleted = QStringLiteral("var p = page; var f = p.appendPlainText; probe.drop(p); ");
    QTest::newRow("deleted: property") << deleted + "p.plainText";
    // What the engine answers without an error surfacing later (the rest is
    // a kept difference).
    QTest::newRow("deleted: members read")
        << deleted + "var q = timer; q.interval; probe.drop(q); ["
                     " attempt(function () { return p.plainText; }), attempt(function () { return p.appendPlainText; }),"
                     " attempt(function () { return p['appendPlainText(QString)']; }), attempt(function () { return p.deleteLater; }),"
                     " attempt(function () { return p.toString(); }), attempt(function () { return p.findChild('x'); }),"
                     " attempt(function () { return p.hasOwnProperty('plainText'); }), attempt(function () { return q.interval; }),"
                     " attempt(function () { return q.start; }), attempt(function () { return q.valueOf(); }),"
                     " attempt(function () { p.plainText = 'x'; }), attempt(function () { q.interval = 5; }),"
                     " attempt(function () { q.nothing = 5; }), attempt(function () { return delete q.interval; })].join(' | ')";
    QTest::newRow("deleted: method read before") << deleted + "p.appendPlainText";
    QTest::newRow("deleted: method kept") << deleted + "f('x')";
    QTest::newRow("deleted: write") << deleted + "p.foo = 1";
    QTest::newRow("deleted: text") << deleted + "String(p)";
    QTest::newRow("deleted: as argument") << deleted + "probe.nameOf(p)";
    QTest::newRow("deleted: as widget argument") << deleted + "stack.setCurrentWidget(p)";
    // The members are in different states when the page goes: f has only been taken, g has been
    // called, s has been turned into text and t is untouched. The row shows whether earlier use
    // changes what each answers afterwards.
    QTest::newRow("deleted: members read, one used before")
        << "var p = page; var f = p.appendPlainText; var g = p.insertPlainText; var s = p.textChanged;"
           " var t = p.toPlainText; g('a'); String(s); probe.drop(p); function h() {}"
           " [attempt(function () { return f('x'); }), String(f), String(g), String(s),"
           " attempt(function () { return f.call(timer, 'x'); }), attempt(function () { return g('x'); }),"
           " attempt(function () { return s.connect(h); }), attempt(function () { return s.disconnect(h); }),"
           " attempt(function () { return s(); }), attempt(function () { return t(); }),"
           " attempt(function () { return timer.timeout.connect(f); }),"
           " attempt(function () { return timer.timeout.connect(timer, f); }),"
           " attempt(function () { return timer.timeout.disconnect(f); }), f.name, typeof f].join(' | ')";
    // A member of an object gone before the member was needed goes with
    // it: connected, it never runs, and the first signal drops the
    // connection.
    QTest::newRow("deleted: member connected")
        << deleted + "probe.textSignal.connect(f); probe.textSignal('x'); timer.objectNameChanged.connect(f);"
                     " timer.objectName = 'renamed'; [attempt(function () { return probe.textSignal.disconnect(f); }),"
                     " attempt(function () { return timer.objectNameChanged.disconnect(f); })].join(' | ')";
    // Connects the dead member once with a live receiver and once with the deleted page itself.
    // The signal is emitted before the disconnects, so their answers show what is left of each
    // connection.
    QTest::newRow("deleted: member connected with a receiver")
        << deleted + "probe.textSignal.connect(label, f); probe.textSignal.connect(p, f); probe.textSignal('x');"
                     " [attempt(function () { return probe.textSignal.disconnect(label, f); }),"
                     " attempt(function () { return probe.textSignal.disconnect(p, f); })].join(' | ')";
    // No signal is emitted here, so nothing but the calls themselves can change the connections. f
    // is disconnected before it was ever connected, then twice after one connect, which shows the
    // answer for a connection that is not there as well as for one that is.
    QTest::newRow("deleted: members connected and disconnected")
        << "var p = page; var f = p.appendPlainText; var g = p.insertPlainText; probe.drop(p); var s = probe.textSignal;"
                     " [attempt(function () { return s.disconnect(f); }), attempt(function () { return s.connect(f); }),"
                     " attempt(function () { return s.connect(g); }), attempt(function () { return s.connect(timer, f); }),"
                     " attempt(function () { return s.disconnect(f); }), attempt(function () { return s.disconnect(f); }),"
                     " attempt(function () { return s.disconnect(g); }), attempt(function () { return s.disconnect(timer, f); }),"
                     " String(f), attempt(function () { return f('x'); }), f.name].join(' | ')";
    QTest::newRow("deleted: call without arguments")
        << "var p = page; var t = p.toPlainText; probe.drop(p);"
           " [attempt(function () { return t.call(p); }), attempt(function () { return t(); })]";
}

void TestScriptBinding::sameAsEngine()
{
    QFETCH(QString, script);
    // The plain run is finished and its engine gone before the program's engine is made. Each run
    // builds its own objects, so changes a snippet makes do not carry over; the types Qt
    // registered on the way stay for the whole process.
    const QString plainOut = runPlain(script);
    QString guardedOut;
    {
        // The inner scope destroys the engine before the comparison, so its shutdown is part of
        // each row as well.
        nsModScript::ScriptEngine guarded;
        guardedOut = run(
            guarded, [&guarded](QObject* object) { return guarded.wrap(object); }, script);
    }
    QCOMPARE(guardedOut, plainOut);
}

void TestScriptBinding::connectArgumentsChecked_data()
{
    // The engine's own connect() crashes on these; the program's says what
    // it says for a receiver without such a member.
    QTest::addColumn<QString>("script");
    QTest::newRow("number as receiver") << "timer.timeout.connect(5, 'x')";
    QTest::newRow("null as receiver") << "timer.timeout.connect(null, 'x')";
    QTest::newRow("undefined as receiver") << "timer.timeout.disconnect(undefined, 'x')";
    QTest::newRow("number as receiver, no member") << "timer.timeout.connect(5, undefined)";
    QTest::newRow("null as receiver, a number as member") << "timer.timeout.connect(null, 3)";
    QTest::newRow("undefined as receiver, an object as member") << "timer.timeout.connect(undefined, {})";
    // The word disconnect in the script is what selects the function name in the expected message,
    // so rows for that function need no column of their own.
    QTest::newRow("number as receiver, no member, disconnect") << "timer.timeout.disconnect(5, undefined)";
}

void TestScriptBinding::connectArgumentsChecked()
{
    QFETCH(QString, script);
    nsModScript::ScriptEngine guarded;
    const QString out = run(
        guarded, [&guarded](QObject* object) { return guarded.wrap(object); }, script);
    // Compares the whole log, so the error has to be its only line: a Qt warning on the way would
    // fail the row. A script containing "disconnect" expects Function.prototype.disconnect, any
    // other Function.prototype.connect.
    QCOMPARE(out, QStringLiteral("throws TypeError: Function.prototype.%1: target is not a function")
                      .arg(script.contains(QLatin1String("disconnect")) ? "disconnect" : "connect"));
}

void TestScriptBinding::accessorOnAnotherObject_data()
{
    // The engine's own getter and setter of a property, taken off an object
    // (Object.getOwnPropertyDescriptor) and used on what is no object of the
    // class it came from or of a class derived from it, nor has one among
    // its prototypes, crash: they read
    // or write the other object through their own class's property, or no
    // object. The program's give the error the engine gives for a function
    // of its objects used on what it cannot take for its object, which the
    // plain engine is asked for here in place of the crash.
    QTest::addColumn<QString>("script");
    // Leaves the getter and setter of a QTimer property in g. timer.start is read first, so the
    // object has been reached into before its descriptor is asked for.
    const QString interval = QStringLiteral("timer.start; var g = Object.getOwnPropertyDescriptor(timer, 'interval');");
    QTest::newRow("getter on another class") << interval + "g.get.call(btn)";
    // The control is an object inside the text edit that sObjects_t has no pointer to, so it is
    // looked up among the children by the class name in its text.
    QTest::newRow("getter on a text control")
        << "var c = page.findChildren().filter(function (o) { return /^QPlainTextEditControl/.test(String(o)); })[0];"
           " page.plainText; Object.getOwnPropertyDescriptor(page, 'plainText').get.call(c)";
    // Here the receiver does have an object of the program among its prototypes, but a button and
    // not a timer, so finding just any object there is not enough.
    QTest::newRow("getter on a value made from another class")
        << interval + "var o = Object.create(btn); Object.defineProperty(o, 'i', {get: g.get}); o.i";
    QTest::newRow("getter on a plain object") << interval + "g.get.call({})";
    QTest::newRow("getter on a number") << interval + "g.get.call(5)";
    // Called as a bare function, the getter gets no receiver at all.
    QTest::newRow("getter on nothing") << interval + "var get = g.get; get()";
    QTest::newRow("setter on another class") << interval + "g.set.call(btn, 5)";
    QTest::newRow("setter on a plain object") << interval + "g.set.call({}, 5)";
}

void TestScriptBinding::accessorOnAnotherObject()
{
    QFETCH(QString, script);
    // The same plain snippet supplies the expected text for every row; the row's own script runs
    // only in the program's engine.
    const QString plainOut = runPlain(QStringLiteral("root.findChild.call({}, 'page')"));
    nsModScript::ScriptEngine guarded;
    const QString guardedOut = run(
        guarded, [&guarded](QObject* object) { return guarded.wrap(object); }, script);
    QCOMPARE(guardedOut, plainOut);
}

void TestScriptBinding::keptDifferences_data()
{
    // Where the engine's own binding crashes, lets an error out only after
    // the statement, or cannot be matched, the rule of docs/scripting.md decides.
    QTest::addColumn<QString>("script");
    // The expected text is the full output of run(): any printed lines, then one that starts with
    // "returns" or "throws". A row expecting just "returns after" thereby also says that nothing
    // was printed, so no catch block ran.
    QTest::addColumn<QString>("expected");

    // `new` on a method: the engine quotes the expression in its message.
    QTest::newRow("new on a method")
        << "attempt(function () { return new page.appendPlainText('x'); }) + ' ' + page.plainText.length"
        << "returns throws TypeError: function appendPlainText() {\n    [native code]\n} is not a constructor 0";
    QTest::newRow("new on the function of objects")
        << "attempt(function () { return new root.findChild('page'); })"
        << "returns throws TypeError: function () {\n    [native code]\n} is not a constructor";
    // A getter or setter on an object of a class derived from its own (the
    // engine crashes: it takes the object for one of its exact class only).
    const QString enabled = QStringLiteral("root.enabled; var d = Object.getOwnPropertyDescriptor(root, 'enabled');");
    // The accessors come from root, a plain QWidget, and are used on a label. The label is
    // disabled first, so the getter has to say false; the setter then turns it on, and both the
    // direct read and the one through a prototype say true.
    QTest::newRow("accessor on a derived class")
        << enabled + "label.enabled = false; var a = d.get.call(label); d.set.call(label, true);"
                     " [a, label.enabled, d.get.call(Object.create(label))]"
        << "returns false,true,true";
    // Shows that the accessor taken from Probe uses the property as sub declares it. The write
    // stores 4 and the read gives 40; through Probe's own property the first value would be 4.
    QTest::newRow("accessor on a derived class declaring it again")
        << "probe.count; var d = Object.getOwnPropertyDescriptor(probe, 'level'); d.set.call(sub, 4); [d.get.call(sub), sub.level]"
        << "returns 40,40";
    QTest::newRow("accessor on a deleted object of a derived class")
        << enabled + "var l = label; probe.drop(l); [attempt(function () { return d.get.call(l); }),"
                     " attempt(function () { return d.set.call(l, false); })].join(' | ')"
        << "returns throws Error: cannot access member `enabled' of deleted QObject"
           " | throws Error: cannot access member `enabled' of deleted QObject";
    // A deleted object asked with `in`, hasOwnProperty, Object.keys or for-in
    // (the engine's error is found only after the statement).
    const QString deleted = QStringLiteral("var p = page; probe.drop(p); ");
    QTest::newRow("in on a deleted object, last in a try")
        << deleted + "try { 'enabled' in p; } catch (e) { print('caught'); } 'after'"
        << "returns after";
    // The class still answers for the object that is gone: its properties, methods, signatures and
    // the functions shared by objects are all found, and only the invented name is not.
    QTest::newRow("in on a deleted object")
        << deleted + "['enabled' in p, 'appendPlainText' in p, 'appendPlainText(QString)' in p, 'deleteLater' in p,"
                     " 'toString' in p, 'findChild' in p, 'hasOwnProperty' in p, 'nothing' in p]"
        << "returns true,true,true,true,true,true,true,false";
    // Reading q.interval before the deletion is the difference from the row above: the object had
    // already been reached into when it went.
    QTest::newRow("in on a deleted object whose properties were getters")
        << "var q = timer; q.interval; probe.drop(q); ['interval' in q, 'start' in q, 'nothing' in q]"
        << "returns true,true,false";
    // Only interval of q counts as an own name, because q was reached into before it was deleted.
    // p was not, so none of its members are its own, though `in` finds them.
    QTest::newRow("hasOwnProperty on a deleted object")
        << deleted + "var q = timer; q.interval; probe.drop(q); var own = Object.prototype.hasOwnProperty;"
                     " [own.call(p, 'enabled'), own.call(p, 'appendPlainText'), own.call(q, 'interval'), own.call(q, 'start')]"
        << "returns false,false,true,false";
    QTest::newRow("for-in over a deleted object, last in a try")
        << deleted + "try { for (var n in p) print(n); } catch (e) { print('caught'); } 'after'"
        << "returns after";
    // p, not reached into, lists nothing in all three ways, hence the empty middle part. q still
    // lists the six properties of QTimer, so the expected text depends on the properties QTimer
    // has in the Qt in use.
    QTest::newRow("listing a deleted object")
        << deleted + "var q = timer; q.interval; probe.drop(q);"
                     " function names(o) { var k = []; for (var n in o) k.push(n); return k.join(); }"
                     " [Object.keys(p).length, names(p), Object.getOwnPropertyNames(p).length, Object.keys(q), names(q)].join(' | ')"
        << "returns 0 |  | 0 | objectName,singleShot,interval,remainingTime,timerType,active"
           " | objectName,singleShot,interval,remainingTime,timerType,active";
    // Reading an unknown name is harmless and gives undefined, while writing one is an error that
    // quotes the name.
    QTest::newRow("a name no member of a deleted object")
        << deleted + "[typeof p.nothing, attempt(function () { p.nothing = 1; })].join(' | ')"
        << "returns undefined | throws Error: cannot access member `nothing' of deleted QObject";
    // A name defined on a deleted object, by any of the engine's ways, is
    // written as a script writes it, whether the object was reached into
    // before or not; the name is not there afterwards.
    const QString deletedError = QStringLiteral("throws Error: cannot access member `%1' of deleted QObject");
    // p was not reached into before its deletion and q was; both must refuse the definition with
    // the same error, and a failed definition must not leave a value that p.plainText could
    // return.
    QTest::newRow("a member defined on a deleted object")
        << deleted + "var q = timer; q.interval; probe.drop(q); ["
                     " attempt(function () { Object.defineProperty(p, 'plainText', {value: 'x'}); }),"
                     " attempt(function () { return p.plainText; }),"
                     " attempt(function () { Object.defineProperty(q, 'interval', {value: 1}); })].join(' | ')"
        << "returns " + deletedError.arg("plainText") + " | " + deletedError.arg("plainText") + " | "
               + deletedError.arg("interval");
    // The expected text follows the calls: four errors, then false for each of the four names,
    // undefined for two reads, and a key count of 0. Together they show that a refused definition
    // leaves no trace.
    QTest::newRow("a name defined on a deleted object")
        << deleted + "function f() { return 1; } ["
                     " attempt(function () { Object.defineProperty(p, 'one', {value: 1, enumerable: true}); }),"
                     " attempt(function () { Object.defineProperties(p, {two: {value: 2, enumerable: true}}); }),"
                     " attempt(function () { Object.prototype.__defineGetter__.call(p, 'three', f); }),"
                     " attempt(function () { Object.prototype.__defineSetter__.call(p, 'four', f); }),"
                     " 'one' in p, 'two' in p, 'three' in p, 'four' in p, typeof p.one, typeof p.three,"
                     " Object.keys(p).length].join(' | ')"
        << "returns " + deletedError.arg("one") + " | " + deletedError.arg("two") + " | " + deletedError.arg("three")
               + " | " + deletedError.arg("four") + " | false | false | false | false | undefined | undefined | 0";
    // What a deleted object answers does not hang on what another of its
    // class was asked before: the members of the prototype of objects are
    // those it has when asked.
    QTest::newRow("a member of the prototype of objects added after another deleted object was asked")
        << "var q = timer; probe.drop(q); var asked = 'interval' in q; var r = spare; probe.drop(r);"
           " Object.prototype.added = function () { return 'ran'; }; var s = btn; probe.drop(s);"
           " [asked, attempt(function () { return r.added(); }), attempt(function () { return q.added(); }),"
           " attempt(function () { return s.added(); }), 'added' in r, (delete Object.prototype.added, typeof r.added),"
           " 'added' in q, typeof s.added].join(' | ')"
        << "returns true | " + deletedError.arg("added") + " | " + deletedError.arg("added") + " | "
               + deletedError.arg("added") + " | true | undefined | false | undefined";
}

void TestScriptBinding::keptDifferences()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    nsModScript::ScriptEngine guarded;
    const QString out = run(
        guarded, [&guarded](QObject* object) { return guarded.wrap(object); }, script);
    QCOMPARE(out, expected);
}

void TestScriptBinding::manyObjectTypesHandedBack()
{
    // However many object pointer types Qt knows, an object a script hands
    // back arrives as itself.
    using Helper = QtMetaTypePrivate::QMetaTypeFunctionHelper<QObject*>;
    // Registers ManyTypes0* to ManyTypes599*, names without a class behind them that borrow the
    // construct and destroy functions and the meta object of QObject. Done first, so that Late*,
    // met later, gets an id beyond them. The registrations last for the process, so the tests that
    // run after this one see them too.
    for (int i = 0; i < 600; ++i)
        QMetaType::registerNormalizedType(QByteArray("ManyTypes") + QByteArray::number(i) + '*', Helper::Destruct,
                                          Helper::Construct, int(sizeof(QObject*)),
                                          QMetaType::PointerToQObject | QMetaType::MovableType,
                                          &QObject::staticMetaObject);
    nsModScript::ScriptEngine guarded;
    // Declared after the engine, so it is destroyed first, and the late object goes with it as its
    // child.
    LateHolder holder;
    Late* late = new Late;
    late->setObjectName(QStringLiteral("late"));
    // late() searches the children of the holder, so without this parent the script would get
    // null.
    late->setParent(&holder);
    guarded.globalObject().setProperty(QStringLiteral("holder"), guarded.wrap(&holder));
    // The object goes out as a QObject* and comes back as the Late* parameter of lateName(). If
    // the conversion gave a null pointer the result would be "null", and if the call threw it
    // would be the error's text, so only the object itself gives "late".
    const QScriptValue result = guarded.evaluate(QStringLiteral("holder.lateName(holder.late())"));
    QCOMPARE(result.toString(), QStringLiteral("late"));
}

QTEST_MAIN(TestScriptBinding)
#include "tst_scriptbinding.moc"
