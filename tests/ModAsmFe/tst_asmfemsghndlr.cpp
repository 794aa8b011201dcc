/*
 * Drives AsmFeMsgHndlr through its signing calls and checks what arrives at a recording message
 * hook: severity, text, help link, source link and group title. A fresh hook, file table and
 * handler are built and connected before a test function or data row runs, so the recorded lists
 * start empty. A test signs a message or group, then reads the outcome from the hook. Expected
 * texts, ids and many type numbers are written out literally, so a changed wording or a shifted
 * enumerator in the handler makes a row fail.
 */
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"

#include "FakeMsg.h"

#include <QtTest>

using nsModAsmFe::AsmFeFileHndlr;
using nsModAsmFe::AsmFeMsgHndlr;
using nsModAsmFe::SrcReference;

namespace
{
/// Also keeps the help links of the groups.
class GroupMsg : public FakeMsg
{
public:
    void openMessageGroup(QString text, QUrl hlpUrl) override
    {
        // The base call has to stay: the tests also read the titles from groups, which this class
        // does not fill itself.
        FakeMsg::openMessageGroup(text, hlpUrl);
        groupUrls << hlpUrl;
    }
    // One link per opened group, in opening order. Nothing clears it, so first() is the first
    // group since init().
    QList<QUrl> groupUrls;
};

// Upper end of the type loop, value 102. The loop expects the types to run from 0 to here without
// gaps, and unknownTypeIsInternalError() expects the next value to be unknown, so a type appended
// to the enum needs this constant moved along.
const int lastMsgType = AsmFeMsgHndlr::errIODevSizeTotalExceeded;
} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around them. A slot ending in
// _data is not a test of its own: it supplies the rows for the slot of the same name without the
// suffix, and the column names must match those given to QFETCH.
class TestAsmFeMsgHndlr : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyTypeShowsItsSeverityAndId();
    void helpLinkNamesTableAndId();
    void textsAsUsersKnowThem_data();
    void textsAsUsersKnowThem();
    void argumentsFilled_data();
    void argumentsFilled();
    void unknownTypeIsInternalError();
    void nullSourceGivesEmptyLink();
    void sourceLinkToLine();
    void sourceLinkPastTableEnd();
    void groups_data();
    void groups();
    void unknownGroup();
    void internalError();
    void silentBeforeRegistration();

private:
    // The three raw pointers are owned by the fixture and are valid only between init() and
    // cleanup().
    GroupMsg* msg = nullptr;
    AsmFeFileHndlr* files = nullptr;
    AsmFeMsgHndlr* hndlr = nullptr;
};

void TestAsmFeMsgHndlr::init()
{
    msg = new GroupMsg;
    files = new AsmFeFileHndlr;
    hndlr = new AsmFeMsgHndlr(files);
    // Connects the handler to the hook. Without this step signed messages are dropped, as
    // silentBeforeRegistration() shows.
    msg->registerPlugin(static_cast<ModMsgPluginIf*>(hndlr));
}

void TestAsmFeMsgHndlr::cleanup()
{
    // Deletes in reverse order of creation, so the handler goes before the file table and the hook
    // it was given.
    delete hndlr;
    delete files;
    delete msg;
}

void TestAsmFeMsgHndlr::everyTypeShowsItsSeverityAndId()
{
    // Ids seen so far; two types sharing one id would lead users to the same help entry.
    QSet<QString> ids;
    for (int type = 0; type <= lastMsgType; ++type) {
        msg->entries.clear();
        // Three arguments are passed whatever the type needs, so a percent sign left in the text
        // below means a placeholder that was not filled. This also means that no message text may
        // contain a literal percent sign.
        hndlr->signMsg(static_cast<AsmFeMsgHndlr::eMsgType_t>(type), QStringLiteral("a"), QStringLiteral("b"),
                       QStringLiteral("c"));
        QCOMPARE(msg->entries.size(), 1);
        const FakeMsg::Entry& e = msg->entries.first();
        const QString id = e.hlpUrl.fragment();
        QVERIFY2(!id.isEmpty(), qPrintable(QString::number(type)));
        QVERIFY2(!ids.contains(id), qPrintable(id));
        ids << id;
        QVERIFY2(!e.text.isEmpty() && !e.text.contains(QLatin1Char('%')), qPrintable(id));
        // Severity follows from the prefix of the id: info, warn or err. The one exception is
        // warnIODevUnmappedInstructions, which is reported as an error despite its prefix and
        // therefore keeps this default.
        ModMsgHookIf::eMsgType_t expected = ModMsgHookIf::eMsgTypeError;
        if (id.startsWith(QLatin1String("info")))
            expected = ModMsgHookIf::eMsgTypeInfo;
        else if (id.startsWith(QLatin1String("warn")) && type != AsmFeMsgHndlr::warnIODevUnmappedInstructions)
            expected = ModMsgHookIf::eMsgTypeWarning;
        else
            QVERIFY2(id.startsWith(QLatin1String("err")) || type == AsmFeMsgHndlr::warnIODevUnmappedInstructions,
                     qPrintable(id));
        QVERIFY2(e.type == expected, qPrintable(id));
    }
}

