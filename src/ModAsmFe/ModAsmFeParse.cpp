// Parsing of the project's source files, line by line, with conditional assembly.
#include "ModAsmFe/ModAsmFe.h"

#include "Common/SourceText.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"

#include <QFile>
#include <QTextCodec>

#include <utility>

namespace nsModAsmFe
{

namespace
{

/// A source line as text: UTF-8 as the editor writes it; a line that is not
/// valid UTF-8 is taken one byte per character. A byte 0 ends the line. An
/// ASCII line is written into the buffer `text` already holds, when unshared.
void decodeLine(const char* raw, int size, QString* text)
{
    bool ascii = true;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == 0) {
            // Shrinking size here makes both decoding paths below stop before the zero byte, as if
            // the line ended there.
            size = i;
            break;
        }
        ascii = ascii && c < 0x80;
    }
    if (ascii) { // the same text as UTF-8, without the decoder
        text->resize(size);
        // A string that is still shared is detached before it is written, so a copy held elsewhere
        // keeps its text.
        QChar* out = text->data();
        for (int i = 0; i < size; ++i)
            out[i] = QLatin1Char(raw[i]);
        return;
    }
    static QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    *text = utf8->toUnicode(raw, size, &state);
    // A multi-byte sequence cut off at the end of the data counts as remaining, not as invalid, so
    // both counters are needed. Either one sends the whole line to Latin-1, never just the bad
    // part.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        *text = QString::fromLatin1(raw, size);
}

/// A whole name of conditional assembly: no white space, first and last
/// character a letter, a digit or "_".
bool isWordName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.isSpace())
            return false;
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    // Only the two ends are tested for word characters, so "A.B" passes while ".AB" and "AB-" do
    // not.
    return wordChar(name.at(0)) && wordChar(name.at(name.size() - 1));
}

} // namespace

// Parses the files in list order and stops at the first one that fails. defineList is not reset
// here, because runAssembly may already have put the processor define in it; names defined in one
// file also stay known in the files after it.
bool ModAsmFe::parseFiles()
{
    // The default charset is checked where a string needs it, not here.
    ifBlockOpen = 0;
    ifBranchTaken = false;
    ifSkipping = false;
    currentNameSpace.clear();
    clearSharedWords();
    // One reference serves the whole run: fileNo is set for each file, parseFile restarts lineNo,
    // and lineIndex keeps counting from file to file.
    SrcReference ref{0, 0, 0};
    fileHandler->setFiles(ModSourcesPluginIf::hook ? ModSourcesPluginIf::hook->files() : QStringList());
    for (int i = 0; i < fileHandler->fileCount(); ++i) {
        ref.fileNo = i;
        const QString path = fileHandler->file(i);
        if (ModMsgPluginIf::hook)
            ModMsgPluginIf::hook->showInfoMessage(tr("Parsing file %1: %2").arg(i + 1).arg(path), QUrl(),
                                                  nsModMsg::MsgUrl());
        if (!parseFile(&ref, path))
            return false;
        // A conditional block may not reach into the next file. By now ref stands one past the
        // last line: after a file of 10 lines, lineNo is 10.
        if (ifBlockOpen) {
            ifBlockOpen = 0;
            ifSkipping = false;
            msgHandler->signMsg(AsmFeMsgHndlr::errSetExpectIfEndBeforeEof, &ref);
            return false;
        }
        // The same holds for a namespace: it must be closed in the file that opened it, or the
        // labels of the next file would land in it.
        if (!currentNameSpace.isEmpty()) {
            msgHandler->signMsg(AsmFeMsgHndlr::errSetExpectNsEndBeforeEof, &ref);
            return false;
        }
    }
    return true;
}

// A faulty line does not end the loop. The remaining lines are still parsed, so one run can report
// several faults, and the result turns false only at the end.
bool ModAsmFe::parseFile(SrcReference* ref, QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errFileRead, path);
        return false;
    }
    // The whole file at once, cut into lines as the editor counts them; a
    // line's text keeps its line end as one "\n".
    QByteArray data = file.readAll();
    char* const begin = data.data();
    const int size = data.size();
    ref->lineNo = 0;
    bool ok = true;
    int start = 0;
    QString text; // one buffer for the lines of the file
    while (start < size) {
        int end = 0;
        const int next = nsSourceText::nextLine(begin, start, size, &end);
        // This holds only when the line has an end of its own, which the last line may lack.
        // Overwriting its first byte stays inside this line: with end 5 and next 7, byte 5 becomes
        // "\n", bytes up to 5 are decoded, and the next line starts at 7.
        if (end < next) {
            begin[end] = '\n';
            ++end;
        }
        decodeLine(begin + start, end - start, &text);
        if (!parseLine(ref, text))
            ok = false;
        // Runs after a failed line as well, and before the buffer is filled again.
        releaseLine();
        ++ref->lineNo;
        ++ref->lineIndex;
        start = next;
    }
    return ok;
}

