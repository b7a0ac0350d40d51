// Cp936.cpp - code page 936 conversions through iconv.
#include "base/Cp936.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <stdexcept>

namespace {

// One conversion descriptor per direction and thread, opened on first use. glibc knows code page 936
// as "CP936" (an alias of GBK); "GBK" is the fallback name.
class Converter {
public:
  Converter(const char* to, const char* from) {
    m_cd = iconv_open(to, from);
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      const bool toCp = std::string_view(to) == "CP936";
      m_cd = iconv_open(toCp ? "GBK" : to, toCp ? from : "GBK");
    }
    if (m_cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv: code page 936 is not available on this system");
  }
  ~Converter() { iconv_close(m_cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  void Reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as it can; returns the errno of the stop (0 when all input was used).
  int Run(const char*& in, size_t& inLeft, std::string& out) {
    char buf[1024];
    while (inLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t rc = iconv(m_cd, const_cast<char**>(&in), &inLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG)
        return errno;
    }
    return 0;
  }

private:
  iconv_t m_cd;
};

Converter& FromCp936() {
  thread_local Converter c("UTF-8", "CP936");
  return c;
}

Converter& ToCp936() {
  thread_local Converter c("CP936", "UTF-8");
  return c;
}

// Length in bytes of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t Utf8SeqLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  if (c < 0x80)
    return 1;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  if (i + n > s.size())
    return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
      return 0;
  const unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
      (c == 0xF4 && c1 > 0x8F))
    return 0; // overlong, surrogate or beyond U+10FFFF
  return n;
}

// Converts one UTF-8 character to code page 936 through iconv; empty when it cannot be stored.
std::string EncodeCharSlow(std::string_view ch) {
  Converter& c = ToCp936();
  c.Reset();
  std::string out;
  const char* in = ch.data();
  size_t left = ch.size();
  if (c.Run(in, left, out) != 0)
    return {};
  return out;
}

// The code page 936 form of one character: 1 or 2 bytes, 0 when it cannot be stored.
struct SCp936Char {
  unsigned size = 0;
  char bytes[2] = {};
};

// One well-formed UTF-8 character (Utf8SeqLength bytes) to code page 936. Characters of the basic
// plane are converted once per process and kept: sorting and comparing texts converts the same few
// hundred characters millions of times. Each entry is its own atomic, so threads may fill the table
// at once (a value is the same whoever computes it).
SCp936Char EncodeChar(std::string_view ch) {
  SCp936Char out;
  if (ch.size() == 1) {
    out.size = 1;
    out.bytes[0] = ch[0];
    return out;
  }
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
  if (ch.size() > 3) {
    const std::string enc = EncodeCharSlow(ch); // beyond the basic plane: not in code page 936
    out.size = static_cast<unsigned>(std::min<size_t>(enc.size(), 2));
    for (unsigned k = 0; k < out.size; ++k)
      out.bytes[k] = enc[k];
    return out;
  }
  const char32_t cp = ch.size() == 2 ? ((b(0) & 0x1F) << 6) | (b(1) & 0x3F)
                                     : ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  // 0: not known yet; else bit 31, the size in bits 16 and 17 and the bytes in the low 16 bits.
  static std::atomic<uint32_t> known[0x10000];
  uint32_t v = known[cp].load(std::memory_order_relaxed);
  if (v == 0) {
    const std::string enc = EncodeCharSlow(ch);
    v = 0x80000000u;
    if (enc.size() == 1 || enc.size() == 2)
      v |= static_cast<uint32_t>(enc.size()) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(enc[0])) << 8 |
           (enc.size() == 2 ? static_cast<unsigned char>(enc[1]) : 0u);
    known[cp].store(v, std::memory_order_relaxed);
  }
  out.size = (v >> 16) & 3;
  out.bytes[0] = static_cast<char>((v >> 8) & 0xFF);
  out.bytes[1] = static_cast<char>(v & 0xFF);
  return out;
}

// The code page 936 bytes a text's unit at `i` (moved past it) stands for as Cp936FromUtf8Lossy
// converts it: a character's bytes, or "?" for a character code page 936 lacks and for a byte that
// starts no well-formed character.
SCp936Char LossyUnit(std::string_view s, size_t& i) {
  const size_t n = Utf8SeqLength(s, i);
  SCp936Char c;
  if (n == 0) {
    ++i;
  } else {
    c = EncodeChar(s.substr(i, n));
    i += n;
  }
  if (c.size == 0) {
    c.size = 1;
    c.bytes[0] = '?';
  }
  return c;
}

} // namespace

bool IsAscii(std::string_view s) {
  for (unsigned char ch : s)
    if (ch >= 0x80)
      return false;
  return true;
}

std::string Utf8FromCp936(std::string_view cp936) {
  if (IsAscii(cp936))
    return std::string(cp936);
  Converter& c = FromCp936();
  c.Reset();
  std::string out;
  out.reserve(cp936.size() * 3 / 2);
  const char* in = cp936.data();
  size_t left = cp936.size();
  while (left > 0) {
    const int err = c.Run(in, left, out);
    if (err == 0)
      break;
    // EILSEQ: an invalid byte; EINVAL: a lead byte cut off by the end of the text.
    out += "\xEF\xBF\xBD";
    ++in;
    --left;
    c.Reset();
  }
  return out;
}

bool Utf8FromCp936Strict(std::string_view cp936, std::string& out, size_t* badOffset) {
  out.clear();
  if (IsAscii(cp936)) {
    out.assign(cp936);
    return true;
  }
  Converter& c = FromCp936();
  c.Reset();
  const char* in = cp936.data();
  size_t left = cp936.size();
  if (c.Run(in, left, out) != 0) {
    if (badOffset)
      *badOffset = static_cast<size_t>(in - cp936.data());
    out.clear();
    return false;
  }
  return true;
}

bool FindUtf8Run(std::string_view bytes, size_t& offset, size_t& length) {
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80)
      ++end;
    bool utf8 = true;
    for (size_t k = i; utf8 && k < end;) {
      const size_t n = Utf8SeqLength(bytes.substr(0, end), k);
      utf8 = n >= 3;
      k += n;
    }
    if (utf8) {
      offset = i;
      length = end - i;
      return true;
    }
    i = end;
  }
  return false;
}

bool Utf8FromCp936OrUtf8(std::string_view bytes, std::string& out, size_t* badOffset) {
  if (!IsAscii(bytes) && IsValidUtf8(bytes)) {
    out.assign(bytes);
    return true;
  }
  return Utf8FromCp936Strict(bytes, out, badOffset);
}

bool Cp936FromUtf8(std::string_view utf8, std::string& out, std::string* error) {
  out.clear();
  if (IsAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = Utf8SeqLength(utf8, i);
    if (n == 0) {
      if (error)
        *error = "第" + std::to_string(i) + "字节处不是有效的UTF-8文本";
      out.clear();
      return false;
    }
    if (n == 1) {
      out += utf8[i];
    } else {
      const SCp936Char enc = EncodeChar(utf8.substr(i, n));
      if (enc.size == 0) {
        if (error)
          *error = "第" + std::to_string(i) + "字节处的字符“" + std::string(utf8.substr(i, n)) +
                   "”不能以GBK（代码页936）存储";
        out.clear();
        return false;
      }
      out.append(enc.bytes, enc.size);
    }
    i += n;
  }
  return true;
}

std::string Cp936FromUtf8Lossy(std::string_view utf8) {
  if (IsAscii(utf8))
    return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const SCp936Char c = LossyUnit(utf8, i);
    out.append(c.bytes, c.size);
  }
  return out;
}

size_t Cp936Length(std::string_view utf8) {
  if (IsAscii(utf8))
    return utf8.size();
  return Cp936FromUtf8Lossy(utf8).size();
}

int Cp936Compare(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b))
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  // The order of Cp936FromUtf8Lossy(a) and (b), unit by unit: units written alike convert alike, and
  // at the first that convert differently their bytes decide (a single byte below 0x81 is never the
  // start of a double-byte character, so neither can be the start of the other); a text that ends
  // first comes first.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const size_t ni = Utf8SeqLength(a, i), nj = Utf8SeqLength(b, j);
    if (ni != 0 && ni == nj && a.compare(i, ni, b, j, nj) == 0) {
      i += ni;
      j += nj;
      continue;
    }
    const size_t ai = i, bj = j;
    const SCp936Char ca = LossyUnit(a, i), cb = LossyUnit(b, j);
    for (unsigned k = 0; k < ca.size && k < cb.size; ++k)
      if (ca.bytes[k] != cb.bytes[k])
        return static_cast<unsigned char>(ca.bytes[k]) < static_cast<unsigned char>(cb.bytes[k]) ? -1 : 1;
    if (ca.size != cb.size) {
      // Not met in code page 936; the rest of both texts converted whole decides.
      const int r = Cp936FromUtf8Lossy(a.substr(ai)).compare(Cp936FromUtf8Lossy(b.substr(bj)));
      return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
  }
  if (i < a.size())
    return 1;
  return j < b.size() ? -1 : 0;
}

std::string Cp936Truncate(std::string_view utf8, size_t maxBytes) {
  size_t used = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t n = Utf8SeqLength(utf8, i);
    size_t w;
    if (n <= 1) {
      w = 1;
      n = 1;
    } else {
      w = EncodeChar(utf8.substr(i, n)).size;
      if (w == 0)
        w = 1;
    }
    if (used + w > maxBytes)
      break;
    used += w;
    i += n;
  }
  return std::string(utf8.substr(0, i));
}

bool IsValidUtf8(std::string_view text) { return InvalidUtf8At(text) == std::string_view::npos; }

size_t InvalidUtf8At(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SeqLength(text, i);
    if (n == 0)
      return i;
    i += n;
  }
  return std::string_view::npos;
}
