// PictureFile.cpp - recognising picture files and reading their sizes.
#include "office/PictureFile.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <cstdint>
#include <cstdlib>

namespace office {
namespace {

// Largest picture side accepted (pixels), far beyond any page.
constexpr long kMaxPixels = 65535;
constexpr double kPointsPerPixel = 72.0 / 96.0;

uint32_t Be32(const std::string& b, size_t i) {
  return (uint32_t(uint8_t(b[i])) << 24) | (uint32_t(uint8_t(b[i + 1])) << 16) |
         (uint32_t(uint8_t(b[i + 2])) << 8) | uint32_t(uint8_t(b[i + 3]));
}
uint32_t Be16(const std::string& b, size_t i) { return (uint32_t(uint8_t(b[i])) << 8) | uint8_t(b[i + 1]); }
uint32_t Le16(const std::string& b, size_t i) { return (uint32_t(uint8_t(b[i + 1])) << 8) | uint8_t(b[i]); }
int32_t Le32(const std::string& b, size_t i) {
  return static_cast<int32_t>(Le16(b, i) | (Le16(b, i + 2) << 16));
}

bool Pixels(long w, long h, double& widthPt, double& heightPt) {
  if (w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels)
    return false;
  widthPt = w * kPointsPerPixel;
  heightPt = h * kPointsPerPixel;
  return true;
}

} // namespace

bool SniffPicture(const std::string& b, std::string& ext, double& widthPt, double& heightPt) {
  const size_t n = b.size();
  if (n >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
    ext = "png";
    return Pixels(Be32(b, 16), Be32(b, 20), widthPt, heightPt);
  }
  if (n >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    ext = "gif";
    return Pixels(Le16(b, 6), Le16(b, 8), widthPt, heightPt);
  }
  if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
    ext = "bmp";
    const int32_t header = Le32(b, 14);
    if (header == 12)
      return Pixels(Le16(b, 18), Le16(b, 20), widthPt, heightPt);
    if (header >= 40)
      return Pixels(Le32(b, 18), std::labs(Le32(b, 22)), widthPt, heightPt);
    return false;
  }
  if (n >= 22 && static_cast<uint32_t>(Le32(b, 0)) == 0x9AC6CDD7u) {
    // Placeable metafile header: bounding box in metafile units, then units per inch.
    ext = "wmf";
    const int16_t left = static_cast<int16_t>(Le16(b, 6)), top = static_cast<int16_t>(Le16(b, 8));
    const int16_t right = static_cast<int16_t>(Le16(b, 10)), bottom = static_cast<int16_t>(Le16(b, 12));
    const uint32_t inch = Le16(b, 14);
    if (inch == 0 || right <= left || bottom <= top)
      return false;
    widthPt = (right - left) * 72.0 / inch;
    heightPt = (bottom - top) * 72.0 / inch;
    return true;
  }
  if (n >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
    ext = "jpeg";
    size_t i = 2;
    while (i + 9 < n) {
      if (uint8_t(b[i]) != 0xFF)
        return false;
      const uint8_t marker = uint8_t(b[i + 1]);
      if (marker == 0xFF) {
        ++i;
        continue;
      }
      if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
        i += 2;
        continue;
      }
      const uint32_t len = Be16(b, i + 2);
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
        return Pixels(Be16(b, i + 7), Be16(b, i + 5), widthPt, heightPt);
      if (len < 2)
        return false;
      i += 2 + len;
    }
    return false;
  }
  return false;
}

bool ReadPictureFile(const std::string& path, PictureData& out, std::string& error) {
  const std::string file = ResolvePath(path);
  if (!ReadFileBytes(file, out.bytes, &error))
    return false;
  if (!SniffPicture(out.bytes, out.ext, out.widthPt, out.heightPt)) {
    error = path + ": not a PNG, JPEG, GIF, BMP or placeable WMF picture with a usable size";
    return false;
  }
  return true;
}

std::string PictureContentType(const std::string& ext) {
  if (ext == "wmf")
    return "image/x-wmf";
  return "image/" + ext;
}

} // namespace office