// The order of the steps matters. Conditional directives come first, even in a skipped branch,
// since otherwise no #ELSE or #ENDIF could end the skipping. Then comes the skip test, then the
// label, and last the instruction or remaining directive.
bool ModAsmFe::parseLine(SrcReference* ref, QString text)
{
    splitLine(text);
    parseLineNaviTag(ref);
    if (isEmpty(instruction) && isEmpty(label))
        return true;
    // Upper case makes directives independent of letter case, and it is also the form in which
    // parseLineOpcode stores the mnemonic.
    QString keyword = tags[instruction].toUpper();
    // Every directive begins with "#"; instruction lines skip the comparisons.
    const bool directive = keyword.startsWith(QLatin1Char('#'));
    if (directive) {
        if (keyword == QLatin1String("#IFDEF"))
            return parseLineDirectiveIf(ref);
        if (keyword == QLatin1String("#ELSEIF"))
            return parseLineDirectiveElseIf(ref);
        if (keyword == QLatin1String("#ELSE"))
            return parseLineDirectiveElse(ref);
        if (keyword == QLatin1String("#ENDIF"))
            return parseLineDirectiveEndIf(ref);
    }
    if (ifSkipping)
        return true;
    // The label is entered before the instruction is looked at, so it stays known even if the rest
    // of the line fails. A refused label ends the line, and its instruction is not parsed.
    if (!parseLineDirectiveLabel(ref))
        return false;
    if (isEmpty(instruction))
        return true;
    if (directive) {
        if (keyword == QLatin1String("#DEFINE"))
            return parseLineDirectiveDef(ref);
        if (keyword == QLatin1String("#EQU"))
            return parseLineDirectiveEqu(ref);
        if (keyword == QLatin1String("#NAMESPACE"))
            return parseLineDirectiveNs(ref);
        if (keyword == QLatin1String("#ENDNAMESPACE"))
            return parseLineDirectiveEndNs(ref);
        if (keyword == QLatin1String("#SET"))
            return parseLineDirectiveSet(ref);
        if (keyword == QLatin1String("#ORG"))
            return parseLineDirectiveOrg(ref);
    }
    // Whatever was not recognised above, a word with "#" included, is recorded as an opcode; the
    // mnemonic is not checked at this point.
    return parseLineOpcode(ref, keyword);
}

// Decides a branch from names joined by "|": it is taken as soon as one of them is defined.
// "FOO|bar" tests FOO, then BAR; names after the first hit are not even checked for syntax. With
// no names at all the branch is skipped without a message.
bool ModAsmFe::parseIfNames(SrcReference* ref)
{
    const QStringList pieces =
        (tags[arg0] + tags[arg1]).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (QString name : pieces) {
        // parseLineDirectiveDef stores its names in upper case, so the comparison has to use upper
        // case too.
        name = name.toUpper();
        int start = 0;
        while (start < name.size() && name.at(start).isSpace())
            ++start;
        name.remove(0, start);
        // Leading white space goes entirely, but only one character at the end; a second one is
        // left for isWordName to refuse.
        if (!name.isEmpty() && name.at(name.size() - 1).isSpace())
            name.chop(1);
        if (!isWordName(name)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, ref);
            return false;
        }
        if (defineList.contains(name)) {
            ifBranchTaken = true;
            ifSkipping = false;
            return true;
        }
    }
    ifBranchTaken = false;
    ifSkipping = true;
    return true;
}

bool ModAsmFe::parseLineDirectiveIf(SrcReference* ref)
{
    // This is a flag and not a depth: blocks do not nest, and the next #ENDIF closes whatever is
    // open.
    ifBlockOpen = 1;
    return parseIfNames(ref);
}

