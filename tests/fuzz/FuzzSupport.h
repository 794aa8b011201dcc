#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What the fuzz targets share: the application they run in, the split of one
// input into the parts a target reads, and the stop on a broken expectation.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace nsFuzz
{

/// The offscreen application every target runs in, made once; Qt's own
/// debug and warning lines are dropped (a run makes millions of them).
void initApp();

/// What an input left for the event loop, done as the application's loop
/// would do it between two user actions: views replaced during the input
/// (deleteLater) are deleted. Without it they pile up over millions of inputs,
/// and libFuzzer takes every input for a possible leak.
void finishInput();

/// The input as bytes, copied.
QByteArray bytes(const uint8_t* data, size_t size);

/// The input cut at each `separator`, at most `max` parts (the last keeps the rest).
QList<QByteArray> split(const QByteArray& data, const QByteArray& separator, int max);

/// A broken expectation: says what and aborts, so the fuzzer keeps the input
/// and the corpus replay fails.
[[noreturn]] void fail(const char* what, const QString& detail);

/// A folder of its own for the target's files, the same for the whole process.
QString workDir();

/// Replaces the file by the bytes; false when it cannot be written.
/// A file the process wrote with the same bytes before is left alone.
bool writeFile(const QString& path, const QByteArray& data);
/// The bytes of the file; empty when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace nsFuzz

#endif // FUZZSUPPORT_H
