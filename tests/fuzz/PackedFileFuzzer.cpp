// PackedFileFuzzer.cpp - packed files (the audit package's members): refused without a restored
// file, or restored to exactly the bytes that pack again into a file that restores the same.
#include "FuzzSupport.h"

#include "draftkernel/Pack.h"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string packed = fuzz::WriteInput(fuzz::Text(data, size), "input.vpk");
  const std::string restored = fuzz::Folder() + "restored.bin";
  std::error_code ec;
  std::filesystem::remove(restored, ec);
  if (UnPack(packed, restored) != kPackOk) {
    fuzz::Require(!std::filesystem::exists(restored), "a refused file restores nothing");
    return 0;
  }
  std::string bytes;
  fuzz::Require(ReadFileBytes(restored, bytes), "a restored file can be read");
  const std::string again = fuzz::Folder() + "again.vpk";
  const std::string back = fuzz::Folder() + "back.bin";
  fuzz::Require(Pack(restored, again) == kPackOk, "a restored file packs again");
  fuzz::Require(UnPack(again, back) == kPackOk, "a file packed here restores");
  std::string bytes2;
  fuzz::Require(ReadFileBytes(back, bytes2) && bytes2 == bytes, "packing keeps every byte");
  return 0;
}
