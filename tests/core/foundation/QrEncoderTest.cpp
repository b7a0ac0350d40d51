// QrEncoderTest.cpp - the QR Code encoder against the standard's worked example, its capacity table,
// an independent decoder (zbarimg) and an independent encoder (qrencode).
#include "foundation/QrEncoder.h"

#include "foundation/CMonoBitmap.h"

#include "core/foundation/QrOracle.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Seg = QrEncoder::Segment;

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += piece;
  return s;
}

// Data codewords per version 1..10 and level L, M, Q, H as published in ISO/IEC 18004 Table 7;
// written out here so that the encoder's own table is checked against them.
constexpr int kPublishedData[11][4] = {{0, 0, 0, 0},         {19, 16, 13, 9},     {34, 28, 22, 16},
                                       {55, 44, 34, 26},     {80, 64, 48, 36},    {108, 86, 62, 46},
                                       {136, 108, 76, 60},   {156, 124, 88, 66},  {194, 154, 110, 86},
                                       {232, 182, 132, 100}, {274, 216, 154, 122}};

// The most Chinese characters (three UTF-8 bytes each, one 8-bit segment) that fit `version` at
// `level`, from the published capacity: 4 mode bits and an 8-bit count (16-bit from version 10).
int ChineseCapacity(int version, int level) {
  const int countBits = version < 10 ? 8 : 16;
  return (kPublishedData[version][level] * 8 - 4 - countBits) / 24;
}

TEST(QrEncoderTest, standard_example_numeric_1M_gives_the_published_codewords) {
  // ISO/IEC 18004 Annex I: "01234567" at level M in version 1, with its data codewords (the pad
  // codewords 236 and 17 alternate right after the byte-aligned data) and its error correction.
  QrEncoder e;
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelM, 0, false, -1, "01234567"));
  EXPECT_EQ(e.Version(), 1);
  EXPECT_EQ(e.Size(), 21);
  ASSERT_EQ(e.Segments().size(), 1u);
  EXPECT_EQ(e.Segments()[0].mode, QrEncoder::kModeNumeric);
  EXPECT_EQ(e.Segments()[0].length, 8);
  const std::vector<unsigned char> expected = {16,  32, 12,  86, 97,  128, 236, 17,  236, 17,  236, 17,  236,
                                               17,  236, 17, 165, 36, 212, 193, 237, 54, 199, 135, 44, 85};
  EXPECT_EQ(e.AllCodewords(), expected);
}

TEST(QrEncoderTest, data_capacity_matches_the_published_table) {
  for (int v = 1; v <= 10; ++v)
    for (int level = 0; level < 4; ++level)
      EXPECT_EQ(QrEncoder::DataCapacity(v, level), kPublishedData[v][level]) << "version " << v << " level " << level;
  // Version 40, the largest symbol: 3706 codewords in all.
  EXPECT_EQ(QrEncoder::TotalCodewords(40), 3706);
  EXPECT_EQ(QrEncoder::DataCapacity(40, QrEncoder::kLevelL), 2956);
  EXPECT_EQ(QrEncoder::DataCapacity(40, QrEncoder::kLevelM), 2334);
  EXPECT_EQ(QrEncoder::DataCapacity(40, QrEncoder::kLevelQ), 1666);
  EXPECT_EQ(QrEncoder::DataCapacity(40, QrEncoder::kLevelH), 1276);
  EXPECT_EQ(QrEncoder::DataCapacity(41, 0), 0);
  EXPECT_EQ(QrEncoder::DataCapacity(1, 4), 0);
}

