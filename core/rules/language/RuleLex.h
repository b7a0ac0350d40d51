// RuleLex.h - the scanner of rule files as the rule parser sees it: token codes, the token value,
// and the process-wide scanner with its line counter, echo stream and error routine.
//
// One rule file is scanned at a time, on the user-interface thread: the loader hands the file's bytes
// to RuleLexSetInput (code page 936, converted here), resets the scanner with RuleLexReset and runs
// the parser, which pulls tokens with RuleLex. Every error, of the scanner or of the parser, goes
// through RuleParseError, which prints the line on the command line and throws the line number (an
// int); the loader catches it. The scanner itself is CRuleScanner; a fuzz target or a test may run a
// scanner of its own on a text buffer.
#pragma once

#include <string>
#include <string_view>

// Token codes shared with the rule parser.
namespace RuleTok {
enum Code : int {
  END = 0,       // end of the input (end of the text, or a NUL byte outside a string)
  STRING = 258,  // text between double quotes; value: the text between the quotes
  INTEGER = 259, // -?[0-9]+; value: the number (32-bit)
  REAL = 260,    // -?[0-9]*\.[0-9]+([eE][+-]?[0-9]+)?; value: the number
  IDENT = 261,   // [A-Za-z_][A-Za-z0-9_]* that is no keyword; value: the text
  LBRACE = 262,  // {
  RBRACE = 263,  // }
  SEMI = 264,    // ;
  ASSIGN = 265,  // a single =
  OR = 266,      // ||
  AND = 267,     // &&
  RELOP = 268,   // == != < <= > >=; value: the comparison's expression type (RelopType)
  LPAREN = 269,  // (
  RPAREN = 270,  // )
  RESERVED = 271, // never produced
  MAGIC = 272,   // exactly "RK-VESK-STD"
  VERSION = 273,
  ITEM = 274,
  VALIDATE = 275,
  VALUE_TAB = 276,
  DECLARE = 277,
  CASE = 278,
  ATTRIB = 279,
  AS = 280,
  PREC = 281,
};

// The value of a RELOP token: the expression type of the comparison (CRExpress).
enum RelopType : int { EQ = 3, NE = 4, LT = 5, LE = 6, GT = 7, GE = 8 };
} // namespace RuleTok

// The value of the last token: intValue for INTEGER and RELOP, realValue for REAL, text (UTF-8) for
// STRING and IDENT. The parser may move the text out; the next token overwrites the value.
struct RuleTokenValue {
  int intValue = 0;
  double realValue = 0.0;
  std::string text;
  // INTEGER, REAL: why the number written cannot be taken (beyond a 32-bit integer, beyond what a
  // double holds); empty when it can. The number is then 0 and must not be used.
  std::string refused;
  // IDENT: the word follows a number with nothing between ("2699abc", "1e308"): the number was not
  // all that was written there.
  bool glued = false;
};

// The next token's code (RuleTok::END at the end of the input); sets RuleLexValue().
int RuleLex();
// The value of the last token.
RuleTokenValue& RuleLexValue();
// The text of the last token as it stands in the file.
const std::string& RuleLexText();
// Line 1, no token text, no characters held back; the input stays where it is.
void RuleLexReset();
// The line the scanner stands on.
int RuleLexLine();
// The rule file's bytes, in code page 936, to scan from their start. A text that is not code page
// 936 is refused whole: the first RuleLex reports it, with the line of the first bad byte.
void RuleLexSetInput(std::string_view cp936);
// The same for a text already in UTF-8 (a carriage return before a line feed is dropped).
void RuleLexSetText(std::string_view utf8);
// Where the characters that begin no token are copied (null: nowhere). The caller owns the text.
void RuleLexSetEcho(std::string* echo);

// The rule file's name, for the messages (empty: none named).
void RuleLexSetFileName(std::string_view name);
const std::string& RuleLexFileName();
// The UTF-8 text being scanned (for a look ahead of the parser's own).
const std::string& RuleLexInputText();

// Writes "\n规则文件 <file> 第<N>行有误：<message>" on the command line and throws N (an int).
[[noreturn]] void RuleParseError(std::string_view message);
