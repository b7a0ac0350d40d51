// vesk-topng - turns a Windows bitmap file (as the program's views save their pictures) into a PNG
// picture through the platform's picture layer: vesk-topng IN.bmp OUT.png. Exit status 1, with
// the reason on standard error, when the input cannot be read or the output cannot be written.
#include "base/FileIO.h"
#include "draftkernel/BitmapFile.h"
#include "ui/PictureDecode.h"

#include <cstdint>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vesk-topng IN.bmp OUT.png\n");
    return 1;
  }
  std::string bytes;
  if (!ReadFileBytes(argv[1], bytes)) {
    std::fprintf(stderr, "vesk-topng: cannot read %s\n", argv[1]);
    return 1;
  }
  SDecodedPicture picture;
  std::string error;
  if (!DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), picture, error)) {
    std::fprintf(stderr, "vesk-topng: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!SaveBitmapToFile(picture.pixels, argv[2], &error)) {
    std::fprintf(stderr, "vesk-topng: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}