TEST(QrEncoderTest, segmentation_merges_by_bit_cost) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> segments; // mode, length
  };
  const int N = QrEncoder::kModeNumeric, A = QrEncoder::kModeAlphanumeric, B = QrEncoder::kModeByte;
  const Case cases[] = {
      {"12345678", {{N, 8}}},
      // Joined: 46 bits as one alphanumeric segment against 30 + 24 apart.
      {"ABC123", {{A, 6}}},
      // One digit costs 18 bits as its own segment; inside the byte segment it costs 8.
      {"a1", {{B, 2}}},
      // Thirty digits are far cheaper numeric (114 bits) than as bytes (240).
      {"abc012345678901234567890123456789", {{B, 3}, {N, 30}}},
      // Chinese text: its UTF-8 bytes, never Kanji mode.
      {"中文", {{B, 6}}},
      // "1A" joins into alphanumeric, then the byte pass takes everything into one byte segment.
      {"ab1A", {{B, 4}}},
      // Two digits ride along in the alphanumeric segment (129 bits against 118 + 21)...
      {"HTTP://EXAMPLE.ORG/12", {{A, 21}}},
      // ...sixteen are cheaper on their own (118 + 68 against 206 joined).
      {"HTTP://EXAMPLE.ORG/0123456789012345", {{A, 19}, {N, 16}}},
  };
  for (const Case& c : cases) {
    QrEncoder e;
    ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelM, 0, false, -1, c.text)) << c.text;
    std::vector<std::pair<int, int>> got;
    for (const Seg& s : e.Segments())
      got.emplace_back(s.mode, s.length);
    EXPECT_EQ(got, c.segments) << c.text;
  }
}

TEST(QrEncoderTest, requested_version_is_kept_or_extended_only_when_allowed) {
  const std::string shortText = "vesk";
  // 160 bytes: 1292 bits, 162 codewords: more than version 8-M holds (154), within version 9-M (182).
  const std::string nineText = Repeat("v", 160);
  QrEncoder e;
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelM, 7, true, 7, shortText));
  EXPECT_EQ(e.Version(), 7);
  EXPECT_EQ(e.Size(), 45);
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelM, 7, true, 7, nineText));
  EXPECT_EQ(e.Version(), 9);
  EXPECT_FALSE(e.EncodeData(QrEncoder::kLevelM, 7, false, 7, nineText));
  EXPECT_FALSE(e.HasSymbol());
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelM, 0, false, 7, nineText));
  EXPECT_EQ(e.Version(), 9);
  // A request from the middle version group still finds the needed version there.
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelM, 12, false, 7, shortText));
  EXPECT_EQ(e.Version(), 12);
}

TEST(QrEncoderTest, text_exactly_at_version_40_capacity_fits_and_one_byte_more_fails) {
  // Version 40-H holds 1276 data codewords: 4 + 16 header bits leave room for 1273 bytes.
  QrEncoder e;
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelH, 0, false, 0, Repeat("x", 1273)));
  EXPECT_EQ(e.Version(), 40);
  EXPECT_FALSE(e.EncodeData(QrEncoder::kLevelH, 0, false, 0, Repeat("x", 1274)));
  EXPECT_FALSE(e.HasSymbol());
  EXPECT_EQ(e.MakeQrBitmap(3), nullptr);
  // 7089 digits fill version 40-L exactly; one more fails, also with auto-extent.
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelL, 0, true, 0, Repeat("7", 7089)));
  EXPECT_EQ(e.Version(), 40);
  EXPECT_FALSE(e.EncodeData(QrEncoder::kLevelL, 40, true, 0, Repeat("7", 7090)));
}

TEST(QrEncoderTest, alternating_classes_longer_than_the_segment_table_are_encoded) {
  // Texts alternating digits and letters start as one segment per byte, here 2000 and 4000: more
  // segments than the largest data capacity has bytes. They must be merged, not overflow anything.
  QrEncoder e;
  ASSERT_TRUE(e.EncodeData(QrEncoder::kLevelL, 0, false, -1, Repeat("1A", 1000)));
  EXPECT_EQ(e.Segments().size(), 1u);
  EXPECT_FALSE(e.EncodeData(QrEncoder::kLevelL, 0, false, -1, Repeat("1a", 2000)));
}

