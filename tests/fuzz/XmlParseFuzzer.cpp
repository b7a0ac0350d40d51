// XmlParseFuzzer.cpp - the one XML parse of the suite: a text is refused with its line, or parsed; the
// nesting it measures is never less than the depth of the tree TinyXML builds from the text; and a walk
// of the tags that goes through a text TinyXML parses meets TinyXML's elements in its order.
#include "FuzzSupport.h"

#include "base/Cp936.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int TreeDepth(const TiXmlNode& root) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlNode*, int>> todo{{&root, 0}};
  while (!todo.empty()) {
    const auto [node, depth] = todo.back();
    todo.pop_back();
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) {
      const int d = depth + (c->ToElement() ? 1 : 0);
      deepest = std::max(deepest, d);
      todo.emplace_back(c, d);
    }
  }
  return deepest;
}

// The elements of a tree in document order, as (depth, name).
std::vector<std::pair<int, std::string>> TreeElements(const TiXmlNode& root) {
  std::vector<std::pair<int, std::string>> out;
  std::vector<std::pair<const TiXmlNode*, int>> todo{{&root, 0}};
  while (!todo.empty()) {
    const auto [node, depth] = todo.back();
    todo.pop_back();
    if (node->ToElement())
      out.emplace_back(depth, node->ValueStr());
    std::vector<std::pair<const TiXmlNode*, int>> children;
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling())
      children.emplace_back(c, depth + (c->ToElement() ? 1 : 0));
    todo.insert(todo.end(), children.rbegin(), children.rend());
  }
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  TiXmlDocument doc;
  std::string error;
  const bool parsed = ParseXml(doc, text, "fuzz.xml", error, size % 2 ? XmlSpace::kKeep : XmlSpace::kCondense);
  fuzz::Require(parsed || error.rfind("fuzz.xml：第", 0) == 0, "a refused text names the file and line", error);
  // TinyXML on its own, where the measurement says its recursion stays shallow.
  if (text.find('\0') != std::string::npos || !IsValidUtf8(text))
    return 0;
  const int measured = XmlNestingDepth(text, kXmlMaxDepth);
  if (measured > kXmlMaxDepth)
    return 0;
  TiXmlDocument raw;
  raw.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  fuzz::Require(TreeDepth(raw) <= measured, "TinyXML nests no deeper than measured", text);
  // Drawings are read a piece at a time along the walked tags: a whole walk must see TinyXML's tree.
  std::vector<std::pair<int, std::string>> walked;
  const bool whole = XmlWalkTags(text, [&](const XmlTag& t) {
    if (t.start)
      walked.emplace_back(t.depth, std::string(t.name));
    return true;
  });
  if (whole && !raw.Error())
    fuzz::Require(walked == TreeElements(raw), "a whole walk meets the parser's elements", text);
  return 0;
}
