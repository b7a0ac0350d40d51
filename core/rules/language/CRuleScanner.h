// CRuleScanner.h - the scanner of rule files: tokens, line numbers, the echo of stray characters.
//
// Works on the rule file as UTF-8 text (converted from code page 936 at the boundary). At each call
// the longest text at the current position that forms a token is taken; of two rules matching the
// same text the earlier wins: line comment, string, block comment, MAGIC, keywords, identifier,
// ( ) { } ;, integer, real, =, comparisons, && and ||, blank. So keywords count only in upper case
// and as whole words ("ITEMS" and "version" are identifiers), "RK-VESK-STDX" is MAGIC and then X,
// "5." is the integer 5 and a stray ".", "1e5" the integer 1 and the identifier e5.
//
// Blanks and tabs are skipped. Any other character that begins no token (a line feed, a lone
// carriage return, "+", "*", ",", "#", "@", a lone "!", "&" or "|", a "-" or "." that begins no
// number) is copied to the echo stream and otherwise ignored; a non-ASCII character outside a string
// or comment is skipped whole without an echo.
//
// Strings: the text between double quotes, taken as written: a backslash keeps the character after it
// in the text (a backslash-quote pair keeps the string open), a non-ASCII character is taken whole.
// The length limit is counted in code-page-936 bytes, the form the file is stored in: a string holds
// at most 497 bytes. Identifiers and numbers hold at most 499 characters, integers fit 32 bits and
// reals stay finite; anything beyond is an error, never a cut or a wrapped value.
//
// A number beyond a 32-bit integer or beyond what a double holds is no error of the file: its token
// comes with the reason in Value().refused, for the parser to refuse the value it stands for. A word
// that follows a number with nothing between ("2699abc") is marked glued.
//
// Every error goes through Error(): "\n规则文件 <file> 第<N>行有误：<message>" on the command line
// (the file when one is named), then the line number N is thrown as an int. A scan always ends, at
// the end of the text (or a NUL byte) or with such an error naming a line of the text.
#pragma once

#include "rules/language/RuleLex.h"

#include <string>
#include <string_view>

class CRuleScanner {
public:
  // Messages of the scanner's errors.
  static constexpr const char* kMsgNewlineInString = "\n字串没有结束就出现换行符号!";
  static constexpr const char* kMsgEndInString = "\n字符串没有结束, 文件就结束了!";
  static constexpr const char* kMsgStringTooLong = "字符串超过497个字节!";
  static constexpr const char* kMsgStringTooLongEscape = "\n字符串超过497个字节!";
  static constexpr const char* kMsgTokenTooLong = "\n标识符或数字超过499个字符!";
  static constexpr const char* kMsgIntegerRange = "\n整数超出32位整数的范围!";
  static constexpr const char* kMsgRealRange = "\n实数超出范围!";
  static constexpr const char* kMsgNotCp936 = "\n规则文件含有不是936代码页(GBK)的字节!";
  // The block comment message names the line the comment began on ("%d").
  static constexpr const char* kMsgEndInComment = "\n注释(第%d行起)没有结束, 文件就结束了!";

  // Longest identifier or number, in characters (the token text buffer of 500 bytes with its NUL).
  static constexpr size_t kMaxTokenLength = 499;
  // A string is refused when its byte count (code page 936, from the byte after the opening quote to
  // the closing quote, both bytes of a two-byte character and a backslash pair counting) reaches this.
  static constexpr int kStringLimit = 499;

  CRuleScanner() = default;

  // Scans `cp936` from its start after converting it to UTF-8; bytes that are not code page 936 make
  // the next Lex() fail with the line of the first of them, before any token is taken.
  void SetInput(std::string_view cp936);
  // Scans a UTF-8 text from its start; a carriage return before a line feed is dropped (the file is
  // read as text). A malformed UTF-8 byte counts as one character of its own.
  void SetText(std::string_view utf8);
  // Where characters that begin no token are copied (null: nowhere).
  void SetEcho(std::string* echo) { m_echo = echo; }
  // The file's name for the messages (empty: none named).
  void SetFileName(std::string_view name) { m_fileName = name; }
  const std::string& FileName() const { return m_fileName; }
  // An error then throws its line without a word on the command line (a look ahead of the parser's).
  void SetQuiet(bool quiet) { m_quiet = quiet; }
  const std::string& InputText() const { return m_text; }
  // Line 1, no token text; the position in the text is kept.
  void Reset();

  // The next token's code; RuleTok::END at the end of the text and at a NUL byte outside a string
  // (and at every call after that). Sets Value() and Text().
  int Lex();
  RuleTokenValue& Value() { return m_value; }
  const std::string& Text() const { return m_tokenText; }
  int Line() const { return m_line; }

  // Writes the error with the current line on the command line and throws the line number.
  [[noreturn]] void Error(std::string_view message) const;

private:
  bool AtEnd() const { return m_pos >= m_text.size() || m_text[m_pos] == '\0'; }
  char Peek(size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }
  // Byte length of the character at `at` (1 for ASCII and for a malformed byte).
  size_t CharLength(size_t at) const;
  void Echo(char c);
  void SkipLineComment();
  void SkipBlockComment();
  int ScanString();
  int ScanWord();
  // The length of the number at the current position (0: none) and whether it is a real.
  size_t NumberLength(bool& real) const;
  int ScanNumber(size_t length, bool real);
  int Token(int code, size_t length);

  std::string m_text;
  std::string m_fileName;
  bool m_quiet = false;
  size_t m_numberEnd = std::string::npos; // where the last number token ended
  size_t m_pos = 0;
  int m_line = 1;
  std::string* m_echo = nullptr;
  std::string m_tokenText;
  RuleTokenValue m_value;
  // A refusal of the input found when it was set: reported by the next Lex().
  std::string m_inputError;
  int m_inputErrorLine = 0;
};