void TestAsmFeMsgHndlr::helpLinkNamesTableAndId()
{
    // Signs the type whose prefix and severity differ, so the error check below would fail if
    // severity were derived from the id alone.
    hndlr->signMsg(AsmFeMsgHndlr::warnIODevUnmappedInstructions, QStringLiteral("0"), QStringLiteral("9"));
    QCOMPARE(msg->entries.size(), 1);
    const FakeMsg::Entry& e = msg->entries.first();
    QCOMPARE(e.type, ModMsgHookIf::eMsgTypeError);
    QCOMPARE(e.hlpUrl.scheme(), QStringLiteral("pageid"));
    // URL hosts are case-insensitive; QUrl keeps them in lower case.
    QCOMPARE(e.hlpUrl.host().toLower(), QStringLiteral("asmfemessages"));
    QCOMPARE(e.hlpUrl.fragment(), QStringLiteral("warnIODevUnmappedInstructions"));
    QCOMPARE(e.text, QStringLiteral("Instructions of memory range 0 to 9 are not mapped to an IO device."));
}

void TestAsmFeMsgHndlr::textsAsUsersKnowThem_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    // Types are given as plain numbers instead of enumerators, which pins their numeric values
    // too: inserting an enumerator in the middle would shift the later rows to a different id.
    QTest::newRow("0") << 0 << "warnNothingTodo" << "Nothing to do.";
    QTest::newRow("21") << 21 << "errSetOverwriteGuiSettings"
                        << "Overwriting gui settings is not allowd by configuration.";
    QTest::newRow("43") << 43 << "errUnallowedCharsInName" << "Found unalowed characters in name.";
    QTest::newRow("50") << 50 << "infoStrSetDefaultCharset" << "Setting default charset to: a";
    QTest::newRow("61") << 61 << "errStrExpectRange" << "Can not select character from string! spezify a range.";
    QTest::newRow("64") << 64 << "errNoAsmBe" << "No assembler backend registerd. Please select a processor.";
    QTest::newRow("66") << 66 << "infoIODevNothingToDoForWriteEvent" << "Nothing todo for event";
    // Shares its text with row 87, so only the id column tells the two apart.
    QTest::newRow("74") << 74 << "errIODevExpectDevList" << "Expecting device list.";
    QTest::newRow("78") << 78 << "errIODevRangeStopAddrOutsideOfInstMem"
                        << "Instruction memory address range stop value a is outside of the instruction memory "
                           "range0 to b.";
    QTest::newRow("83") << 83 << "errIODevMissingTargetFile" << "Missing a target file for IO device  b.";
    QTest::newRow("85") << 85 << "errMMIvldRangePage" << "Valid page count range is 1 to 1024.";
    QTest::newRow("87") << 87 << "errMMEmptyDevList" << "Expecting device list.";
    QTest::newRow("99") << 99 << "errMMapIODevIvldDevCnt"
                        << "IO device count of \"INSTMEM::ioDevices\" does not match page count!";
    QTest::newRow("100") << 100 << "errMMPageOutsidePageCount" << "Memory page exceeds memory page count: a";
    QTest::newRow("101") << 101 << "errExprDivByZero" << "Division by zero in expression.";
    QTest::newRow("102") << 102 << "errIODevSizeTotalExceeded"
                         << "IO device a exceeds the total size of b words allowed for all IO devices.";
}

void TestAsmFeMsgHndlr::textsAsUsersKnowThem()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, text);
    hndlr->signMsg(static_cast<AsmFeMsgHndlr::eMsgType_t>(type), QStringLiteral("a"), QStringLiteral("b"),
                   QStringLiteral("c"));
    QCOMPARE(msg->entries.size(), 1);
    QCOMPARE(msg->entries.first().hlpUrl.fragment(), id);
    QCOMPARE(msg->entries.first().text, text);
}

