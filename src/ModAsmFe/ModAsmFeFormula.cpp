// Expressions of number literals and EQU names: split into a list of
// elements, signs and implicit multiplications normalised, then every
// parenthesised segment reduced, innermost first, one pass per operator group.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"

#include <deque>
#include <vector>

namespace nsModAsmFe
{

namespace
{

/// Deeper nesting of parentheses than this is refused as a syntax error.
const int maxParenthesesDepth = 256;

enum eFormularElementType_t {
    unset = 0,
    operand,
    operatorInversion,
    operatorMultiplication,
    operatorDivision,
    operatorModulo,
    operatorAddition,
    operatorSubtraction,
    operatorShiftLeft,
    operatorShiftRight,
    operatorBitwiseAnd,
    operatorBitwiseXor,
    operatorBitwiseOr,
    parentheseOpen,
    parentheseClose
};

} // namespace

/// One element of an expression.
struct ModAsmFe::sFormularElement_t {
    int index = 0;
    QString text;
    int type = unset;
    quint32 value = 0; ///< 32-bit two's complement
    sFormularElement_t* prev = nullptr;
    sFormularElement_t* next = nullptr;
};

/// The element list of one evaluation; freed when the evaluation ends.
struct ModAsmFe::sFormula_t {
    /// A deque keeps every element where it is and allocates them in blocks.
    std::deque<sFormularElement_t> store;
    sFormularElement_t* first = nullptr;
    sFormularElement_t* last = nullptr;
    /// The element whose operand value is read next.
    sFormularElement_t* parseAt = nullptr;

    sFormularElement_t* append(int type)
    {
        store.emplace_back();
        sFormularElement_t* e = &store.back();
        e->type = type;
        e->prev = last;
        e->index = last ? last->index + 1 : 0;
        if (last)
            last->next = e;
        else
            first = e;
        last = e;
        return e;
    }
    /// Takes the element out of the list. Its own links stay as they were, so
    /// a walk standing on it goes on to the element behind it.
    void unlink(sFormularElement_t* e)
    {
        if (e->prev)
            e->prev->next = e->next;
        else
            first = e->next;
        if (e->next)
            e->next->prev = e->prev;
        else
            last = e->prev;
    }
    /// A used element leaves the list at once, so no later walk passes over it
    /// again: that keeps every pass, and the whole reduction, linear.
    void remove(sFormularElement_t* e)
    {
        if (e->type == unset)
            return; // removed before
        unlink(e);
        e->type = unset;
        e->text.clear();
        e->value = 0;
    }
    /// A new element in front of `before`.
    sFormularElement_t* insertBefore(sFormularElement_t* before, int type)
    {
        store.emplace_back();
        sFormularElement_t* e = &store.back();
        e->type = type;
        e->prev = before->prev;
        e->next = before;
        if (before->prev)
            before->prev->next = e;
        else
            first = e;
        before->prev = e;
        return e;
    }
};

namespace
{

using Element = ModAsmFe::sFormularElement_t;

Element* nextNonBlank(Element* e)
{
    for (e = e ? e->next : nullptr; e && e->type == unset; e = e->next) {
    }
    return e;
}

Element* prevNonBlank(Element* e)
{
    for (e = e ? e->prev : nullptr; e && e->type == unset; e = e->prev) {
    }
    return e;
}

int typeOf(QChar c)
{
    switch (c.unicode()) {
    case '+':
        return operatorAddition;
    case '-':
        return operatorSubtraction;
    case '*':
        return operatorMultiplication;
    case '/':
        return operatorDivision;
    case '&':
        return operatorBitwiseAnd;
    case '~':
        return operatorInversion;
    case '^':
        return operatorBitwiseXor;
    case '|':
        return operatorBitwiseOr;
    case '(':
        return parentheseOpen;
    case ')':
        return parentheseClose;
    case '>':
        return operatorShiftRight;
    case '<':
        return operatorShiftLeft;
    default:
        return unset;
    }
}

} // namespace

bool ModAsmFe::isFormula(const QString& text) const
{
    // Any of + - * / << >> ~ & ^ | %, in one pass over the text.
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        switch (text.at(i).unicode()) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '~':
        case '&':
        case '^':
        case '|':
        case '%':
            return true;
        case '<':
        case '>':
            if (i + 1 < size && text.at(i + 1) == text.at(i))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

bool ModAsmFe::formula(SrcReference* src, QString& nameSpace, QString& text, unsigned int* result)
{
    std::shared_ptr<sFormula_t> f;
    return formulaGoOn(f, src, nameSpace, text, result);
}

bool ModAsmFe::formulaGoOn(std::shared_ptr<sFormula_t>& f, SrcReference* src, QString& nameSpace,
                           const QString& text, unsigned int* result)
{
    if (!f) {
        f = std::make_shared<sFormula_t>();
        if (!formulaSplit(*f, text)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, src);
            return false;
        }
        f->parseAt = f->first;
    }
    // An operand naming an EQU still to be resolved stops the loop where it
    // stands (`equAwaited`), so the next call reads that operand again.
    for (; f->parseAt; f->parseAt = f->parseAt->next)
        if (!formulaParseElement(*f, src, f->parseAt, nameSpace))
            return false;
    unsigned int value = 0;
    if (!formulaChk(*f, src) || !formulaClc(*f, src, &value))
        return false;
    if (result)
        *result = value;
    return true;
}

bool ModAsmFe::formulaSplit(sFormula_t& f, const QString& text)
{
    f.append(parentheseOpen);
    sFormularElement_t* current = f.append(unset);
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (current->type != unset) // a run of blanks ends an operand once
                current = f.append(unset);
        } else if (c == QLatin1Char('%')) {
            if (current->type != unset)
                return false; // "%" right behind operand characters
            current->type = operatorModulo;
            current = f.append(unset);
        } else if (const int type = typeOf(c)) {
            f.append(type);
            current = f.append(unset);
        } else {
            current->type = operand;
            current->text += c;
        }
    }
    f.append(parentheseClose);
    // Blanks only end operands; every later step skips them, so they go now.
    for (sFormularElement_t* e = f.first; e;) {
        sFormularElement_t* next = e->next;
        if (e->type == unset)
            f.unlink(e);
        e = next;
    }
    return true;
}

