// GbXmlTextSpool.h - printed gbXML text kept compactly until its place in the document comes, and the
// printing of single elements at their depth.
//
// The export writes its document as it makes it: each element is made as a small tree, printed as
// the whole document would print it (TinyXML's printer, two blanks a level) and dropped. Parts whose
// place comes later than they are made (the surfaces, written after the spaces whose boundaries they
// give) wait here as text, about one byte of memory per byte of document, in blocks of about a
// megabyte: no block is ever copied to grow, and every piece ends at an element's end, so that a block
// can be encoded on its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;
class TiXmlNode;

// Appends `node` as the document's printer prints it `depth` levels down (each line indented by
// `depth` times two blanks, ending in a line break).
void GbXmlAppendPrinted(std::string& out, const TiXmlNode& node, int depth);
// The start tag of `element` with its attributes, as printed for an element with children.
void GbXmlAppendStartTag(std::string& out, const TiXmlElement& element, int depth);
// The end tag "</name>" of an element with children.
void GbXmlAppendEndTag(std::string& out, const char* name, int depth);

// Where a piece of text went hands it on to: false stops the writing (the reason is the sink's).
using GbXmlTextSink = std::function<bool(std::string_view)>;

class GbXmlTextSpool {
public:
  // A piece appended, found again by its block and place.
  struct SPiece {
    std::size_t block = 0, offset = 0, size = 0;
  };

  // Keeps `text` whole in one block (a piece larger than a block gets one of its own).
  SPiece Append(std::string_view text);
  std::string_view Text(const SPiece& piece) const;
  // Hands on every block in order; false as soon as the sink refused one.
  bool HandOn(const GbXmlTextSink& sink) const;
  // Bytes held.
  std::size_t Size() const { return m_size; }
  void Clear();

private:
  static constexpr std::size_t kBlock = std::size_t(1) << 20;
  std::vector<std::string> m_blocks;
  std::size_t m_size = 0;
};
