// Argument checks: numbers, registers, register banks, flags and enable
// words, strings with their charsets, attributes, ranges and parentheses.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"

#include <QTextCodec>

namespace nsModAsmFe
{

namespace
{

/// A byte of an encoded string as the signed 8-bit value it stands for.
int signedByte(char byte)
{
    // Whether plain char is signed depends on the platform, so the cast goes through signed char
    // first. Byte 0xE4 gives -28 on every target, and bytes up to 0x7F keep their value.
    return static_cast<int>(static_cast<signed char>(byte));
}

} // namespace

// Works in a fixed order: convert the text, swap the bytes if an attribute asks for it, then cut
// out the range. A range therefore selects from the swapped value, not from the number as written.
bool ModAsmFe::syntacticsCheckArgNumeric(SrcReference* src, Arg* arg, ArgExt* argExt)
{
    // An argument that is already numeric, such as one copied from a resolved EQU or holding a
    // formula's result, keeps its iValue and its text is not parsed again.
    if (arg->type != Arg::numeric) {
        bool ok = false;
        arg->iValue = numParser->toNumeric(arg->name, &ok, src);
        if (!ok)
            return false; // the parser said why; a value that did not convert is no 0
        arg->type = Arg::numeric;
    }
    if (!argExt->attrName.isEmpty()) {
        const QString attr = argExt->attrNameUpper;
        // Only the digit right before BE decides the width: 2BE and 42BE swap two bytes, 4BE and
        // 24BE swap four.
        const bool twoBytes = attr.size() >= 3 && attr.endsWith(QLatin1String("BE"))
            && attr.at(attr.size() - 3) == QLatin1Char('2');
        bool valid = attr.size() >= 3 && attr.endsWith(QLatin1String("BE"));
        // Everything before the closing BE must be a 2 or a 4. The size test above ensures there
        // is at least one such digit, so a bare BE is refused.
        for (int i = 0; valid && i < attr.size() - 2; ++i)
            valid = attr.at(i) == QLatin1Char('2') || attr.at(i) == QLatin1Char('4');
        if (!valid) {
            msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedAttribute, src, argExt->attrName);
            return false;
        }
        // The shifts run on an unsigned copy, so a negative value brings no sign bits into the
        // result.
        const quint32 v = static_cast<quint32>(arg->iValue);
        quint32 swapped = 0;
        if (twoBytes) {
            if (arg->iValue > 65535)
                msgHandler->signMsg(AsmFeMsgHndlr::warnNumericTruncated, src);
            // Only the low 16 bits take part: 0x1234 becomes 0x3412, and 0x51234 gives the same
            // result after the truncation warning.
            swapped = ((v & 0xFFU) << 8) | ((v >> 8) & 0xFFU);
        } else {
            // Reverses all four bytes, so 0x12345678 becomes 0x78563412.
            swapped = ((v & 0xFFU) << 24) | ((v & 0xFF00U) << 8) | ((v >> 8) & 0xFF00U) | (v >> 24);
        }
        // The result goes back as a signed number, so a swapped value with its top bit set turns
        // negative: 0x80 under 4BE ends as -2147483648. The name is rewritten to match the swapped
        // value.
        arg->iValue = static_cast<qint32>(swapped);
        arg->name = QString::number(arg->iValue);
    }
    if (!argExt->rangeName.isEmpty()) {
        unsigned int v = static_cast<unsigned int>(arg->iValue);
        if (!numParser->extractRangeFromNumeric(argExt->rangeName, &v)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errIvldRange, src, argExt->rangeName);
            return false;
        }
        arg->iValue = static_cast<int>(v);
    }
    return true;
}

// The name is looked up exactly as spelled, and a name missing from the table would yield 0, so
// callers test regNameList first. Type and value are set before the refusals, so only the return
// value tells whether the argument is acceptable.
bool ModAsmFe::syntacticsCheckArgReg(SrcReference* src, Arg* arg, ArgExt* argExt)
{
    arg->type = Arg::reg;
    arg->strValue = arg->name;
    arg->iValue = regNameList.value(arg->name);
    if (!argExt->rangeName.isEmpty()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedRange, src);
        return false;
    }
    if (!argExt->attrName.isEmpty()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedAttribute, src, argExt->attrName);
        return false;
    }
    return true;
}

