// Pack.h - packing one file into a compressed file of the library's own form and back.
//
// The packed form: the 4 bytes "VPK1", the original length (8 bytes, little-endian), the CRC-32 of
// the original bytes (4 bytes, little-endian), then the zlib stream of the original bytes. Unpacking
// checks all of them, so a damaged or foreign file is refused instead of restored wrongly.
#pragma once

#include <string>

// The result of a pack or unpack that wrote its target.
constexpr int kPackOk = 5100;
// Any failure (source unreadable, not a packed file, damaged, target not writable).
constexpr int kPackFailed = -5001;

// Packs the file `source` into `target` (written whole or not at all); kPackOk on success.
int Pack(const std::string& source, const std::string& target);
// Restores the file packed in `source` at `target` (written whole or not at all); kPackOk on success.
int UnPack(const std::string& source, const std::string& target);
