// The script reference, docs/scripting.md, against the program. Every object
// a script is given by name (a property of the script's global object that
// is one of the program's objects) has a section of its own there, headed
// with its name in backticks under "## Script objects", and each section
// names exactly the members the object gives a script beyond those of the Qt
// class it derives from: every method and signal by its name and number of
// arguments, every property by its name. Overloads of one name and number
// (an action as a number or as the enumeration) are one member to a script.
// The members are taken as a script sees them, listed by a script in the
// real main window.

#include "WindowSupport.h"

#include "ModScript/ModScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using nsWindowTest::module;

namespace
{

typedef QMap<QString, QSet<QString>> Members;

/// "open/1" for "open(QString)" or "open(file)", the name alone for a
/// property: what a script tells members apart by.
QString memberKey(const QString& member)
{
    const int open = member.indexOf(QLatin1Char('('));
    if (open < 0)
        return member.trimmed();
    const QString args = member.mid(open + 1, member.lastIndexOf(QLatin1Char(')')) - open - 1).trimmed();
    int count = args.isEmpty() ? 0 : 1;
    int depth = 0;
    for (const QChar c : args) {
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            ++count;
    }
    return member.left(open).trimmed() + QLatin1Char('/') + QString::number(count);
}

/// The members each object's section of the reference names: the code spans
/// in the first cell of every table row below its heading.
Members referenceMembers(const QString& text, QString* error)
{
    Members sections;
    static const QRegularExpression objectHeading(QStringLiteral("^#{3,} `(\\w+)`\\s*$"));
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    bool inObjects = false;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) {
            inObjects = line.trimmed() == QLatin1String("## Script objects");
            current.clear();
            continue;
        }
        if (!inObjects)
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            const QRegularExpressionMatch heading = objectHeading.match(line);
            current = heading.hasMatch() ? heading.captured(1) : QString();
            if (!current.isEmpty()) {
                if (sections.contains(current))
                    *error += QStringLiteral("two sections for %1; ").arg(current);
                sections[current];
            }
            continue;
        }
        if (current.isEmpty() || !line.startsWith(QLatin1String("| `")))
            continue;
        const QString cell = line.section(QLatin1Char('|'), 1, 1);
        QRegularExpressionMatchIterator spans = span.globalMatch(cell);
        while (spans.hasNext())
            sections[current].insert(memberKey(spans.next().captured(1)));
    }
    return sections;
}

/// What a script lists of every object it is given by name, less what it
/// lists of the Qt class the object derives from (the largest of the plain
/// Qt objects `bases` whose every member the object lists too) and less the
/// properties Qt sets on an object for itself ("_q_", as a style sheet's).
const char* const listingScript = R"(
(function (global) {
    var bases = [referenceObject, referenceMainWindow];
    function members(o) { var list = []; for (var k in o) list.push(k); return list; }
    function within(inner, outer) {
        for (var i = 0; i < inner.length; ++i) if (outer.indexOf(inner[i]) < 0) return false;
        return true;
    }
    var baseLists = bases.map(members), out = {};
    for (var name in global) {
        var o = global[name];
        if (!o || typeof o != "object" || typeof o.findChildren != "function" || bases.indexOf(o) >= 0)
            continue;
        var own = members(o), base = [];
        baseLists.forEach(function (list) { if (within(list, own) && list.length > base.length) base = list; });
        out[name] = own.filter(function (m) { return base.indexOf(m) < 0 && m.indexOf("_q_") != 0; });
    }
    referenceObject.objectName = JSON.stringify(out);
})(this);
)";

/// The error of `new` on a page's method, as a script catches it.
const char* const constructorScript = R"(
editor.newFile();
app.findChildren().forEach(function (o) {
    if (String(o).indexOf("nsModEditor::EditorWidget(") == 0)
        try { new o.appendPlainText("x"); } catch (e) { referenceObject.objectName = String(e); }
});
)";

/// The first code block after the line holding `marker`, its indentation
/// taken off.
QString codeBlockAfter(const QString& text, const QString& marker)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int at = 0;
    while (at < lines.size() && !lines[at].contains(marker))
        ++at;
    while (at < lines.size() && !lines[at].trimmed().startsWith(QLatin1String("```")))
        ++at;
    if (at >= lines.size())
        return QString();
    const int indent = lines[at].indexOf(QLatin1Char('`'));
    QStringList block;
    for (++at; at < lines.size() && !lines[at].trimmed().startsWith(QLatin1String("```")); ++at)
        block << lines[at].mid(indent);
    return block.join(QLatin1Char('\n'));
}

} // namespace

class TestScriptReference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyObjectHasASection();
    void sectionNamesEveryMember_data();
    void sectionNamesEveryMember();
    void notAConstructorAsPrinted();

private:
    QTemporaryDir configDir;
    Members given;
    Members documented;
    QString referenceText;
    QString notAConstructor;
};

void TestScriptReference::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QFile reference(nsTestSupport::sourceDir() + "/docs/scripting.md");
    QVERIFY2(reference.open(QIODevice::ReadOnly), "docs/scripting.md cannot be read");
    QString error;
    referenceText = QString::fromUtf8(reference.readAll());
    documented = referenceMembers(referenceText, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    Nublo window(0, nullptr);
    auto* script = module<nsModScript::ModScript>(&window);
    QVERIFY(script);
    // Plain Qt objects, whose members every object of their class has.
    QObject plainObject;
    QMainWindow plainWindow;
    script->registerObject(&plainObject, QStringLiteral("referenceObject"));
    script->registerObject(&plainWindow, QStringLiteral("referenceMainWindow"));
    QVERIFY(script->executeScript(QString::fromUtf8(listingScript)));
    const QJsonObject listed = QJsonDocument::fromJson(plainObject.objectName().toUtf8()).object();
    QVERIFY2(!listed.isEmpty(), "the script listed no objects");
    for (auto it = listed.begin(); it != listed.end(); ++it) {
        QSet<QString>& keys = given[it.key()];
        for (const QVariant& member : it.value().toArray().toVariantList())
            keys.insert(memberKey(member.toString()));
    }
    plainObject.setObjectName(QString());
    QVERIFY(script->executeScript(QString::fromUtf8(constructorScript)));
    notAConstructor = plainObject.objectName();
    QVERIFY(window.close());
}

void TestScriptReference::everyObjectHasASection()
{
    const QStringList givenNames = given.keys();
    const QStringList documentedNames = documented.keys();
    QCOMPARE(documentedNames, givenNames);
}

void TestScriptReference::sectionNamesEveryMember_data()
{
    QTest::addColumn<QString>("object");
    for (const QString& name : given.keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestScriptReference::sectionNamesEveryMember()
{
    QFETCH(QString, object);
    QStringList missing = (given.value(object) - documented.value(object)).values();
    QStringList gone = (documented.value(object) - given.value(object)).values();
    missing.sort();
    gone.sort();
    QVERIFY2(missing.isEmpty() && gone.isEmpty(),
             qPrintable("not in the reference: " + missing.join(", ") + "; in the reference, not in the program: "
                        + gone.join(", ")));
}

void TestScriptReference::notAConstructorAsPrinted()
{
    // The reference quotes it as the program gives it, the engine's
    // multi-line text of the function included.
    QVERIFY(!notAConstructor.isEmpty());
    QCOMPARE(codeBlockAfter(referenceText, QStringLiteral("**Not a constructor.**")), notAConstructor);
}

QTEST_MAIN(TestScriptReference)
#include "tst_scriptreference.moc"
