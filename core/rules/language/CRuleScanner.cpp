// CRuleScanner.cpp - tokens of rule files, with their lines, the echo and the scanner's errors.
#include "rules/language/CRuleScanner.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c); }

constexpr std::string_view kMagic = "RK-VESK-STD";

struct Keyword {
  std::string_view text;
  int code;
};
constexpr Keyword kKeywords[] = {
    {"VERSION", RuleTok::VERSION}, {"ITEM", RuleTok::ITEM},       {"VALIDATE", RuleTok::VALIDATE},
    {"VALUE_TAB", RuleTok::VALUE_TAB}, {"DECLARE", RuleTok::DECLARE}, {"CASE", RuleTok::CASE},
    {"ATTRIB", RuleTok::ATTRIB},   {"AS", RuleTok::AS},           {"PREC", RuleTok::PREC},
};

} // namespace

void CRuleScanner::SetInput(std::string_view cp936) {
  std::string utf8;
  size_t bad = 0;
  if (Utf8FromCp936Strict(cp936, utf8, &bad)) {
    SetText(utf8);
    return;
  }
  // Nothing of a half-converted text is scanned. A line feed byte is never part of a two-byte
  // character, so the lines before the bad byte count as in the file.
  SetText("");
  m_inputError = kMsgNotCp936;
  m_inputErrorLine = 1 + static_cast<int>(std::count(cp936.begin(), cp936.begin() + bad, '\n'));
}

void CRuleScanner::SetText(std::string_view utf8) {
  m_text.clear();
  m_text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i)
    if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
      m_text += utf8[i];
  m_pos = 0;
  m_numberEnd = std::string::npos;
  m_inputError.clear();
  m_inputErrorLine = 0;
  Reset();
}

void CRuleScanner::Reset() {
  m_line = 1;
  m_tokenText.clear();
}

void CRuleScanner::Error(std::string_view message) const {
  if (!m_quiet) {
    while (!message.empty() && message.front() == '\n')
      message.remove_prefix(1);
    adsout << "\n规则文件" << (m_fileName.empty() ? std::string() : " " + m_fileName + " ") << "第" << m_line
           << "行有误：" << message;
  }
  throw m_line;
}

size_t CRuleScanner::CharLength(size_t at) const {
  const unsigned char c = static_cast<unsigned char>(m_text[at]);
  size_t n = 1;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  if (at + n > m_text.size())
    return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(m_text[at + k]) & 0xC0) != 0x80)
      return 1;
  return n;
}

void CRuleScanner::Echo(char c) {
  if (m_echo)
    m_echo->push_back(c);
}

void CRuleScanner::SkipLineComment() {
  // The line feed ends the comment and goes with it; the end of the text ends the input.
  while (!AtEnd()) {
    const char c = m_text[m_pos++];
    if (c == '\n') {
      ++m_line;
      return;
    }
  }
}

void CRuleScanner::SkipBlockComment() {
  const int startLine = m_line;
  m_pos += 2;
  for (;;) {
    if (AtEnd())
      Error(StrFormat(kMsgEndInComment, startLine));
    const char c = m_text[m_pos];
    if (c == '*' && Peek(1) == '/') {
      m_pos += 2;
      return;
    }
    if (c == '\n')
      ++m_line;
    ++m_pos; // bytes of a multi-byte character are never '*', '/' or a line feed
  }
}

int CRuleScanner::ScanString() {
  const size_t start = m_pos;
  ++m_pos;
  std::string text;
  int count = 0; // code-page-936 bytes read after the opening quote
  for (;;) {
    if (AtEnd())
      Error(kMsgEndInString);
    const char c = m_text[m_pos];
    if (c == '\n')
      Error(kMsgNewlineInString); // left unread: the error names the string's own line
    const size_t len = CharLength(m_pos);
    const std::string_view ch(m_text.data() + m_pos, len);
    if (static_cast<unsigned char>(c) >= 0x80) {
      // A character of the file, taken whole: its first byte is tested, the rest only counted.
      const int width = static_cast<int>(std::max<size_t>(1, Cp936Length(ch)));
      if (++count >= kStringLimit)
        Error(kMsgStringTooLong);
      count += width - 1;
      text += ch;
      m_pos += len;
      continue;
    }
    if (++count >= kStringLimit)
      Error(kMsgStringTooLong);
    ++m_pos;
    if (c == '"')
      break;
    text += c;
    if (c == '\\') {
      // The character after a backslash stays in the text with it, whatever it is.
      if (AtEnd())
        Error(kMsgEndInString);
      const size_t len2 = CharLength(m_pos);
      const std::string_view ch2(m_text.data() + m_pos, len2);
      if (ch2 == "\n")
        ++m_line;
      count += static_cast<int>(std::max<size_t>(1, Cp936Length(ch2)));
      text += ch2;
      m_pos += len2;
      if (count >= kStringLimit)
        Error(kMsgStringTooLongEscape);
    }
  }
  m_tokenText.assign(m_text, start, m_pos - start);
  m_value.text = std::move(text);
  return RuleTok::STRING;
}

