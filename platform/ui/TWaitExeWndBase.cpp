// TWaitExeWndBase.cpp - the run messages and the decoding of a child's output.
#include "ui/TWaitExeWndBase.h"

#include "base/Cp936.h"

const RunMessageIds& GetRunMessageIds() {
  static const RunMessageIds ids{RegisterWindowMessage("K_WM_RUN_START"), RegisterWindowMessage("K_WM_RUN_FINISHED"),
                                 RegisterWindowMessage("K_WM_RUN_STDMSG"), RegisterWindowMessage("K_WM_RUN_STDERRMSG")};
  return ids;
}

namespace {

// How many bytes at the end of `s` start a character that is not complete yet.
size_t UnfinishedTail(const std::string& s, bool utf8) {
  const size_t n = s.size();
  if (utf8) {
    // Look back over at most three continuation bytes to the lead byte.
    for (size_t back = 1; back <= 4 && back <= n; ++back) {
      const auto b = static_cast<unsigned char>(s[n - back]);
      if ((b & 0xC0) == 0x80)
        continue;
      size_t need = 1;
      if ((b & 0xE0) == 0xC0)
        need = 2;
      else if ((b & 0xF0) == 0xE0)
        need = 3;
      else if ((b & 0xF8) == 0xF0)
        need = 4;
      return need > back ? back : 0;
    }
    return 0;
  }
  // Code page 936: a lead byte 0x81-0xFE takes the next byte with it, so walk from the start.
  size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x81 && b <= 0xFE) {
      if (i + 1 == n)
        return 1;
      i += 2;
    } else {
      ++i;
    }
  }
  return 0;
}

std::string Decode(std::string_view bytes, bool utf8) {
  return utf8 ? std::string(bytes) : Utf8FromCp936(bytes);
}

} // namespace

std::string CRunOutputDecoder::Take(std::string_view bytes) {
  m_carry.append(bytes);
  const size_t tail = UnfinishedTail(m_carry, m_utf8);
  std::string text = Decode(std::string_view(m_carry).substr(0, m_carry.size() - tail), m_utf8);
  m_carry.erase(0, m_carry.size() - tail);
  return text;
}

std::string CRunOutputDecoder::Flush() {
  std::string text = Decode(m_carry, m_utf8);
  m_carry.clear();
  return text;
}
