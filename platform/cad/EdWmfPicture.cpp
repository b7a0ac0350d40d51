// EdWmfPicture.cpp - placeable Windows metafiles of plan pictures ([MS-WMF] records, little-endian).
#include "cad/EdWmfPicture.h"

#include "cad/EdPictureWalk.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Record functions ([MS-WMF] 2.1.1.1).
enum : std::uint16_t {
  kEof = 0x0000,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kDeleteObject = 0x01F0,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kEllipse = 0x0418,
  kExtTextOut = 0x0A32,
};
constexpr std::uint16_t kMmAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kTaBaseline = 24;
constexpr std::uint16_t kBsNull = 1;
constexpr std::uint8_t kGb2312Charset = 134;
constexpr int kUnitsPerInch = kWmfLogicalSpan / 6;
// A record's points are counted in a 16-bit field; longer polylines are split.
constexpr size_t kMaxPointsPerRecord = 8000;

class Records {
public:
  // One record: size in 16-bit words (the 6-byte head included), function, parameters.
  void Add(std::uint16_t function, const std::vector<std::uint16_t>& params) {
    const std::uint32_t words = static_cast<std::uint32_t>(3 + params.size());
    U32(words);
    U16(function);
    for (std::uint16_t w : params)
      U16(w);
    m_maxRecord = std::max(m_maxRecord, words);
  }
  const std::string& Bytes() const { return m_bytes; }
  std::uint32_t MaxRecord() const { return m_maxRecord; }

private:
  void U16(std::uint16_t v) {
    m_bytes += static_cast<char>(v & 0xFF);
    m_bytes += static_cast<char>(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v & 0xFFFF));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  std::string m_bytes;
  std::uint32_t m_maxRecord = 0;
};

std::uint16_t W(int v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

// Bytes as 16-bit words, padded with a zero byte to an even length.
void PackBytes(const std::string& bytes, std::vector<std::uint16_t>& out) {
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[i]);
    const auto hi = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    out.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
}

std::string Le16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(std::uint32_t v) { return Le16(static_cast<std::uint16_t>(v & 0xFFFF)) + Le16(static_cast<std::uint16_t>(v >> 16)); }

} // namespace

bool EdWriteWmfPicture(const std::string& path, const std::vector<AcDbObjectId>& ids, std::string& error) {
  const EdPicture pic = EdCollectPicture(ids);
  if (!pic.any) {
    error = path + ": nothing to draw";
    return false;
  }
  const double w = std::max(pic.x1 - pic.x0, 1.0), h = std::max(pic.y1 - pic.y0, 1.0);
  const double margin = 0.02 * std::max(w, h);
  const double k = kWmfLogicalSpan / (std::max(w, h) + 2 * margin); // logical units per mm
  const int width = static_cast<int>(std::lround((w + 2 * margin) * k));
  const int height = static_cast<int>(std::lround((h + 2 * margin) * k));
  // Drawing y points up, the metafile's down.
  auto X = [&](double x) { return W(static_cast<int>(std::lround((x - pic.x0 + margin) * k))); };
  auto Y = [&](double y) { return W(static_cast<int>(std::lround((pic.y1 + margin - y) * k))); };

  Records r;
  r.Add(kSetMapMode, {kMmAnisotropic});
  r.Add(kSetWindowOrg, {0, 0}); // y, x
  r.Add(kSetWindowExt, {W(height), W(width)});
  r.Add(kSetBkMode, {kTransparent});
  r.Add(kSetTextAlign, {kTaBaseline});
  r.Add(kSetTextColor, {0, 0});
  // Object table: 0 the pen, 1 the brush, 2 the font of the moment.
  r.Add(kCreatePenIndirect, {0 /* solid */, 0, 0, 0, 0});
  r.Add(kSelectObject, {0});
  r.Add(kCreateBrushIndirect, {kBsNull, 0, 0, 0});
  r.Add(kSelectObject, {1});
  for (const EdPicturePrimitive& p : pic.items) {
    switch (p.kind) {
    case EdPicturePrimitive::kPolyline:
    case EdPicturePrimitive::kPolygon: {
      const bool closed = p.kind == EdPicturePrimitive::kPolygon;
      for (size_t start = 0; start + 1 < p.points.size(); start += kMaxPointsPerRecord - 1) {
        const size_t end = std::min(p.points.size(), start + kMaxPointsPerRecord);
        std::vector<std::uint16_t> params{static_cast<std::uint16_t>(end - start)};
        for (size_t i = start; i < end; ++i) {
          params.push_back(X(p.points[i].x));
          params.push_back(Y(p.points[i].y));
        }
        r.Add(closed && start == 0 && end == p.points.size() ? kPolygon : kPolyline, params);
      }
      break;
    }
    case EdPicturePrimitive::kCircle: {
      const AcGePoint3d& c = p.points[0];
      r.Add(kEllipse, {Y(c.y - p.radius), X(c.x + p.radius), Y(c.y + p.radius), X(c.x - p.radius)});
      break;
    }
    case EdPicturePrimitive::kText: {
      const int fontHeight = -std::max(1, static_cast<int>(std::lround(p.height * k))); // character height
      const int escapement = static_cast<int>(std::lround(p.rotation * 1800.0 / M_PI)); // tenths of a degree
      std::vector<std::uint16_t> font{W(fontHeight), 0, W(escapement), W(escapement), 400 /* normal weight */, 0 /* italic, underline */,
                                      static_cast<std::uint16_t>(kGb2312Charset << 8) /* strike-out, charset */, 0, 0};
      std::string face = "SimSun";
      face.resize(32, '\0');
      PackBytes(face, font);
      r.Add(kCreateFontIndirect, font);
      r.Add(kSelectObject, {2});
      const std::string bytes = Cp936FromUtf8Lossy(p.text);
      std::vector<std::uint16_t> params{Y(p.points[0].y), X(p.points[0].x),
                                        static_cast<std::uint16_t>(std::min<size_t>(bytes.size(), 0x7FFF)), 0};
      PackBytes(bytes.substr(0, 0x7FFF), params);
      r.Add(kExtTextOut, params);
      r.Add(kSelectObject, {0}); // release the font before it goes
      r.Add(kDeleteObject, {2});
      break;
    }
    }
  }
  r.Add(kDeleteObject, {0});
  r.Add(kDeleteObject, {1});
  r.Add(kEof, {});

  // Placeable header: key, handle 0, bounds, units per inch, reserved, checksum of its first ten words.
  std::string head = Le32(0x9AC6CDD7u) + Le16(0) + Le16(0) + Le16(0) + Le16(W(width)) + Le16(W(height)) +
                     Le16(kUnitsPerInch) + Le32(0);
  std::uint16_t checksum = 0;
  for (size_t i = 0; i < head.size(); i += 2)
    checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(head[i]) | (static_cast<unsigned char>(head[i + 1]) << 8));
  head += Le16(checksum);
  // Metafile header: in memory, 9 words, version 3.0, size in words, 3 objects at most, largest record.
  const std::uint32_t totalWords = static_cast<std::uint32_t>(9 + r.Bytes().size() / 2);
  head += Le16(1) + Le16(9) + Le16(0x0300) + Le32(totalWords) + Le16(3) + Le32(r.MaxRecord()) + Le16(0);
  return WriteFileAtomic(path, head + r.Bytes(), &error);
}
