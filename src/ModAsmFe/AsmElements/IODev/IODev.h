#ifndef IODEV_H
#define IODEV_H

#include <QString>

namespace nsModAsmFe
{

class SrcReference;

/// A memory, FIFO or register device of the program with its word image and
/// per-word bookkeeping. Addresses are word indexes 0 to memSize - 1; every
/// per-word operation treats any other address (negative ones included) as
/// outside and changes nothing.
class IODev
{
public:
    // A fixed type: a device record can hold any number, and the simulators
    // report one they do not know instead of reading an invalid value.
    enum eDevType_t : int { devTypeUnset = 0, devTypeMem = 1, devTypeFifo = 2, devTypeReg = 3 };
    enum eSimAccessMode_t { simAccessRd = 0, simAccessWr = 1, simAccessRdWr = 2 };

    /// Per-word bookkeeping; all zero is a word as initDevice() made it.
    struct sMetaInfo_t {
        SrcReference* srcRef; ///< the line that set the word (not owned); null while not set
        bool isSet;           ///< set since initDevice(), no longer the initial value
        bool written;         ///< placed by a template writer
        bool shared;          ///< written from the shared memory range
    };

    IODev() {}
    ~IODev();
    IODev(const IODev&) = delete;
    IODev& operator=(const IODev&) = delete;

    /// Kept for the next initDevice().
    void setInitValue(int value, SrcReference* srcRef);
    int initValue() const { return initVal; }
    /// Discards any image and makes memSize words of the initial value.
    void initDevice();
    /// The image (memSize words); null before initDevice().
    unsigned int* values() const { return valueArray; }
    bool setValue(int addr, unsigned int value, SrcReference* srcRef, bool shared);
    /// One past the highest address set since initDevice().
    int appendAddr() const { return appendAddress; }
    bool value(int addr, unsigned int* value) const;
    bool value(int addr, unsigned int* value, bool* isInitValue) const;
    /// True without bookkeeping or for an address outside.
    bool isInitValue(int addr) const;
    void clearWritten();
    void setWritten(int addr);
    bool isWritten(int addr) const;
    /// The line that set the word (may be null); false for an address outside.
    bool srcRef(int addr, SrcReference** srcRef) const;
    sMetaInfo_t* metaInfo(int addr) const;

    IODev* prev = nullptr;
    IODev* next = nullptr;
    bool en = false;
    QString devName;
    QString devNameUpper;
    eDevType_t devType = devTypeUnset;
    int baseAddr = 0;
    int memSize = 0;
    SrcReference* initValueSrcRef = nullptr; ///< the INITVALUE setting; not owned
    int valueCnt = 0;                        ///< successful setValue() calls
    int sharedValueCnt = 0;                  ///< those flagged shared
    bool simEn = false;
    int simAccessMode = simAccessRdWr;
    bool vhdlEn = false;
    QString vhdlEntityName;
    QString vhdlTemplateFile;
    QString vhdlTargetFile;
    bool verilogEn = false;
    QString verilogEntityName;
    QString verilogTemplateFile;
    QString verilogTargetFile;
    bool hexEn = false;
    QString hexTargetFile;
    bool memEn = false;
    bool memGapStuffingEn = true;
    QString memTargetFile;

    /// The dump text of a device type.
    static QString devTypeText(int type);

private:
    bool inside(int addr) const { return addr >= 0 && addr < allocated; }

    int appendAddress = 0;
    unsigned int* valueArray = nullptr;
    int initVal = 0;
    sMetaInfo_t* meta = nullptr;
    int allocated = 0; ///< words in the image, memSize at the last initDevice()
    SrcReference* imageInitSrcRef = nullptr; ///< initValueSrcRef at the last initDevice()
};

} // namespace nsModAsmFe

#endif // IODEV_H
