// MapCodeFile.cpp - coding and decoding library items with a running key.
#include "library/MapCodeFile.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

std::uint8_t RotateLeft(std::uint8_t v, int bits) {
  return static_cast<std::uint8_t>((v << bits) | (v >> (8 - bits)));
}

} // namespace

std::string MapCodeBytes(std::string_view bytes, bool coding) {
  std::string out(bytes.size(), '\0');
  std::uint8_t key = kMapCodeInitialKey;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto in = static_cast<std::uint8_t>(bytes[i]);
    const auto mapped = static_cast<std::uint8_t>(in ^ key);
    out[i] = static_cast<char>(mapped);
    key = RotateLeft(coding ? mapped : in, kMapCodeRotation);
  }
  return out;
}

int MapCodeFile(std::string_view source, std::string_view target, int coding) {
  const std::string from = ResolvePath(source);
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    // Another program may still be closing the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    in.open(from, std::ios::binary);
    if (!in)
      return 0;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size >= kMapCodeSizeLimit)
    return 0;
  in.seekg(0, std::ios::beg);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0 && (!in.read(bytes.data(), size) || in.gcount() != size))
    return 0;
  in.close();
  return WriteFileAtomic(ResolvePath(target), MapCodeBytes(bytes, coding != 0)) ? 1 : 0;
}
