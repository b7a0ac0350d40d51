// Pack.cpp - zlib packing of single files.
#include "draftkernel/Pack.h"

#include "base/FileIO.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'V', 'P', 'K', '1'};
constexpr size_t kHeaderSize = 16;

// Writes the least significant byte first whatever the machine's own byte order: 300 in 4 bytes
// becomes 2C 01 00 00.
void PutLE(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads back what PutLE wrote. The caller must make sure that `at + bytes` lies within `in`. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the higher bits.
uint64_t GetLE(const std::string& in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)])) << (8 * i);
  return value;
}

uint32_t Crc(const std::string& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  // crc32 takes its length as a uInt, so the data goes in pieces of at most 1 GiB, with the
  // running value carried from one to the next.
  while (left > 0) {
    const uInt chunk = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

} // namespace

int Pack(const std::string& source, const std::string& target) {
  std::string bytes;
  if (!ReadFileBytes(source, bytes))
    return kPackFailed;
  // Holds the worst-case stream size going into compress2 and the real size coming out, which the
  // second resize uses to cut off the unused tail.
  uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(kMagic, sizeof kMagic);
  PutLE(packed, bytes.size(), 8);
  PutLE(packed, Crc(bytes), 4);
  packed.resize(kHeaderSize + bound);
  if (compress2(reinterpret_cast<Bytef*>(packed.data() + kHeaderSize), &bound,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return kPackFailed;
  packed.resize(kHeaderSize + bound);
  return WriteFileAtomic(target, packed) ? kPackOk : kPackFailed;
}

int UnPack(const std::string& source, const std::string& target) {
  std::string packed;
  if (!ReadFileBytes(source, packed) || packed.size() < kHeaderSize ||
      std::memcmp(packed.data(), kMagic, sizeof kMagic) != 0)
    return kPackFailed;
  // Offsets follow the order Pack writes in: magic at 0, length at 4, CRC at 12, stream at 16.
  const uint64_t length = GetLE(packed, 4, 8);
  const auto crc = static_cast<uint32_t>(GetLE(packed, 12, 4));
  // No honest stream expands beyond about 1032 times its size: a larger claim is a damaged header.
  if (length > (packed.size() - kHeaderSize) * 1032 + 64)
    return kPackFailed;
  // Allocated only after the length check: a 1000-byte stream can claim at most 1,032,064 bytes.
  std::string bytes(static_cast<size_t>(length), '\0');
  uLongf size = static_cast<uLongf>(length);
  if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size,
                 reinterpret_cast<const Bytef*>(packed.data() + kHeaderSize),
                 static_cast<uLong>(packed.size() - kHeaderSize)) != Z_OK ||
      size != length || Crc(bytes) != crc)
    return kPackFailed;
  return WriteFileAtomic(target, bytes) ? kPackOk : kPackFailed;
}
