// QrEncoder.h - QR Code model 2 encoder: text to module matrix, matrix to monochrome picture.
//
// Follows ISO/IEC 18004 (QR Code bar code symbology): versions 1 to 40, error-correction levels
// L, M, Q and H, numeric, alphanumeric and 8-bit byte modes, Reed-Solomon error correction over
// GF(256) with the primitive polynomial 0x11D, the eight data masks chosen by the standard's penalty
// rules, format and version information with their BCH codes. The text is encoded as its UTF-8 bytes;
// Kanji mode is never used. The segmentation into modes is the encoder's own cost-driven merging of
// runs of one character class.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class CMonoBitmap;

class QrEncoder {
public:
  enum { kMaxVersion = 40, kMaxSize = 4 * kMaxVersion + 17, kMaxDataCodewords = 2956, kMaxCodewords = 3706 };
  enum { kLevelL = 0, kLevelM = 1, kLevelQ = 2, kLevelH = 3 };
  enum { kModeNumeric = 1, kModeAlphanumeric = 2, kModeByte = 4 };

  struct Segment {
    int mode = kModeByte; // kModeNumeric, kModeAlphanumeric or kModeByte
    int length = 0;       // characters; bytes for the byte mode
  };

  // Encodes `text` (UTF-8, up to its first zero byte) into the module matrix.
  //   level: 0 = L, 1 = M, 2 = Q, 3 = H.
  //   version: 1..40, or 0 for the smallest version that holds the text.
  //   autoExtent: with a requested version too small for the text, use the needed version instead
  //     of failing.
  //   mask: 0..7, or -1 to choose the mask with the lowest penalty.
  //   length: the caller's byte length of the text, or below 1 to measure it. The whole text up to
  //     its first zero byte is encoded whatever the length says.
  // Returns false, leaving no symbol, for an empty text, a text that is not valid UTF-8, a text that
  // does not fit version 40 at the level, a needed version above the requested one without
  // autoExtent, or a parameter out of range.
  bool EncodeData(int level, int version, bool autoExtent, int mask, std::string_view text, int length = 0);

  // Draws the symbol with a light margin of four modules on every side, each module
  // `moduleSize` x `moduleSize` pixels: (size + 8) * moduleSize pixels per side. Null when there is
  // no symbol or moduleSize is below 1. The caller owns the picture.
  std::unique_ptr<CMonoBitmap> MakeQrBitmap(int moduleSize) const;

  // Results of the last successful encoding.
  int Level() const { return level; }
  int Version() const { return version; }
  int Mask() const { return mask; }
  int Size() const { return size; }
  bool HasSymbol() const { return size > 0; }
  // Module (x, y), x the column and y the row: true for dark. False outside the symbol.
  bool IsDark(int x, int y) const;
  // The segments of the last encoding, in text order.
  const std::vector<Segment>& Segments() const { return segments; }
  // Data codewords (before error correction) and all codewords after interleaving.
  std::vector<unsigned char> DataCodewords() const;
  std::vector<unsigned char> AllCodewords() const;
  // Penalty score of the finished symbol by the standard's four rules: runs of five or more modules
  // of one colour in a row or column (3 plus the excess), 2 x 2 blocks of one colour (3 each),
  // 1:1:3:1:1 finder-like patterns with four light modules on a side within the symbol (40 each),
  // and 10 for each full 5 % by which the dark share departs from 50 %.
  int Penalty() const;
  // The same score for any square matrix given row by row (true = dark); -1 when it is not square.
  static int PenaltyOf(const std::vector<std::vector<bool>>& rows);

  // Version table look-ups (version 1..40, level 0..3); 0 for arguments out of range.
  static int TotalCodewords(int version);
  static int DataCapacity(int version, int level);
  static int CharCountBits(int mode, int version);

private:
  void Clear();
  bool SegmentText(std::string_view bytes, int group);
  bool WriteStream(std::string_view bytes, int group);
  void PutBits(unsigned value, int count);
  void Finish(int capacity);
  void MakeCodewords();
  void PlaceFunctionPatterns();
  void PlaceCodewords();
  void ApplyMask(int pattern);
  void PlaceFormat(int pattern);
  int Score() const;

  int level = 0;
  int version = 0;
  int mask = -1;
  int size = 0;
  // [x][y]; finished: 1 dark, 0 light. During construction: 0x20 function module, 0x10 dark function
  // module, 0x02 unmasked data bit, 0x01 masked data bit.
  std::array<std::array<unsigned char, kMaxSize>, kMaxSize> modules{};
  int bitCount = 0; // -1 after an overflow
  std::array<unsigned char, kMaxDataCodewords> dataCodewords{};
  std::vector<Segment> segments;
  int allCodewordCount = 0;
  std::array<unsigned char, kMaxCodewords> allCodewords{};
};