TEST(QrEncoderTest, bad_input_fails_and_leaves_no_symbol) {
  struct Case {
    const char* what;
    int level, version, mask;
    std::string text;
  };
  const Case cases[] = {
      {"empty text", 1, 0, -1, ""},
      {"text starting with a zero byte", 1, 0, -1, std::string("\0abc", 4)},
      {"invalid UTF-8", 1, 0, -1, "\xB1\xB1\xBE\xA9"}, // code page 936 bytes of a city name
      {"level above H", 4, 0, -1, "abc"},
      {"negative level", -1, 0, -1, "abc"},
      {"version above 40", 1, 41, -1, "abc"},
      {"negative version", 1, -1, -1, "abc"},
      {"mask above 7", 1, 0, 8, "abc"},
      {"mask below -1", 1, 0, -2, "abc"},
  };
  for (const Case& c : cases) {
    QrEncoder e;
    ASSERT_TRUE(e.EncodeData(1, 0, false, -1, "a good symbol first"));
    EXPECT_FALSE(e.EncodeData(c.level, c.version, false, c.mask, c.text)) << c.what;
    EXPECT_FALSE(e.HasSymbol()) << c.what;
    EXPECT_EQ(e.MakeQrBitmap(3), nullptr) << c.what;
  }
}

TEST(QrEncoderTest, short_caller_length_still_encodes_the_whole_text) {
  // A length shorter than the text must neither cut the text nor overrun anything.
  const std::string text = "工程名称:节能设计示例工程";
  QrEncoder whole, shortLength;
  ASSERT_TRUE(whole.EncodeData(1, 0, false, -1, text, 0));
  ASSERT_TRUE(shortLength.EncodeData(1, 0, false, -1, text, 3));
  EXPECT_EQ(shortLength.DataCodewords(), whole.DataCodewords());
  // The text ends at its first zero byte, as a zero-terminated text would.
  QrEncoder cut;
  ASSERT_TRUE(cut.EncodeData(1, 0, false, -1, text + std::string("\0tail", 5), 0));
  EXPECT_EQ(cut.DataCodewords(), whole.DataCodewords());
}

// A square matrix: row 0 as given, the other rows a checkerboard, which by itself scores nothing
// (no runs, no uniform blocks, no finder-like patterns) and keeps the rows below the first from
// forming runs or blocks with it.
std::vector<std::vector<bool>> FirstRowOnCheckerboard(const std::string& firstRow) {
  const size_t n = firstRow.size();
  std::vector<std::vector<bool>> rows(n, std::vector<bool>(n));
  for (size_t x = 0; x < n; ++x)
    rows[0][x] = firstRow[x] == '1';
  for (size_t y = 1; y < n; ++y)
    for (size_t x = 0; x < n; ++x)
      rows[y][x] = (x + y) % 2 == 1;
  return rows;
}

