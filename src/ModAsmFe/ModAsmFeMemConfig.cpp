// The instruction memory of a run: the ORG check, the page geometry from the
// back end and the INSTMEM settings, and the memory ranges of the code.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/MemRangeList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"
#include "ModAsmFe/AsmFeSetValue.h"

#include <QRegularExpression>

namespace nsModAsmFe
{

namespace
{

// A page size of 65536 and a page count of 1024 are each allowed, but together they make 67108864
// words, far beyond the 1048576 allowed in total, so the product needs a check of its own.
constexpr int maxPageSize = 65536;
constexpr int maxPageCount = 1024;
constexpr qint64 maxInstMemWords = 1048576;

/// A number literal and its value; false for any other text and for a
/// literal that does not convert (the parser has said so).
bool literalValue(AsmFeParseArg* parser, QString text, int* value)
{
    if (text.isEmpty() || !parser->isNumeric(text))
        return false;
    bool ok = false;
    *value = parser->toNumeric(text, &ok);
    return ok;
}

} // namespace

// Fills type and numValue of each ORG, which the range and address steps read later without
// parsing the text again. A bad directive is reported and the loop goes on, so one run shows all
// of them before the result is false.
bool ModAsmFe::mapOpcodeToMemCheckOrgDirectives()
{
    static const QRegularExpression pageForm(QStringLiteral("\\A(?:PAGE([0-9]+))\\z"));
    bool ok = true;
    for (Org* org = orgs->first(); org; org = org->next) {
        QString name = org->name;
        if (numParser->isNumeric(name)) {
            // The short form "#ORG <address>".
            org->value = org->name;
            // The number has to be saved in value before the name is replaced: "#ORG 100" becomes
            // name ADDR with value 100 and then takes the path of the long form.
            org->name = QStringLiteral("ADDR");
        }
        const QString keyword = org->name.toUpper();
        if (keyword == QLatin1String("ADDR")) {
            int addr = 0;
            if (literalValue(numParser, org->value, &addr)) {
                org->type = Org::orgAddr;
                org->numValue = addr;
            } else {
                msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &org->srcRef, org->value);
                ok = false;
            }
        } else if (keyword == QLatin1String("MEMRANGE")) {
            const QString range = org->value.toUpper();
            const QRegularExpressionMatch pageMatch = pageForm.match(range);
            bool pageOk = false;
            // A digit string too long for 64 bits clears pageOk, so it ends in the branch for
            // excessive page numbers instead of passing as a small valid one.
            const qint64 pageNo = pageMatch.hasMatch() ? pageMatch.captured(1).toLongLong(&pageOk) : -1;
            if (range == QLatin1String("SHARED")) {
                org->type = Org::orgMemRange;
                org->numValue = 0;
            } else if (pageMatch.hasMatch() && pageOk && pageNo < maxPageCount) {
                org->type = Org::orgMemRange;
                // Range numbers are page numbers plus one, since 0 stands for the shared range:
                // PAGE0 is 1, PAGE3 is 4. Messages subtract the one again.
                org->numValue = int(pageNo) + 1;
            } else if (pageMatch.hasMatch()) {
                // A page number past any page count: the range step reports it.
                org->type = Org::orgMemRange;
                // 1025 exceeds any page count that mapOpcodeToMemSetConfig accepts, so the
                // comparison in mapOpcodeToMemSetRanges must fail.
                org->numValue = maxPageCount + 1;
            } else {
                msgHandler->signMsg(AsmFeMsgHndlr::errOrgExpectMemRange, &org->srcRef, org->value);
                ok = false;
            }
        } else {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &org->srcRef, org->name);
            ok = false;
        }
    }
    return ok;
}

