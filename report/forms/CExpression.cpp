// CExpression.cpp - parsing and evaluation of the review forms' expressions.
#include "forms/CExpression.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

IMPLEMENT_SERIAL(CExpression, CObject, 0)

namespace {

constexpr const char* kFuncNames[CExpression::kFunctionCount] = {
    "SIN", "COS", "EXP", "SQRT", "LOG", "TG", "CTG", "ASIN", "ACOS", "ATG", "CEIL", "FLOOR", "MAX", "MIN"};
constexpr int kFuncCodes[CExpression::kFunctionCount] = {150, 151, 152, 153, 154, 155, 156,
                                                         157, 158, 159, 164, 161, 162, 163};

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
bool IsLetterChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHighBit(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }
bool StartsName(char c) { return IsLetterChar(c) || c == '_' || IsHighBit(c); }
bool InName(char c) { return StartsName(c) || IsDigitChar(c) || c == '.'; }

// Replaces every two-character operator by its one-character code.
void ReplaceOperator(std::string& text, const char* op, unsigned char code) {
  ReplaceAll(text, op, std::string(1, static_cast<char>(code)));
}

// The integer part kept as a 32-bit signed integer; out of range saturates, NaN gives 0.
double ToInt32(double v) {
  if (std::isnan(v)) return 0.0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

} // namespace

CExpression::CExpression() {
  for (int i = 0; i < kFunctionCount; ++i) {
    m_strFuncNames[i] = kFuncNames[i];
    m_nFuncCodes[i] = kFuncCodes[i];
  }
  m_arrVars.reserve(8);
}

CExpression::~CExpression() = default;

int CExpression::SetExpression(const std::string& text, int autoDefine) {
  m_bAutoDefine = autoDefine;
  if (autoDefine) m_arrVars.clear();
  m_strExpr = text;
  m_strExpr.push_back('\0');
  m_strExpr.push_back('\0');
  ReplaceOperator(m_strExpr, ">=", CExprNode::kGreaterEqual);
  ReplaceOperator(m_strExpr, "<=", CExprNode::kLessEqual);
  ReplaceOperator(m_strExpr, "!=", CExprNode::kNotEqual);
  ReplaceOperator(m_strExpr, "==", CExprNode::kEqual);
  ReplaceOperator(m_strExpr, "&&", CExprNode::kAnd);
  ReplaceOperator(m_strExpr, "||", CExprNode::kOr);
  return Parse();
}

int CExpression::Parse() {
  m_pRoot.reset();
  m_nPos = 0;
  m_nNesting = 0;
  m_bTooDeep = false;
  if (m_strExpr.empty()) return 0;
  std::unique_ptr<CExprNode> root = ParseExpression();
  if (!root || At(m_nPos) != '\0') return m_nPos;
  m_pRoot = std::move(root);
  return -1;
}

char CExpression::At(int pos) const {
  return pos >= 0 && static_cast<size_t>(pos) < m_strExpr.size() ? m_strExpr[static_cast<size_t>(pos)] : '\0';
}

void CExpression::SkipSpaces() {
  while (At(m_nPos) == ' ') ++m_nPos;
}

namespace {

int HeightOf(const std::unique_ptr<CExprNode>& node) { return node ? node->m_height : 0; }

// One more nesting level open for the life of the object; Deeper() when over the limit.
class NestingLevel {
public:
  explicit NestingLevel(int& nesting) : m_nesting(nesting) { ++m_nesting; }
  ~NestingLevel() { --m_nesting; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  bool Deeper() const { return m_nesting > CExpression::kMaxNesting; }

private:
  int& m_nesting;
};

} // namespace

std::unique_ptr<CExprNode> CExpression::TooDeep() {
  m_bTooDeep = true;
  return nullptr;
}

std::unique_ptr<CExprNode> CExpression::Join(unsigned char type, std::unique_ptr<CExprNode> left,
                                             std::unique_ptr<CExprNode> right) {
  const int height = 1 + std::max(HeightOf(left), HeightOf(right));
  if (height > kMaxHeight)
    return TooDeep();
  auto node = std::make_unique<CExprNode>(type);
  node->m_left = std::move(left);
  node->m_right = std::move(right);
  node->m_height = height;
  return node;
}

std::unique_ptr<CExprNode> CExpression::ParseExpression() {
  std::unique_ptr<CExprNode> left = ParseTerm();
  while (left && (At(m_nPos) == '+' || At(m_nPos) == '-')) {
    const unsigned char op = static_cast<unsigned char>(At(m_nPos++));
    std::unique_ptr<CExprNode> right = ParseTerm();
    if (!right) return nullptr;
    left = Join(op, std::move(left), std::move(right));
  }
  return left;
}

std::unique_ptr<CExprNode> CExpression::ParseTerm() {
  std::unique_ptr<CExprNode> left = ParsePower();
  while (left && (At(m_nPos) == '*' || At(m_nPos) == '/')) {
    const unsigned char op = static_cast<unsigned char>(At(m_nPos++));
    std::unique_ptr<CExprNode> right = ParsePower();
    if (!right) return nullptr;
    left = Join(op, std::move(left), std::move(right));
  }
  return left;
}

std::unique_ptr<CExprNode> CExpression::ParsePower() {
  std::unique_ptr<CExprNode> left = ParseLogic();
  while (left && At(m_nPos) == '^') {
    ++m_nPos;
    std::unique_ptr<CExprNode> right = ParseLogic();
    if (!right) return nullptr;
    left = Join('^', std::move(left), std::move(right));
  }
  return left;
}

std::unique_ptr<CExprNode> CExpression::ParseLogic() {
  std::unique_ptr<CExprNode> left = ParseComparison();
  while (left && (At(m_nPos) == CExprNode::kAnd || At(m_nPos) == CExprNode::kOr)) {
    const unsigned char op = static_cast<unsigned char>(At(m_nPos++));
    std::unique_ptr<CExprNode> right = ParseComparison();
    if (!right) return nullptr;
    left = Join(op, std::move(left), std::move(right));
  }
  return left;
}

std::unique_ptr<CExprNode> CExpression::ParseComparison() {
  std::unique_ptr<CExprNode> left = ParseNegation();
  for (;;) {
    if (!left) return nullptr;
    const char c = At(m_nPos);
    if (!(c >= CExprNode::kGreaterEqual && c <= CExprNode::kEqual) && c != '<' && c != '>') return left;
    ++m_nPos;
    std::unique_ptr<CExprNode> right = ParseNegation();
    if (!right) return nullptr;
    left = Join(static_cast<unsigned char>(c), std::move(left), std::move(right));
  }
}

std::unique_ptr<CExprNode> CExpression::ParseNegation() {
  std::unique_ptr<CExprNode> left = ParseSign();
  while (left && At(m_nPos) == '!') {
    ++m_nPos;
    std::unique_ptr<CExprNode> right = ParseSign();
    if (!right) return nullptr;
    left = Join('!', std::move(left), std::move(right));
  }
  return left;
}

std::unique_ptr<CExprNode> CExpression::ParseSign() {
  SkipSpaces();
  if (At(m_nPos) == '-') {
    const NestingLevel level(m_nNesting);
    if (level.Deeper()) return TooDeep();
    ++m_nPos;
    std::unique_ptr<CExprNode> operand = ParseSign();
    if (!operand) return nullptr;
    return Join(CExprNode::kNegate, nullptr, std::move(operand));
  }
  return ParsePrimary();
}

std::unique_ptr<CExprNode> CExpression::ParsePrimary() {
  SkipSpaces();
  const char c = At(m_nPos);
  if (c == '(') {
    const NestingLevel level(m_nNesting);
    if (level.Deeper()) return TooDeep();
    ++m_nPos;
    std::unique_ptr<CExprNode> inner = ParseExpression();
    if (!inner) return nullptr;
    SkipSpaces();
    if (At(m_nPos) != ')') return nullptr;
    ++m_nPos;
    SkipSpaces();
    return inner;
  }
  if (c == '|') {
    const NestingLevel level(m_nNesting);
    if (level.Deeper()) return TooDeep();
    ++m_nPos;
    std::unique_ptr<CExprNode> inner = ParseExpression();
    if (!inner) return nullptr;
    SkipSpaces();
    if (At(m_nPos) != '|') return nullptr;
    ++m_nPos;
    SkipSpaces();
    return Join('|', std::move(inner), nullptr);
  }
  return ParseNumberOrName();
}

std::unique_ptr<CExprNode> CExpression::ParseNumberOrName() {
  const int start = m_nPos;
  int end = start;
  if (IsDigitChar(At(end))) {
    while (IsDigitChar(At(end)) || At(end) == '.') ++end;
    if (!StartsName(At(end))) {
      auto node = std::make_unique<CExprNode>(CExprNode::kNumber);
      // The digits and points scanned, read whole: "1.2.3" or a number beyond a double is no number.
      const std::optional<double> number =
          ParseFiniteDouble(std::string_view(m_strExpr).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
      if (!number)
        return nullptr;
      node->m_value = *number;
      m_nPos = end;
      SkipSpaces();
      return node;
    }
  } else if (!StartsName(At(end))) {
    return nullptr;
  }
  while (InName(At(end))) ++end;
  const std::string name = m_strExpr.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  m_nPos = end;
  const std::string upper = AsciiUpper(name);
  for (int i = kFunctionCount - 1; i >= 0; --i)
    if (upper == m_strFuncNames[i]) return ParseFunction(m_nFuncCodes[i]);
  std::unique_ptr<CExprNode> node;
  if (upper == "PI") {
    node = std::make_unique<CExprNode>(CExprNode::kNumber);
    node->m_value = std::numbers::pi;
  } else {
    CExprVar var;
    if (!FindVar(name, var)) {
      if (!m_bAutoDefine) {
        m_strMissingName = name;
        m_nError = 3;
        return nullptr;
      }
      CExprVar defined;
      defined.m_nKind = CExprVar::kReal;
      defined.m_strName = name;
      m_arrVars.push_back(defined);
    }
    node = std::make_unique<CExprNode>(CExprNode::kVariable);
    node->m_name = name;
  }
  SkipSpaces();
  return node;
}

std::unique_ptr<CExprNode> CExpression::ParseFunction(int code) {
  SkipSpaces();
  if (At(m_nPos) != '(') return nullptr;
  const NestingLevel level(m_nNesting);
  if (level.Deeper()) return TooDeep();
  ++m_nPos;
  auto call = std::make_unique<CExprNode>(static_cast<unsigned char>(code));
  SkipSpaces();
  if (At(m_nPos) != ')' && At(m_nPos) != ',') {
    call->m_left = ParseExpression();
    if (!call->m_left) return nullptr;
  }
  call->m_height = 1 + HeightOf(call->m_left);
  // The further arguments hang in a chain, each link one node below the one before.
  std::unique_ptr<CExprNode>* link = &call->m_right;
  int links = 0;
  while (At(m_nPos) == ',') {
    ++m_nPos;
    std::unique_ptr<CExprNode> arg = ParseExpression();
    if (!arg) return nullptr;
    ++links;
    call->m_height = std::max(call->m_height, 1 + links + arg->m_height);
    if (call->m_height > kMaxHeight) return TooDeep();
    *link = std::make_unique<CExprNode>(CExprNode::kArgLink);
    (*link)->m_left = std::move(arg);
    link = &(*link)->m_right;
  }
  SkipSpaces();
  if (At(m_nPos) != ')') return nullptr;
  ++m_nPos;
  SkipSpaces();
  return call;
}

bool CExpression::FindVar(const std::string& name, CExprVar& var) const {
  for (const CExprVar& own : m_arrVars)
    if (EqualsNoCase(own.m_strName, name)) {
      var = own;
      return true;
    }
  return m_pfnFindVar != nullptr && m_pfnFindVar(name, var);
}

int CExpression::Evaluate(double& value) {
  m_nError = 0;
  if (!m_pRoot) {
    value = 0.0;
    return -1;
  }
  value = Eval(m_pRoot.get());
  return m_nError;
}

double CExpression::Eval(const CExprNode* node) {
  if (node == nullptr) {
    m_nError = 10;
    return 0.0;
  }
  switch (node->m_type) {
  case CExprNode::kNumber:
    return node->m_value;
  case CExprNode::kVariable: {
    CExprVar var;
    if (!FindVar(node->m_name, var)) {
      m_strMissingName = node->m_name;
      m_nError = 3;
      return 0.0;
    }
    // A variable whose text is no number has no value: the expression has none either.
    const double v = var.GetValue();
    if (!std::isfinite(v)) {
      m_strMissingName = node->m_name;
      m_nError = 3;
      return 0.0;
    }
    return v;
  }
  case '+': {
    const double right = Eval(node->m_right.get());
    return Eval(node->m_left.get()) + right;
  }
  case '*': {
    const double right = Eval(node->m_right.get());
    return Eval(node->m_left.get()) * right;
  }
  case '-': {
    const double left = Eval(node->m_left.get());
    return left - Eval(node->m_right.get());
  }
  case '/': {
    const double right = Eval(node->m_right.get());
    const double left = Eval(node->m_left.get());
    if (right != 0.0) return left / right;
    m_nError = 1;
    return left * -1000.0;
  }
  case '^': {
    const double left = Eval(node->m_left.get());
    return std::pow(left, Eval(node->m_right.get()));
  }
  case CExprNode::kGreaterEqual:
  case CExprNode::kLessEqual:
  case CExprNode::kNotEqual:
  case CExprNode::kEqual:
  case '<':
  case '>': {
    const double left = Eval(node->m_left.get());
    const double right = Eval(node->m_right.get());
    bool holds = false;
    switch (node->m_type) {
    case CExprNode::kGreaterEqual: holds = left >= right; break;
    case CExprNode::kLessEqual: holds = left <= right; break;
    case CExprNode::kNotEqual: holds = left != right; break;
    case CExprNode::kEqual: holds = left == right; break;
    case '<': holds = left < right; break;
    default: holds = left > right; break;
    }
    return holds ? 1.0 : 0.0;
  }
  case CExprNode::kAnd:
    if (Eval(node->m_left.get()) == 0.0) return 0.0;
    return Eval(node->m_right.get()) != 0.0 ? 1.0 : 0.0;
  case CExprNode::kOr:
    if (Eval(node->m_left.get()) != 0.0) return 1.0;
    return Eval(node->m_right.get()) != 0.0 ? 1.0 : 0.0;
  case '!':
    return Eval(node->m_right.get()) == 0.0 ? 1.0 : 0.0;
  case '|':
    return std::fabs(Eval(node->m_left.get()));
  case CExprNode::kNegate:
    return -Eval(node->m_right.get());
  default:
    return EvalFunction(node);
  }
}

double CExpression::EvalFunction(const CExprNode* node) {
  const double x = Eval(node->m_left.get());
  switch (node->m_type) {
  case 150: return std::sin(x);
  case 151: return std::cos(x);
  case 152: return std::exp(x);
  case 153:
    if (x < 0.0) {
      m_nError = 4;
      return 0.0;
    }
    return std::sqrt(x);
  case 154:
    if (x <= 0.0) {
      m_nError = 4;
      return 0.0;
    }
    return std::log(x);
  case 155: return std::tan(x);
  case 156: return 1.0 / std::tan(x);
  case 157: return std::asin(x);
  case 158: return std::acos(x);
  case 159: return std::atan(x);
  case 161: return ToInt32(std::floor(x));
  case 164: return ToInt32(std::ceil(x));
  case 162:
  case 163: {
    double best = x;
    for (const CExprNode* link = node->m_right.get(); link != nullptr; link = link->m_right.get()) {
      const double v = Eval(link->m_left.get());
      if (node->m_type == 162 ? v > best : v < best) best = v;
    }
    return best;
  }
  default:
    return 0.0;
  }
}

void CExpression::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strExpr;
  } else {
    ar >> m_strExpr;
    Parse();
  }
}