bool ModAsmFe::parseLineDirectiveElseIf(SrcReference* ref)
{
    if (!ifBlockOpen) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSetExpectIf, ref);
        return false;
    }
    // Once a branch was taken, the names are not evaluated, so at most one branch of a block is
    // parsed.
    if (ifBranchTaken) {
        ifSkipping = true;
        return true;
    }
    return parseIfNames(ref);
}

bool ModAsmFe::parseLineDirectiveElse(SrcReference* ref)
{
    if (!ifBlockOpen) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSetExpectIf, ref);
        return false;
    }
    if (ifBranchTaken) {
        ifSkipping = true;
        return true;
    }
    // Marking the branch as taken makes any later #ELSEIF or #ELSE of the block skip. The state is
    // set before the argument check, so the lines below are parsed even if this line is refused.
    ifBranchTaken = true;
    ifSkipping = false;
    if (!isEmpty(arg0) || !isEmpty(arg1)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, ref, QString());
        return false;
    }
    return true;
}

bool ModAsmFe::parseLineDirectiveEndIf(SrcReference* ref)
{
    if (!ifBlockOpen) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSetExpectIf, ref);
        return false;
    }
    // The block is closed before the arguments are checked, so a stray argument costs one message
    // and does not leave the following lines skipped.
    ifBlockOpen = 0;
    ifBranchTaken = false;
    ifSkipping = false;
    if (!isEmpty(arg0) || !isEmpty(arg1)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, ref, QString());
        return false;
    }
    return true;
}

bool ModAsmFe::parseLineDirectiveDef(SrcReference* ref)
{
    const QString name = tags[arg0].toUpper();
    if (!isWordName(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, ref);
        return false;
    }
    if (defineList.contains(name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errDefDuplicate, ref, name);
        return false;
    }
    // The name is entered before the second argument is checked; a later #IFDEF finds it even
    // though this line fails.
    defineList << name;
    if (!isEmpty(arg1)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errUnsupportedArgument, ref, QString());
        return false;
    }
    return true;
}

bool ModAsmFe::parseLineDirectiveLabel(SrcReference* ref)
{
    if (ifSkipping || isEmpty(label))
        return true;
    QString name = tags[label];
    // Removes every colon, not just the last: "a:b:" becomes "ab", and a lone ":" becomes empty
    // and is refused below.
    name.remove(QLatin1Char(':'));
    if (name.isEmpty()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsEmpty, ref);
        return false;
    }
    // Names need to be unique only within their namespace, so the same label may stand in two of
    // them.
    if (labels->contains(currentNameSpace, name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errLblIsDuplicate, ref, name);
        return false;
    }
    auto* lbl = new Label;
    // A copy is needed, since parseFile keeps advancing the one reference it passes in.
    lbl->srcRef = *ref;
    lbl->nameSpace = currentNameSpace;
    lbl->name = name;
    labels->append(lbl);
    return true;
}

// Turns the split line into an Opcode record and always returns true. Only the second argument can
// carry a range, and its attribute is split off before the range is looked for.
bool ModAsmFe::parseLineOpcode(SrcReference* ref, QString& mnemonic)
{
    QString first = tags[arg0];
    QString second = tags[arg1];
    QString attr0;
    QString attr1;
    QString range1;
    splitFromArgAttr(ref, &first, &attr0);
    splitFromArgAttr(ref, &second, &attr1);
    splitFromArgRange(ref, &second, &range1);

    auto* oc = new Opcode;
    oc->srcRef = *ref;
    oc->nameSpace = currentNameSpace;
    oc->name = mnemonic;
    // The display name is copied before the text is moved into name; the other way round it would
    // be taken from a moved-from string. The upper-case attribute names below depend on the same
    // order.
    oc->arg0->dispName = first;
    oc->arg0->name = std::move(first);
    oc->arg1->dispName = second;
    oc->arg1->name = std::move(second);
    if (!attr0.isEmpty())
        oc->argExt0->attrNameUpper = attr0.toUpper();
    oc->argExt0->attrName = std::move(attr0);
    if (!attr1.isEmpty())
        oc->argExt1->attrNameUpper = attr1.toUpper();
    oc->argExt1->attrName = std::move(attr1);
    oc->argExt1->rangeName = std::move(range1);
    oc->argExt0->parentheses = 0;
    oc->argExt1->parentheses = 0;
    opcodes->append(oc);
    return true;
}

} // namespace nsModAsmFe