bool ModAsmFe::formulaParseElement(sFormula_t&, SrcReference* src, sFormularElement_t* element, QString& nameSpace)
{
    if (element->type != operand)
        return true;
    if (numParser->isNumeric(element->text)) {
        bool ok = false;
        element->value = static_cast<quint32>(numParser->toNumeric(element->text, &ok, src));
        return ok;
    }
    QString name = element->text;
    QString ns = nameSpace;
    numParser->splitNsFromArg(&name, &ns);
    if (!equs->contains(ns, name)) {
        msgHandler->signMsg(AsmFeMsgHndlr::errExprNonNumericTerm, src, name);
        return false;
    }
    Equ* equ = equs->find(ns, name);
    // Resolved first if it is not yet; one that failed fails the expression
    // (its messages stand at its own line), one being resolved closes a loop.
    if (!equUsable(equ))
        return false;
    element->text = name;
    if (equ->arg->type != Arg::numeric) {
        msgHandler->signMsg(AsmFeMsgHndlr::errExprNonNumericTerm, src, name);
        return false;
    }
    equ->used = true;
    element->value = static_cast<quint32>(equ->arg->iValue);
    return true;
}

bool ModAsmFe::formulaChk(sFormula_t& f, SrcReference* src)
{
    const auto syntaxError = [this, src]() {
        msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, src);
        return false;
    };

    // 1. "- -" becomes "+", pair by pair, from the first "-" while the pairs follow each other.
    sFormularElement_t* e = f.first;
    while (e && e->type != operatorSubtraction)
        e = e->next;
    while (e) {
        sFormularElement_t* n = nextNonBlank(e);
        if (!n)
            return syntaxError();
        if (n->type != operatorSubtraction)
            break;
        e->type = operatorAddition;
        f.remove(n);
        e = n;
        while (e && e->type != operatorSubtraction)
            e = e->next;
    }

    // 2. A run of "+" collapses into its first.
    for (e = f.first; e; e = e->next) {
        if (e->type != operatorAddition)
            continue;
        for (sFormularElement_t* n = nextNonBlank(e); n && n->type == operatorAddition; n = nextNonBlank(n)) {
            f.remove(n);
        }
    }

    // 3. Unary minus: a "-" behind anything but an operand or ")" negates what
    // follows; in front of "(" or "~" it multiplies that group by -1.
    for (e = f.first; e; e = e->next) {
        if (e->type != operatorSubtraction)
            continue;
        sFormularElement_t* p = prevNonBlank(e);
        if (!p || p->type == operand || p->type == parentheseClose)
            continue;
        sFormularElement_t* n = nextNonBlank(e);
        if (!n)
            return syntaxError();
        if (n->type == operand) {
            n->value = 0U - n->value;
            f.remove(e);
        } else if (n->type == parentheseOpen || n->type == operatorInversion) {
            e->type = operand;
            e->value = 0xFFFFFFFFU;
            e->text = QStringLiteral("-1");
            f.insertBefore(n, operatorMultiplication);
        } else {
            return syntaxError();
        }
    }

    // 4. Two operands in a row are an error; an operand before "(" multiplies.
    for (e = f.first; e; e = e->next) {
        if (e->type != operand)
            continue;
        sFormularElement_t* n = nextNonBlank(e);
        if (!n)
            break;
        if (n->type == operand)
            return syntaxError();
        if (n->type == parentheseOpen)
            f.insertBefore(n, operatorMultiplication);
        e = n;
    }

    // 5. An operand behind ")" multiplies.
    for (e = f.first; e; e = e->next) {
        if (e->type != parentheseClose)
            continue;
        sFormularElement_t* n = nextNonBlank(e);
        if (!n)
            break;
        if (n->type == operand)
            f.insertBefore(n, operatorMultiplication);
        e = n;
    }
    return true;
}

