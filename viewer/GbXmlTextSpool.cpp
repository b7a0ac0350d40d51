// GbXmlTextSpool.cpp - printed gbXML text kept compactly, and single elements printed at their depth.
#include "viewer/GbXmlTextSpool.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

constexpr const char* kIndent = "  ";

void AppendIndent(std::string& out, int depth) {
  for (int i = 0; i < depth; ++i)
    out += kIndent;
}

} // namespace

void GbXmlAppendPrinted(std::string& out, const TiXmlNode& node, int depth) {
  TiXmlPrinter printer;
  printer.SetIndent(kIndent);
  node.Accept(&printer);
  // Every line the printer makes is a line of markup it indented itself: texts with line breaks
  // are written with the breaks as character references, so a line is never text carried over.
  const std::string& text = printer.Str();
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    AppendIndent(out, depth);
    out.append(text, at, end - at);
    at = end;
  }
}

void GbXmlAppendStartTag(std::string& out, const TiXmlElement& element, int depth) {
  AppendIndent(out, depth);
  out += '<';
  out += element.Value();
  for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
    out += ' ';
    a->Print(nullptr, 0, &out);
  }
  out += ">\n";
}

void GbXmlAppendEndTag(std::string& out, const char* name, int depth) {
  AppendIndent(out, depth);
  out += "</";
  out += name;
  out += ">\n";
}

GbXmlTextSpool::SPiece GbXmlTextSpool::Append(std::string_view text) {
  if (m_blocks.empty() || m_blocks.back().size() + text.size() > m_blocks.back().capacity()) {
    m_blocks.emplace_back();
    m_blocks.back().reserve(std::max(kBlock, text.size()));
  }
  std::string& block = m_blocks.back();
  const SPiece piece{m_blocks.size() - 1, block.size(), text.size()};
  block.append(text);
  m_size += text.size();
  return piece;
}

std::string_view GbXmlTextSpool::Text(const SPiece& piece) const {
  return std::string_view(m_blocks[piece.block]).substr(piece.offset, piece.size);
}

bool GbXmlTextSpool::HandOn(const GbXmlTextSink& sink) const {
  for (const std::string& block : m_blocks)
    if (!block.empty() && !sink(block))
      return false;
  return true;
}

void GbXmlTextSpool::Clear() {
  m_blocks.clear();
  m_blocks.shrink_to_fit();
  m_size = 0;
}
