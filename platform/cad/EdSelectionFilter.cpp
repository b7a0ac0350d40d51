// EdSelectionFilter.cpp - filters of selections on group codes.
#include "cad/EdSelectionFilter.h"

#include "cad/AcutWcMatch.h"

#include "base/Text.h"

#include <cmath>

EdFilterValue EdFilterValue::Text(int code, std::string_view t) {
  EdFilterValue v;
  v.code = code;
  v.kind = kText;
  v.text = t;
  return v;
}

EdFilterValue EdFilterValue::Number(int code, double n) {
  EdFilterValue v;
  v.code = code;
  v.kind = kNumber;
  v.number = n;
  return v;
}

EdFilterValue EdFilterValue::Point(int code, double x, double y, double z) {
  EdFilterValue v;
  v.code = code;
  v.kind = kPoint;
  v.point[0] = x, v.point[1] = y, v.point[2] = z;
  return v;
}

namespace {

bool IsRelation(const std::string& op) {
  static const char* kRelations[] = {"=", "!=", "/=", "<>", "<", "<=", ">", ">=", "*", "&", "&="};
  for (const char* r : kRelations)
    if (op == r)
      return true;
  return false;
}

bool Compare(double a, const std::string& rel, double b) {
  if (rel == "*")
    return true;
  // Bit masks of integer codes: "&" any bit of the mask set, "&=" every bit of it set.
  if (rel == "&" || rel == "&=") {
    const auto have = static_cast<long long>(a), mask = static_cast<long long>(b);
    return rel == "&" ? (have & mask) != 0 : (have & mask) == mask;
  }
  if (rel == "=")
    return a == b;
  if (rel == "!=" || rel == "/=" || rel == "<>")
    return a != b;
  if (rel == "<")
    return a < b;
  if (rel == "<=")
    return a <= b;
  if (rel == ">")
    return a > b;
  return a >= b;
}

} // namespace

bool EdSelectionFilter::set(const std::vector<EdFilterValue>& items, std::string* error) {
  m_root = Node();
  m_valid = false;
  std::vector<Node*> stack{&m_root};
  std::string relation = "=";
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    m_root = Node();
    return false;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const EdFilterValue& it = items[i];
    if (it.code == -4) {
      const std::string op = AsciiUpper(Trim(it.text));
      if (IsRelation(op)) {
        relation = op;
        continue;
      }
      if (op.size() > 1 && op[0] == '<') {
        Node n;
        const std::string name = op.substr(1);
        if (name == "AND")
          n.kind = Node::kAnd;
        else if (name == "OR")
          n.kind = Node::kOr;
        else if (name == "XOR")
          n.kind = Node::kXor;
        else if (name == "NOT")
          n.kind = Node::kNot;
        else
          return fail("unknown filter group \"" + it.text + "\"");
        stack.back()->children.push_back(std::move(n));
        stack.push_back(&stack.back()->children.back());
        continue;
      }
      if (op.size() > 1 && op.back() == '>') {
        const std::string name = op.substr(0, op.size() - 1);
        static const char* kNames[] = {"AND", "OR", "XOR", "NOT"};
        if (stack.size() < 2 || name != kNames[stack.back()->kind])
          return fail("filter group \"" + it.text + "\" closes no open group of that kind");
        const Node& closed = *stack.back();
        if ((closed.kind == Node::kNot && closed.children.size() != 1) ||
            (closed.kind == Node::kXor && closed.children.size() != 2) || closed.children.empty())
          return fail("filter group \"" + name + "\" has the wrong number of conditions");
        stack.pop_back();
        continue;
      }
      return fail("unknown filter operator \"" + it.text + "\"");
    }
    Node n;
    if (it.code == -3 || it.code == 1001) {
      n.kind = Node::kApps;
      if (it.code == 1001)
        n.apps.push_back(it.text);
      while (i + 1 < items.size() && items[i + 1].code == 1001)
        n.apps.push_back(items[++i].text);
      if (n.apps.empty())
        return fail("extended-data filter without an application name");
    } else {
      n.kind = Node::kTest;
      n.value = it;
      n.relation = relation;
    }
    relation = "=";
    stack.back()->children.push_back(std::move(n));
  }
  if (stack.size() != 1)
    return fail("filter group left open");
  m_valid = true;
  return true;
}

bool EdSelectionFilter::test(const Node& n, const EdFilterSubject& s) const {
  if (n.kind == Node::kApps) {
    for (const std::string& have : s.xdataApps)
      for (const std::string& want : n.apps)
        if (WcMatch(have, want, true))
          return true;
    return false;
  }
  const EdFilterValue& want = n.value;
  auto range = s.values.equal_range(want.code);
  if (range.first == range.second) {
    if (want.code == 62 && want.kind == EdFilterValue::kNumber)
      return Compare(256.0, n.relation, want.number);
    return false;
  }
  for (auto it = range.first; it != range.second; ++it) {
    const EdFilterValue& have = it->second;
    switch (want.kind) {
    case EdFilterValue::kText:
      if (have.kind == EdFilterValue::kText && WcMatch(have.text, want.text, true))
        return true;
      break;
    case EdFilterValue::kNumber:
      if (have.kind == EdFilterValue::kNumber && Compare(have.number, n.relation, want.number))
        return true;
      break;
    case EdFilterValue::kPoint:
      if (have.kind == EdFilterValue::kPoint && std::fabs(have.point[0] - want.point[0]) < 1e-9 &&
          std::fabs(have.point[1] - want.point[1]) < 1e-9 && std::fabs(have.point[2] - want.point[2]) < 1e-9)
        return true;
      break;
    case EdFilterValue::kNone:
      return true;
    }
  }
  return false;
}

bool EdSelectionFilter::eval(const Node& n, const EdFilterSubject& s) const {
  switch (n.kind) {
  case Node::kTest:
  case Node::kApps:
    return test(n, s);
  case Node::kAnd:
    for (const Node& c : n.children)
      if (!eval(c, s))
        return false;
    return true;
  case Node::kOr:
    for (const Node& c : n.children)
      if (eval(c, s))
        return true;
    return false;
  case Node::kXor:
    return eval(n.children[0], s) != eval(n.children[1], s);
  case Node::kNot:
    return !eval(n.children[0], s);
  }
  return false;
}

bool EdSelectionFilter::matches(const EdFilterSubject& subject) const {
  return m_valid && eval(m_root, subject);
}

bool EdSelectionFilter::needsFiledItems() const { return NeedsFiledItems(m_root); }

bool EdSelectionFilter::NeedsFiledItems(const Node& n) {
  if (n.kind == Node::kTest && n.value.code != 0 && n.value.code != 8 && n.value.code != 62)
    return true;
  for (const Node& c : n.children)
    if (NeedsFiledItems(c))
      return true;
  return false;
}

