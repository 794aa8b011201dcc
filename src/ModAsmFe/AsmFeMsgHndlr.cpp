/*
 * Turns message and group enumerators into translated text and hands it to the message service's
 * hook. An enumerator is the index of its row in one of two static tables, so enumerator order and
 * row order must stay in step. Both signMsg overloads end in the one that takes a source
 * reference, which fills the placeholders, builds the help and source links and picks the hook
 * call by the row's severity. Groups take a similar path through their own table, and an index
 * outside either table ends in signInternalError. The help link is one member shared by these
 * calls, with its fragment rewritten for each message or group.
 */
#include "ModAsmFe/AsmFeMsgHndlr.h"

#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"

#include <QCoreApplication>
#include <iterator>

namespace nsModAsmFe
{

namespace
{

// Must equal the context given to QT_TRANSLATE_NOOP in the tables below. Translations are looked
// up by context and source text together, so with a different context here the lookup finds
// nothing and the untranslated text is shown.
const char* const trContext = "QObject";

// One row of the message table. A row doesn't store its enumerator: its position alone ties it to
// a message type, so a new message needs its enumerator and its row at the same place in both
// lists.
struct sMsg_t {
    // Becomes the fragment of the help link. It repeats the enumerator's spelling by hand and the
    // compiler doesn't compare the two, so a rename has to be made in both places.
    const char* id;
    // Decides which hook call shows the message. The prefix of the id has no influence on it.
    ModMsgHookIf::eMsgType_t severity;
    // Selects the arg() call in signMsg, so it must agree with the text. If it is too low, a
    // placeholder such as "%2" is shown literally; if it is too high, Qt logs a warning about a
    // missing argument.
    int argCount; ///< number of placeholders in the text
    // Source text and translation key in one: after a change of wording, an existing translation
    // no longer matches until it is updated too.
    const char* text;
};

// These three are the severities that the switch in signMsg handles. A row with another value
// would pass through that switch and show nothing.
constexpr ModMsgHookIf::eMsgType_t I = ModMsgHookIf::eMsgTypeInfo;
constexpr ModMsgHookIf::eMsgType_t W = ModMsgHookIf::eMsgTypeWarning;
constexpr ModMsgHookIf::eMsgType_t E = ModMsgHookIf::eMsgTypeError;

// Indexed by AsmFeMsgHndlr::eMsgType_t. The texts are what users and help
// pages know, misspellings included.
const sMsg_t msgTable[] = {
    {"warnNothingTodo", W, 0, QT_TRANSLATE_NOOP("QObject", "Nothing to do.")},
    {"infoSetProcDef", I, 1, QT_TRANSLATE_NOOP("QObject", "Set processor define: %1")},
    {"errFileRead", E, 1, QT_TRANSLATE_NOOP("QObject", "Can not read file: %1")},
    {"warnAttributeEmpty", W, 0, QT_TRANSLATE_NOOP("QObject", "Attribute is empty.")},
    {"errSyntax", E, 0, QT_TRANSLATE_NOOP("QObject", "Syntax error.")},
    {"warnNumericTruncated", W, 0, QT_TRANSLATE_NOOP("QObject", "Numeric will be truncated.")},
    {"errExpectArgument", E, 0, QT_TRANSLATE_NOOP("QObject", "Expecting argument.")},
    {"errExpectNumeric", E, 1, QT_TRANSLATE_NOOP("QObject", "Expecting numeric value as argument: %1")},
    {"errExpectString", E, 1, QT_TRANSLATE_NOOP("QObject", "Expecting string value as argument: %1")},
    {"errRangeWithoutArg", E, 0, QT_TRANSLATE_NOOP("QObject", "Found range without argument!")},
    {"errAttrWithoutArg", E, 0, QT_TRANSLATE_NOOP("QObject", "Found attribute without argument!")},
    {"errUnsupportedArgument", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported argument: %1")},
    {"errUnsupportedParenthese", E, 0, QT_TRANSLATE_NOOP("QObject", "Unsupported parenthese.")},
    {"errUnsupportedRange", E, 0, QT_TRANSLATE_NOOP("QObject", "Unsupported range.")},
    {"errIvldRange", E, 1, QT_TRANSLATE_NOOP("QObject", "Invalid range: %1")},
    {"errUnsupportedAttribute", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported attribute: %1")},
    {"errMissingParentheseOpen", E, 0, QT_TRANSLATE_NOOP("QObject", "Missing opening parenthese.")},
    {"errMissingParentheseClose", E, 0, QT_TRANSLATE_NOOP("QObject", "Missing closing parenthese.")},
    {"errMissingArgument", E, 0, QT_TRANSLATE_NOOP("QObject", "Missing argument.")},
    {"warnSetIgnoring", W, 0, QT_TRANSLATE_NOOP("QObject", "Ignoring set directive.")},
    {"warnSetOverwriteGuiSettings", W, 1, QT_TRANSLATE_NOOP("QObject", "Overwriting gui configuration: %1")},
    {"errSetOverwriteGuiSettings", E, 0,
     QT_TRANSLATE_NOOP("QObject", "Overwriting gui settings is not allowd by configuration.")},
    {"errSetDuplicate", E, 1, QT_TRANSLATE_NOOP("QObject", "Parameter is already set: %1")},
    {"errSetExpectNs", E, 1, QT_TRANSLATE_NOOP("QObject", "Missing namespace: %1")},
    {"errSetUnsupportedParameter", E, 1, QT_TRANSLATE_NOOP("QObject", "Unknown parameter to set: %1")},
    {"errSetMissingDirective", E, 1, QT_TRANSLATE_NOOP("QObject", "Missing SET directive: %1")},
    {"errSetExpectNsEndBeforeEof", E, 0,
     QT_TRANSLATE_NOOP("QObject", "Missing directive #ENDNAMESPACE before end of file.")},
    {"errSetMissingEndNsBeforeNs", E, 0,
     QT_TRANSLATE_NOOP("QObject", "Missing directive #ENDNAMESPACE before starting a new namespace!")},
    {"errDefDuplicate", E, 1, QT_TRANSLATE_NOOP("QObject", "Define is already defined: %1")},
    {"errSetExpectIf", E, 0, QT_TRANSLATE_NOOP("QObject", "Missing preceding #IF directive.")},
    {"errSetExpectIfEndBeforeEof", E, 0, QT_TRANSLATE_NOOP("QObject", "Missing directive #ENDIF before end of file.")},
    {"warnOrgIgnoring", W, 0, QT_TRANSLATE_NOOP("QObject", "Ignoring org directive.")},
    {"errOrgExpectMemRange", E, 1, QT_TRANSLATE_NOOP("QObject", "Expecting memory range: %1")},
    {"warnEquDuplicate", W, 1, QT_TRANSLATE_NOOP("QObject", "Label is already used. Replacing it: %1")},
    {"errEquDuplicate", E, 1, QT_TRANSLATE_NOOP("QObject", "Label is already used: %1")},
    {"warnEquUnused", W, 1, QT_TRANSLATE_NOOP("QObject", "Unused EQU directive: %1")},
    {"errEquClosedLoop", E, 0, QT_TRANSLATE_NOOP("QObject", "Found closed loop (dead lock)!")},
    {"errEquUnresolvedLabel", E, 1, QT_TRANSLATE_NOOP("QObject", "Can not resolve label: %1")},
    {"errLblIsOpcode", E, 1, QT_TRANSLATE_NOOP("QObject", "Using instruction as label is not allowed: %1")},
    {"errLblIsOpcodeArg", E, 1,
     QT_TRANSLATE_NOOP("QObject", "Using instruction arguments as label is not allowed: %1")},
    {"errLblIsReg", E, 1, QT_TRANSLATE_NOOP("QObject", "Using register as label is not allowed: %1")},
    {"errLblIsPage", E, 1, QT_TRANSLATE_NOOP("QObject", "Using page as label is not allowed: %1")},
    {"errLblIsNumeric", E, 1, QT_TRANSLATE_NOOP("QObject", "Using numeric as label is not allowed: %1")},
    {"errUnallowedCharsInName", E, 0, QT_TRANSLATE_NOOP("QObject", "Found unalowed characters in name.")},
    {"errLblIsEmpty", E, 0, QT_TRANSLATE_NOOP("QObject", "Syntax error! Label is not defined.")},
    {"errLblIsDuplicate", E, 1, QT_TRANSLATE_NOOP("QObject", "Label already used: %1")},
    {"errLblIsEqu", E, 1, QT_TRANSLATE_NOOP("QObject", "Label is already used in EQU directive: %1")},
    {"errLblDoesNotReferenceOc", E, 0,
     QT_TRANSLATE_NOOP("QObject", "The used label does not reference any instructions within its namespace!")},
    {"errOcUnsupported", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported instruction: %1")},
    {"errOcExpect", E, 0, QT_TRANSLATE_NOOP("QObject", "No Instructions found!")},
    {"infoStrSetDefaultCharset", I, 1, QT_TRANSLATE_NOOP("QObject", "Setting default charset to: %1")},
    {"warnStrUsingDefaultCharset", W, 1, QT_TRANSLATE_NOOP("QObject", "Using default charset: %1!")},
    {"errStrNoCharset", E, 0, QT_TRANSLATE_NOOP("QObject", "No charset defined for string!")},
    {"errStrEmpty", E, 0, QT_TRANSLATE_NOOP("QObject", "Empty string is not allowed!")},
    {"errStrAlreadyEnc", E, 0, QT_TRANSLATE_NOOP("QObject", "String is already encoded.")},
    {"errStrIvldDefaultCharset", E, 1, QT_TRANSLATE_NOOP("QObject", "Can not get default text codec from charset: %1")},
    {"errStrIvldCharset", E, 1, QT_TRANSLATE_NOOP("QObject", "Can not get text codec from charset: %1")},
    {"errStrNoDefaultCodec", E, 0, QT_TRANSLATE_NOOP("QObject", "No default text codec set!")},
    {"errStrAttrRangeConflict", E, 0, QT_TRANSLATE_NOOP("QObject", "Attribute conflicts with range access.")},
    {"errStrIvldCharCnt", E, 0, QT_TRANSLATE_NOOP("QObject", "More than one characters selected from string!")},
    {"errStrRangeExceedLen", E, 0, QT_TRANSLATE_NOOP("QObject", "Range exceeds string length!")},
    {"errStrExpectRange", E, 0,
     QT_TRANSLATE_NOOP("QObject", "Can not select character from string! spezify a range.")},
    {"errExprNonNumericTerm", E, 1, QT_TRANSLATE_NOOP("QObject", "Found non numeric term in expression: %1")},
    {"errExprEmptyParentheses", E, 0, QT_TRANSLATE_NOOP("QObject", "Found empty parentheses!")},
    {"errNoAsmBe", E, 0,
     QT_TRANSLATE_NOOP("QObject", "No assembler backend registerd. Please select a processor.")},
    {"infoIODevWriteFile", I, 2, QT_TRANSLATE_NOOP("QObject", "Writing IO device %1 to file %2...")},
    {"infoIODevNothingToDoForWriteEvent", I, 0, QT_TRANSLATE_NOOP("QObject", "Nothing todo for event")},
    {"warnIODevNoType", W, 1, QT_TRANSLATE_NOOP("QObject", "No type set for device: %1")},
    {"warnMMapIODevOverwriteValues", W, 1, QT_TRANSLATE_NOOP("QObject", "Overwriting values of device: %1")},
    {"warnIODevOverwriteValue", W, 1, QT_TRANSLATE_NOOP("QObject", "Overwriting value at address %1")},
    // Shown as an error despite its id: the stage that raises it fails.
    {"warnIODevUnmappedInstructions", E, 2,
     QT_TRANSLATE_NOOP("QObject", "Instructions of memory range %1 to %2 are not mapped to an IO device.")},
    {"errIODevUnsupportedDstFileType", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported destination file type: %1")},
    {"errIODevUnsupportedDirection", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported direction: %1")},
    {"errIODevDuplicate", E, 0, QT_TRANSLATE_NOOP("QObject", "Duplicates are not allowed in list.")},
    {"errIODevExpectDevList", E, 0, QT_TRANSLATE_NOOP("QObject", "Expecting device list.")},
    {"errIODevAddrExceedsDevSize", E, 2, QT_TRANSLATE_NOOP("QObject", "Address %1 exceeds IODev size of %2.")},
    {"errIODevExpectInstMemRange", E, 0, QT_TRANSLATE_NOOP("QObject", "Expecting memory range.")},
    {"errIODevRangeStartAddrOutsideOfInstMem", E, 2,
     QT_TRANSLATE_NOOP("QObject", "Instruction memory address range start value %1 is outside of the "
                                  "instruction memory range 0 to %2.")},
    {"errIODevRangeStopAddrOutsideOfInstMem", E, 2,
     QT_TRANSLATE_NOOP("QObject", "Instruction memory address range stop value %1 is outside of the "
                                  "instruction memory range0 to %2.")},
    {"errIODevInstMemRangeExceedsIODeviceRange", E, 2,
     QT_TRANSLATE_NOOP("QObject", "Instruction memory range address of %1 exceeds IO device size of %2.")},
    {"errIODevUnsupportedBitRange", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported bit range: %1.")},
    {"errIODevMissingEntityName", E, 2, QT_TRANSLATE_NOOP("QObject", "Missing %1 entity name for IO device %2.")},
    {"errIODevMissingTemplateFile", E, 2, QT_TRANSLATE_NOOP("QObject", "Missing %1 template file for IO device %2.")},
    {"errIODevMissingTargetFile", E, 2, QT_TRANSLATE_NOOP("QObject", "Missing %1 target file for IO device  %2.")},
    {"warnIODevNoFileToWrite", W, 0, QT_TRANSLATE_NOOP("QObject", "No file defined to write.")},
    // The range the page-count check applies.
    {"errMMIvldRangePage", E, 0, QT_TRANSLATE_NOOP("QObject", "Valid page count range is 1 to 1024.")},
    {"errMMUnsupportedSharedLoc", E, 1, QT_TRANSLATE_NOOP("QObject", "Unsupported value: %1. Try hiMem or loMem.")},
    {"errMMEmptyDevList", E, 0, QT_TRANSLATE_NOOP("QObject", "Expecting device list.")},
    {"errMMDevDuplicate", E, 0, QT_TRANSLATE_NOOP("QObject", "Duplicates are not allowed in list.")},
    {"errMMDevNotDefinedAsIODev", E, 1, QT_TRANSLATE_NOOP("QObject", "Device is not defined as IODev: %1")},
    {"errMMMissingRangeShared", E, 0, QT_TRANSLATE_NOOP("QObject", "Missing shared memory range!")},
    {"errMMMissingRangePage", E, 1, QT_TRANSLATE_NOOP("QObject", "Missing page range: PAGE%1")},
    {"errMMAddrOutsideMem", E, 2, QT_TRANSLATE_NOOP("QObject", "Memory address %1 outside of memory range of %2.")},
    {"infoMMMappingRangeShared", I, 2,
     QT_TRANSLATE_NOOP("QObject", "Mapping instructions to SHARED range from address %1 up to %2.")},
    {"infoMMMappingRangePage", I, 3,
     QT_TRANSLATE_NOOP("QObject", "Mapping instructions to PAGE%1 range from address %2 up to %3.")},
    {"errMMAddrConflictPrevCode", E, 0, QT_TRANSLATE_NOOP("QObject", "Address conflict with previous code!")},
    {"errMMCodeOutsideRange", E, 0, QT_TRANSLATE_NOOP("QObject", "Can not map code outside of ranges!")},
    {"errMMPageCrossReference", E, 2,
     QT_TRANSLATE_NOOP("QObject", "Referencing from PAGE%1 to PAGE%2 without intercall through shared range.")},
    {"errMMapIODevNotDefined", E, 1, QT_TRANSLATE_NOOP("QObject", "IO device is not defined: %1")},
    {"errMMapIODevIvldDevCnt", E, 0,
     QT_TRANSLATE_NOOP("QObject", "IO device count of \"INSTMEM::ioDevices\" does not match page count!")},
    {"errMMPageOutsidePageCount", E, 1, QT_TRANSLATE_NOOP("QObject", "Memory page exceeds memory page count: %1")},
    {"errExprDivByZero", E, 0, QT_TRANSLATE_NOOP("QObject", "Division by zero in expression.")},
    {"errIODevSizeTotalExceeded", E, 2,
     QT_TRANSLATE_NOOP("QObject", "IO device %1 exceeds the total size of %2 words allowed for all IO devices.")},
};

// Catches a row or enumerator added on one side only: the last enumerator is 102, so 103 rows are
// required. It compares counts, not order, so two swapped rows still compile and show each other's
// text. An enumerator appended at the end must also replace the name used here.
static_assert(std::size(msgTable) == AsmFeMsgHndlr::errIODevSizeTotalExceeded + 1,
              "one table row per message type");

// A group row has no severity and no argument count, since a group is opened by a single hook
// call. Whether its text takes an argument is decided in signMsgGroup by the enumerator.
struct sGrp_t {
    const char* id;
    const char* text;
};

// Indexed by AsmFeMsgHndlr::eMsgGrp_t. Only the two back-end rows, 8 and 9, hold a placeholder;
// one added to another row would stay unfilled unless signMsgGroup is extended as well.
const sGrp_t grpTable[] = {
    {"grpParsingFiles", QT_TRANSLATE_NOOP("QObject", "Parsing files...")},
    {"chkSetDirectives", QT_TRANSLATE_NOOP("QObject", "Check SET directives...")},
    {"chkOrgDirectives", QT_TRANSLATE_NOOP("QObject", "Check ORG directives...")},
    {"chkEquDirectives", QT_TRANSLATE_NOOP("QObject", "Check EQU directives...")},
    {"chkLabelDirectives", QT_TRANSLATE_NOOP("QObject", "Check Label directives...")},
    {"chkInstructions", QT_TRANSLATE_NOOP("QObject", "Check instructions...")},
    {"grpSetupIODevs", QT_TRANSLATE_NOOP("QObject", "Setup IO devices files...")},
    {"grpMapOpcodeToMem", QT_TRANSLATE_NOOP("QObject", "Map code to memory ranges...")},
    {"grpRunBackend1", QT_TRANSLATE_NOOP("QObject", "Run backend stage 1 for %1 ...")},
    {"grpRunBackend2", QT_TRANSLATE_NOOP("QObject", "Run backend stage 2 for %1 ...")},
    {"grpMapMemToIODev", QT_TRANSLATE_NOOP("QObject", "Map memory array to IO device...")},
    {"grpUsageCheck", QT_TRANSLATE_NOOP("QObject", "Check usage of directives...")},
    {"grpWriteIODevToFile", QT_TRANSLATE_NOOP("QObject", "Write IO devices to files...")},
    {"refreshTextCompleter", QT_TRANSLATE_NOOP("QObject", "Refresh editor text completer...")},
    {"refreshInsertionMenu", QT_TRANSLATE_NOOP("QObject", "Refresh editor insertion menu...")},
    {"refreshMemAddrMapInfo", QT_TRANSLATE_NOOP("QObject", "Refresh editor memory address map information...")},
    {"refreshIODevViewer", QT_TRANSLATE_NOOP("QObject", "Refresh IO device map viewer...")},
};

// The last group enumerator is 16, so 17 rows are required. As with the messages, the order of the
// rows is not checked.
static_assert(std::size(grpTable) == AsmFeMsgHndlr::refreshIODevViewer + 1, "one table row per group");

} // namespace

// The file handler is kept as a plain pointer and not deleted here, so it has to outlive the use
// of this object. It may be null: messages then carry no source link. The base of the help link is
// set once; later calls change only its fragment.
AsmFeMsgHndlr::AsmFeMsgHndlr(AsmFeFileHndlr* fileHandler, QObject* parent)
    : QObject(parent), fileHndlr(fileHandler), helpUrl(QStringLiteral("pageid://asmFeMessages"))
{
}

// Builds the link from a message to its source line. Without a reference or a file handler it
// returns a default-constructed link, so callers can pass on a null reference without testing it
// first.
nsModMsg::MsgUrl AsmFeMsgHndlr::srcUrl(SrcReference* srcRef)
{
    nsModMsg::MsgUrl url;
    if (!srcRef || !fileHndlr)
        return url;
    // The visible name uses the file handler's message path and counts lines from one: a lineNo of
    // 11 is shown as "#12". The link target below uses the absolute path instead.
    url.setDisplayName(fileHndlr->msgPath(srcRef->fileNo) + QLatin1Char('#')
                       + QString::number(srcRef->lineNo + 1));
    url.setScheme(QStringLiteral("file"));
    url.setPath(fileHndlr->absSrcFilePath(srcRef->fileNo));
    // The fragment keeps the stored number without the added one, so for the line shown as "#12"
    // it is 11. Whoever follows the link has to count from zero.
    url.setFragment(srcRef->lineNo);
    return url;
}

// Does the work for both overloads: check the index, look up the row, translate, fill in the
// arguments, then dispatch by severity. Arguments beyond the row's argCount are dropped silently.
void AsmFeMsgHndlr::signMsg(eMsgType_t type, SrcReference* srcRef, QString arg1, QString arg2, QString arg3)
{
    // Has to come before the table access, because an integer cast to the enum can hold a value
    // without a row. The size is cast to int so that the comparison stays signed.
    if (type < 0 || type >= static_cast<int>(std::size(msgTable))) {
        signInternalError(QStringLiteral("Unsupported simulator message."));
        return;
    }
    // Leaves before any text is built, so without a hook the help link keeps its previous
    // fragment.
    if (!ModMsgPluginIf::hook)
        return;

    const sMsg_t& msg = msgTable[type];
    // Translation comes before the arguments are filled in, since the table text with its
    // placeholders is the lookup key. If no translation is found, translate() returns the source
    // text.
    QString text = QCoreApplication::translate(trContext, msg.text);
    // All arguments in one pass, so a "%2" inside an argument stays as written.
    switch (msg.argCount) {
    case 1:
        text = text.arg(arg1);
        break;
    case 2:
        // With "Address %1 exceeds IODev size of %2." and the arguments "%2" and "64", this gives
        // "Address %2 exceeds IODev size of 64." Two chained arg() calls would put 64 in both
        // places.
        text = text.arg(arg1, arg2);
        break;
    case 3:
        text = text.arg(arg1, arg2, arg3);
        break;
    // Rows with argCount 0 keep their text as it is; arg() on a text without placeholders would
    // only log a Qt warning.
    default:
        break;
    }
    // Must be set before the hook call below, as the shared link still holds the id of the
    // previous message or group.
    helpUrl.setFragment(QString::fromLatin1(msg.id));
    nsModMsg::MsgUrl source = srcUrl(srcRef);
    switch (msg.severity) {
    case ModMsgHookIf::eMsgTypeInfo:
        ModMsgPluginIf::hook->showInfoMessage(text, helpUrl, source);
        break;
    case ModMsgHookIf::eMsgTypeWarning:
        ModMsgPluginIf::hook->showWarningMessage(text, helpUrl, source);
        break;
    case ModMsgHookIf::eMsgTypeError:
        ModMsgPluginIf::hook->showErrorMessage(text, helpUrl, source);
        break;
    }
}

// Passing nullptr selects the overload with the source reference, because a pointer conversion is
// preferred to building a QString. The call therefore doesn't recurse, and arg1 still fills "%1".
void AsmFeMsgHndlr::signMsg(eMsgType_t type, QString arg1, QString arg2, QString arg3)
{
    signMsg(type, nullptr, arg1, arg2, arg3);
}

// Opens a group even when the enumerator has no row: the internal error is shown first, then a
// group with an empty title follows. The caller's closing call thus still has a group to match.
void AsmFeMsgHndlr::signMsgGroup(eMsgGrp_t group, QString arg)
{
    QString text;
    if (group < 0 || group >= static_cast<int>(std::size(grpTable))) {
        signInternalError(QStringLiteral("Unsupported simulator message."));
        // Removes the id left by the previous message, so that the untitled group doesn't link to
        // an unrelated help entry.
        helpUrl.setFragment(QString());
    } else {
        text = QCoreApplication::translate(trContext, grpTable[group].text);
        // Only these two titles contain "%1". With the argument "cpu0", the first becomes "Run
        // backend stage 1 for cpu0 ..."; for the other groups the argument is ignored.
        if (group == grpRunBackend1 || group == grpRunBackend2)
            text = text.arg(arg);
        helpUrl.setFragment(QString::fromLatin1(grpTable[group].id));
    }
    // Unlike in signMsg, the hook is tested last, so the help link changes even when no group is
    // opened.
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->openMessageGroup(text, helpUrl);
}

// Needs no table row, which is why the index checks above can fall back on it. The text is shown
// untranslated, and the empty links leave the shared help link as it was.
void AsmFeMsgHndlr::signInternalError(QString text)
{
    // Tests the hook itself because signMsg calls it before its own test. Without a hook the text
    // is dropped.
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(QStringLiteral("Internal error: ") + text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModAsmFe
