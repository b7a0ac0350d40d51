// QrEncoder.cpp - QR Code model 2 encoder after ISO/IEC 18004.
#include "foundation/QrEncoder.h"

#include "foundation/CMonoBitmap.h"

#include "base/Cp936.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// ISO/IEC 18004 Table 1: total codewords per version (index 0 unused).
constexpr int kTotalCodewords[41] = {
    0,    26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,
    581,  655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828,
    1921, 2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};

// ISO/IEC 18004 Table 9: error-correction codewords per block, by level L, M, Q, H and version.
constexpr int kEcPerBlock[4][41] = {
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}};

// ISO/IEC 18004 Table 9: number of error-correction blocks (both kinds together), by level and
// version. The blocks share the codewords as evenly as possible; the longer ones come last.
constexpr int kBlockCount[4][41] = {
    {0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8,  9,  9,  10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81}};

// ISO/IEC 18004 Annex E, Table E.1: row/column coordinates of the alignment pattern centres.
constexpr unsigned char kAlignment[41][8] = {
    {0},
    {0},
    {6, 18},
    {6, 22},
    {6, 26},
    {6, 30},
    {6, 34},
    {6, 22, 38},
    {6, 24, 42},
    {6, 26, 46},
    {6, 28, 50},
    {6, 30, 54},
    {6, 32, 58},
    {6, 34, 62},
    {6, 26, 46, 66},
    {6, 26, 48, 70},
    {6, 26, 50, 74},
    {6, 30, 54, 78},
    {6, 30, 56, 82},
    {6, 30, 58, 86},
    {6, 34, 62, 90},
    {6, 28, 50, 72, 94},
    {6, 26, 50, 74, 98},
    {6, 30, 54, 78, 102},
    {6, 28, 54, 80, 106},
    {6, 32, 58, 84, 110},
    {6, 30, 58, 86, 114},
    {6, 34, 62, 90, 118},
    {6, 26, 50, 74, 98, 122},
    {6, 30, 54, 78, 102, 126},
    {6, 26, 52, 78, 104, 130},
    {6, 30, 56, 82, 108, 134},
    {6, 34, 60, 86, 112, 138},
    {6, 30, 58, 86, 114, 142},
    {6, 34, 62, 90, 118, 146},
    {6, 30, 54, 78, 102, 126, 150},
    {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158},
    {6, 32, 58, 84, 110, 136, 162},
    {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170}};

// Character-count indicator lengths (ISO/IEC 18004 Table 3) for the version groups 1-9, 10-26, 27-40.
constexpr int kCountBits[3][3] = {{10, 9, 8}, {12, 11, 16}, {14, 13, 16}};
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};

// The largest data bit stream: version 40 at level L.
constexpr int kMaxBits = QrEncoder::kMaxDataCodewords * 8;

constexpr unsigned char kFunction = 0x20;
constexpr unsigned char kDarkFunction = 0x10;
constexpr unsigned char kData = 0x02;
constexpr unsigned char kMasked = 0x01;

int Group(int version) { return version < 10 ? 0 : version < 27 ? 1 : 2; }

int ModeIndex(int mode) { return mode == QrEncoder::kModeNumeric ? 0 : mode == QrEncoder::kModeAlphanumeric ? 1 : 2; }

int AlphanumericValue(unsigned char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 10;
  switch (c) {
  case ' ': return 36;
  case '$': return 37;
  case '%': return 38;
  case '*': return 39;
  case '+': return 40;
  case '-': return 41;
  case '.': return 42;
  case '/': return 43;
  case ':': return 44;
  default: return -1;
  }
}

int ClassOf(unsigned char c) {
  if (c >= '0' && c <= '9')
    return QrEncoder::kModeNumeric;
  if (AlphanumericValue(c) >= 0)
    return QrEncoder::kModeAlphanumeric;
  return QrEncoder::kModeByte;
}

// Bits of one segment in the bit stream: mode indicator, count indicator and data.
int Cost(int mode, int length, int group) {
  int data = 0;
  switch (mode) {
  case QrEncoder::kModeNumeric: data = length / 3 * 10 + (length % 3 == 2 ? 7 : length % 3 == 1 ? 4 : 0); break;
  case QrEncoder::kModeAlphanumeric: data = length / 2 * 11 + (length % 2) * 6; break;
  default: data = length * 8; break;
  }
  return 4 + kCountBits[group][ModeIndex(mode)] + data;
}

int Cost(const QrEncoder::Segment& s, int group) { return Cost(s.mode, s.length, group); }

// GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 (0x11D).
struct GaloisField {
  unsigned char exp[512];
  unsigned char log[256];
  GaloisField() {
    unsigned x = 1;
    for (int i = 0; i < 255; ++i) {
      exp[i] = static_cast<unsigned char>(x);
      log[x] = static_cast<unsigned char>(i);
      x <<= 1;
      if (x & 0x100)
        x ^= 0x11D;
    }
    for (int i = 255; i < 512; ++i)
      exp[i] = exp[i - 255];
    log[0] = 0;
  }
  unsigned char Mul(unsigned char a, unsigned char b) const {
    return a == 0 || b == 0 ? 0 : exp[log[a] + log[b]];
  }
};

const GaloisField& Field() {
  static const GaloisField field;
  return field;
}

// Generator polynomial of degree n, (x - a^0)(x - a^1)...(x - a^(n-1)), highest power first.
std::vector<unsigned char> Generator(int n) {
  const GaloisField& gf = Field();
  std::vector<unsigned char> g{1};
  for (int i = 0; i < n; ++i) {
    std::vector<unsigned char> next(g.size() + 1, 0);
    for (size_t j = 0; j < g.size(); ++j) {
      next[j] ^= g[j];
      next[j + 1] ^= gf.Mul(g[j], gf.exp[i]);
    }
    g.swap(next);
  }
  return g;
}

// The n error-correction codewords of one block: the remainder of data(x) * x^n divided by the
// generator polynomial.
std::vector<unsigned char> ErrorCorrection(const unsigned char* data, int count, int n) {
  const GaloisField& gf = Field();
  const std::vector<unsigned char> g = Generator(n);
  std::vector<unsigned char> rem(static_cast<size_t>(n), 0);
  for (int i = 0; i < count; ++i) {
    const unsigned char factor = data[i] ^ rem[0];
    std::rotate(rem.begin(), rem.begin() + 1, rem.end());
    rem.back() = 0;
    for (int k = 0; k < n; ++k)
      rem[static_cast<size_t>(k)] ^= gf.Mul(g[static_cast<size_t>(k) + 1], factor);
  }
  return rem;
}

// BCH remainder of value * x^(degree of poly) by poly, for format and version information.
unsigned Bch(unsigned value, unsigned poly) {
  int polyDegree = 0;
  for (unsigned p = poly; p > 1; p >>= 1)
    ++polyDegree;
  unsigned r = value << polyDegree;
  for (int bit = 31; bit >= polyDegree; --bit)
    if (r & (1u << bit))
      r ^= poly << (bit - polyDegree);
  return r;
}

bool MaskCondition(int pattern, int x, int y) {
  // The standard's mask conditions with i the row and j the column.
  const int i = y, j = x;
  switch (pattern) {
  case 0: return (i + j) % 2 == 0;
  case 1: return i % 2 == 0;
  case 2: return j % 3 == 0;
  case 3: return (i + j) % 3 == 0;
  case 4: return (i / 2 + j / 3) % 2 == 0;
  case 5: return (i * j) % 2 + (i * j) % 3 == 0;
  case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
  default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}

// The standard's four penalty rules over a symbol of `size` modules per side; dark(x, y) tells a
// module's colour.
template <class Dark> int PenaltyScore(int size, Dark dark) {
  int score = 0;
  int darkCount = 0;
  for (int pass = 0; pass < 2; ++pass) {
    // pass 0 walks rows, pass 1 columns; at(line, k) is the k-th module of the line.
    auto at = [&](int line, int k) { return pass == 0 ? dark(k, line) : dark(line, k); };
    for (int line = 0; line < size; ++line) {
      // Rule 1: runs of five or more modules of one colour.
      int run = 1;
      for (int k = 1; k <= size; ++k) {
        if (k < size && at(line, k) == at(line, k - 1)) {
          ++run;
          continue;
        }
        if (run >= 5)
          score += 3 + (run - 5);
        run = 1;
      }
      // Rule 3: dark-light-dark-dark-dark-light-dark with four light modules on either side.
      for (int k = 0; k + 7 <= size; ++k) {
        static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
        bool match = true;
        for (int t = 0; t < 7 && match; ++t)
          match = at(line, k + t) == kPattern[t];
        if (!match)
          continue;
        auto lightRun = [&](int from) {
          if (from < 0 || from + 4 > size)
            return false;
          for (int t = from; t < from + 4; ++t)
            if (at(line, t))
              return false;
          return true;
        };
        if (lightRun(k - 4) || lightRun(k + 7))
          score += 40;
      }
    }
  }
  // Rule 2: each 2 x 2 block of one colour.
  for (int x = 0; x + 1 < size; ++x)
    for (int y = 0; y + 1 < size; ++y) {
      const bool c = dark(x, y);
      if (dark(x + 1, y) == c && dark(x, y + 1) == c && dark(x + 1, y + 1) == c)
        score += 3;
    }
  // Rule 4: 10 for each full 5 % by which the dark share departs from 50 %.
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      darkCount += dark(x, y) ? 1 : 0;
  const int total = size * size;
  score += 10 * (std::abs(20 * darkCount - 10 * total) / total);
  return score;
}

} // namespace

int QrEncoder::TotalCodewords(int v) { return v >= 1 && v <= kMaxVersion ? kTotalCodewords[v] : 0; }

int QrEncoder::DataCapacity(int v, int lvl) {
  if (v < 1 || v > kMaxVersion || lvl < 0 || lvl > 3)
    return 0;
  return kTotalCodewords[v] - kEcPerBlock[lvl][v] * kBlockCount[lvl][v];
}

int QrEncoder::CharCountBits(int mode, int v) {
  if (v < 1 || v > kMaxVersion || (mode != kModeNumeric && mode != kModeAlphanumeric && mode != kModeByte))
    return 0;
  return kCountBits[Group(v)][ModeIndex(mode)];
}

void QrEncoder::Clear() {
  version = 0;
  mask = -1;
  size = 0;
  bitCount = 0;
  allCodewordCount = 0;
  for (auto& column : modules)
    column.fill(0);
  dataCodewords.fill(0);
  allCodewords.fill(0);
  segments.clear();
}

bool QrEncoder::IsDark(int x, int y) const {
  if (x < 0 || y < 0 || x >= size || y >= size)
    return false;
  return modules[static_cast<size_t>(x)][static_cast<size_t>(y)] != 0;
}

std::vector<unsigned char> QrEncoder::DataCodewords() const {
  if (!HasSymbol())
    return {};
  return std::vector<unsigned char>(dataCodewords.begin(), dataCodewords.begin() + DataCapacity(version, level));
}

std::vector<unsigned char> QrEncoder::AllCodewords() const {
  return std::vector<unsigned char>(allCodewords.begin(), allCodewords.begin() + allCodewordCount);
}

bool QrEncoder::SegmentText(std::string_view bytes, int group) {
  segments.clear();
  for (unsigned char c : bytes) {
    const int cls = ClassOf(c);
    if (!segments.empty() && segments.back().mode == cls)
      ++segments.back().length;
    else
      segments.push_back({cls, 1});
  }
  auto erase = [&](size_t at) { segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(at)); };
  auto cost = [&](size_t at) { return Cost(segments[at], group); };

  // Numeric and alphanumeric neighbours: join them into one alphanumeric segment when that is
  // cheaper, unless handing one of them to a neighbouring byte segment is cheaper still.
  for (size_t i = 0; i + 1 < segments.size();) {
    const Segment a = segments[i], b = segments[i + 1];
    const bool mixed = (a.mode == kModeNumeric && b.mode == kModeAlphanumeric) ||
                       (a.mode == kModeAlphanumeric && b.mode == kModeNumeric);
    if (!mixed) {
      ++i;
      continue;
    }
    const int joint = Cost(kModeAlphanumeric, a.length + b.length, group);
    if (joint >= Cost(a, group) + Cost(b, group)) {
      ++i;
      continue;
    }
    bool backward = false, forward = false;
    int backwardCost = 0, forwardCost = 0;
    if (i >= 1 && segments[i - 1].mode == kModeByte) {
      backwardCost = Cost(kModeByte, segments[i - 1].length + a.length, group) + Cost(b, group);
      backward = backwardCost <= cost(i - 1) + joint;
    }
    if (i + 2 < segments.size() && segments[i + 2].mode == kModeByte) {
      forwardCost = Cost(kModeByte, b.length + segments[i + 2].length, group) + Cost(a, group);
      forward = forwardCost <= cost(i + 2) + joint;
    }
    if (backward && forward) {
      if (backwardCost < forwardCost)
        forward = false;
      else
        backward = false;
    }
    if (backward) {
      segments[i - 1].length += a.length;
      erase(i);
    } else if (forward) {
      segments[i + 2].length += b.length;
      erase(i + 1);
    } else {
      segments[i] = {kModeAlphanumeric, a.length + b.length};
      erase(i + 1);
      if (i + 1 < segments.size() && segments[i + 1].mode == kModeAlphanumeric) {
        segments[i].length += segments[i + 1].length;
        erase(i + 1);
      }
      if (i >= 1 && segments[i - 1].mode == kModeAlphanumeric) {
        segments[i - 1].length += segments[i].length;
        erase(i);
      }
    }
  }

  // Byte pass: merge two neighbours into one byte segment when that is cheaper, counting the
  // headers saved by absorbing byte segments on either side.
  for (size_t i = 0; i + 1 < segments.size();) {
    const int apart = cost(i) + cost(i + 1);
    int merged = Cost(kModeByte, segments[i].length + segments[i + 1].length, group);
    const int header = 4 + kCountBits[group][2];
    const bool before = i >= 1 && segments[i - 1].mode == kModeByte;
    const bool after = i + 2 < segments.size() && segments[i + 2].mode == kModeByte;
    if (before)
      merged -= header;
    if (after)
      merged -= header;
    if (merged >= apart) {
      ++i;
      continue;
    }
    if (before) {
      segments[i - 1].length += segments[i].length;
      erase(i);
      --i;
    }
    if (i + 2 < segments.size() && segments[i + 2].mode == kModeByte) {
      segments[i + 1].length += segments[i + 2].length;
      erase(i + 2);
    }
    segments[i].length += segments[i + 1].length;
    segments[i].mode = kModeByte;
    erase(i + 1);
    if (i > 0)
      --i;
  }
  return !segments.empty();
}

void QrEncoder::PutBits(unsigned value, int count) {
  if (bitCount < 0)
    return;
  if (bitCount + count > kMaxBits) {
    bitCount = -1;
    return;
  }
  for (int k = count - 1; k >= 0; --k) {
    if ((value >> k) & 1u)
      dataCodewords[static_cast<size_t>(bitCount / 8)] |= static_cast<unsigned char>(0x80 >> (bitCount % 8));
    ++bitCount;
  }
}

bool QrEncoder::WriteStream(std::string_view bytes, int group) {
  bitCount = 0;
  dataCodewords.fill(0);
  size_t at = 0;
  for (const Segment& s : segments) {
    const int countBits = kCountBits[group][ModeIndex(s.mode)];
    if (s.length >= (1 << countBits))
      return (bitCount = -1), false; // the count does not fit its indicator
    PutBits(static_cast<unsigned>(s.mode), 4);
    PutBits(static_cast<unsigned>(s.length), countBits);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    const int n = s.length;
    if (s.mode == kModeNumeric) {
      int k = 0;
      for (; k + 3 <= n; k += 3)
        PutBits(static_cast<unsigned>((p[k] - '0') * 100 + (p[k + 1] - '0') * 10 + (p[k + 2] - '0')), 10);
      if (n - k == 2)
        PutBits(static_cast<unsigned>((p[k] - '0') * 10 + (p[k + 1] - '0')), 7);
      else if (n - k == 1)
        PutBits(static_cast<unsigned>(p[k] - '0'), 4);
    } else if (s.mode == kModeAlphanumeric) {
      int k = 0;
      for (; k + 2 <= n; k += 2)
        PutBits(static_cast<unsigned>(AlphanumericValue(p[k]) * 45 + AlphanumericValue(p[k + 1])), 11);
      if (k < n)
        PutBits(static_cast<unsigned>(AlphanumericValue(p[k])), 6);
    } else {
      for (int k = 0; k < n; ++k)
        PutBits(p[k], 8);
    }
    at += static_cast<size_t>(n);
    if (bitCount < 0)
      return false;
  }
  return true;
}

void QrEncoder::Finish(int capacity) {
  const int terminator = std::min(4, capacity * 8 - bitCount);
  if (terminator > 0)
    PutBits(0, terminator);
  if (bitCount % 8 != 0)
    PutBits(0, 8 - bitCount % 8);
  for (bool first = true; bitCount / 8 < capacity; first = !first)
    PutBits(first ? 236u : 17u, 8);
}

void QrEncoder::MakeCodewords() {
  const int total = kTotalCodewords[version];
  const int blocks = kBlockCount[level][version];
  const int ec = kEcPerBlock[level][version];
  const int shortTotal = total / blocks;
  const int longBlocks = total % blocks;
  const int shortBlocks = blocks - longBlocks;
  const int shortData = shortTotal - ec;

  std::vector<std::vector<unsigned char>> data, checks;
  int at = 0;
  for (int b = 0; b < blocks; ++b) {
    const int n = shortData + (b < shortBlocks ? 0 : 1);
    data.emplace_back(dataCodewords.begin() + at, dataCodewords.begin() + at + n);
    checks.push_back(ErrorCorrection(data.back().data(), n, ec));
    at += n;
  }
  allCodewordCount = 0;
  for (int k = 0; k <= shortData; ++k)
    for (int b = 0; b < blocks; ++b)
      if (k < static_cast<int>(data[static_cast<size_t>(b)].size()))
        allCodewords[static_cast<size_t>(allCodewordCount++)] = data[static_cast<size_t>(b)][static_cast<size_t>(k)];
  for (int k = 0; k < ec; ++k)
    for (int b = 0; b < blocks; ++b)
      allCodewords[static_cast<size_t>(allCodewordCount++)] = checks[static_cast<size_t>(b)][static_cast<size_t>(k)];
}

void QrEncoder::PlaceFunctionPatterns() {
  auto set = [&](int x, int y, bool dark) {
    if (x < 0 || y < 0 || x >= size || y >= size)
      return;
    modules[static_cast<size_t>(x)][static_cast<size_t>(y)] = kFunction | (dark ? kDarkFunction : 0);
  };
  // Finder patterns with their light separators.
  const int corners[3][2] = {{0, 0}, {size - 7, 0}, {0, size - 7}};
  for (const auto& c : corners)
    for (int dy = -1; dy <= 7; ++dy)
      for (int dx = -1; dx <= 7; ++dx) {
        const int d = std::max(std::abs(dx - 3), std::abs(dy - 3));
        set(c[0] + dx, c[1] + dy, d != 2 && d <= 3);
      }
  // Timing patterns.
  for (int k = 8; k < size - 8; ++k) {
    set(k, 6, k % 2 == 0);
    set(6, k, k % 2 == 0);
  }
  // Alignment patterns, except where they would overlap a finder pattern.
  const unsigned char* centres = kAlignment[version];
  int count = 0;
  while (count < 8 && centres[count] != 0)
    ++count;
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b) {
      const bool nearFinder = (a == 0 && b == 0) || (a == 0 && b == count - 1) || (a == count - 1 && b == 0);
      if (nearFinder)
        continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          set(centres[a] + dx, centres[b] + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
    }
  // Reserved format areas (written per mask) and the dark module.
  for (int k = 0; k <= 8; ++k) {
    if (k != 6) {
      set(8, k, false);
      set(k, 8, false);
    }
  }
  for (int k = 0; k < 8; ++k) {
    set(size - 1 - k, 8, false);
    set(8, size - 1 - k, false);
  }
  set(8, size - 8, true);
  // Version information: 6 data bits and a BCH(18,6) code, bit i at column i / 3 of the lower
  // left block and row i / 3 of the upper right one.
  if (version >= 7) {
    const unsigned bits = (static_cast<unsigned>(version) << 12) | Bch(static_cast<unsigned>(version), 0x1F25);
    for (int i = 0; i < 18; ++i) {
      const bool dark = (bits >> i) & 1u;
      set(i / 3, size - 11 + i % 3, dark);
      set(size - 11 + i % 3, i / 3, dark);
    }
  }
}

void QrEncoder::PlaceCodewords() {
  int bit = 0;
  const int totalBits = allCodewordCount * 8;
  for (int right = size - 1; right >= 1; right -= 2) {
    if (right == 6)
      right = 5; // the vertical timing pattern is skipped
    const bool upward = ((right + 1) & 2) == 0;
    for (int step = 0; step < size; ++step) {
      const int y = upward ? size - 1 - step : step;
      for (int j = 0; j < 2; ++j) {
        const int x = right - j;
        unsigned char& m = modules[static_cast<size_t>(x)][static_cast<size_t>(y)];
        if (m & kFunction)
          continue;
        // Remainder bits past the last codeword stay light.
        if (bit < totalBits && ((allCodewords[static_cast<size_t>(bit / 8)] >> (7 - bit % 8)) & 1u))
          m |= kData;
        ++bit;
      }
    }
  }
}

void QrEncoder::ApplyMask(int pattern) {
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      unsigned char& m = modules[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (m & kFunction)
        continue;
      const bool data = (m & kData) != 0;
      m = static_cast<unsigned char>((m & ~kMasked) | ((data != MaskCondition(pattern, x, y)) ? kMasked : 0));
    }
}

void QrEncoder::PlaceFormat(int pattern) {
  static constexpr unsigned kLevelBits[4] = {1, 0, 3, 2}; // L 01, M 00, Q 11, H 10
  const unsigned value = (kLevelBits[level] << 3) | static_cast<unsigned>(pattern);
  const unsigned bits = ((value << 10) | Bch(value, 0x537)) ^ 0x5412;
  auto set = [&](int x, int y, int i) {
    modules[static_cast<size_t>(x)][static_cast<size_t>(y)] =
        kFunction | (((bits >> i) & 1u) ? kDarkFunction : 0);
  };
  // Around the upper left finder: bits 0-7 up column 8 (skipping the timing row), bits 8-14 along
  // row 8 leftwards (skipping the timing column).
  for (int i = 0; i <= 5; ++i)
    set(8, i, i);
  set(8, 7, 6);
  set(8, 8, 7);
  set(7, 8, 8);
  for (int i = 9; i < 15; ++i)
    set(14 - i, 8, i);
  // The second copy: bits 0-7 along row 8 from the right edge, bits 8-14 down column 8 to the
  // bottom edge.
  for (int i = 0; i < 8; ++i)
    set(size - 1 - i, 8, i);
  for (int i = 8; i < 15; ++i)
    set(8, size - 15 + i, i);
}

