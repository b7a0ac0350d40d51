// RuleScannerTest.cpp - tokens, lines, echo and errors of the rule-file scanner.
#include "RuleScanTestUtil.h"

#include "rules/language/RuleLex.h"

#include <gtest/gtest.h>

namespace {

using Tokens = std::vector<std::string>;

TEST(RuleScanner, TokenTable) {
  const struct {
    const char* text;
    Tokens tokens;
  } cases[] = {
      {"VERSION ITEM VALIDATE VALUE_TAB DECLARE CASE ATTRIB AS PREC",
       {"VERSION", "ITEM", "VALIDATE", "VALUE_TAB", "DECLARE", "CASE", "ATTRIB", "AS", "PREC", "END"}},
      // keywords are upper case and whole words only
      {"Version VERSION1 VERSION_ ITEMS version", {"IDENT Version", "IDENT VERSION1", "IDENT VERSION_", "IDENT ITEMS", "IDENT version", "END"}},
      {"a<=b", {"IDENT a", "RELOP 6", "IDENT b", "END"}},
      {"a=<b", {"IDENT a", "=", "RELOP 5", "IDENT b", "END"}},
      {"a!b", {"IDENT a", "IDENT b", "END"}},
      {"a==b!=c>d>=e<f", {"IDENT a", "RELOP 3", "IDENT b", "RELOP 4", "IDENT c", "RELOP 7", "IDENT d", "RELOP 8", "IDENT e", "RELOP 5", "IDENT f", "END"}},
      {"(x)&&{y}||;", {"(", "IDENT x", ")", "AND", "{", "IDENT y", "}", "OR", ";", "END"}},
      {"RK-VESK-STD", {"MAGIC", "END"}},
      {"RK-VESK-STDX", {"MAGIC", "IDENT X", "END"}},
      {"RK-VES K", {"IDENT RK", "IDENT VES", "IDENT K", "END"}},
      // the minus and decimal-point rules
      {"-5 - 5 a-1", {"INTEGER -5", "INTEGER 5", "IDENT a", "INTEGER -1", "END"}},
      {"5. .5 -.5 1e5 1.5e 1.5e-2 2.5E+3", {"INTEGER 5", "REAL 0.5", "REAL -0.5", "INTEGER 1", "IDENT e5", "REAL 1.5", "IDENT e", "REAL 0.015", "REAL 2500", "END"}},
      {"2147483647 -2147483648", {"INTEGER 2147483647", "INTEGER -2147483648", "END"}},
      // strings are taken as written; comments inside them are text
      {R"("a\"b" "//x" "/*y*/")", {R"(STRING a\"b)", "STRING //x", "STRING /*y*/", "END"}},
      {R"("ab\"c")", {R"(STRING ab\"c)", "END"}},
      {"\"外墙 K\"", {"STRING 外墙 K", "END"}},
      {"// only a comment", {"END"}},
      {"/* a */ /* b\n c */\n// d\n", {"END"}},
      {"a 外墙 b", {"IDENT a", "IDENT b", "END"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Scan(c.text).tokens, c.tokens) << c.text;
}

TEST(RuleScanner, NulOutsideAStringEndsTheInput) {
  EXPECT_EQ(Scan(std::string("a \0 b", 5)).tokens, (Tokens{"IDENT a", "END"}));
  EXPECT_EQ(Scan(std::string("\"a\0b\"", 5)).tokens, (Tokens{"ERROR 1"}));
}

TEST(RuleScanner, EchoReceivesCharactersThatBeginNoToken) {
  const ScanResult r = Scan("a + b * c, #@!&|\r\n- . / 外\nx");
  EXPECT_EQ(r.echo, "+*,#@!&|\n-./\n"); // the CR before LF is dropped; non-ASCII is not echoed
  EXPECT_EQ(r.tokens.back(), "END");
}

TEST(RuleScanner, LinesAreCountedThroughCrLfAndComments) {
  CRuleScanner s;
  s.SetInput("a\r\n/* one\r\ntwo */ b\r\n// c\r\n\r\n\"s\\\nt\" d");
  const struct {
    int code;
    int line;
  } expected[] = {{RuleTok::IDENT, 1}, {RuleTok::IDENT, 3}, {RuleTok::STRING, 7}, {RuleTok::IDENT, 7}, {RuleTok::END, 7}};
  for (const auto& e : expected) {
    EXPECT_EQ(s.Lex(), e.code);
    EXPECT_EQ(s.Line(), e.line);
  }
}

TEST(RuleScanner, StringLimitIsCountedInCodePage936Bytes) {
  std::string chinese497, chinese498;
  for (int i = 0; i < 248; ++i)
    chinese497 += "中";
  chinese498 = chinese497 + "中"; // 498 bytes
  chinese497 += "a";              // 497 bytes
  const ScanResult ok = Scan(ToCp936("\"" + chinese497 + "\""), true);
  EXPECT_EQ(ok.tokens, (Tokens{"STRING " + chinese497, "END"}));
  const ScanResult refused = Scan(ToCp936("\n\"" + chinese498 + "\""), true);
  EXPECT_EQ(refused.tokens, (Tokens{"ERROR 2"}));
  EXPECT_EQ(refused.commandLine, "\n规则文件第2行有误：字符串超过497个字节!");
  // A backslash pair reaching the limit is refused the same way.
  const ScanResult escape = Scan("\"" + std::string(497, 'a') + "\\b\"");
  EXPECT_EQ(escape.commandLine, "\n规则文件第1行有误：字符串超过497个字节!");
  EXPECT_EQ(Scan("\"" + std::string(495, 'a') + "\\b\"").tokens.back(), "END");
}

TEST(RuleScanner, ErrorsNameTheirLine) {
  const struct {
    std::string text;
    bool cp936;
    std::string commandLine;
  } cases[] = {
      {"a\n\"open string\nb", false, "\n规则文件第2行有误：字串没有结束就出现换行符号!"},
      {"a\n\n\"open to the end", false, "\n规则文件第3行有误：字符串没有结束, 文件就结束了!"},
      {"a\n/* open\ncomment", false, "\n规则文件第3行有误：注释(第2行起)没有结束, 文件就结束了!"},
      {"x " + std::string(500, 'a'), false, "\n规则文件第1行有误：标识符或数字超过499个字符!"},
      {"\n" + std::string(500, '7'), false, "\n规则文件第2行有误：标识符或数字超过499个字符!"},
      // bytes that are not code page 936: the line of the first of them, nothing scanned before
      {"a\nb\n\xFF c", true, "\n规则文件第3行有误：规则文件含有不是936代码页(GBK)的字节!"},
      {"a \xB1", true, "\n规则文件第1行有误：规则文件含有不是936代码页(GBK)的字节!"},
  };
  for (const auto& c : cases) {
    const ScanResult r = Scan(c.text, c.cp936);
    EXPECT_EQ(r.commandLine, c.commandLine) << c.text.substr(0, 40);
    ASSERT_FALSE(r.tokens.empty());
    EXPECT_EQ(r.tokens.back().rfind("ERROR", 0), 0u) << c.text.substr(0, 40);
    if (c.cp936) { // nothing of a half-converted text is scanned
      EXPECT_EQ(r.tokens.size(), 1u);
    }
  }
  // A number beyond a 32-bit integer or a double is no error of the file: its token says why it
  // cannot be taken, for the parser to refuse the value (and only the value) it stands for.
  for (const char* text : {"2147483648", "-2147483649", "1.0e999", "-1.0e999"}) {
    SCOPED_TRACE(text);
    CRuleScanner s;
    s.SetText(text);
    const int code = s.Lex();
    EXPECT_TRUE(code == RuleTok::INTEGER || code == RuleTok::REAL);
    EXPECT_FALSE(s.Value().refused.empty());
    EXPECT_EQ(s.Value().intValue, 0);
    EXPECT_EQ(s.Value().realValue, 0.0);
    EXPECT_EQ(s.Lex(), RuleTok::END);
  }
  // A word right after a number is marked: "1e5" is the integer 1 and the word e5 that follows it.
  {
    CRuleScanner s;
    s.SetText("1e5 1 e5");
    EXPECT_EQ(s.Lex(), RuleTok::INTEGER);
    EXPECT_TRUE(s.Value().refused.empty());
    EXPECT_EQ(s.Lex(), RuleTok::IDENT);
    EXPECT_TRUE(s.Value().glued);
    EXPECT_EQ(s.Lex(), RuleTok::INTEGER);
    EXPECT_EQ(s.Lex(), RuleTok::IDENT);
    EXPECT_FALSE(s.Value().glued);
  }
  // 499 characters still fit the token buffer.
  EXPECT_EQ(Scan(std::string(499, 'a')).tokens, (Tokens{"IDENT " + std::string(499, 'a'), "END"}));
}

TEST(RuleScanner, ProcessWideScannerAndItsErrorRoutine) {
  RuleLexSetInput("VERSION 1;\n\"x");
  RuleLexReset();
  std::string echo;
  RuleLexSetEcho(&echo);
  EXPECT_EQ(RuleLex(), RuleTok::VERSION);
  EXPECT_EQ(RuleLex(), RuleTok::INTEGER);
  EXPECT_EQ(RuleLexValue().intValue, 1);
  EXPECT_EQ(RuleLex(), RuleTok::SEMI);
  AdsOutCapture out;
  try {
    RuleLex();
    ADD_FAILURE() << "no error";
  } catch (int line) {
    EXPECT_EQ(line, 2);
  }
  try {
    RuleParseError("msg");
  } catch (int line) {
    EXPECT_EQ(line, 2);
  }
  EXPECT_EQ(out.Text(), "\n规则文件第2行有误：字符串没有结束, 文件就结束了!\n规则文件第2行有误：msg");
  EXPECT_EQ(echo, "\n");
  RuleLexSetEcho(nullptr);
  RuleLexSetText("");
}

} // namespace
