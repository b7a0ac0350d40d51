// XmlParse.h - the one way XML text becomes a document: nesting limited, errors with file and line.
//
// TinyXML parses an element by calling itself for each child, and copies, prints and frees its trees
// the same way: one stack frame (or more) per level. A document nested a few ten thousand levels deep
// overflows the stack, whatever reads it. Every reader of the suite therefore parses through
// ParseXml, which measures the nesting first without recursion, with the parser's own lexical rules
// (comments, CDATA sections, declarations, other markup, quoted attribute values, character
// references), and refuses a document nested deeper than kXmlMaxDepth before the parser runs.
//
// The text must be UTF-8 without NUL bytes: TinyXML stops at a NUL (silently dropping the rest) and
// steps over a multi-byte character by its lead byte, so a malformed sequence could hide markup from
// the measurement or take the parser past the end of the text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class TiXmlDocument;

// The deepest element nesting a document may have. Drawings nest their objects under their owners a
// handful of levels deep, office parts and settings documents a few dozen; the parser needs a few
// hundred bytes of stack per level (several times that under the sanitizers), so the limit keeps every
// recursive walk of a parsed tree within a small part of an 8 MB stack.
constexpr int kXmlMaxDepth = 2000;

// How runs of blanks in element texts are read. TinyXML's switch for it is process-wide; ParseXml sets
// it for its own parse and puts the previous setting back.
enum class XmlSpace { kCondense, kKeep };

// Parses `text` into `doc` (emptied first). False, with "<source>：第N行：<reason>" in `error`, when
// the text holds a NUL byte, is not valid UTF-8, nests elements deeper than kXmlMaxDepth or is not
// well-formed XML as TinyXML reads it.
bool ParseXml(TiXmlDocument& doc, const std::string& text, std::string_view source, std::string& error,
              XmlSpace space = XmlSpace::kCondense);

// The deepest element nesting in `text` as TinyXML will meet it (valid UTF-8 without NUL bytes),
// measured without recursion. Scanning stops as soon as an element lies deeper than `limit`; the
// answer is then limit + 1 and `line` (when given) gets the 1-based line where that element starts.
// Where the text stops being XML the parser stops too, and so may the measurement.
int XmlNestingDepth(std::string_view text, int limit, int* line = nullptr);

// The checks ParseXml makes before its parser runs: no NUL byte, valid UTF-8, nesting within
// kXmlMaxDepth. False with the error ParseXml would give.
bool CheckXmlText(const std::string& text, std::string_view source, std::string& error);

// One tag met by XmlWalkTags: a start tag (`empty` for "<a/>", which has no end tag) or an end tag,
// the depth of its element (1 for a top-level element), its name and its bytes [begin, end) in the
// text.
struct XmlTag {
  bool start;
  bool empty;
  int depth;
  std::string_view name;
  std::size_t begin, end;
};
// Walks the tags of a text that passed CheckXmlText, in order, with the lexical rules by which
// ParseXml's parser reads it (comments, CDATA sections, declarations, quoted values, character
// references are stepped over), without building a tree: a reader can then hand the parser one piece
// of a large document at a time. True when the walk reached the end of the text at the top level
// with every element closed and `visit` answered true to every tag; false where the text stops being
// XML for the parser (or `visit` answered false). A text the parser reads whole is walked whole,
// with the parser's elements.
bool XmlWalkTags(std::string_view text, const std::function<bool(const XmlTag&)>& visit);

// Parses a piece of a text that passed CheckXmlText, cut out at tags that XmlWalkTags gave (an
// element's start tag to its end tag, less whole elements inside it), into `doc` (emptied first), as
// ParseXml parses. False when the parser refuses it.
bool ParseXmlPiece(TiXmlDocument& doc, const std::string& piece, XmlSpace space = XmlSpace::kCondense);

