// Cp936.cpp - code page 936 conversions through iconv.
#include "base/Cp936.h"

#include <cerrno>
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

// Converts one UTF-8 character to code page 936; empty when it cannot be stored.
std::string EncodeChar(std::string_view ch) {
  Converter& c = ToCp936();
  c.Reset();
  std::string out;
  const char* in = ch.data();
  size_t left = ch.size();
  if (c.Run(in, left, out) != 0)
    return {};
  return out;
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
      std::string enc = EncodeChar(utf8.substr(i, n));
      if (enc.empty()) {
        if (error)
          *error = "第" + std::to_string(i) + "字节处的字符“" + std::string(utf8.substr(i, n)) +
                   "”不能以GBK（代码页936）存储";
        out.clear();
        return false;
      }
      out += enc;
    }
    i += n;
  }
  return true;
}

std::string Cp936FromUtf8Lossy(std::string_view utf8) {
  if (IsAscii(utf8))
    return std::string(utf8);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = Utf8SeqLength(utf8, i);
    if (n == 0) {
      out += '?';
      ++i;
      continue;
    }
    if (n == 1) {
      out += utf8[i];
    } else {
      std::string enc = EncodeChar(utf8.substr(i, n));
      out += enc.empty() ? std::string("?") : enc;
    }
    i += n;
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
  const std::string ea = Cp936FromUtf8Lossy(a);
  const std::string eb = Cp936FromUtf8Lossy(b);
  // std::string::compare uses char_traits<char>, which compares as unsigned char.
  const int r = ea.compare(eb);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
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
      w = EncodeChar(utf8.substr(i, n)).size();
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