void TestAsmFeMsgHndlr::argumentsFilled_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::newRow("three") << int(AsmFeMsgHndlr::infoMMMappingRangePage) << QStringList{"1", "0", "255"}
                           << "Mapping instructions to PAGE1 range from address 0 up to 255.";
    // An empty argument still replaces its placeholder, leaving two spaces after "address" rather
    // than a visible %2.
    QTest::newRow("empty texts fill too") << int(AsmFeMsgHndlr::infoMMMappingRangePage) << QStringList{"1", "", ""}
                                          << "Mapping instructions to PAGE1 range from address  up to .";
    // The first argument is itself "%2" and must come out unchanged. Chained QString::arg() calls
    // would take it for a placeholder and put "x" there.
    QTest::newRow("placeholder in argument stays") << int(AsmFeMsgHndlr::errExpectNumeric)
                                                   << QStringList{"%2", "x", "y"}
                                                   << "Expecting numeric value as argument: %2";
    // Filling one argument after the other would yield out.hex in both places, as the inserted
    // "%2" would be replaced along with the real one.
    QTest::newRow("placeholder in first of two") << int(AsmFeMsgHndlr::infoIODevWriteFile)
                                                 << QStringList{"%2", "out.hex", ""}
                                                 << "Writing IO device %2 to file out.hex...";
    QTest::newRow("extra texts ignored") << int(AsmFeMsgHndlr::errSyntax) << QStringList{"a", "b", "c"}
                                         << "Syntax error.";
}

void TestAsmFeMsgHndlr::argumentsFilled()
{
    QFETCH(int, type);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    // Reads three elements, so a row must list three arguments even where the text uses fewer.
    hndlr->signMsg(static_cast<AsmFeMsgHndlr::eMsgType_t>(type), args.at(0), args.at(1), args.at(2));
    QCOMPARE(msg->entries.size(), 1);
    QCOMPARE(msg->entries.first().text, text);
}

void TestAsmFeMsgHndlr::unknownTypeIsInternalError()
{
    // Value 103, one past the last type. The handler must answer with a fixed error text that
    // leaves out the argument, and with neither a help link nor a source link.
    hndlr->signMsg(static_cast<AsmFeMsgHndlr::eMsgType_t>(lastMsgType + 1), QStringLiteral("a"));
    QCOMPARE(msg->entries.size(), 1);
    QCOMPARE(msg->entries.first().type, ModMsgHookIf::eMsgTypeError);
    QCOMPARE(msg->entries.first().text, QStringLiteral("Internal error: Unsupported simulator message."));
    QVERIFY(msg->entries.first().hlpUrl.isEmpty());
    QVERIFY(msg->entries.first().srcUrl.isEmpty());
}

void TestAsmFeMsgHndlr::nullSourceGivesEmptyLink()
{
    // The table holds a file, so the empty link below comes from the null source and not from a
    // missing file.
    files->setFiles({QStringLiteral("/work/proj/a.psm")});
    hndlr->signMsg(AsmFeMsgHndlr::errSyntax, nullptr, QString(), QString(), QString());
    QCOMPARE(msg->entries.size(), 1);
    const nsModMsg::MsgUrl& src = msg->entries.first().srcUrl;
    QVERIFY(src.isEmpty());
    QVERIFY(src.scheme().isEmpty());
    QVERIFY(src.path().isEmpty());
    // fragment() is empty both for a missing and for an empty fragment; hasFragment() tells them
    // apart.
    QVERIFY(!src.hasFragment());
    QVERIFY(src.displayName().isEmpty());
}

void TestAsmFeMsgHndlr::sourceLinkToLine()
{
    // The project directory is the base for the displayed name: /work/proj/src/c.psm is shown as
    // src/c.psm, while the link keeps the full path.
    files->setPrjDir(QStringLiteral("/work/proj"));
    files->setFiles({QStringLiteral("/work/proj/a.psm"), QStringLiteral("/work/proj/b.psm"),
                     QStringLiteral("/work/proj/src/c.psm")});
    // The first value is the index into the file list, so 2 selects c.psm. The second is the line
    // counted from 0: the fragment keeps it as 0, the displayed name adds one and gives #1. The 57
    // appears in neither.
    SrcReference ref{2, 0, 57};
    hndlr->signMsg(AsmFeMsgHndlr::errLblIsNumeric, &ref, QStringLiteral("12"));
    QCOMPARE(msg->entries.size(), 1);
    const nsModMsg::MsgUrl& src = msg->entries.first().srcUrl;
    QCOMPARE(src.scheme(), QStringLiteral("file"));
    QCOMPARE(src.path(), QStringLiteral("/work/proj/src/c.psm"));
    QCOMPARE(src.fragment(), QStringLiteral("0"));
    QCOMPARE(src.displayName(), QStringLiteral("src/c.psm#1"));

    SrcReference later{0, 41, 41};
    hndlr->signMsg(AsmFeMsgHndlr::warnEquUnused, &later, QStringLiteral("X"));
    QCOMPARE(msg->entries.last().srcUrl.fragment(), QStringLiteral("41"));
    QCOMPARE(msg->entries.last().srcUrl.displayName(), QStringLiteral("a.psm#42"));
    QCOMPARE(msg->entries.last().type, ModMsgHookIf::eMsgTypeWarning);
}