TEST(QrEncoderTest, penalty_rules_score_hand_counted_matrices) {
  struct Case {
    const char* what;
    std::vector<std::vector<bool>> rows;
    int score;
  };
  const Case cases[] = {
      // 10 runs of 5 (3 each), 16 uniform 2 x 2 blocks (3 each), 100 % dark (10 x 10).
      {"all dark 5 x 5", std::vector<std::vector<bool>>(5, std::vector<bool>(5, true)), 30 + 48 + 100},
      {"checkerboard 6 x 6", FirstRowOnCheckerboard("010101"), 0},
      // A run of 7 scores 3 + 2; 28 of 49 dark is 57 %, one full 5 % off.
      {"run of seven", FirstRowOnCheckerboard("1111111"), 5 + 10},
      // 60 of 121 dark: under one full 5 % off.
      {"finder-like, light before", FirstRowOnCheckerboard("00001011101"), 40},
      {"finder-like, light after", FirstRowOnCheckerboard("10111010000"), 40},
      // One pattern with light on both sides is one pattern.
      {"finder-like, light both sides", FirstRowOnCheckerboard("000010111010000"), 40},
      // Three light modules are not enough; the symbol's edge does not count as light.
      {"finder-like, three light", FirstRowOnCheckerboard("1000101110100"), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QrEncoder::PenaltyOf(c.rows), c.score) << c.what;
  EXPECT_EQ(QrEncoder::PenaltyOf({{true, false}, {true}}), -1);
}

TEST(QrEncoderTest, automatic_mask_takes_the_lowest_penalty_and_the_lower_number_on_ties) {
  // "tie 84" and "tie 201" have two masks of equal lowest penalty at 1-M.
  for (const char* text : {"tie 84", "tie 201", "vesk", "0123456789", "节能"}) {
    int penalty[8];
    for (int m = 0; m < 8; ++m) {
      QrEncoder fixed;
      ASSERT_TRUE(fixed.EncodeData(1, 1, false, m, text));
      EXPECT_EQ(fixed.Mask(), m);
      penalty[m] = fixed.Penalty();
    }
    int best = 0;
    for (int m = 1; m < 8; ++m)
      if (penalty[m] < penalty[best])
        best = m;
    QrEncoder automatic;
    ASSERT_TRUE(automatic.EncodeData(1, 1, false, -1, text));
    EXPECT_EQ(automatic.Mask(), best) << text;
  }
  int ties = 0;
  for (const char* text : {"tie 84", "tie 201"}) {
    int penalty[8];
    for (int m = 0; m < 8; ++m) {
      QrEncoder fixed;
      ASSERT_TRUE(fixed.EncodeData(1, 1, false, m, text));
      penalty[m] = fixed.Penalty();
    }
    const int low = *std::min_element(penalty, penalty + 8);
    ties += static_cast<int>(std::count(penalty, penalty + 8, low)) > 1;
  }
  EXPECT_EQ(ties, 2) << "the tie cases no longer tie; pick new ones";
}

TEST(QrEncoderTest, bitmap_has_a_four_module_margin_and_square_modules) {
  QrEncoder e;
  ASSERT_TRUE(e.EncodeData(1, 7, true, 7, "vesk"));
  const std::unique_ptr<CMonoBitmap> picture = e.MakeQrBitmap(3);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 159);
  EXPECT_EQ(picture->Height(), 159);
  for (int p = 0; p < 159; ++p)
    for (int q = 0; q < 12; ++q) {
      ASSERT_FALSE(picture->IsBlack(p, q));
      ASSERT_FALSE(picture->IsBlack(q, p));
      ASSERT_FALSE(picture->IsBlack(p, 158 - q));
      ASSERT_FALSE(picture->IsBlack(158 - q, p));
    }
  for (int x = 0; x < e.Size(); ++x)
    for (int y = 0; y < e.Size(); ++y)
      for (int k = 0; k < 9; ++k)
        ASSERT_EQ(picture->IsBlack(12 + 3 * x + k % 3, 12 + 3 * y + k / 3), e.IsDark(x, y)) << x << "," << y;
  EXPECT_EQ(e.MakeQrBitmap(0), nullptr);
  EXPECT_EQ(QrEncoder().MakeQrBitmap(3), nullptr);
}

class QrDecodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!qroracle::HaveProgram("zbarimg"))
      GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed: the decoder check is skipped";
    ASSERT_FALSE(m_dir.Path().empty());
  }
  // Encodes, writes the picture and returns what the decoder reads from it.
  std::string RoundTrip(const std::string& text, int level, int version, int mask, int* usedVersion = nullptr) {
    QrEncoder e;
    if (!e.EncodeData(level, version, true, mask, text))
      return "<encoding failed>";
    if (usedVersion)
      *usedVersion = e.Version();
    const std::string path = m_dir.Path() + "symbol" + std::to_string(m_count++) + ".bmp";
    if (!e.MakeQrBitmap(2)->SaveBmp(path))
      return "<saving failed>";
    return qroracle::ZbarDecode(path).value_or("<not decoded>");
  }
  qroracle::ScratchDir m_dir;
  int m_count = 0;
};

