#ifndef TARGETFILEWRITEHDL_H
#define TARGETFILEWRITEHDL_H

#include "ModAsmFe/TargetWriteFile.h"

#include <QVector>

namespace nsModAsmFe
{

class IODev;
class MetaTags;

/// A VHDL or Verilog file made from the user's template: the lines after the
/// "{BEGIN TEMPLATE}" line, copied byte for byte with their tags replaced by
/// the entity name, project data, the time stamp and block-RAM init strings
/// of the device's words.
class TargetFileWriteHdl : public TargetWriteFile
{
    Q_OBJECT

public:
    /// The output file of the device; true when it was written and every
    /// word of the device reached it.
    bool writeFile(IODev* ioDev, MetaTags* metaTags);

    // Init strings of block n of the current device: 64 hexadecimal digits.
    QString getVhdlInit(int n);   ///< bits 15:0 of 16 words
    QString getVhdlInitP(int n);  ///< bits 17:16 of 128 words
    QString getVhdlInitH(int n);  ///< bits 16:9 of 32 words
    QString getVhdlInitHP(int n); ///< bit 17 of 256 words
    QString getVhdlInitL(int n);  ///< bits 7:0 of 32 words
    QString getVhdlInitPL(int n); ///< bit 8 of 256 words
    /// The stuffing warning, shown once per writer.
    void signWarningStuffingMemory();

protected:
    explicit TargetFileWriteHdl(bool verilogOutput) : verilog(verilogOutput) {}

private:
    QString entityName() const;
    QString templateFile() const;
    QString targetFile() const;
    /// Replaces the tags of one template line.
    void replaceTags(QString& line);
    /// The word at the address, marking which of its bits reached the file.
    unsigned int fetch(qint64 addr, unsigned int bits);
    /// False (and the stuffing warning) when block n of W words is not wholly inside the device.
    bool blockInside(int n, int words);
    /// Init string of one bit of 256 words (4 words per digit).
    QString bitString(int n, int bit);

    bool verilog;
    IODev* dev = nullptr;
    MetaTags* tags = nullptr;
    bool stuffingWarning = true;
    QVector<unsigned int> writtenBits; ///< per word, the bits that reached the file
};

/// The VHDL writer: the device's VHDL entity name, template and output file.
class TargetFileWriteVhdl : public TargetFileWriteHdl
{
    Q_OBJECT

public:
    TargetFileWriteVhdl() : TargetFileWriteHdl(false) {}
};

/// The Verilog writer: the device's Verilog entity name, template and output file.
class TargetFileWriteVerilog : public TargetFileWriteHdl
{
    Q_OBJECT

public:
    TargetFileWriteVerilog() : TargetFileWriteHdl(true) {}
};

} // namespace nsModAsmFe

#endif // TARGETFILEWRITEHDL_H
