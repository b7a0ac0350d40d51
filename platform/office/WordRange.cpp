// WordRange.cpp - live ranges of a word-processor document.
#include "office/WordRange.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"

#include "base/Text.h"

#include <algorithm>

namespace office {
namespace {

// Font sizes one Grow or Shrink step moves between (points): the Chinese type sizes (八号 5 ...
// 初号 42) merged with the usual point sizes.
const double kSizeSteps[] = {5,  5.5, 6.5, 7.5, 8,  9,  10, 10.5, 11, 12, 14, 15,
                             16, 18,  20,  22,  24, 26, 28, 36,   42, 48, 72};
// Largest font size the model accepts (points).
constexpr double kMaxFontSize = 1638;

// The built-in name of a built-in style id: "Heading1" -> "heading 1", "TOC2" -> "toc 2".
std::string BuiltinStyleName(const std::string& id) {
  if (const int level = HeadingLevel(id))
    return "heading " + std::to_string(level);
  if (id.size() == 4 && id.compare(0, 3, "TOC") == 0)
    return "toc " + id.substr(3);
  return id;
}

double NextSize(double size, bool up) {
  if (up) {
    for (double s : kSizeSteps)
      if (s > size + 1e-6)
        return s;
    return std::min(kMaxFontSize, size + 10);
  }
  for (auto it = std::rbegin(kSizeSteps); it != std::rend(kSizeSteps); ++it)
    if (*it < size - 1e-6)
      return *it;
  return std::max(1.0, size - 1);
}

} // namespace

Range::Range(Document* doc, size_t start, size_t end) : m_doc(doc) {
  if (m_doc) {
    const size_t n = m_doc->Size();
    m_start = std::min(start, n);
    m_end = std::clamp(end, m_start, n);
  }
  Attach();
}

Range::Range(const Range& other) : m_doc(other.m_doc), m_start(other.m_start), m_end(other.m_end) {
  Attach();
}

Range& Range::operator=(const Range& other) {
  if (this == &other)
    return *this;
  if (m_doc != other.m_doc) {
    Detach();
    m_doc = other.m_doc;
    Attach();
  }
  m_start = other.m_start;
  m_end = other.m_end;
  return *this;
}

Range::~Range() { Detach(); }

void Range::Attach() {
  if (m_doc)
    m_doc->RegisterRange(this);
}

void Range::Detach() {
  if (m_doc)
    m_doc->UnregisterRange(this);
}

Document& Range::Live() const {
  if (m_doc == nullptr || m_doc->IsClosed())
    throw OfficeError("Range: the document is closed");
  return *m_doc;
}

void Range::SetStart(size_t pos) {
  m_start = std::min(pos, Live().Size());
  m_end = std::max(m_end, m_start);
}

void Range::SetEnd(size_t pos) {
  m_end = std::min(pos, Live().Size());
  m_start = std::min(m_start, m_end);
}

void Range::SetRange(size_t start, size_t end) {
  const size_t n = Live().Size();
  m_start = std::min(start, n);
  m_end = std::clamp(end, m_start, n);
}

void Range::Collapse(bool toStart) {
  if (toStart)
    m_end = m_start;
  else
    m_start = m_end;
}

std::string Range::Text() const {
  const auto& items = Live().Items();
  std::string out;
  for (size_t i = m_start; i < m_end && i < items.size(); ++i) {
    const char32_t c = items[i].ch;
    switch (c) {
    case kParaEnd: out += '\r'; break;
    case kCellEnd:
    case kRowEnd: out += "\r\a"; break;
    case kLineBreak: out += '\v'; break;
    case kPageBreak:
    case kSectionEnd: out += '\f'; break;
    case kPicture: out += '\x01'; break;
    default:
      if (c < kParaEnd)
        AppendUtf8(out, c);
    }
  }
  return out;
}

void Range::SetText(const std::string& text) {
  Document& doc = Live();
  const size_t n = doc.ReplaceText(m_start, m_end, text, this);
  m_end = m_start + n;
}

namespace {
template <class F> void ApplyChar(Document& doc, size_t start, size_t end, F change) {
  for (size_t i = start; i < end && i < doc.Size(); ++i) {
    CharFormat f = doc.CharAt(doc.Items()[i].cf);
    change(f, i);
    doc.SetItemFormat(i, doc.InternChar(f));
  }
}

size_t ProbeIndex(const Document& doc, size_t start, size_t end) {
  if (start < end)
    return start;
  if (start > doc.ParagraphStart(start) && doc.Items()[start - 1].ch < kParaEnd)
    return start - 1;
  return doc.ParagraphEnd(start);
}
} // namespace

void Range::SetBold(bool on) { ApplyChar(Live(), m_start, m_end, [&](CharFormat& f, size_t) { f.bold = on; }); }
void Range::SetItalic(bool on) {
  ApplyChar(Live(), m_start, m_end, [&](CharFormat& f, size_t) { f.italic = on; });
}
void Range::SetSize(double points) {
  if (!(points >= 1 && points <= kMaxFontSize))
    throw OfficeError("Font.Size: value out of range");
  ApplyChar(Live(), m_start, m_end, [&](CharFormat& f, size_t) { f.size = points; });
}
void Range::SetFontName(const std::string& name) {
  ApplyChar(Live(), m_start, m_end, [&](CharFormat& f, size_t) { f.font = name; });
}
void Range::SetColor(uint32_t rgb) {
  const uint32_t c = rgb == kAutoColor ? kAutoColor : (rgb & 0xFFFFFF);
  ApplyChar(Live(), m_start, m_end, [&](CharFormat& f, size_t) { f.color = c; });
}
void Range::SetColorIndex(int index) { SetColor(ColorFromIndex(index)); }
void Range::GrowFont() {
  Document& doc = Live();
  ApplyChar(doc, m_start, m_end,
            [&](CharFormat& f, size_t i) { f.size = NextSize(doc.EffectiveSize(i), true); });
}
void Range::ShrinkFont() {
  Document& doc = Live();
  ApplyChar(doc, m_start, m_end,
            [&](CharFormat& f, size_t i) { f.size = NextSize(doc.EffectiveSize(i), false); });
}

bool Range::Bold() const {
  const Document& doc = Live();
  return doc.CharAt(doc.Items()[ProbeIndex(doc, m_start, m_end)].cf).bold;
}
bool Range::Italic() const {
  const Document& doc = Live();
  return doc.CharAt(doc.Items()[ProbeIndex(doc, m_start, m_end)].cf).italic;
}
double Range::Size() const {
  const Document& doc = Live();
  return doc.EffectiveSize(ProbeIndex(doc, m_start, m_end));
}
uint32_t Range::Color() const {
  const Document& doc = Live();
  return doc.CharAt(doc.Items()[ProbeIndex(doc, m_start, m_end)].cf).color;
}
int Range::ColorIndex() const { return IndexFromColor(Color()); }
std::string Range::FontName() const {
  const Document& doc = Live();
  return doc.CharAt(doc.Items()[ProbeIndex(doc, m_start, m_end)].cf).font;
}

namespace {
template <class F> void ApplyPara(Document& doc, size_t start, size_t end, F change) {
  for (size_t mark : doc.ParagraphMarks(start, end)) {
    ParaFormat f = doc.ParaAt(doc.Items()[mark].pf);
    change(f);
    doc.SetItemPara(mark, doc.InternPara(f));
  }
}
} // namespace

void Range::SetAlignment(int alignment) {
  if (alignment < 0 || alignment > 3)
    throw OfficeError("ParagraphFormat.Alignment: value out of range");
  ApplyPara(Live(), m_start, m_end, [&](ParaFormat& f) { f.align = alignment; });
}

int Range::Alignment() const {
  const Document& doc = Live();
  const int a = doc.ParaAt(doc.Items()[doc.ParagraphEnd(m_start)].pf).align;
  return a < 0 ? 0 : a;
}

void Range::SetKeepWithNext(bool on) {
  ApplyPara(Live(), m_start, m_end, [&](ParaFormat& f) { f.keepNext = on; });
}

bool Range::KeepWithNext() const {
  const Document& doc = Live();
  return doc.ParaAt(doc.Items()[doc.ParagraphEnd(m_start)].pf).keepNext;
}

void Range::SetStyle(int builtinIndex) {
  Document& doc = Live();
  std::string id = BuiltinStyleId(builtinIndex);
  if (id.empty())
    throw OfficeError("Style: no built-in style " + std::to_string(builtinIndex));
  // A template may give a built-in style an id of its own (editions of the word processor in
  // Chinese write heading 1 as styleId "1"): its style of the built-in name is the one to use, with
  // the template's numbering and fonts.
  if (const StyleInfo* own = doc.FindStyle(BuiltinStyleName(id)))
    id = own->id;
  else if (!doc.EnsureBuiltinStyle(id))
    throw OfficeError("Style: no built-in style " + std::to_string(builtinIndex));
  ApplyPara(doc, m_start, m_end, [&](ParaFormat& f) { f.style = id; });
}

void Range::SetStyle(const std::string& nameOrId) {
  Document& doc = Live();
  const StyleInfo* s = doc.FindStyle(nameOrId);
  std::string id;
  if (s)
    id = s->id;
  else {
    // Built-in names: "Normal", "heading N", "toc N".
    const std::string lower = AsciiLower(nameOrId);
    if (lower == "normal")
      id = "Normal";
    else if (lower.size() == 9 && lower.compare(0, 8, "heading ") == 0)
      id = "Heading" + lower.substr(8);
    else if (lower.size() == 5 && lower.compare(0, 4, "toc ") == 0)
      id = "TOC" + lower.substr(4);
    if (id.empty() || !doc.EnsureBuiltinStyle(id))
      throw OfficeError("Style: no style \"" + nameOrId + "\"");
  }
  ApplyPara(doc, m_start, m_end, [&](ParaFormat& f) { f.style = id; });
}

std::string Range::Style() const {
  const Document& doc = Live();
  std::string id = doc.ParaAt(doc.Items()[doc.ParagraphEnd(m_start)].pf).style;
  if (id.empty())
    id = "Normal";
  const StyleInfo* s = doc.FindStyle(id);
  return s && !s->name.empty() ? s->name : id;
}

void Range::RemoveNumbers() {
  ApplyPara(Live(), m_start, m_end, [](ParaFormat& f) { f.noNumbering = true; });
}

std::vector<Table> Range::Tables() const {
  Document& doc = Live();
  std::vector<Table> out;
  for (const auto& t : doc.Layouts())
    if (t.start < std::max(m_end, m_start + 1) && t.end >= m_start &&
        !(m_start == m_end && t.start == m_start))
      out.emplace_back(&doc, t.id);
  return out;
}

int Range::UpdateFields() { return Live().UpdateContentsFields(m_start, m_end); }

} // namespace office
