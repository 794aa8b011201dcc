#ifndef ASMFEMSGHNDLR_H
#define ASMFEMSGHNDLR_H

#include "ModMsg/ModMsgIf.h"

#include <QObject>
#include <QUrl>

namespace nsModAsmFe
{

class AsmFeFileHndlr;
class SrcReference;

/// The assembler's message table. Every message of a run (front end, back
/// ends, simulators) goes through here, so one condition always has the same
/// id, text and help page. Shows nothing until it is registered with the
/// message service.
class AsmFeMsgHndlr : public QObject, public ModMsgPluginIf
{
    Q_OBJECT

public:
    /// The message types; the enumerator is the message's id (its help-link fragment).
    enum eMsgType_t {
        warnNothingTodo = 0,
        infoSetProcDef,
        errFileRead,
        warnAttributeEmpty,
        errSyntax,
        warnNumericTruncated,
        errExpectArgument,
        errExpectNumeric,
        errExpectString,
        errRangeWithoutArg,
        errAttrWithoutArg,                          // 10
        errUnsupportedArgument,
        errUnsupportedParenthese,
        errUnsupportedRange,
        errIvldRange,
        errUnsupportedAttribute,
        errMissingParentheseOpen,
        errMissingParentheseClose,
        errMissingArgument,
        warnSetIgnoring,
        warnSetOverwriteGuiSettings,                // 20
        errSetOverwriteGuiSettings,
        errSetDuplicate,
        errSetExpectNs,
        errSetUnsupportedParameter,
        errSetMissingDirective,
        errSetExpectNsEndBeforeEof,
        errSetMissingEndNsBeforeNs,
        errDefDuplicate,
        errSetExpectIf,
        errSetExpectIfEndBeforeEof,                 // 30
        warnOrgIgnoring,
        errOrgExpectMemRange,
        warnEquDuplicate,
        errEquDuplicate,
        warnEquUnused,
        errEquClosedLoop,
        errEquUnresolvedLabel,
        errLblIsOpcode,
        errLblIsOpcodeArg,
        errLblIsReg,                                // 40
        errLblIsPage,
        errLblIsNumeric,
        errUnallowedCharsInName,
        errLblIsEmpty,
        errLblIsDuplicate,
        errLblIsEqu,
        errLblDoesNotReferenceOc,
        errOcUnsupported,
        errOcExpect,
        infoStrSetDefaultCharset,                   // 50
        warnStrUsingDefaultCharset,
        errStrNoCharset,
        errStrEmpty,
        errStrAlreadyEnc,
        errStrIvldDefaultCharset,
        errStrIvldCharset,
        errStrNoDefaultCodec,
        errStrAttrRangeConflict,
        errStrIvldCharCnt,
        errStrRangeExceedLen,                       // 60
        errStrExpectRange,
        errExprNonNumericTerm,
        errExprEmptyParentheses,
        errNoAsmBe,
        infoIODevWriteFile,
        infoIODevNothingToDoForWriteEvent,
        warnIODevNoType,
        warnMMapIODevOverwriteValues,
        warnIODevOverwriteValue,
        warnIODevUnmappedInstructions,              // 70
        errIODevUnsupportedDstFileType,
        errIODevUnsupportedDirection,
        errIODevDuplicate,
        errIODevExpectDevList,
        errIODevAddrExceedsDevSize,
        errIODevExpectInstMemRange,
        errIODevRangeStartAddrOutsideOfInstMem,
        errIODevRangeStopAddrOutsideOfInstMem,
        errIODevInstMemRangeExceedsIODeviceRange,
        errIODevUnsupportedBitRange,                // 80
        errIODevMissingEntityName,
        errIODevMissingTemplateFile,
        errIODevMissingTargetFile,
        warnIODevNoFileToWrite,
        errMMIvldRangePage,
        errMMUnsupportedSharedLoc,
        errMMEmptyDevList,
        errMMDevDuplicate,
        errMMDevNotDefinedAsIODev,
        errMMMissingRangeShared,                    // 90
        errMMMissingRangePage,
        errMMAddrOutsideMem,
        infoMMMappingRangeShared,
        infoMMMappingRangePage,
        errMMAddrConflictPrevCode,
        errMMCodeOutsideRange,
        errMMPageCrossReference,
        errMMapIODevNotDefined,
        errMMapIODevIvldDevCnt,
        errMMPageOutsidePageCount,                  // 100
        errExprDivByZero,
        errIODevSizeTotalExceeded
    };

    /// The titled groups in which a run reports its stages.
    enum eMsgGrp_t {
        grpParsingFiles = 0,
        chkSetDirectives,
        chkOrgDirectives,
        chkEquDirectives,
        chkLabelDirectives,
        chkInstructions,
        grpSetupIODevs,
        grpMapOpcodeToMem,
        grpRunBackend1,
        grpRunBackend2,
        grpMapMemToIODev,                           // 10
        grpUsageCheck,
        grpWriteIODevToFile,
        refreshTextCompleter,
        refreshInsertionMenu,
        refreshMemAddrMapInfo,
        refreshIODevViewer                          // 16
    };

    explicit AsmFeMsgHndlr(AsmFeFileHndlr* fileHndlr, QObject* parent = nullptr);

    /// Shows message `type` with "%1" to "%3" filled from the texts; with a
    /// source position the message links to that line.
    void signMsg(eMsgType_t type, SrcReference* srcRef, QString arg1 = QString(), QString arg2 = QString(),
                 QString arg3 = QString());
    void signMsg(eMsgType_t type, QString arg1 = QString(), QString arg2 = QString(), QString arg3 = QString());
    /// Opens a group; `arg` fills "%1" of the back-end groups. The caller closes it.
    void signMsgGroup(eMsgGrp_t group, QString arg = QString());
    /// "Internal error: " and the text, without help or source link.
    void signInternalError(QString text);

private:
    nsModMsg::MsgUrl srcUrl(SrcReference* srcRef);

    AsmFeFileHndlr* fileHndlr;
    QUrl helpUrl;
};

} // namespace nsModAsmFe

#endif // ASMFEMSGHNDLR_H