int CRuleScanner::ScanWord() {
  size_t end = m_pos + 1;
  while (end < m_text.size() && IsWordChar(m_text[end]))
    ++end;
  if (end - m_pos > kMaxTokenLength)
    Error(kMsgTokenTooLong);
  const std::string_view word(m_text.data() + m_pos, end - m_pos);
  for (const Keyword& k : kKeywords)
    if (word == k.text)
      return Token(k.code, word.size());
  m_value.text = std::string(word);
  m_value.glued = m_pos == m_numberEnd;
  return Token(RuleTok::IDENT, word.size());
}

size_t CRuleScanner::NumberLength(bool& real) const {
  const auto at = [this](size_t i) { return i < m_text.size() ? m_text[i] : '\0'; };
  size_t i = m_pos;
  if (at(i) == '-')
    ++i;
  const size_t intStart = i;
  while (IsDigit(at(i)))
    ++i;
  const bool hasInt = i > intStart;
  if (at(i) == '.' && IsDigit(at(i + 1))) {
    i += 2;
    while (IsDigit(at(i)))
      ++i;
    if (at(i) == 'e' || at(i) == 'E') {
      size_t k = i + 1;
      if (at(k) == '+' || at(k) == '-')
        ++k;
      if (IsDigit(at(k))) {
        while (IsDigit(at(k)))
          ++k;
        i = k;
      }
    }
    real = true;
    return i - m_pos;
  }
  real = false;
  return hasInt ? i - m_pos : 0;
}

int CRuleScanner::ScanNumber(size_t length, bool real) {
  if (length > kMaxTokenLength)
    Error(kMsgTokenTooLong);
  const std::string_view text(m_text.data() + m_pos, length);
  m_numberEnd = m_pos + length;
  if (!real) {
    int value = 0;
    if (!ParseInt(text, value)) {
      value = 0;
      m_value.refused = kMsgIntegerRange + 1; // without its line feed: a reason, not a message
    }
    m_value.intValue = value;
    return Token(RuleTok::INTEGER, length);
  }
  const NumberPrefix<double> number = ScanDouble(text);
  // An overflow would stand in a rule as a limit of infinity; an underflow reads as the tiny value.
  m_value.realValue = number.value;
  if (!std::isfinite(number.value)) {
    m_value.realValue = 0.0;
    m_value.refused = kMsgRealRange + 1;
  }
  return Token(RuleTok::REAL, length);
}

int CRuleScanner::Token(int code, size_t length) {
  m_tokenText.assign(m_text, m_pos, length);
  m_pos += length;
  return code;
}

int CRuleScanner::Lex() {
  if (!m_inputError.empty()) {
    const std::string message = std::move(m_inputError);
    m_inputError.clear();
    m_line = m_inputErrorLine;
    Error(message);
  }
  m_tokenText.clear();
  m_value.refused.clear();
  m_value.glued = false;
  for (;;) {
    if (AtEnd())
      return RuleTok::END;
    const char c = m_text[m_pos];
    const char next = Peek(1);
    if (c == '/' && next == '/') {
      SkipLineComment();
      continue;
    }
    if (c == '"')
      return ScanString();
    if (c == '/' && next == '*') {
      SkipBlockComment();
      continue;
    }
    if (std::string_view(m_text).substr(m_pos, kMagic.size()) == kMagic)
      return Token(RuleTok::MAGIC, kMagic.size());
    if (IsWordStart(c))
      return ScanWord();
    switch (c) {
    case '(':
      return Token(RuleTok::LPAREN, 1);
    case ')':
      return Token(RuleTok::RPAREN, 1);
    case '{':
      return Token(RuleTok::LBRACE, 1);
    case '}':
      return Token(RuleTok::RBRACE, 1);
    case ';':
      return Token(RuleTok::SEMI, 1);
    default:
      break;
    }
    bool real = false;
    if (const size_t length = NumberLength(real))
      return ScanNumber(length, real);
    int relop = 0;
    size_t relopLength = 1;
    if (c == '=' && next != '=')
      return Token(RuleTok::ASSIGN, 1);
    if (c == '=' || (c == '!' && next == '='))
      relop = c == '=' ? RuleTok::EQ : RuleTok::NE, relopLength = 2;
    else if (c == '<' || c == '>') {
      relopLength = next == '=' ? 2 : 1;
      relop = c == '<' ? (next == '=' ? RuleTok::LE : RuleTok::LT) : (next == '=' ? RuleTok::GE : RuleTok::GT);
    }
    if (relop != 0) {
      m_value.intValue = relop;
      return Token(RuleTok::RELOP, relopLength);
    }
    if (c == '&' && next == '&')
      return Token(RuleTok::AND, 2);
    if (c == '|' && next == '|')
      return Token(RuleTok::OR, 2);
    if (c == ' ' || c == '\t') {
      ++m_pos;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      m_pos += CharLength(m_pos);
      continue;
    }
    Echo(c);
    if (c == '\n')
      ++m_line;
    ++m_pos;
  }
}
