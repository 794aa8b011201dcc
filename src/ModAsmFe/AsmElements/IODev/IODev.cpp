/*
 * Manages the word images of devices and the list that owns the devices. initDevice() makes two
 * parallel arrays, one of words and one of bookkeeping, sized by memSize at that moment. Size and
 * initial value therefore have to be set before it, and later changes wait for the next call.
 * Per-word access goes through inside(), which checks against the allocated size and not against
 * memSize. The list chains devices in order of append and can dump them with their images.
 */
#include "ModAsmFe/AsmElements/IODev/IODev.h"

#include "ModAsmFe/AsmElements/IODev/IODevList.h"

#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace nsModAsmFe
{

IODev::~IODev()
{
    // Both arrays come from calloc(), so they need free() and not delete; before initDevice() they
    // are null, which free() accepts.
    std::free(valueArray);
    std::free(meta);
}

void IODev::setInitValue(int value, SrcReference* src)
{
    // An existing image keeps its words; the new value takes effect at the next initDevice().
    initVal = value;
    initValueSrcRef = src;
}

void IODev::initDevice()
{
    // A repeated call replaces the old image, so its arrays are released and the counters restart.
    std::free(valueArray);
    std::free(meta);
    valueCnt = 0;
    sharedValueCnt = 0;
    appendAddress = 0;
    // A negative size counts as 0, and inside() then refuses every address.
    allocated = memSize > 0 ? memSize : 0;
    // Copied so that a later setInitValue() does not change the line reported for untouched words
    // of this image.
    imageInitSrcRef = initValueSrcRef;
    // Zeroed memory is the initial bookkeeping, and a large image gets it from
    // the system untouched: a source may declare megabytes of words and set a few.
    const size_t words = size_t(qMax(allocated, 1));
    // At least one word is requested, so a null result means lack of memory even for a device of
    // size 0.
    valueArray = static_cast<unsigned int*>(std::calloc(words, sizeof(unsigned int)));
    meta = static_cast<sMetaInfo_t*>(std::calloc(words, sizeof(sMetaInfo_t)));
    if (!valueArray || !meta)
        qFatal("Out of memory for the image of an IO device");
    // The cast keeps the bit pattern: an initial value of -1 fills each word with ffffffff.
    if (initVal != 0)
        std::fill_n(valueArray, allocated, static_cast<unsigned int>(initVal));
}

bool IODev::setValue(int addr, unsigned int val, SrcReference* src, bool shared)
{
    if (!valueArray || !inside(addr))
        return false;
    valueArray[addr] = val;
    // The latest write replaces the source line and the shared flag of an earlier one.
    meta[addr].srcRef = src;
    meta[addr].shared = shared;
    meta[addr].isSet = true;
    // Moves upward only: setting word 5 and then word 2 leaves the append address at 6.
    if (addr + 1 > appendAddress)
        appendAddress = addr + 1;
    // Counts calls and not words, so setting the same word twice adds 2.
    ++valueCnt;
    if (shared)
        ++sharedValueCnt;
    return true;
}

bool IODev::value(int addr, unsigned int* val) const
{
    if (!valueArray || !inside(addr))
        return false;
    // A null `val` is allowed and makes the call a pure address check.
    if (val)
        *val = valueArray[addr];
    return true;
}

bool IODev::value(int addr, unsigned int* val, bool* initial) const
{
    if (!value(addr, val))
        return false;
    // Success above implies that the bookkeeping exists too, because initDevice() makes both
    // arrays or ends the program.
    if (initial)
        *initial = !meta[addr].isSet;
    return true;
}

bool IODev::isInitValue(int addr) const
{
    if (!meta || !inside(addr))
        return true;
    return !meta[addr].isSet;
}

void IODev::clearWritten()
{
    if (!meta)
        return;
    // Clears just the written marks; values, source lines and isSet stay.
    for (int i = 0; i < allocated; ++i)
        meta[i].written = false;
}

void IODev::setWritten(int addr)
{
    if (meta && inside(addr))
        meta[addr].written = true;
}

bool IODev::isWritten(int addr) const
{
    return meta && inside(addr) && meta[addr].written;
}

bool IODev::srcRef(int addr, SrcReference** src) const
{
    if (!meta || !inside(addr))
        return false;
    // Decided by isSet and not by a null pointer, since a word may have been set without a source
    // line.
    if (src)
        *src = meta[addr].isSet ? meta[addr].srcRef : imageInitSrcRef;
    return true;
}

IODev::sMetaInfo_t* IODev::metaInfo(int addr) const
{
    if (!meta || !inside(addr))
        return nullptr;
    // Points into the array itself, so it must not be used after the next initDevice() or the end
    // of the device.
    return &meta[addr];
}

QString IODev::devTypeText(int type)
{
    switch (type) {
    case devTypeMem:
        return QStringLiteral("mem");
    case devTypeFifo:
        return QStringLiteral("fifo");
    case devTypeReg:
        return QStringLiteral("reg");
    // Any unknown number gives the same text as devTypeUnset.
    default:
        return QStringLiteral("unset");
    }
}

IODevList::~IODevList()
{
    clear();
}

void IODevList::append(IODev* dev)
{
    if (!dev)
        return;
    dev->prev = tail;
    dev->next = nullptr;
    if (tail)
        tail->next = dev;
    else
        head = dev;
    tail = dev;
}

IODev* IODevList::find(QString name) const
{
    for (IODev* dev = head; dev; dev = dev->next)
        if (dev->devName == name)
            return dev;
    return nullptr;
}

void IODevList::clear()
{
    IODev* dev = head;
    while (dev) {
        // Read before the delete, which destroys the link.
        IODev* following = dev->next;
        delete dev;
        dev = following;
    }
    head = tail = nullptr;
}

void IODevList::print() const
{
    QTextStream out(stdout);
    // Eight digits with leading zeros; the casts at the calls make a negative number appear as its
    // bit pattern, -1 as ffffffff.
    const auto hex8 = [](unsigned int v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')); };
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    out << "------------------------------\n"
        << "IODevList\n"
        << "------------------------------\n";
    for (IODev* dev = head; dev; dev = dev->next) {
        out << "IODev:\n"
            << "  devName:             \"" << dev->devName << "\"\n"
            << "  en:                  " << flag(dev->en) << "\n"
            << "  devType:             " << IODev::devTypeText(dev->devType) << "\n"
            << "  baseAddr:            " << hex8(static_cast<unsigned int>(dev->baseAddr)) << "\n"
            << "  memSize:             " << hex8(static_cast<unsigned int>(dev->memSize)) << "\n"
            << "  simEn:               " << flag(dev->simEn) << "\n"
            << "  vhdlEntityName:      \"" << dev->vhdlEntityName << "\"\n"
            << "  vhdlTemplateFile:    \"" << dev->vhdlTemplateFile << "\"\n"
            << "  vhdlTargetFile:      \"" << dev->vhdlTargetFile << "\"\n"
            << "  verilogEntityName:   \"" << dev->verilogEntityName << "\"\n"
            << "  verilogTemplateFile: \"" << dev->verilogTemplateFile << "\"\n"
            << "  verilogTargetFile:   \"" << dev->verilogTargetFile << "\"\n"
            << "  hexTargetFile:       \"" << dev->hexTargetFile << "\"\n"
            << "  memTargetFile:       \"" << dev->memTargetFile << "\"\n"
            << "  memGapStuffingEn:    " << flag(dev->memGapStuffingEn) << "\n"
            << "  initValue:           " << hex8(static_cast<unsigned int>(dev->initValue())) << "\n";
        // A device without an image is listed by its settings alone.
        if (dev->values()) {
            for (int addr = 0; addr < dev->memSize; ++addr) {
                // These defaults are printed when memSize has grown since initDevice(), because
                // value() then refuses the address and leaves them unchanged.
                unsigned int word = 0;
                bool initial = true;
                dev->value(addr, &word, &initial);
                // The two digits at the end are the initial and the written mark: "00000002:
                // 000000ff 0 1" is word 2, set to 255 and marked written.
                out << "  " << hex8(static_cast<unsigned int>(addr)) << ": " << hex8(word) << " "
                    << (initial ? 1 : 0) << " " << (dev->isWritten(addr) ? 1 : 0) << "\n";
            }
        }
    }
    out.flush();
}

} // namespace nsModAsmFe