bool ModAsmFe::formulaClc(sFormula_t& f, SrcReference* src, unsigned int* result)
{
    // The "(" of every segment still open, innermost last. A segment is
    // reduced at its ")", so inner ones go first; no recursion.
    std::vector<sFormularElement_t*> open;
    sFormularElement_t* const wrapperClose = f.last;
    for (sFormularElement_t* e = f.first; e; e = e->next) {
        if (e->type == parentheseOpen) {
            open.push_back(e);
            if (open.size() > size_t(maxParenthesesDepth)) {
                msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, src);
                return false;
            }
            continue;
        }
        if (e->type != parentheseClose)
            continue;
        // A ")" that closes the wrapper before the end of the text.
        if (open.empty() || (open.size() == 1 && e != wrapperClose)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errMissingParentheseOpen, src);
            return false;
        }
        sFormularElement_t* const opening = open.back();
        open.pop_back();
        // Removes the ")" but leaves its link to what follows.
        if (!formulaClcSegment(f, src, opening, e))
            return false;
    }
    if (!open.empty()) {
        msgHandler->signMsg(AsmFeMsgHndlr::errMissingParentheseClose, src);
        return false;
    }
    *result = f.first->value;
    return true;
}

bool ModAsmFe::formulaClcSegment(sFormula_t& f, SrcReference* src, sFormularElement_t* open,
                                 sFormularElement_t* close)
{
    if (!formulaClcPasses(f, src, open, close))
        return false;
    // The segment's first operand is its value; it moves into the "(".
    sFormularElement_t* value = nullptr;
    for (sFormularElement_t* s = open->next; s && s != close; s = s->next) {
        if (s->type == operand) {
            value = s;
            break;
        }
    }
    f.remove(close);
    if (!value) {
        msgHandler->signMsg(AsmFeMsgHndlr::errExprEmptyParentheses, src);
        return false;
    }
    open->type = operand;
    open->value = value->value;
    f.remove(value);
    return true;
}

