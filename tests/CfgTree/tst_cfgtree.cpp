/*
 * Pins down how a CfgTree keeps typed values under slash-separated paths and gives them back. Most
 * tests write through setValue and read through value, where the type of the default argument
 * picks the decoding, so a QString default on the same path shows the raw stored text. The default
 * itself is expected only for a node that does not exist; an existing node whose text cannot be
 * decoded gives an empty, zero or invalid value. Each test builds its own tree or node, so nothing
 * carries over from one to the next.
 */
#include "CfgTree/CfgTree.h"

#include <QtTest>

// Qt Test runs the private slots in the order declared. A slot ending in _data is no test itself:
// it fills the table for the slot named without the suffix, which then runs once per row.
class TestCfgTree : public QObject
{
    Q_OBJECT

private slots:
    void settingDeepPathCreatesLevels();
    void pathSeparatorsAreNormalised_data();
    void pathSeparatorsAreNormalised();
    void emptyPathIsRoot();
    void intDecoding_data();
    void intDecoding();
    void listEncoding_data();
    void listEncoding();
    void emptyListIsStoredAndReadBack();
    void colorDropsAlpha();
    void colorDecoding();
    void dateEncoding();
    void fontRoundTripAndDefault();
    void missingNodesGiveDefaults();
    void clearEmptiesRoot();
    void namesAreCaseSensitive();
    void addChildAllowsDuplicatesLookupFindsFirst();
    void attributesReplaceAndSort();
};

void TestCfgTree::settingDeepPathCreatesLevels()
{
    CfgTree tree;
    // One write makes the missing levels A and B on the way to C.
    tree.setValue(QStringLiteral("A/B/C"), QStringLiteral("x"));
    QCOMPARE(tree.value(QStringLiteral("A/B/C"), QStringLiteral("d")), QStringLiteral("x"));
    // B exists only as a level, so its empty value is returned and not "d". X was never made, so
    // there the default comes back.
    QCOMPARE(tree.value(QStringLiteral("A/B"), QStringLiteral("d")), QString());
    QCOMPARE(tree.value(QStringLiteral("A/X"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(tree.root.childs().size(), 1);
    // Setting again reuses the existing levels.
    tree.setValue(QStringLiteral("A/B/D"), QStringLiteral("y"));
    QCOMPARE(tree.root.childs().size(), 1);
    // B now holds C and D, while the root still has the single child A.
    QCOMPARE(tree.getNode({"A", "B"})->childs().size(), 2);
}

void TestCfgTree::pathSeparatorsAreNormalised_data()
{
    QTest::addColumn<QString>("writePath");
    QTest::addColumn<QString>("readPath");
    // Empty parts between slashes are dropped: "/A//B/" must reach the same node as "A/B".
    QTest::newRow("leading and doubled") << "/A//B/" << "A/B";
    QTest::newRow("plain vs trailing") << "ModGui/width" << "ModGui//width/";
    QTest::newRow("leading") << "/ModGui/width" << "ModGui/width";
}

void TestCfgTree::pathSeparatorsAreNormalised()
{
    QFETCH(QString, writePath);
    QFETCH(QString, readPath);
    CfgTree tree;
    tree.setValue(writePath, 42);
    // The default 0 differs from the stored 42, so a read path that missed the node would show.
    QCOMPARE(tree.value(readPath, 0), 42);
    // Looking up the other spelling must not have added a second top-level node.
    QCOMPARE(tree.root.childs().size(), 1);
}

void TestCfgTree::emptyPathIsRoot()
{
    CfgTree tree;
    // The root of a fresh tree exists with an empty value, so the default is not used, as it would
    // be for a missing node.
    QCOMPARE(tree.value(QString(), QStringLiteral("default")), QString());
    QCOMPARE(tree.value(QStringLiteral("//"), QStringLiteral("default")), QString());
    tree.setValue(QStringLiteral("/"), QStringLiteral("rootValue"));
    QCOMPARE(tree.root.value(), QStringLiteral("rootValue"));
    // The address is compared: an empty list gives the tree's own root, not a copy.
    QCOMPARE(tree.getNode(QStringList()), &tree.root);
}

void TestCfgTree::intDecoding_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "123" << 123;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // Decoding is strictly decimal, so "0x10" is no number and gives 0, not 16.
    QTest::newRow("hex is not decimal") << "0x10" << 0;
}

void TestCfgTree::intDecoding()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    CfgTree tree;
    tree.setValue(QStringLiteral("k"), stored);
    // The 99 would appear only if the node counted as missing. Text that is no number must give 0
    // instead.
    QCOMPARE(tree.value(QStringLiteral("k"), 99), expected);
}

void TestCfgTree::listEncoding_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("readBack");
    // Items are joined with a colon, so a colon inside an item is written as &#58; and an
    // ampersand as &amp;. The two items "a:b" and "c&d" become "a&#58;b:c&amp;d", where only the
    // bare colon separates.
    QTest::newRow("colon and ampersand") << QStringList{"a:b", "c&d"} << "a&#58;b:c&amp;d" << QStringList{"a:b", "c&d"};
    // Escaping the ampersand too keeps an item that already contains "&#58;" from coming back with
    // a colon in its place.
    QTest::newRow("escaped colon text") << QStringList{"x&#58;y"} << "x&amp;#58;y" << QStringList{"x&#58;y"};
    // The empty item is written, leaving two colons side by side, but skipped on reading: three
    // items go in and two come back.
    QTest::newRow("empty items vanish") << QStringList{"a", "", "b"} << "a::b" << QStringList{"a", "b"};
    // A list of one empty item is stored as the same empty text as an empty list, so the two
    // cannot be told apart on reading.
    QTest::newRow("one empty item") << QStringList{""} << "" << QStringList();
    QTest::newRow("paths") << QStringList{"/p/a.psm", "C:/x"} << "/p/a.psm:C&#58;/x" << QStringList{"/p/a.psm", "C:/x"};
}