int QrEncoder::Score() const {
  return PenaltyScore(size, [&](int x, int y) {
    return (modules[static_cast<size_t>(x)][static_cast<size_t>(y)] & (kDarkFunction | kMasked)) != 0;
  });
}

int QrEncoder::PenaltyOf(const std::vector<std::vector<bool>>& rows) {
  const int n = static_cast<int>(rows.size());
  for (const auto& row : rows)
    if (static_cast<int>(row.size()) != n)
      return -1;
  if (n == 0)
    return 0;
  return PenaltyScore(n, [&](int x, int y) { return static_cast<bool>(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]); });
}

int QrEncoder::Penalty() const { return HasSymbol() ? Score() : 0; }

bool QrEncoder::EncodeData(int lvl, int requested, bool autoExtent, int maskPattern, std::string_view text, int /*length*/) {
  // The caller's length is not trusted to bound the text: the whole text up to its first zero byte
  // is what gets encoded.
  Clear();
  const size_t end = text.find('\0');
  const std::string_view bytes = end == std::string_view::npos ? text : text.substr(0, end);
  if (lvl < 0 || lvl > 3 || requested < 0 || requested > kMaxVersion || maskPattern < -1 || maskPattern > 7)
    return false;
  if (bytes.empty() || !IsValidUtf8(bytes))
    return false;
  level = lvl;

  int needed = 0;
  for (int group = Group(requested == 0 ? 1 : requested); group < 3 && needed == 0; ++group) {
    if (!SegmentText(bytes, group) || !WriteStream(bytes, group))
      continue;
    const int neededBytes = (bitCount + 7) / 8;
    for (int v = kGroupFirst[group]; v <= kGroupLast[group]; ++v)
      if (DataCapacity(v, level) >= neededBytes) {
        needed = v;
        break;
      }
  }
  if (needed == 0)
    return Clear(), false;
  int chosen = needed;
  if (requested > 0) {
    if (needed <= requested)
      chosen = requested;
    else if (!autoExtent)
      return Clear(), false;
  }
  version = chosen;
  size = 4 * version + 17;
  Finish(DataCapacity(version, level));
  MakeCodewords();
  PlaceFunctionPatterns();
  PlaceCodewords();

  int best = maskPattern;
  if (maskPattern < 0) {
    int bestScore = 0;
    for (int pattern = 0; pattern < 8; ++pattern) {
      ApplyMask(pattern);
      PlaceFormat(pattern);
      const int s = Score();
      if (pattern == 0 || s < bestScore) {
        bestScore = s;
        best = pattern;
      }
    }
  }
  ApplyMask(best);
  PlaceFormat(best);
  mask = best;
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      unsigned char& m = modules[static_cast<size_t>(x)][static_cast<size_t>(y)];
      m = (m & (kMasked | kDarkFunction)) ? 1 : 0;
    }
  return true;
}

std::unique_ptr<CMonoBitmap> QrEncoder::MakeQrBitmap(int moduleSize) const {
  if (!HasSymbol() || moduleSize < 1)
    return nullptr;
  const int n = size + 8;
  CMonoBitmap symbol(n, n);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      if (IsDark(x, y))
        symbol.SetPixel(x + 4, y + 4, true);
  auto picture = std::make_unique<CMonoBitmap>(n * moduleSize, n * moduleSize);
  picture->StretchFrom(symbol);
  return picture;
}
