// The expression evaluator and the number parsers on an arbitrary text: the
// literal reader checked against a plain model of the literal forms, the
// bit-range reader, the namespace split and the evaluator with a few EQUs
// (a chain, a failed one, one in a namespace) it may refer to.

#include "FuzzSupport.h"

#include "ModAsmFe/AsmFeParseArg.h"
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeRunFixture.h"

namespace
{

struct sLiteral_t {
    bool form = false; ///< the text is a literal at all
    bool fits = false; ///< and its value is representable
    qint32 value = 0;
};

bool digitOf(ushort c, int base, int* digit)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    if (d < 0 || d >= base)
        return false;
    *digit = d;
    return true;
}

/// The literal forms as the language defines them: signs, then "0x" hex,
/// decimal, "0d" decimal, "\" octal, "0o" octal or "b" binary digits. One
/// sign at most gives a value; decimal values lie in the signed 32-bit range,
/// the other bases write up to 32 bits taken as two's complement.
sLiteral_t model(const QString& text)
{
    sLiteral_t r;
    int signs = 0;
    while (signs < text.size() && (text.at(signs) == QLatin1Char('+') || text.at(signs) == QLatin1Char('-')))
        ++signs;
    const QString body = text.mid(signs);
    struct sPrefix_t { const char* prefix; int base; };
    static const sPrefix_t forms[] = {{"0x", 16}, {"0X", 16}, {"", 10}, {"0d", 10}, {"0D", 10}, {"\\", 8},
                                      {"0o", 8},  {"0O", 8},  {"b", 2}, {"B", 2}};
    for (const sPrefix_t& f : forms) {
        const QString prefix = QString::fromLatin1(f.prefix);
        if (!body.startsWith(prefix) || body.size() == prefix.size())
            continue;
        quint64 magnitude = 0;
        bool digits = true;
        bool huge = false;
        for (int i = prefix.size(); i < body.size() && digits; ++i) {
            int d = 0;
            digits = digitOf(body.at(i).unicode(), f.base, &d);
            magnitude = magnitude * quint64(f.base) + quint64(d);
            if (magnitude > (quint64(1) << 40)) {
                huge = true;
                magnitude = quint64(1) << 40;
            }
        }
        if (!digits)
            continue;
        r.form = true;
        const bool negative = signs == 1 && text.at(0) == QLatin1Char('-');
        if (signs > 1 || huge)
            return r;
        if (f.base == 10) {
            r.fits = negative ? magnitude <= 0x80000000ULL : magnitude <= 0x7FFFFFFFULL;
            r.value = qint32(negative ? quint32(0) - quint32(magnitude) : quint32(magnitude));
        } else {
            r.fits = magnitude <= 0xFFFFFFFFULL;
            r.value = qint32(negative ? quint32(0) - quint32(magnitude) : quint32(magnitude));
        }
        return r;
    }
    return r;
}

/// One front end for the whole process, with the EQUs of a first run.
nsAsmFeTest::RunFixture& rig()
{
    static nsAsmFeTest::RunFixture* f = [] {
        auto* fixture = new nsAsmFeTest::RunFixture;
        fixture->run("#EQU ONE, 1\n#EQU TWO, ONE + 1\n#EQU BAD, 1 / 0\n#EQU LATE, BAD + 1\n"
                     "#NAMESPACE NS\n#EQU X, TWO << 3\n#ENDNAMESPACE\n");
        return fixture;
    }();
    return *f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    nsAsmFeTest::RunFixture& f = rig();
    f.msg.forget();
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), int(size));
    nsModAsmFe::AsmFeParseArg* parser = f.mod->parseArg();

    QString literal = text;
    const sLiteral_t expected = model(literal);
    if (parser->isNumeric(literal) != expected.form)
        nsFuzz::fail("literal form differs from the model", text);
    bool ok = false;
    const int value = parser->toNumeric(text, &ok);
    if (ok != (expected.form && expected.fits))
        nsFuzz::fail("literal conversion accepted or refused unlike the model", text);
    if (ok && value != expected.value)
        nsFuzz::fail("literal value differs from the model", text + QStringLiteral(" -> %1 (model %2)").arg(value).arg(expected.value));
    if (!ok && value != 0)
        nsFuzz::fail("a refused literal is not 0", text);

    unsigned int bits = size > 0 ? 0x80000000u | data[0] : 0u;
    QString range = text;
    parser->extractRangeFromNumeric(range, &bits);

    QString arg = text;
    QString nameSpace;
    if (parser->splitNsFromArg(&arg, &nameSpace) && nameSpace + QStringLiteral("::") + arg != text)
        nsFuzz::fail("namespace split loses text", text);

    nsModAsmFe::SrcReference ref{0, 0, 0};
    QString ns;
    QString expr = text;
    unsigned int result = 0;
    f.mod->isFormula(expr);
    f.mod->formula(&ref, ns, expr, &result);
    nsFuzz::finishInput();
    return 0;
}