bool ModAsmFe::formulaClcPasses(sFormula_t& f, SrcReference* src, sFormularElement_t* open,
                                sFormularElement_t* close)
{
    return formulaClcExprInv(f, src, open, close)
        && formulaClcBinary(f, src, open, close, operatorMultiplication, operatorDivision)
        && formulaClcBinary(f, src, open, close, operatorModulo, operatorModulo)
        && formulaClcBinary(f, src, open, close, operatorAddition, operatorSubtraction)
        && formulaClcBinary(f, src, open, close, operatorShiftLeft, operatorShiftLeft)
        && formulaClcBinary(f, src, open, close, operatorShiftRight, operatorShiftRight)
        && formulaClcBinary(f, src, open, close, operatorBitwiseAnd, operatorBitwiseAnd)
        && formulaClcBinary(f, src, open, close, operatorBitwiseOr, operatorBitwiseOr)
        && formulaClcBinary(f, src, open, close, operatorBitwiseXor, operatorBitwiseXor);
}

bool ModAsmFe::formulaClcExprInv(sFormula_t& f, SrcReference* src, sFormularElement_t* open,
                                 sFormularElement_t* close)
{
    for (sFormularElement_t* e = open->next; e && e != close; e = e->next) {
        if (e->type != operatorInversion)
            continue;
        sFormularElement_t* n = nextNonBlank(e);
        if (!n || n == close || n->type != operand) {
            msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, src);
            return false;
        }
        n->value = ~n->value;
        f.remove(e);
    }
    return true;
}

bool ModAsmFe::formulaClcBinary(sFormula_t& f, SrcReference* src, sFormularElement_t* open,
                                sFormularElement_t* close, int typeA, int typeB)
{
    const auto syntaxError = [this, src]() {
        msgHandler->signMsg(AsmFeMsgHndlr::errSyntax, src);
        return false;
    };
    for (sFormularElement_t* e = open->next; e && e != close; e = e->next) {
        if (e->type != typeA && e->type != typeB)
            continue;
        const int op = e->type;
        sFormularElement_t* left = prevNonBlank(e);
        sFormularElement_t* opEnd = e;
        if (op == operatorShiftLeft || op == operatorShiftRight) {
            // A shift is two elements, blanks between them allowed.
            opEnd = nextNonBlank(e);
            if (!opEnd || opEnd == close || opEnd->type != op)
                return syntaxError();
        }
        sFormularElement_t* right = nextNonBlank(opEnd);
        if (!left || left == open || left->type != operand || !right || right == close || right->type != operand)
            return syntaxError();
        const quint32 a = left->value;
        const quint32 b = right->value;
        const qint32 sa = static_cast<qint32>(a);
        const qint32 sb = static_cast<qint32>(b);
        quint32 r = 0;
        switch (op) {
        case operatorMultiplication:
            r = a * b;
            break;
        case operatorDivision:
        case operatorModulo:
            if (b == 0) {
                msgHandler->signMsg(AsmFeMsgHndlr::errExprDivByZero, src);
                return false;
            }
            if (sa == INT32_MIN && sb == -1)
                r = op == operatorDivision ? a : 0U; // the quotient wraps to itself
            else
                r = static_cast<quint32>(op == operatorDivision ? sa / sb : sa % sb);
            break;
        case operatorAddition:
            r = a + b;
            break;
        case operatorSubtraction:
            r = a - b;
            break;
        case operatorShiftLeft:
            r = a << (b & 31U);
            break;
        case operatorShiftRight:
            r = static_cast<quint32>(sa >> (b & 31U));
            break;
        case operatorBitwiseAnd:
            r = a & b;
            break;
        case operatorBitwiseOr:
            r = a | b;
            break;
        case operatorBitwiseXor:
            r = a ^ b;
            break;
        default:
            break;
        }
        // The result stands in the right operand, where the next operator of
        // the pass looks for its left one; the used elements leave the list.
        right->value = r;
        f.remove(left);
        f.remove(e);
        if (opEnd != e)
            f.remove(opEnd);
        e = right;
    }
    return true;
}

} // namespace nsModAsmFe