bool ModAsmFe::syntacticsCheckArgBankName(SrcReference* src, Arg* arg, ArgExt* argExt)
{
    arg->type = Arg::regBank;
    arg->strValue = arg->name;
    arg->iValue = regBankNameList.value(arg->name);
    return syntacticsCheckArgType(src, arg, argExt, Arg::regBank);
}

// Shared check for kinds that allow no extras: a range, an attribute or a parenthesis each refuse
// the argument, and only the first one found is reported.
bool ModAsmFe::syntacticsCheckArgType(SrcReference* src, Arg* arg, ArgExt* argExt, int kind)
{
    arg->type = Arg::eArgType_t(kind);
    if (!argExt->rangeName.isEmpty()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedRange, src);
        return false;
    }
    if (!argExt->attrName.isEmpty()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedAttribute, src, argExt->attrName);
        return false;
    }
    if (argExt->parentheses) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedParenthese, src);
        return false;
    }
    return true;
}

// Moves the argument through its states: raw text, UTF-16 string, encoded bytes and, where one
// number is wanted, numeric. keepString stops this early when there is neither attribute nor
// range, so the string stays in the state it arrived in.
bool ModAsmFe::syntacticsCheckArgString(SrcReference* src, Arg* arg, ArgExt* argExt, bool keepString)
{
    if (argExt->parentheses) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedParenthese, src);
        return false;
    }
    // A string taken over from an EQU already has its type and content, so only raw text is
    // unquoted here.
    if (arg->type == Arg::unset) {
        arg->strValue = toString(arg->name);
        arg->type = Arg::stringUtf16;
        if (arg->strValue.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errStrEmpty, src);
            return false;
        }
    }
    const bool hasAttr = !argExt->attrName.isEmpty();
    const bool hasRange = !argExt->rangeName.isEmpty();
    const bool charsetAttr = hasAttr && charsetKeyWords.contains(argExt->attrNameUpper);
    bool charsetApplied = false;

    if (arg->type == Arg::stringUtf16) {
        // The text stays unencoded, so whoever uses this value later can still pick a charset for
        // it.
        if (keepString && !hasAttr && !hasRange)
            return true;
        QTextCodec* codec = nullptr;
        if (charsetAttr) {
            argExt->attrType = ArgExt::attrCharset;
            codec = QTextCodec::codecForName(argExt->attrName.toLatin1());
            if (!codec) {
                msgHandler->signMsg(AsmFeMsgHndlr::errStrIvldCharset, src, argExt->attrName);
                return false;
            }
            charsetApplied = true;
        } else {
            // With behaviorCharset 0 every string that has to be encoded must name its charset.
            // With 1 the default codec is used with a warning, and with other values it is used
            // silently.
            if (behaviorCharset == 0) {
                msgHandler->signMsg(AsmFeMsgHndlr::errStrNoCharset, src);
                return false;
            }
            if (!defaultCodec) {
                msgHandler->signMsg(AsmFeMsgHndlr::errStrNoDefaultCodec, src);
                return false;
            }
            if (behaviorCharset == 1)
                msgHandler->signMsg(AsmFeMsgHndlr::warnStrUsingDefaultCharset, src,
                                    QString::fromLatin1(defaultCodec->name()));
            codec = defaultCodec;
        }
        // No byte-order mark: a string operand is its characters only.
        QTextEncoder encoder(codec, QTextCodec::IgnoreHeader);
        arg->barrValue = encoder.fromUnicode(arg->strValue);
        arg->type = Arg::stringEncoded;
    }

    if (arg->type == Arg::stringEncoded) {
        const QByteArray& bytes = arg->barrValue;
        if (!hasAttr && !hasRange) {
            if (keepString)
                return true;
            // Without attribute or range the string stands for a single byte, so "A" becomes 65.
            // Encoded bytes are counted, not characters: one umlaut in UTF-8 makes two bytes and
            // is refused.
            if (bytes.size() != 1) {
                msgHandler->signMsg(AsmFeMsgHndlr::errStrIvldCharCnt, src);
                return false;
            }
            arg->type = Arg::numeric;
            arg->iValue = signedByte(bytes.at(0));
            return true;
        }
        if (!hasAttr) {
            QString range = argExt->rangeName;
            if (!numParser->isNumeric(range)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errExpectNumeric, src, range);
                return false;
            }
            bool ok = false;
            const int index = numParser->toNumeric(range, &ok, src);
            if (!ok)
                return false;
            // The index counts encoded bytes from 0. For "ABC" in an ASCII-compatible charset, 1
            // gives 66, while 3 is refused because the last valid index is 2.
            if (index < 0 || index >= bytes.size()) {
                msgHandler->signMsg(AsmFeMsgHndlr::errStrRangeExceedLen, src);
                return false;
            }
            arg->type = Arg::numeric;
            arg->iValue = signedByte(bytes.at(index));
            return true;
        }
        // An attribute and a range never go together, not even when the attribute is a charset
        // that has just been applied above.
        if (hasRange) {
            msgHandler->signMsg(AsmFeMsgHndlr::errStrAttrRangeConflict, src);
            return false;
        }
        // The length is that of the encoded bytes, so it depends on the charset. A string still in
        // UTF-16 has gone through the default codec to get here.
        if (argExt->attrNameUpper == QLatin1String("LEN")) {
            arg->type = Arg::numeric;
            arg->iValue = bytes.size();
            return true;
        }
        if (charsetAttr) {
            // Here the charset attribute has done its work in this same call, and the result stays
            // a byte string even when keepString is false. Bytes encoded in an earlier call cannot
            // take a second charset and are refused below.
            if (charsetApplied)
                return true;
            argExt->attrType = ArgExt::attrCharset;
            msgHandler->signMsg(AsmFeMsgHndlr::errStrAlreadyEnc, src);
            return false;
        }
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedAttribute, src, argExt->attrName);
        return false;
    }

    msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, src, arg->name);
    return false;
}

