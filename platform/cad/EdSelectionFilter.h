// EdSelectionFilter.h - the filter of a selection: conditions on the group codes of entities.
//
// A filter is a list of (group code, value) items, all of which must hold:
//   text codes (0 type, 8 layer, 2 name, ...)   the entity's value matches the wildcard pattern
//                                               (AcutWcMatch.h), ignoring ASCII case;
//   numeric codes (62 colour, 70, 71, 74, 75, ...) the entity's value equals the number, or obeys
//                                               the relation of a preceding (-4 . "<" / "<=" / ">" /
//                                               ">=" / "!=" / "/=" / "<>" / "=" / "*"), or has
//                                               any bit ("&") or every bit ("&=") of the number set;
//   -3 followed by 1001 items                   the entity has extended data of an application whose
//                                               name matches one of them;
//   (-4 . "<OR") ... (-4 . "OR>"), "<AND" ... "AND>", "<XOR" two "XOR>", "<NOT" one "NOT>"
//                                               groups, nested freely, operator names in any case.
// An entity that has no value for a numeric code fails that condition, except the colour (62),
// which is 256 (by layer) when unset.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One value: text, number or point, under its group code.
struct EdFilterValue {
  enum Kind { kText, kNumber, kPoint, kNone };
  int code = 0;
  Kind kind = kNone;
  std::string text;
  double number = 0.0;
  double point[3] = {0.0, 0.0, 0.0};

  static EdFilterValue Text(int code, std::string_view t);
  static EdFilterValue Number(int code, double v);
  static EdFilterValue Point(int code, double x, double y, double z);
};

// What a filter sees of an entity: its values by group code, and the applications of its
// extended data.
struct EdFilterSubject {
  std::multimap<int, EdFilterValue> values;
  std::vector<std::string> xdataApps;
};

class EdSelectionFilter {
public:
  // Reads a filter list. False, with a message, for unbalanced or unknown groups and operators;
  // the filter then matches nothing.
  bool set(const std::vector<EdFilterValue>& items, std::string* error = nullptr);
  bool empty() const { return m_root.children.empty(); }
  bool matches(const EdFilterSubject& subject) const;
  // Whether the filter tests codes other than the type (0), layer (8) and colour (62) and the
  // applications of extended data: a subject without the entity's filed items serves it otherwise.
  bool needsFiledItems() const;

private:
  struct Node {
    enum Kind { kAnd, kOr, kXor, kNot, kTest, kApps } kind = kAnd;
    std::string relation = "=";
    EdFilterValue value;
    std::vector<std::string> apps;
    std::vector<Node> children;
  };
  bool eval(const Node& n, const EdFilterSubject& s) const;
  static bool NeedsFiledItems(const Node& n);
  bool test(const Node& n, const EdFilterSubject& s) const;

  Node m_root;
  bool m_valid = true;
};