void TestCfgTree::listEncoding()
{
    QFETCH(QStringList, items);
    QFETCH(QString, stored);
    QFETCH(QStringList, readBack);
    CfgTree tree;
    tree.setValue(QStringLiteral("l"), items);
    QCOMPARE(tree.value(QStringLiteral("l"), QString()), stored);
    QCOMPARE(tree.value(QStringLiteral("l"), QStringList{"default"}), readBack);
}

void TestCfgTree::emptyListIsStoredAndReadBack()
{
    CfgTree tree;
    tree.setValue(QStringLiteral("l"), QStringList());
    // The node must exist although its text is empty; that is what keeps the next read from giving
    // the default list.
    QVERIFY(tree.getNode({"l"}));
    QCOMPARE(tree.value(QStringLiteral("l"), QStringList{"default"}), QStringList());
}

void TestCfgTree::colorDropsAlpha()
{
    CfgTree tree;
    // The alpha of 100 has no place in the stored #rrggbb text: 255, 0 and 16 give "#ff0010", and
    // the colour reads back opaque.
    tree.setValue(QStringLiteral("c"), QColor(255, 0, 16, 100));
    QCOMPARE(tree.value(QStringLiteral("c"), QString()), QStringLiteral("#ff0010"));
    QCOMPARE(tree.value(QStringLiteral("c"), QColor(Qt::blue)), QColor(255, 0, 16));
}

void TestCfgTree::colorDecoding()
{
    CfgTree tree;
    tree.setValue(QStringLiteral("named"), QStringLiteral("red"));
    tree.setValue(QStringLiteral("bad"), QStringLiteral("#zzz"));
    tree.setValue(QStringLiteral("empty"), QString());
    QCOMPARE(tree.value(QStringLiteral("named"), QColor(Qt::blue)), QColor(Qt::red));
    // Text that names no colour gives an invalid colour, not the blue default, so a caller has to
    // check isValid().
    QVERIFY(!tree.value(QStringLiteral("bad"), QColor(Qt::blue)).isValid());
    QVERIFY(!tree.value(QStringLiteral("empty"), QColor(Qt::blue)).isValid());
}

void TestCfgTree::dateEncoding()
{
    CfgTree tree;
    tree.setValue(QStringLiteral("d"), QDate(2024, 3, 9));
    QCOMPARE(tree.value(QStringLiteral("d"), QString()), QStringLiteral("2024-03-09"));
    QCOMPARE(tree.value(QStringLiteral("d"), QDate()), QDate(2024, 3, 9));
    // Only the year-month-day form is read. Day-first text gives an invalid date, again not the
    // default.
    tree.setValue(QStringLiteral("bad"), QStringLiteral("09.03.2024"));
    QVERIFY(!tree.value(QStringLiteral("bad"), QDate(2000, 1, 1)).isValid());
}