// Strips at most one parenthesis from each end and records it in the flags, so "( R0 )" becomes
// "R0" with both flags set. A formula is left alone because its parentheses belong to the
// expression.
void ModAsmFe::syntacticsSetArgParentheses(Arg* arg, ArgExt* argExt)
{
    if (isFormula(arg->name))
        return;
    if (arg->name.startsWith(QLatin1Char('('))) {
        arg->name.remove(0, 1);
        argExt->parentheses |= ArgExt::parenthesesOpen;
    }
    if (arg->name.endsWith(QLatin1Char(')'))) {
        arg->name.chop(1);
        argExt->parentheses |= ArgExt::parenthesesClose;
    }
    const QString& name = arg->name;
    // The name can be empty by now, for example after "()", so the length is tested before the
    // first and last characters are read.
    if (!name.isEmpty() && (name.at(0).isSpace() || name.at(name.size() - 1).isSpace()))
        arg->name = name.trimmed();
}

// Returns the namespace in which the argument's name is to be looked up: its own prefix if it has
// one, otherwise the caller's. Parentheses must go first, or an opening one would end up in the
// prefix. A formula is not split and keeps the caller's namespace.
QString ModAsmFe::syntacticsPrepareArgName(Arg* arg, ArgExt* argExt, const QString& nameSpace)
{
    syntacticsSetArgParentheses(arg, argExt);
    if (isFormula(arg->name))
        return nameSpace;
    QString ns;
    if (!numParser->splitNsFromArg(&arg->name, &ns))
        return nameSpace;
    arg->nameSpace = ns;
    return ns;
}

bool ModAsmFe::isValidName(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Only ASCII letters, digits and the underscore pass; QChar's own letter test would also
        // accept umlauts and other scripts. An empty text passes, as there is no character to
        // refuse.
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

bool ModAsmFe::isString(const QString& text)
{
    // The minimum size keeps a lone quote from counting as both the opening and the closing one.
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

// The outer quotes are removed before escaped quotes are turned into plain ones, so an escaped
// quote inside the text survives as a character. No other escape sequence is interpreted here.
QString ModAsmFe::toString(QString text)
{
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return text;
}

} // namespace nsModAsmFe