bool ModAsmFe::mapOpcodeToMemSetConfig()
{
    // Each run starts again from these defaults, so the SETs of an earlier run do not linger.
    // Without a back end the size is 0, which the final check refuses unless a PAGESIZE was given.
    pageSize = backend ? backend->beConfig() : 0;
    pageCount = 1;
    sharedHigh = true;
    instMemMapped = false;

    // The SET behaviour decides whether a SET may change a settings value.
    const auto overwrite = [this](Set* set, bool changes, const QString& field) {
        // At 0 a SET is refused even if it repeats the present value. At 1 a differing value is
        // accepted with a warning, and any other setting accepts it silently.
        if (behaviorSet == 0) {
            msgHandler->signMsg(AsmFeMsgHndlr::errSetOverwriteGuiSettings, &set->srcRef);
            return false;
        }
        if (behaviorSet == 1 && changes)
            msgHandler->signMsg(AsmFeMsgHndlr::warnSetOverwriteGuiSettings, &set->srcRef, field);
        return true;
    };
    // Both factors are widened first, because a page size from the back end is not bounded yet
    // when a PAGECOUNT is checked. 4096 words by 256 pages gives exactly 1048576 and still fits;
    // 257 pages do not.
    const auto sizeFits = [this]() {
        return qint64(pageSize) * qint64(pageCount) <= maxInstMemWords;
    };

    for (Set* set = sets->first(); set; set = set->next) {
        if (set->nameSpaceUpper != QLatin1String("INSTMEM"))
            continue;
        if (set->nameUpper == QLatin1String("PAGESIZE") || set->nameUpper == QLatin1String("PAGECOUNT")) {
            const bool isSize = set->nameUpper == QLatin1String("PAGESIZE");
            set->used = true;
            if (setValueType(set, numParser) != Set::valueNumeric) {
                msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, &set->srcRef, set->value);
                return false;
            }
            int* field = isSize ? &pageSize : &pageCount;
            // The comparison needs the old value, either the default or what an earlier SET left,
            // so it comes before the assignment.
            if (!overwrite(set, *field != set->numValue,
                           isSize ? QStringLiteral("pageSize") : QStringLiteral("pageCount")))
                return false;
            *field = set->numValue;
            if (isSize && (pageSize < 1 || pageSize > maxPageSize)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->value);
                return false;
            }
            if (!isSize && (pageCount < 1 || pageCount > maxPageCount)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errMMIvldRangePage, &set->srcRef);
                return false;
            }
            if (!sizeFits()) {
                // More words than any instruction memory holds: nothing is allocated for it.
                msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, &set->srcRef, set->value);
                return false;
            }
        } else if (set->nameUpper == QLatin1String("SHAREDMEMLOCATION")) {
            set->used = true;
            const QString location = set->value.toUpper();
            bool high = true;
            if (location == QLatin1String("HIMEM")) {
                high = true;
            } else if (location == QLatin1String("LOMEM")) {
                high = false;
            } else {
                msgHandler->signMsg(AsmFeMsgHndlr::errMMUnsupportedSharedLoc, &set->srcRef, set->value);
                return false;
            }
            if (!overwrite(set, sharedHigh != high, QStringLiteral("sharedMemLocation")))
                return false;
            sharedHigh = high;
        }
    }
    if (pageSize < 1 || pageSize > maxPageSize || !sizeFits()) {
        // The processor's own page size is out of bounds.
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, QString::number(pageSize));
        return false;
    }
    return true;
}

// Needs numValue from the ORG check and pageCount from mapOpcodeToMemSetConfig. The ranges are
// built and checked for completeness first; instructions are assigned only if nothing was
// reported.
bool ModAsmFe::mapOpcodeToMemSetRanges()
{
    memRanges->clear();
    bool ok = true;
    for (Org* org = orgs->first(); org; org = org->next) {
        if (org->type != Org::orgMemRange)
            continue;
        // The offset of one makes "<=" right: with two pages the numbers 0, 1 and 2 pass as
        // SHARED, PAGE0 and PAGE1, while PAGE2 is 3 and is reported.
        if (org->numValue <= pageCount) {
            org->used = true;
            auto* range = new MemRange;
            range->name = org->value;
            range->memRange = org->numValue;
            range->srcRef = org->srcRef;
            memRanges->append(range);
        } else {
            msgHandler->signMsg(AsmFeMsgHndlr::errMMPageOutsidePageCount, &org->srcRef, org->value);
            ok = false;
        }
    }
    // A single page may do without any MEMRANGE directive. The range made here starts at line
    // index 0 and has no successor, so it takes the whole source. With more pages, the shared
    // range and each page must be named.
    if (pageCount <= 1) {
        if (!memRanges->first()) {
            auto* range = new MemRange;
            range->name = QStringLiteral("PAGE0");
            range->memRange = 1;
            range->srcRef.fileNo = 0;
            range->srcRef.lineNo = 0;
            range->srcRef.lineIndex = 0;
            memRanges->append(range);
        }
    } else {
        if (!memRanges->contains(0)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errMMMissingRangeShared);
            ok = false;
        }
        for (int n = 1; n <= pageCount; ++n) {
            if (!memRanges->contains(n)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errMMMissingRangePage, QString::number(n - 1));
                ok = false;
            }
        }
    }
    if (!ok)
        return false;

    // Each range takes the instructions from its directive up to the next "#ORG MEMRANGE".
    for (MemRange* range = memRanges->first(); range; range = range->next) {
        const int start = range->srcRef.lineIndex;
        const bool bounded = range->next != nullptr;
        const int end = bounded ? range->next->srcRef.lineIndex : 0;
        for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
            const int line = oc->srcRef.lineIndex;
            if (line >= start && (!bounded || line < end)) {
                oc->memRange = range->memRange;
                ++range->opcodeCnt;
            }
        }
    }
    return true;
}

} // namespace nsModAsmFe