TEST_F(QrDecodeTest, chinese_text_at_the_capacity_of_versions_1_to_10_decodes_at_every_level) {
  for (int version = 1; version <= 10; ++version)
    for (int level = 0; level < 4; ++level) {
      const std::string text = Repeat("节", ChineseCapacity(version, level));
      int used = 0;
      EXPECT_EQ(RoundTrip(text, level, 0, -1, &used), text) << "version " << version << " level " << level;
      EXPECT_EQ(used, version) << "level " << level;
      // One character more needs the next version.
      QrEncoder e;
      ASSERT_TRUE(e.EncodeData(level, 0, false, -1, text + "节"));
      EXPECT_EQ(e.Version(), version + 1) << "level " << level;
    }
}

TEST_F(QrDecodeTest, every_mode_and_mask_decodes) {
  struct Case {
    std::string text;
    int level, version, mask;
  };
  const Case cases[] = {
      {"01234567", 1, 0, -1},
      {Repeat("31415926535897932384626433832795", 20), 0, 0, 3},
      {"HTTP://EXAMPLE.ORG/A-B+C*D%E$F 0123456789", 2, 0, 1},
      {"工程名称:某住宅楼\r\n所用软件:Vesk\r\n软件版本:1.0\r\n计算时间:2026-12-13", 1, 7, 7},
      {"mixed 混合 TEXT 12345678901234567890 end", 3, 0, 0},
      {"binary \x01\x7f bytes é ü", 1, 0, 2},
      {Repeat("节能设计", 80), 2, 0, 4},
      {Repeat("A1b2", 300), 0, 25, 5},
      {Repeat("x", 2900), 0, 0, 6}, // version 40
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundTrip(c.text, c.level, c.version, c.mask), c.text) << c.text.substr(0, 40);
}

// Format information of a matrix read back: (level bits << 3 | mask), from the copy around the upper
// left finder pattern.
int FormatOf(const std::vector<std::vector<bool>>& rows) {
  static const int pos[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                 {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  unsigned bits = 0;
  for (int i = 0; i < 15; ++i)
    if (rows[static_cast<size_t>(pos[i][1])][static_cast<size_t>(pos[i][0])])
      bits |= 1u << i;
  return static_cast<int>(((bits ^ 0x5412) >> 10) & 31);
}

TEST(QrPeerTest, byte_mode_matrix_equals_the_peer_encoder_in_all_40_versions) {
  if (!qroracle::HaveProgram("qrencode"))
    GTEST_SKIP() << "qrencode (Debian package qrencode) is not installed: the peer encoder check is skipped";
  qroracle::ScratchDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const char levels[] = "LMQH";
  const std::string texts[] = {"vesk report stamp", "节能 stamp", "quiet zone"};
  for (int version = 1; version <= 40; ++version) {
    const std::string& text = texts[version % 3];
    const int level = version % 4;
    const std::string file = dir.Path() + "text" + std::to_string(version);
    std::ofstream(file, std::ios::binary) << text;
    const auto peer = qroracle::PeerMatrix(file, levels[level], version);
    ASSERT_EQ(peer.size(), static_cast<size_t>(4 * version + 17)) << "version " << version;
    // The peer chooses its mask by its own reading of the penalty rules; take the one it chose, so
    // that everything else - codewords, placement, function patterns, format and version
    // information - is compared.
    const int format = FormatOf(peer);
    const int peerLevel = (format >> 3) == 1 ? 0 : (format >> 3) == 0 ? 1 : (format >> 3) == 3 ? 2 : 3;
    ASSERT_EQ(peerLevel, level) << "version " << version;
    QrEncoder e;
    ASSERT_TRUE(e.EncodeData(level, version, false, format & 7, text));
    ASSERT_EQ(e.Segments().size(), 1u); // same segmentation as the peer: one 8-bit segment
    ASSERT_EQ(e.Segments()[0].mode, QrEncoder::kModeByte);
    int differing = 0;
    for (int y = 0; y < e.Size(); ++y)
      for (int x = 0; x < e.Size(); ++x)
        differing += e.IsDark(x, y) != peer[static_cast<size_t>(y)][static_cast<size_t>(x)];
    EXPECT_EQ(differing, 0) << "version " << version << " level " << levels[level];
  }
}

} // namespace