void TestAsmFeMsgHndlr::sourceLinkPastTableEnd()
{
    files->setFiles({QStringLiteral("/work/proj/a.psm")});
    // Index 3 with a single file in the table. The message must still come through, with an empty
    // path and only the line, 4 + 1, in the displayed name.
    SrcReference ref{3, 4, 4};
    hndlr->signMsg(AsmFeMsgHndlr::errSyntax, &ref);
    QCOMPARE(msg->entries.size(), 1);
    QVERIFY(msg->entries.first().srcUrl.path().isEmpty());
    QCOMPARE(msg->entries.first().srcUrl.displayName(), QStringLiteral("#5"));
}

void TestAsmFeMsgHndlr::groups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::newRow("backend 1") << int(AsmFeMsgHndlr::grpRunBackend1) << "Xilinx PicoBlaze 6"
                               << "Run backend stage 1 for Xilinx PicoBlaze 6 ..." << "grpRunBackend1";
    // A title argument that looks like a placeholder must be shown as it stands, as with message
    // texts.
    QTest::newRow("backend 2") << int(AsmFeMsgHndlr::grpRunBackend2) << "%2"
                               << "Run backend stage 2 for %2 ..." << "grpRunBackend2";
    QTest::newRow("parsing ignores text") << int(AsmFeMsgHndlr::grpParsingFiles) << "Xilinx PicoBlaze 6"
                                          << "Parsing files..." << "grpParsingFiles";
    QTest::newRow("last") << int(AsmFeMsgHndlr::refreshIODevViewer) << ""
                          << "Refresh IO device map viewer..." << "refreshIODevViewer";
}

void TestAsmFeMsgHndlr::groups()
{
    QFETCH(int, group);
    QFETCH(QString, arg);
    QFETCH(QString, title);
    QFETCH(QString, id);
    hndlr->signMsgGroup(static_cast<AsmFeMsgHndlr::eMsgGrp_t>(group), arg);
    QCOMPARE(msg->groups, QStringList{title});
    QCOMPARE(msg->groupUrls.first().fragment(), id);
    QCOMPARE(msg->groupUrls.first().scheme(), QStringLiteral("pageid"));
    // Opening a known group must not record a message of its own.
    QVERIFY(msg->entries.isEmpty());
    // Closing is the caller's business.
    QVERIFY(msg->groupResults.isEmpty());
}

void TestAsmFeMsgHndlr::unknownGroup()
{
    // A message with a fragment first, so a stale fragment would show.
    hndlr->signMsg(AsmFeMsgHndlr::errSyntax);
    // Drops the entry just signed, so errors() below holds only what the unknown group causes.
    msg->entries.clear();
    hndlr->signMsgGroup(static_cast<AsmFeMsgHndlr::eMsgGrp_t>(17), QStringLiteral("x"));
    QCOMPARE(msg->errors(), QStringList{QStringLiteral("Internal error: Unsupported simulator message.")});
    // Besides the error, a group without a title is still opened, so a caller that closes the
    // group afterwards has a matching open.
    QCOMPARE(msg->groups, QStringList{QString()});
    // The link keeps its scheme but has no fragment; a leftover errSyntax here would mean state
    // carried over from the previous message.
    QVERIFY(!msg->groupUrls.first().hasFragment());
    QCOMPARE(msg->groupUrls.first().scheme(), QStringLiteral("pageid"));
}

void TestAsmFeMsgHndlr::internalError()
{
    // The given text follows a fixed prefix, and the entry has no links because no message type or
    // source is involved.
    hndlr->signInternalError(QStringLiteral("x"));
    QCOMPARE(msg->entries.size(), 1);
    QCOMPARE(msg->entries.first().type, ModMsgHookIf::eMsgTypeError);
    QCOMPARE(msg->entries.first().text, QStringLiteral("Internal error: x"));
    QVERIFY(msg->entries.first().hlpUrl.isEmpty());
    QVERIFY(msg->entries.first().srcUrl.isEmpty());
}

void TestAsmFeMsgHndlr::silentBeforeRegistration()
{
    // Gets the file table but is never registered with a hook. Messages, groups and internal
    // errors must then return without effect, and the fixture's own hook must stay empty.
    AsmFeMsgHndlr loose(files);
    SrcReference ref{0, 0, 0};
    loose.signMsg(AsmFeMsgHndlr::errSyntax, &ref);
    loose.signMsgGroup(AsmFeMsgHndlr::grpParsingFiles);
    loose.signInternalError(QStringLiteral("x"));
    QVERIFY(msg->entries.isEmpty());
    QVERIFY(msg->groups.isEmpty());
}

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAsmFeMsgHndlr)
#include "tst_asmfemsghndlr.moc"