void TestCfgTree::fontRoundTripAndDefault()
{
    CfgTree tree;
    QFont font(QStringLiteral("DejaVu Sans Mono"), 13);
    font.setBold(true);
    tree.setFont(QStringLiteral("f"), font);
    // The font is stored as the text of QFont::toString().
    QCOMPARE(tree.value(QStringLiteral("f"), QString()), font.toString());
    const QFont back = tree.font(QStringLiteral("f"), QFont());
    QCOMPARE(back.family(), font.family());
    QCOMPARE(back.pointSize(), 13);
    QVERIFY(back.bold());

    QFont dflt(QStringLiteral("Serif"), 7);
    QCOMPARE(tree.font(QStringLiteral("missing"), dflt), dflt);
    // An existing empty value leaves the default font as it is.
    tree.setValue(QStringLiteral("empty"), QString());
    QCOMPARE(tree.font(QStringLiteral("empty"), dflt).pointSize(), 7);
}

void TestCfgTree::missingNodesGiveDefaults()
{
    CfgTree tree;
    QCOMPARE(tree.value(QStringLiteral("x/y"), 5), 5);
    QCOMPARE(tree.value(QStringLiteral("x/y"), QStringList{"a"}), QStringList{"a"});
    QCOMPARE(tree.value(QStringLiteral("x/y"), QColor(Qt::green)), QColor(Qt::green));
    QCOMPARE(tree.value(QStringLiteral("x/y"), QDate(2001, 2, 3)), QDate(2001, 2, 3));
    QCOMPARE(tree.value(QStringLiteral("x/y"), "text"), QStringLiteral("text"));
    // The reads above must not have created the nodes they looked for.
    QVERIFY(!tree.getNode({"x"}));
    // An existing empty node is not missing.
    tree.setValue(QStringLiteral("x/y"), QString());
    // The node exists now, so its empty text is decoded to 0 and the default 5 is ignored.
    QCOMPARE(tree.value(QStringLiteral("x/y"), 5), 0);
}

void TestCfgTree::clearEmptiesRoot()
{
    CfgTree tree;
    tree.root.setName(QStringLiteral("app"));
    tree.root.setValue(QStringLiteral("v"));
    tree.root.setAttribute(QStringLiteral("a"), QStringLiteral("1"));
    tree.setValue(QStringLiteral("A/B"), 1);
    // Clearing covers the root's own name, value and attributes as well as its children.
    tree.clear();
    QVERIFY(tree.root.name().isEmpty());
    QVERIFY(tree.root.value().isEmpty());
    QVERIFY(tree.root.attributes().isEmpty());
    QVERIFY(!tree.root.hasChild());
}

void TestCfgTree::namesAreCaseSensitive()
{
    CfgTree tree;
    tree.setValue(QStringLiteral("ModGui/Width"), 1);
    tree.setValue(QStringLiteral("ModGui/width"), 2);
    QCOMPARE(tree.value(QStringLiteral("ModGui/Width"), 0), 1);
    QCOMPARE(tree.value(QStringLiteral("ModGui/width"), 0), 2);
    QCOMPARE(tree.getNode({"ModGui"})->childs().size(), 2);
}

void TestCfgTree::addChildAllowsDuplicatesLookupFindsFirst()
{
    CfgNode node;
    // Unlike setValue on a tree path, addChild does not reuse a child of the same name. Lookup by
    // name then reaches only the first one, so the second is found through childs() alone.
    CfgNode* first = node.addChild(QStringLiteral("f"));
    first->setValue(QStringLiteral("1"));
    node.addChild(QStringLiteral("f"))->setValue(QStringLiteral("2"));
    QCOMPARE(node.childs().size(), 2);
    QCOMPARE(node.child(QStringLiteral("f")), first);
    QVERIFY(!node.child(QStringLiteral("F")));
}

void TestCfgTree::attributesReplaceAndSort()
{
    CfgNode node;
    node.setAttribute(QStringLiteral("b"), QStringLiteral("1"));
    node.setAttribute(QStringLiteral("a"), QStringLiteral("2"));
    // Setting b again replaces its value without adding an entry, and the keys come back sorted by
    // name, not in the order they were set.
    node.setAttribute(QStringLiteral("b"), QStringLiteral("3"));
    QCOMPARE(node.attributes().keys(), (QStringList{"a", "b"}));
    QCOMPARE(node.attributes().value(QStringLiteral("b")), QStringLiteral("3"));
}

// Makes a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestCfgTree)
#include "tst_cfgtree.moc"
