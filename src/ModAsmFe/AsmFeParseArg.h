#ifndef ASMFEPARSEARG_H
#define ASMFEPARSEARG_H

#include <QObject>
#include <QRegExp>
#include <QString>
#include <QVector>

namespace nsModAsmFe
{

class AsmFeMsgHndlr;
class SrcReference;

/// Number literals of the assembler language: hexadecimal ("0x1F"), decimal
/// ("31", "0d31"), octal ("\37", "0o37") and binary ("b11111"), each after
/// any number of "+" and "-" signs; namespace prefixes ("ns::name") and bit
/// ranges ("[7:0]"). Numbers are 32-bit signed.
class AsmFeParseArg : public QObject
{
    Q_OBJECT

public:
    explicit AsmFeParseArg(AsmFeMsgHndlr* msgHndlr, QObject* parent = nullptr);

    /// Whether the text is a number literal; shows no message.
    bool isNumeric(QString& text);
    /// The value of a literal. A text of no literal form reports
    /// "Expecting argument."; a literal that does not fit 32 bits reports
    /// "Expecting numeric value as argument: <text>". Both give 0 and set
    /// `*ok` (when given) to false; a converted literal sets it to true. With
    /// a source position the message links to that line.
    int toNumeric(QString text, bool* ok = nullptr, SrcReference* srcRef = nullptr);
    /// "A::B::C" gives the namespace "A::B" and the name "C"; false (both
    /// texts unchanged) when the name holds no "::".
    bool splitNsFromArg(QString* arg, QString* nameSpace);
    /// Applies a bit range "hi:lo" or "n" (the text between the brackets)
    /// to the value; false (value unchanged) when the range is no such text.
    bool extractRangeFromNumeric(QString& range, unsigned int* value);

private:
    /// Index of the literal form the whole text matches, -1 for none.
    int literalForm(const QString& text);
    /// The value of a literal of that form; false when it does not fit. No message.
    bool convert(const QString& text, int form, int* value) const;

    AsmFeMsgHndlr* msgHndlr;
    // Compiled once: the recognisers run for every operand of every line.
    QRegExp incompleteLiteral;
    QRegExp rangePair;
};

} // namespace nsModAsmFe

#endif // ASMFEPARSEARG_H
