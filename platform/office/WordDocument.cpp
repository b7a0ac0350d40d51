// WordDocument.cpp - the story model of a word-processor document and its object-model members.
#include "office/WordDocument.h"

#include "office/DocxFile.h"
#include "office/OfficeError.h"
#include "office/WordApp.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace office {
namespace {

// Widest text column of an A4 page with 2.54 cm / 3.17 cm margins (points): the default share of
// new tables when the section gives no page size.
constexpr double kDefaultTextWidth = 415.3;
// Largest table the object model accepts (rows, columns).
constexpr int kMaxRows = 32767;
constexpr int kMaxColumns = 63;

// ParagraphStart uses this test: a paragraph begins right after such a mark. A table's start
// counts because the place after it opens the first cell, and its end because the text behind a
// table is a new paragraph.
bool EndsBlock(char32_t c) {
  return IsParagraphMark(c) || c == kRowEnd || c == kTableStart || c == kTableEnd;
}

// Maps a property name, matched without regard to case, to the key m_core holds it under. Null
// stands for an unknown name, which both property members turn into an OfficeError.
const char* CorePropertyKey(const std::string& name) {
  static const struct {
    const char* name;
    const char* key;
  } kKeys[] = {{"Title", "dc:title"},          {"Subject", "dc:subject"},
               {"Author", "dc:creator"},       {"Keywords", "cp:keywords"},
               {"Comments", "dc:description"}, {"Category", "cp:category"},
               {"Last Author", "cp:lastModifiedBy"}};
  for (const auto& k : kKeys)
    if (EqualsNoCase(name, k.name))
      return k.key;
  return nullptr;
}

// A dot in a folder name is no extension: in "v1.2/report" the last dot lies before the slash, so
// ".docx" is appended, while "report.doc" becomes "report.docx".
std::string ReplaceExtension(const std::string& path, const std::string& ext) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return path + ext;
  return path.substr(0, dot) + ext;
}

std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return AsciiLower(path.substr(dot));
}

} // namespace

// ---- construction and files ---------------------------------------------------------------

Document::Document(WordApp* app) : m_app(app), m_selection(this) {
  // Index 0 of each pool is the default format, so items built with zeros for cf, pf and xf, such
  // as the paragraph mark below, need no lookup. The story starts with that one mark because many
  // members clamp positions to m_items.size() - 1, which would underflow on an empty story.
  m_charFormats.emplace_back();
  m_paraFormats.emplace_back();
  m_cellFormats.emplace_back();
  m_items.push_back(StoryItem{kParaEnd, 0, 0, 0, -1});
  EnsureBuiltinStyle("Normal");
  m_saved = true;
}

// Registered ranges may outlive the document; clearing m_doc keeps them from holding a pointer to
// it once it is gone.
Document::~Document() {
  for (Range* r : m_ranges)
    r->m_doc = nullptr;
  m_ranges.clear();
}

// The path as given wins. The alternates then replace its extension in the order listed, so for
// LoadTemplate "a.dot" finds "a.dotx" before "a.docx". An empty result means that no file was
// found; raising is left to the caller.
std::string FindOfficePackage(const std::string& path, const std::vector<std::string>& alternates) {
  const std::string resolved = ResolvePath(path);
  if (FileExists(resolved))
    return resolved;
  for (const std::string& ext : alternates) {
    const std::string other = ResolvePath(ReplaceExtension(path, ext));
    if (FileExists(other))
      return other;
  }
  return {};
}

void Document::LoadTemplate(const std::string& path) {
  const std::string file = FindOfficePackage(path, {".dotx", ".docx"});
  if (file.empty())
    throw OfficeError(path + ": no such document or template");
  std::string error;
  OoxmlPackage package;
  if (!package.Load(file, error)) {
    // The file is there but is no readable package. Its first bytes are compared with the
    // signature of the old binary container, so that the user is told to convert the file instead
    // of getting a general package error.
    std::string head;
    ReadFileBytes(file, head);
    if (head.compare(0, 4, "\xD0\xCF\x11\xE0") == 0)
      error = file + ": a legacy binary document; save it as .docx or .dotx";
    throw OfficeError(error);
  }
  if (!DocxFile::Read(package, *this, error))
    throw OfficeError(file + ": " + error);
  // SaveAs starts from a copy of this package, so it is kept after a successful read. A freshly
  // loaded document has no changes to save.
  m_package = std::move(package);
  m_saved = true;
}

// Legacy and missing extensions become package ones: "a.doc" with format 16 gives "a.docx", "a"
// with format 1 gives "a.dotx". Another extension stays as it is, whatever the format says.
std::string Document::SavePathFor(const std::string& path, int fileFormat) {
  const std::string ext = ExtensionOf(path);
  if (ext == ".doc" || ext == ".dot" || ext.empty())
    return ReplaceExtension(path, fileFormat == 1 ? ".dotx" : ".docx");
  return path;
}

void Document::SaveAs(const std::string& path, int fileFormat) {
  if (m_closed)
    throw OfficeError("the document is closed");
  const std::string target = SavePathFor(ResolvePath(path), fileFormat);
  std::string error;
  // Writing goes into a copy, so a failure leaves m_package, the path, the name and the unsaved
  // state as they were.
  OoxmlPackage package = m_package;
  if (!DocxFile::Write(*this, fileFormat == 1, package, error) || !package.Save(target, error))
    throw OfficeError(error);
  m_path = target;
  m_name = PathFileName(target);
  m_saved = true;
}

void Document::Activate() {
  if (m_closed)
    throw OfficeError("the document is closed");
  if (m_app)
    m_app->SetActiveDocument(this);
}

// Closing twice does nothing. Changes are saved when the caller passes -1, there is a path and
// something changed; a document without a path closes unsaved. An error from SaveAs leaves the
// document open, because it is raised before MarkClosed().
void Document::Close(int saveChanges) {
  if (m_closed)
    return;
  if (saveChanges == -1 && !m_path.empty() && !m_saved)
    SaveAs(m_path, EndsWithNoCase(m_path, ".dotx") ? 1 : 16);
  // The program may hold the only reference to this object: forgetting it is the last step.
  auto* app = m_app;
  MarkClosed();
  if (app)
    app->Forget(this);
}

void Document::MarkClosed() {
  m_closed = true;
  m_app = nullptr;
}

std::string Document::BuiltInProperty(const std::string& name) const {
  const char* key = CorePropertyKey(name);
  if (key == nullptr)
    throw OfficeError("BuiltInDocumentProperties: no property \"" + name + "\"");
  // A known property that has not been set reads as an empty string.
  auto it = m_core.find(key);
  return it == m_core.end() ? std::string() : it->second;
}

void Document::SetBuiltInProperty(const std::string& name, const std::string& value) {
  const char* key = CorePropertyKey(name);
  if (key == nullptr)
    throw OfficeError("BuiltInDocumentProperties: no property \"" + name + "\"");
  m_core[key] = value;
  m_saved = false;
}

Range Document::Content() { return Range(this, 0, m_items.size()); }
Range Document::MakeRange(size_t start, size_t end) { return Range(this, start, end); }

// The closing paragraph mark is added if the items lack it. The items are put in place before the
// bookmarks because SetBookmark clamps positions to the current story. Registered ranges have no
// counterpart in the new text, so they collapse to its start.
void Document::ReplaceStory(std::vector<StoryItem> items, std::vector<BookmarkData> bookmarks) {
  if (items.empty() || items.back().ch != kParaEnd)
    items.push_back(StoryItem{kParaEnd, 0, 0, 0, -1});
  m_items = std::move(items);
  m_bookmarks.clear();
  for (const BookmarkData& b : bookmarks)
    SetBookmark(b.name, b.start, b.end);
  for (Range* r : m_ranges)
    r->m_start = r->m_end = 0;
  Touch();
}

// ---- bookmarks ----------------------------------------------------------------------------

namespace {
// Names starting with an underscore are left out of the count and the numbering, though
// BookmarkExists and BookmarkRange still find them. The order is that of the names, so adding a
// bookmark can change the index of others. The pointers lead into the given vector and hold until
// it changes.
std::vector<const Document::BookmarkData*> Visible(const std::vector<Document::BookmarkData>& all) {
  std::vector<const Document::BookmarkData*> list;
  for (const auto& b : all)
    if (!b.name.empty() && b.name[0] != '_')
      list.push_back(&b);
  std::sort(list.begin(), list.end(),
            [](auto* a, auto* b) { return Cp936Compare(a->name, b->name) < 0; });
  return list;
}
} // namespace

int Document::BookmarkCount() const { return static_cast<int>(Visible(m_bookmarks).size()); }

std::string Document::BookmarkName(int index) const {
  const auto list = Visible(m_bookmarks);
  if (index < 1 || index > static_cast<int>(list.size()))
    throw OfficeError("Bookmarks.Item(" + std::to_string(index) + "): no such bookmark");
  return list[index - 1]->name;
}

bool Document::BookmarkExists(const std::string& name) const {
  for (const auto& b : m_bookmarks)
    if (b.name == name)
      return true;
  return false;
}

Range Document::BookmarkRange(const std::string& name) {
  for (const auto& b : m_bookmarks)
    if (b.name == name)
      return Range(this, b.start, b.end);
  throw OfficeError("Bookmarks.Item(\"" + name + "\"): no such bookmark");
}

// The length limit counts bytes, not characters. A name already in use does not raise: SetBookmark
// moves that bookmark to the new range.
void Document::AddBookmark(const std::string& name, const Range& range) {
  if (name.empty() || name.size() > 120 || name.find_first_of(" \t\r\n\"") != std::string::npos)
    throw OfficeError("Bookmarks.Add: bad bookmark name \"" + name + "\"");
  if (range.Doc() != this)
    throw OfficeError("Bookmarks.Add: the range belongs to another document");
  SetBookmark(name, range.Start(), range.End());
  m_saved = false;
}

void Document::SetBookmark(const std::string& name, size_t start, size_t end) {
  // Start is clamped first, because std::clamp needs a lower bound no greater than its upper one.
  // An end before the start thus gives an empty bookmark at the start.
  start = std::min(start, m_items.size());
  end = std::clamp(end, start, m_items.size());
  for (auto& b : m_bookmarks)
    if (b.name == name) {
      b.start = start;
      b.end = end;
      return;
    }
  m_bookmarks.push_back({name, start, end});
}

void Document::DeleteBookmark(const std::string& name) {
  for (auto it = m_bookmarks.begin(); it != m_bookmarks.end(); ++it)
    if (it->name == name) {
      m_bookmarks.erase(it);
      m_saved = false;
      return;
    }
  throw OfficeError("Bookmarks.Item(\"" + name + "\"): no such bookmark");
}

// ---- formats ------------------------------------------------------------------------------

namespace {
// Returns the index of an equal format or appends a new one. Nothing is removed or reordered, so
// indices already stored in story items stay valid. The search is linear in the size of the pool.
template <class T> uint32_t Intern(std::vector<T>& pool, const T& f) {
  for (size_t i = 0; i < pool.size(); ++i)
    if (pool[i] == f)
      return static_cast<uint32_t>(i);
  pool.push_back(f);
  return static_cast<uint32_t>(pool.size() - 1);
}
} // namespace

uint32_t Document::InternChar(const CharFormat& f) { return Intern(m_charFormats, f); }
uint32_t Document::InternPara(const ParaFormat& f) { return Intern(m_paraFormats, f); }
uint32_t Document::InternCell(const CellFormat& f) { return Intern(m_cellFormats, f); }

// ---- live positions -----------------------------------------------------------------------

void Document::RegisterRange(Range* r) { m_ranges.push_back(r); }

void Document::UnregisterRange(Range* r) {
  auto it = std::find(m_ranges.begin(), m_ranges.end(), r);
  if (it != m_ranges.end())
    m_ranges.erase(it);
}

// With two items inserted, a range 3..5 becomes 5..7 for an insert at 3 and 3..7 for one at 4, and
// stays 3..5 for one at 5; a collapsed 3..3 stays for an insert at 3. The range passed as `self`
// is skipped and left for the caller to place.
void Document::MoveForInsert(size_t pos, size_t count, const Range* self) {
  // Text inserted at a range's start goes before a non-empty range and after a collapsed one, and
  // text inserted at its end goes after it.
  auto move = [&](size_t& start, size_t& end) {
    const bool collapsed = start == end;
    if (start > pos || (start == pos && !collapsed))
      start += count;
    if (end > pos)
      end += count;
  };
  for (Range* r : m_ranges)
    if (r != self)
      move(r->m_start, r->m_end);
  for (auto& b : m_bookmarks)
    move(b.start, b.end);
}

void Document::InsertItems(size_t pos, const std::vector<StoryItem>& items, const Range* self) {
  if (items.empty())
    return;
  // The closing paragraph mark has to stay the last item, so an insert at or past the end goes in
  // front of it.
  pos = std::min(pos, m_items.size() - 1);
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(pos), items.begin(), items.end());
  MoveForInsert(pos, items.size(), self);
  // Text written into a cell moves the positions after it; a new table or row is a new structure.
  if (LayoutsCurrent() &&
      std::none_of(items.begin(), items.end(), [](const StoryItem& it) { return IsTableMark(it.ch); })) {
    ShiftLayoutsForInsert(pos, items.size());
    m_saved = false;
  } else {
    Touch();
  }
  // A table starts a block: the item before its start mark must end a paragraph or a cell.
  for (size_t i = pos; i <= pos + items.size() && i < m_items.size(); ++i) {
    if (m_items[i].ch != kTableStart || i == 0 || EndsBlock(m_items[i - 1].ch))
      continue;
    // The added mark takes its character format from the text before it and its paragraph format
    // from the first paragraph mark found from the table's start on. The table's start then sits
    // at i + 1, and the extra ++i steps over it.
    const size_t mark = ParagraphEnd(i);
    StoryItem split{kParaEnd, m_items[i - 1].cf, m_items[mark].pf, 0, -1};
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(i), split);
    MoveForInsert(i, 1, nullptr);
    ShiftLayoutsForInsert(i, 1);
    ++i;
  }
}

void Document::DeleteContent(size_t start, size_t end) {
  end = std::min(end, m_items.size() - 1); // the final paragraph mark stays
  if (start >= end)
    return;
  // Positions are collected first and removed in one pass at the end, so the indices stay right
  // while the range is examined. Table marks are not collected: deleting across cells empties them
  // and keeps the table's shape.
  std::vector<size_t> removed;
  std::vector<int> fieldsBegun;
  for (size_t i = start; i < end; ++i) {
    const char32_t c = m_items[i].ch;
    if (IsTableMark(c))
      continue;
    if (c == kFieldBegin || c == kFieldEnd) {
      // A field goes only when both of its marks do.
      const int id = m_items[i].obj;
      // Looks in the range for the partner, the other field mark with the same id. A mark without
      // it stays, or the field would be left with no beginning or no end.
      bool both = false;
      for (size_t j = start; j < end; ++j)
        if (j != i && m_items[j].obj == id &&
            (m_items[j].ch == kFieldBegin || m_items[j].ch == kFieldEnd))
          both = true;
      if (!both)
        continue;
    }
    removed.push_back(i);
  }
  // A paragraph mark in front of a table stays, or the table would start inside a paragraph.
  for (size_t k = 0; k < removed.size(); ++k) {
    const size_t i = removed[k];
    if (m_items[i].ch != kParaEnd && m_items[i].ch != kSectionEnd)
      continue;
    // j walks past the removed items directly behind the mark to the first item that stays in the
    // story.
    size_t j = i + 1;
    size_t kk = k + 1;
    while (kk < removed.size() && removed[kk] == j) {
      ++j;
      ++kk;
    }
    if (j < m_items.size() && m_items[j].ch == kTableStart) {
      // Erasing brings the next entry to index k, so k steps back for the loop's ++k to land on
      // it. At k = 0 the unsigned value wraps and the increment brings it back to 0.
      removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(k));
      --k;
    }
  }
  RemoveItems(removed);
}

void Document::RemoveItems(const std::vector<size_t>& sorted) {
  if (sorted.empty())
    return;
  // The number of removed items before x is how far x moves back: with 4, 5 and 9 removed,
  // position 7 becomes 5 and position 12 becomes 9. This and the copying pass below need `sorted`
  // ascending and without duplicates.
  auto before = [&](size_t x) {
    return static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), x) - sorted.begin());
  };
  // A bookmark whose whole content goes is deleted with it.
  for (auto it = m_bookmarks.begin(); it != m_bookmarks.end();) {
    // When as many items go as the bookmark spans, nothing of it is left. A bookmark that was
    // empty beforehand is kept and just moved.
    if (it->end > it->start && before(it->end) - before(it->start) == it->end - it->start)
      it = m_bookmarks.erase(it);
    else {
      it->start -= before(it->start);
      it->end -= before(it->end);
      ++it;
    }
  }
  for (Range* r : m_ranges) {
    r->m_start -= before(r->m_start);
    r->m_end -= before(r->m_end);
  }
  // Asked before the items change, while the indices still refer to the old story.
  const bool structural =
      std::any_of(sorted.begin(), sorted.end(), [&](size_t i) { return i < m_items.size() && IsTableMark(m_items[i].ch); });
  std::vector<StoryItem> kept;
  kept.reserve(m_items.size() - sorted.size());
  size_t k = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (k < sorted.size() && sorted[k] == i) {
      ++k;
      continue;
    }
    kept.push_back(m_items[i]);
  }
  m_items.swap(kept);
  bool appended = false;
  // The story has to end with a paragraph mark, so a default one is added if the removal took it.
  // That is a change the shift below does not cover, so the layouts are then not shifted.
  if (m_items.empty() || m_items.back().ch != kParaEnd) {
    m_items.push_back(StoryItem{kParaEnd, 0, 0, 0, -1});
    appended = true;
  }
  for (auto& b : m_bookmarks) {
    b.start = std::min(b.start, m_items.size());
    b.end = std::min(b.end, m_items.size());
  }
  if (LayoutsCurrent() && !structural && !appended) {
    ShiftLayoutsForRemoval(sorted);
    m_saved = false;
  } else {
    Touch();
  }
}

// Decodes UTF-8 into story items, one for a character. "结" is E7 BB 93: 7, then 7 << 6 | 3B = 1FB,
// then 1FB << 6 | 13 = 7ED3. Line ends become paragraph marks carrying `pf`; control characters
// below 0x20 without a meaning here are dropped.
std::vector<StoryItem> Document::TextItems(const std::string& text, uint32_t cf,
                                           uint32_t pf) const {
  std::vector<StoryItem> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    char32_t cp = s[i];
    size_t len = 1;
    if (cp >= 0x80) {
      len = cp >= 0xF0 && cp <= 0xF4 ? 4 : cp >= 0xE0 ? 3 : cp >= 0xC2 && cp < 0xE0 ? 2 : 0;
      bool good = len != 0 && i + len <= n;
      char32_t v = len == 2 ? (cp & 0x1F) : len == 3 ? (cp & 0x0F) : (cp & 0x07);
      for (size_t k = 1; good && k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
          good = false;
        v = (v << 6) | (s[i + k] & 0x3F);
      }
      // Overlong forms, surrogates and values above 10FFFF are refused. The lead byte alone is
      // then consumed and becomes U+FFFD, so decoding resumes at the very next byte and no
      // readable text is swallowed.
      if (!good || (len == 3 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) ||
          (len == 4 && (v < 0x10000 || v > 0x10FFFF))) {
        cp = 0xFFFD;
        len = 1;
      } else
        cp = v;
    }
    i += len;
    StoryItem item{cp, cf, 0, 0, -1};
    if (cp == '\r' || cp == '\n') {
      // CR LF is one line end; counted as two, it would put an empty paragraph after each line.
      if (cp == '\r' && i < n && s[i] == '\n')
        ++i;
      item.ch = kParaEnd;
      item.pf = pf;
    } else if (cp == '\v')
      item.ch = kLineBreak;
    else if (cp == '\f')
      item.ch = kPageBreak;
    else if (cp < 0x20 && cp != '\t')
      continue;
    out.push_back(item);
  }
  return out;
}

// New text takes the formatting of the character before `pos`, else of the one after, else of the
// paragraph mark. Symbols on either side are stepped over. The search to the left stops at the
// paragraph's start, so no formatting comes in from the paragraph above.
uint32_t Document::FormatForInsert(size_t pos) const {
  pos = std::min(pos, m_items.size() - 1);
  const size_t start = ParagraphStart(pos);
  // A symbol's font is its own: text goes on in the formatting of the text around it.
  auto symbol = [&](size_t i) { return m_items[i].ch < kParaEnd && m_charFormats[m_items[i].cf].symbol; };
  size_t before = pos;
  while (before > start && symbol(before - 1))
    --before;
  size_t after = pos;
  while (after < m_items.size() && symbol(after))
    ++after;
  if (before > start && m_items[before - 1].ch < kParaEnd)
    return m_items[before - 1].cf;
  if (after < m_items.size() && m_items[after].ch < kParaEnd)
    return m_items[after].cf;
  return m_items[ParagraphEnd(pos)].cf;
}

// The character format is chosen before the deletion, while the replaced text can still be read;
// the paragraph format is read afterwards, from the paragraph the new text will stand in. Marks
// that DeleteContent keeps end up behind the new text. The result is the number of items inserted.
size_t Document::ReplaceText(size_t start, size_t end, const std::string& text, const Range* self,
                             const CharFormat* format) {
  start = std::min(start, m_items.size() - 1);
  end = std::clamp(end, start, m_items.size());
  uint32_t cf;
  if (format)
    cf = InternChar(*format);
  else if (end > start && m_items[start].ch < kParaEnd && !CharAt(m_items[start].cf).symbol)
    cf = m_items[start].cf; // replaced text passes its formatting on
  else
    cf = FormatForInsert(start);
  DeleteContent(start, end);
  const std::vector<StoryItem> items = TextItems(text, cf, m_items[ParagraphEnd(start)].pf);
  InsertItems(start, items, self);
  return items.size();
}

// ---- paragraphs ---------------------------------------------------------------------------

size_t Document::ParagraphEnd(size_t pos) const {
  // A position on a paragraph mark is its own paragraph's end. A position past the story counts as
  // its last item.
  for (size_t i = std::min(pos, m_items.size() - 1); i < m_items.size(); ++i)
    if (IsParagraphMark(m_items[i].ch))
      return i;
  return m_items.size() - 1;
}

size_t Document::ParagraphStart(size_t pos) const {
  // Looks at the items before `pos` and not at `pos` itself, so a position on a paragraph mark
  // gives the start of the paragraph which that mark closes.
  for (size_t i = std::min(pos, m_items.size() - 1); i > 0; --i)
    if (EndsBlock(m_items[i - 1].ch))
      return i;
  return 0;
}

std::vector<size_t> Document::ParagraphMarks(size_t start, size_t end) const {
  std::vector<size_t> marks;
  // `end` is exclusive: a range ending right after a mark does not take in the next paragraph, and
  // an empty range gives the mark of the paragraph it stands in. A paragraph covered in part
  // counts too.
  const size_t last = ParagraphEnd(end > start ? end - 1 : start);
  for (size_t i = std::min(start, m_items.size() - 1); i <= last; ++i)
    if (IsParagraphMark(m_items[i].ch))
      marks.push_back(i);
  return marks;
}

// ---- tables -------------------------------------------------------------------------------

void Document::RebuildLayouts() const {
  // The layouts are a cache derived from the story, and m_layoutVersion records the version they
  // were built for. One pass with a stack, a frame for each open table, copes with nesting: a
  // cell, row or table end is taken when its id is that of the innermost open table and ignored
  // otherwise.
  if (m_layoutVersion == m_version)
    return;
  m_layouts.clear();
  struct Frame {
    TableLayout layout;
    RowLayout row;
    size_t cellStart = 0;
    int grid = 0;
  };
  std::vector<Frame> stack;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const StoryItem& it = m_items[i];
    switch (it.ch) {
    case kTableStart: {
      Frame f;
      f.layout.id = it.obj;
      f.layout.depth = static_cast<int>(stack.size());
      f.layout.start = i;
      f.row.start = f.cellStart = i + 1;
      stack.push_back(std::move(f));
      break;
    }
    case kCellEnd:
      if (!stack.empty() && stack.back().layout.id == it.obj) {
        Frame& f = stack.back();
        f.row.cells.push_back({f.cellStart, i, f.grid});
        // A cell's grid column is the sum of the spans before it in its row: spans 1, 2, 1 give
        // columns 0, 1, 3. NormalizeMerges matches cells of neighbouring rows by this number,
        // since their indices can differ.
        f.grid += std::max(1, m_cellFormats[it.xf].gridSpan);
        f.cellStart = i + 1;
      }
      break;
    case kRowEnd:
      if (!stack.empty() && stack.back().layout.id == it.obj) {
        Frame& f = stack.back();
        f.row.end = i;
        f.layout.rows.push_back(std::move(f.row));
        f.row = RowLayout();
        f.row.start = f.cellStart = i + 1;
        f.grid = 0;
      }
      break;
    case kTableEnd:
      if (!stack.empty() && stack.back().layout.id == it.obj) {
        stack.back().layout.end = i;
        m_layouts.push_back(std::move(stack.back().layout));
        stack.pop_back();
      }
      break;
    default:
      break;
    }
  }
  // Inner tables end, and are stored, before the outer ones; sorting by start brings an outer
  // table ahead of those inside it. m_lags is sized afterwards because its entries belong to the
  // layouts by index.
  std::sort(m_layouts.begin(), m_layouts.end(),
            [](const TableLayout& a, const TableLayout& b) { return a.start < b.start; });
  m_lags.assign(m_layouts.size(), RowLag());
  m_layoutVersion = m_version;
}

namespace {

size_t MovedBy(size_t x, std::ptrdiff_t by) { return static_cast<size_t>(static_cast<std::ptrdiff_t>(x) + by); }

void MoveRow(Document::RowLayout& row, std::ptrdiff_t by) {
  row.start = MovedBy(row.start, by);
  row.end = MovedBy(row.end, by);
  for (Document::CellLayout& c : row.cells) {
    c.start = MovedBy(c.start, by);
    c.end = MovedBy(c.end, by);
  }
}

} // namespace

// A lag says that the rows from lag.from on still have to move by lag.by, which spares long tables
// a full walk for each edit. This moves the first `rows` rows to their true positions and puts
// lag.from behind them. A row must be settled before its stored positions are used directly.
void Document::SettleRows(size_t k, size_t rows) const {
  RowLag& lag = m_lags[k];
  std::vector<RowLayout>& all = m_layouts[k].rows;
  rows = std::min(rows, all.size());
  if (lag.by == 0 || rows <= lag.from)
    return;
  for (size_t r = lag.from; r < rows; ++r)
    MoveRow(all[r], lag.by);
  lag.from = rows;
  if (rows == all.size())
    lag = RowLag();
}

// A table has a single lag, so an old and a new shift must be brought to one starting row. With +5
// pending from row 3, +2 from row 6 moves rows 3 to 5 by 5 now and leaves +7 from row 6; +2 from
// row 1 moves rows 1 and 2 by 2 now and leaves +7 from row 3.
void Document::LagRows(size_t k, size_t from, std::ptrdiff_t by) {
  RowLag& lag = m_lags[k];
  std::vector<RowLayout>& all = m_layouts[k].rows;
  if (from >= all.size() || by == 0)
    return;
  if (lag.by == 0) {
    lag.from = from;
  } else if (from < lag.from) {
    for (size_t r = from; r < lag.from; ++r)
      MoveRow(all[r], by); // current rows before the lagging ones
  } else {
    SettleRows(k, from);
  }
  lag.by += by;
  // Shifts that cancel out, such as +3 and -3, mean that the stored positions are right again as
  // they stand.
  if (lag.by == 0)
    lag = RowLag();
}

// Binary search for the first row ending at or after `pos`, possible because row ends ascend. The
// pending shift is added while comparing, so the rows need not be settled first. The number of
// rows is returned when they end before `pos` altogether.
size_t Document::FirstRowEndingFrom(size_t k, size_t pos) const {
  const RowLag& lag = m_lags[k];
  const std::vector<RowLayout>& all = m_layouts[k].rows;
  size_t lo = 0, hi = all.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const size_t end = lag.by != 0 && mid >= lag.from ? MovedBy(all[mid].end, lag.by) : all[mid].end;
    if (end < pos)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

void Document::ShiftLayoutsForInsert(size_t pos, size_t count) {
  if (!LayoutsCurrent() || count == 0)
    return;
  // A mark at or after `pos` moves; a first content position (the place after a mark) moves when
  // it lies after `pos`: text inserted right after a mark is the start of that cell's content.
  const auto mark = [&](size_t& x) {
    if (x >= pos)
      x += count;
  };
  const auto content = [&](size_t& x) {
    if (x > pos)
      x += count;
  };
  for (size_t k = 0; k < m_layouts.size(); ++k) {
    TableLayout& t = m_layouts[k];
    if (t.end < pos)
      continue; // wholly before the edit
    mark(t.start);
    mark(t.end);
    // The rows lie in story order: those ending before the edit stay, the one holding it moves
    // from the edit on, and every row after it moves whole.
    const size_t first = FirstRowEndingFrom(k, pos);
    if (first == t.rows.size())
      continue;
    // The edited row must be current before its cells are compared with `pos`. The rows behind it
    // may go on lagging, because LagRows adds this insert to their shift.
    SettleRows(k, first + 1);
    RowLayout& row = t.rows[first];
    content(row.start);
    mark(row.end);
    for (CellLayout& c : row.cells) {
      content(c.start);
      mark(c.end);
    }
    LagRows(k, first + 1, static_cast<std::ptrdiff_t>(count));
  }
}

void Document::ShiftLayoutsForRemoval(const std::vector<size_t>& sorted) {
  if (!LayoutsCurrent() || sorted.empty())
    return;
  // No mark went: every position moves back by the removed items before it; a row starting after
  // the last of them moves back by all of them.
  const auto moved = [&](size_t& x) {
    x -= static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), x) - sorted.begin());
  };
  const size_t first = sorted.front(), last = sorted.back();
  for (size_t k = 0; k < m_layouts.size(); ++k) {
    TableLayout& t = m_layouts[k];
    if (t.end < first)
      continue;
    moved(t.start);
    moved(t.end);
    const size_t from = FirstRowEndingFrom(k, first);
    size_t to = from;
    while (to < t.rows.size()) {
      // Rows are settled one by one as the loop reaches them, so that their positions can be
      // compared with the removed ones. The first row starting after the last removed item ends
      // the loop, and LagRows shifts it and its followers as a block.
      SettleRows(k, to + 1);
      if (t.rows[to].start > last)
        break;
      RowLayout& row = t.rows[to++];
      moved(row.start);
      moved(row.end);
      for (CellLayout& c : row.cells) {
        moved(c.start);
        moved(c.end);
      }
    }
    LagRows(k, to, -static_cast<std::ptrdiff_t>(sorted.size()));
  }
}

void Document::SetItemCell(size_t index, uint32_t xf) {
  // A cell's span decides the grid columns of the cells after it, so changing it makes the cached
  // layouts wrong. Other cell formats do not enter the layouts.
  const bool spanChanges = m_cellFormats[m_items[index].xf].gridSpan != m_cellFormats[xf].gridSpan;
  m_items[index].xf = xf;
  if (spanChanges)
    Touch();
  else
    m_saved = false;
}

const std::vector<Document::TableLayout>& Document::Layouts() const {
  RebuildLayouts();
  // Callers may read whichever rows they like, so no shift may be left pending in the list handed
  // out. The reference leads into the cache and does not survive edits unchanged.
  for (size_t k = 0; k < m_layouts.size(); ++k)
    SettleRows(k, SIZE_MAX);
  return m_layouts;
}

const Document::TableLayout* Document::Layout(int tableId) const { return LayoutUpTo(tableId, SIZE_MAX); }

// For callers that need just the leading rows: rows from index `rows` on may still hold old
// positions and must not be read from the result. Null means that there is no table with this id.
const Document::TableLayout* Document::LayoutUpTo(int tableId, size_t rows) const {
  RebuildLayouts();
  for (size_t k = 0; k < m_layouts.size(); ++k)
    if (m_layouts[k].id == tableId) {
      SettleRows(k, rows);
      return &m_layouts[k];
    }
  return nullptr;
}

bool Document::CellAtPos(size_t pos, int& table, int& row, int& cell) const {
  const TableLayout* best = nullptr;
  // Of the nested tables around the position the deepest wins. A table's own start and end marks
  // count as outside it.
  for (const TableLayout& t : Layouts())
    if (t.start < pos && pos < t.end && (best == nullptr || t.depth > best->depth))
      best = &t;
  if (best == nullptr)
    return false;
  for (size_t r = 0; r < best->rows.size(); ++r) {
    const RowLayout& rl = best->rows[r];
    if (pos < rl.start || pos > rl.end)
      continue;
    // A cell's end mark belongs to that cell, and the row's end mark, which lies behind the last
    // cell, is given to the last cell. Row and cell are reported counting from 1.
    for (size_t c = 0; c < rl.cells.size(); ++c)
      if (pos <= rl.cells[c].end || c + 1 == rl.cells.size()) {
        table = best->id;
        row = static_cast<int>(r + 1);
        cell = static_cast<int>(c + 1);
        return true;
      }
  }
  return false;
}

int Document::NewTableId(TableProps props) {
  const int id = m_nextTable++;
  m_tables[id] = std::move(props);
  return id;
}

// Only the cell end marks of the template row are copied, so the new row has the same cells and
// formats but none of the content. Clearing vMerge keeps the new cells out of vertical merges. The
// const_casts let the format pools gain an entry.
std::vector<StoryItem> Document::EmptyRowLike(int tableId, const RowLayout& templateRow) const {
  std::vector<StoryItem> items;
  for (const CellLayout& c : templateRow.cells) {
    StoryItem mark = m_items[c.end];
    CellFormat f = m_cellFormats[mark.xf];
    f.vMerge = 0;
    mark.xf = const_cast<Document*>(this)->InternCell(f);
    // A new row is a row of the body: it is not kept with the next as a heading row is.
    ParaFormat pf = m_paraFormats[mark.pf];
    pf.keepNext = false;
    mark.pf = const_cast<Document*>(this)->InternPara(pf);
    items.push_back(mark);
  }
  items.push_back(StoryItem{kRowEnd, m_items[templateRow.end].cf, 0, 0, tableId});
  return items;
}

// vMerge is 1 on a cell starting a vertical merge, 2 on one continuing it, 0 otherwise. The first
// pass turns a continuation with no merged cell above into a start; the second clears a start that
// nothing continues. When a merge 1, 2, 2 loses its top row, 2, 2 becomes 1, 2; when 1, 2 loses
// it, the remaining 2 becomes 1 and then 0.
void Document::NormalizeMerges(int tableId) {
  const TableLayout* found = Layout(tableId);
  if (found == nullptr)
    return;
  const TableLayout t = *found;
  auto cellAt = [&](size_t row, int grid) -> const CellLayout* {
    if (row >= t.rows.size())
      return nullptr;
    for (const CellLayout& c : t.rows[row].cells)
      if (c.grid == grid)
        return &c;
    return nullptr;
  };
  auto setMerge = [&](size_t index, int v) {
    CellFormat f = m_cellFormats[m_items[index].xf];
    if (f.vMerge != v) {
      f.vMerge = v;
      m_items[index].xf = InternCell(f);
    }
  };
  for (size_t r = 0; r < t.rows.size(); ++r)
    for (const CellLayout& c : t.rows[r].cells) {
      const int v = m_cellFormats[m_items[c.end].xf].vMerge;
      const CellLayout* above = r > 0 ? cellAt(r - 1, c.grid) : nullptr;
      const bool aboveMerges = above && m_cellFormats[m_items[above->end].xf].vMerge != 0;
      if (v == 2 && !aboveMerges)
        setMerge(c.end, 1);
    }
  for (size_t r = 0; r < t.rows.size(); ++r)
    for (const CellLayout& c : t.rows[r].cells) {
      const CellLayout* below = cellAt(r + 1, c.grid);
      const bool continued = below && m_cellFormats[m_items[below->end].xf].vMerge == 2;
      if (m_cellFormats[m_items[c.end].xf].vMerge == 1 && !continued)
        setMerge(c.end, 0);
    }
  MarkUnsaved(); // merges change no cell's place or grid column
}

int Document::TableCount() const {
  // Tables nested in cells are not counted. TableItem numbers the same set from 1 in story order.
  int n = 0;
  for (const TableLayout& t : Layouts())
    n += t.depth == 0;
  return n;
}

Table Document::TableItem(int index) const {
  int n = 0;
  for (const TableLayout& t : Layouts())
    if (t.depth == 0 && ++n == index)
      return Table(const_cast<Document*>(this), t.id);
  throw OfficeError("Tables.Item(" + std::to_string(index) + "): the document has " +
                    std::to_string(n) + " tables");
}

Table Document::AddTable(const Range& range, int rows, int columns) {
  if (rows < 1 || columns < 1 || rows > kMaxRows || columns > kMaxColumns)
    throw OfficeError("Tables.Add: bad table size " + std::to_string(rows) + " x " +
                      std::to_string(columns));
  if (range.Doc() != this)
    throw OfficeError("Tables.Add: the range belongs to another document");
  size_t pos = std::min(range.Start(), m_items.size() - 1);
  DeleteContent(pos, range.End());
  const size_t mark = ParagraphEnd(pos);
  // A table cannot start inside a paragraph, so the text before it is closed with a mark in the
  // format of its paragraph and the table goes in behind that mark.
  if (pos != ParagraphStart(pos)) {
    InsertItems(pos, {StoryItem{kParaEnd, m_items[mark].cf, m_items[mark].pf, 0, -1}});
    ++pos;
  }
  TableProps props;
  const double textWidth = TextWidth();
  props.gridWidths.assign(static_cast<size_t>(columns), textWidth / columns);
  const int id = NewTableId(props);
  std::vector<StoryItem> items;
  // One end mark for a cell, one for a row, and the table's start and end: a 2 x 3 table takes 2 *
  // 4 + 2 = 10 items.
  items.reserve(static_cast<size_t>(rows) * (columns + 1) + 2);
  const uint32_t cf = m_items[ParagraphEnd(pos)].cf;
  const uint32_t pf = m_items[ParagraphEnd(pos)].pf;
  items.push_back(StoryItem{kTableStart, cf, 0, 0, id});
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      items.push_back(StoryItem{kCellEnd, cf, pf, 0, id});
    items.push_back(StoryItem{kRowEnd, cf, 0, 0, id});
  }
  items.push_back(StoryItem{kTableEnd, cf, 0, 0, id});
  // A collapsed selection at the insertion point does not move with the insert and would be left
  // in front of the table's start mark. It is therefore remembered here and then set one item
  // further on.
  const bool cursorHere = m_selection.Start() == pos && m_selection.End() == pos;
  InsertItems(pos, items);
  if (cursorHere)
    m_selection.SetRange(pos + 1, pos + 1); // into the first cell
  return Table(this, id);
}

// Wraps whole paragraphs, from `start` to the mark at `mark`, in a borderless table of one cell as
// wide as the text. The checks come before the first change, so a refusal leaves the document as
// it was. The cell's end mark takes over the formats of the last paragraph's mark, which it
// replaces.
Table Document::EncloseInTable(size_t start, size_t mark) {
  if (mark + 1 >= m_items.size() || start > mark || m_items[mark].ch != kParaEnd || ParagraphStart(start) != start)
    throw OfficeError("ConvertToTable: not a run of whole paragraphs");
  if (m_items[mark + 1].ch == kTableStart)
    throw OfficeError("ConvertToTable: a table follows the paragraphs");
  for (size_t i = start; i < mark; ++i)
    if (IsTableMark(m_items[i].ch) || m_items[i].ch == kSectionEnd)
      throw OfficeError("ConvertToTable: the paragraphs hold a table or a section break");
  int table = 0, row = 0, cell = 0;
  if (CellAtPos(start, table, row, cell))
    throw OfficeError("ConvertToTable: the paragraphs are in a table");
  TableProps props;
  props.gridWidths = {TextWidth()};
  for (TableBorder& b : props.borders)
    b.visible = false;
  props.allowRowBreak = false;
  props.cellMargin = 0;
  const int id = NewTableId(props);
  const StoryItem last = m_items[mark];
  // The cell's end, row and table marks after the last paragraph, whose mark goes; then the table's
  // start before the first. A collapsed bookmark at the first paragraph's start stays at it, inside.
  InsertItems(mark + 1, {StoryItem{kCellEnd, last.cf, last.pf, InternCell(CellFormat{}), id},
                         StoryItem{kRowEnd, last.cf, 0, 0, id}, StoryItem{kTableEnd, last.cf, 0, 0, id}});
  // The end marks went in behind `mark`, so `mark` still points at the old paragraph mark;
  // removing that leaves `start` valid for the next step in turn.
  RemoveItems({mark});
  InsertItems(start, {StoryItem{kTableStart, last.cf, 0, 0, id}});
  for (BookmarkData& b : m_bookmarks)
    if (b.start == start && b.end == start)
      b.start = b.end = start + 1;
  Touch();
  return Table(this, id);
}

// A page 11906 twips wide with side margins of 1800 gives (11906 - 3600) / 20 = 415.3 points. The
// default serves when a value is missing or negative, or when the margins leave 720 twips (36
// points) or less.
double Document::TextWidth() const {
  // The section's page width less its margins, when the section states them (twips).
  const std::string& s = m_sectPr;
  auto attr = [&](const char* el, const char* name) -> double {
    const size_t e = s.find(el);
    if (e == std::string::npos)
      return -1;
    // An attribute found beyond the element's closing bracket belongs to another element and
    // counts as missing. The blank at the front of `name` keeps it from matching the tail of a
    // longer attribute name.
    const size_t a = s.find(name, e);
    const size_t close = s.find('>', e);
    if (a == std::string::npos || a > close)
      return -1;
    return AtofC(s.substr(a + std::string(name).size()));
  };
  const double w = attr("<w:pgSz", " w:w=\""), l = attr("<w:pgMar", " w:left=\""),
               r = attr("<w:pgMar", " w:right=\"");
  if (w > 0 && l >= 0 && r >= 0 && w - l - r > 720)
    return (w - l - r) / 20.0;
  return kDefaultTextWidth;
}

// ---- pictures, fields, styles ---------------------------------------------------------------

int Document::AddPicture(PictureData picture) {
  const int id = m_nextPicture++;
  m_pictures[id] = std::move(picture);
  return id;
}

int Document::PictureCount() const {
  int n = 0;
  for (const StoryItem& it : m_items)
    n += it.ch == kPicture;
  return n;
}

// The id must be that of a stored picture: at() raises std::out_of_range, not OfficeError, for an
// unknown one.
double Document::PictureWidth(int id) const { return m_pictures.at(id).widthPt; }
double Document::PictureHeight(int id) const { return m_pictures.at(id).heightPt; }

void Document::SetPictureSize(int id, double widthPt, double heightPt) {
  auto it = m_pictures.find(id);
  // Written as !(x > 0) so that a NaN is refused along with zero and negative sizes.
  if (it == m_pictures.end() || !(widthPt > 0) || !(heightPt > 0))
    throw OfficeError("InlineShape: bad picture or size");
  it->second.widthPt = widthPt;
  it->second.heightPt = heightPt;
  MarkUnsaved();
}

// A new field consists of its two marks with nothing between them. Both carry the same id, which
// leads to the code in m_fields and lets DeleteContent and CopyFragment pair them.
int Document::InsertField(const Range& range, const std::string& code) {
  if (range.Doc() != this)
    throw OfficeError("Fields.Add: the range belongs to another document");
  const size_t pos = std::min(range.Start(), m_items.size() - 1);
  DeleteContent(pos, range.End());
  const int id = AddField({Trim(code)});
  const uint32_t cf = FormatForInsert(pos);
  InsertItems(pos, {StoryItem{kFieldBegin, cf, 0, 0, id}, StoryItem{kFieldEnd, cf, 0, 0, id}});
  return id;
}

int Document::AddField(FieldData field) {
  const int id = m_nextField++;
  m_fields[id] = std::move(field);
  return id;
}

// An exact id takes precedence over a name; names are then compared without regard to case and the
// first match is used.
const StyleInfo* Document::FindStyle(const std::string& nameOrId) const {
  auto it = m_styles.find(nameOrId);
  if (it != m_styles.end())
    return &it->second;
  for (const auto& [id, s] : m_styles)
    if (EqualsNoCase(s.name, nameOrId))
      return &s;
  return nullptr;
}

// A style already present is left alone, so a template's own definition wins. "TOC3" gives the
// name "toc 3" based on Normal; a level 3 heading gets 16 points and outline 2, since outlines are
// stored from 0. False means that the id is not a built-in one known here.
bool Document::EnsureBuiltinStyle(const std::string& id) {
  if (m_styles.count(id))
    return true;
  StyleInfo s;
  s.id = id;
  // Sizes of the built-in headings in points (Chinese type sizes: 二号 22, 三号 16, 四号 14 ...).
  static const double kHeadingSize[9] = {22, 16, 16, 14, 14, 12, 12, 10.5, 10.5};
  if (id == "Normal") {
    s.name = "Normal";
    s.size = 10.5;
  } else if (const int level = HeadingLevel(id)) {
    s.name = "heading " + std::to_string(level);
    s.basedOn = "Normal";
    s.size = kHeadingSize[level - 1];
    s.outline = level - 1;
  } else if (id.size() == 4 && id.compare(0, 3, "TOC") == 0 && id[3] >= '1' && id[3] <= '9') {
    s.name = "toc " + id.substr(3);
    s.basedOn = "Normal";
  } else {
    return false;
  }
  if (s.basedOn == "Normal")
    EnsureBuiltinStyle("Normal");
  m_styles[id] = s;
  return true;
}

// The size comes from the character's own format, else from the first style along the basedOn
// chain that states one, else it is 10.5 points; 0 means not stated. The guard ends the walk after
// 16 styles, so styles based on each other in a circle do not hang it.
double Document::EffectiveSize(size_t index) const {
  const StoryItem& it = m_items[std::min(index, m_items.size() - 1)];
  if (CharAt(it.cf).size > 0)
    return CharAt(it.cf).size;
  std::string style = ParaAt(m_items[ParagraphEnd(index)].pf).style;
  if (style.empty())
    style = "Normal";
  for (int guard = 0; guard < 16 && !style.empty(); ++guard) {
    const StyleInfo* s = FindStyle(style);
    if (s == nullptr)
      break;
    if (s->size > 0)
      return s->size;
    style = s->basedOn;
  }
  return 10.5;
}

// Levels run from 1 to 9, one more than the stored outline, and are inherited along basedOn. When
// the chain states none, the id first asked for decides, not the last one reached.
int Document::OutlineLevel(const std::string& styleId) const {
  std::string style = styleId;
  for (int guard = 0; guard < 16 && !style.empty(); ++guard) {
    const StyleInfo* s = FindStyle(style);
    if (s == nullptr)
      break;
    if (s->outline >= 0 && s->outline <= 8)
      return s->outline + 1;
    style = s->basedOn;
  }
  return HeadingLevel(styleId);
}

// ---- clipboard fragments ------------------------------------------------------------------

WordFragment Document::CopyFragment(size_t start, size_t end) const {
  // The fragment carries its formats by value, not by pool index, and brings the tables, pictures
  // and fields it uses under their old ids. PasteFragment can therefore put it into a different
  // document, with that document's own indices and ids.
  WordFragment frag;
  start = std::min(start, m_items.size());
  end = std::clamp(end, start, m_items.size());
  std::set<int> wholeTables;
  for (const TableLayout& t : Layouts())
    if (t.start >= start && t.end < end)
      wholeTables.insert(t.id);
  // A field is copied when both of its marks lie in the range. A lone mark is dropped, while the
  // text beside it still comes along.
  std::map<int, int> fieldMarks;
  for (size_t i = start; i < end; ++i)
    if (m_items[i].ch == kFieldBegin || m_items[i].ch == kFieldEnd)
      ++fieldMarks[m_items[i].obj];
  // Maps story positions, counted from `start`, to fragment positions. A skipped item gets the
  // index of the next one copied, so bookmarks touching it still land in the right place. The
  // extra last entry serves bookmarks ending at `end`.
  std::vector<size_t> map(end - start + 1, 0);
  for (size_t i = start; i < end; ++i) {
    map[i - start] = frag.items.size();
    const StoryItem& it = m_items[i];
    WordFragment::Item out{it.ch, CharAt(it.cf), ParaAt(it.pf), CellAt(it.xf), it.obj};
    if (IsTableMark(it.ch) && !wholeTables.count(it.obj)) {
      if (it.ch != kCellEnd)
        continue;
      out.ch = kParaEnd; // a cell of a partly copied table comes as a paragraph
      out.obj = -1;
      out.xf = CellFormat();
    } else if ((it.ch == kFieldBegin || it.ch == kFieldEnd) && fieldMarks[it.obj] != 2) {
      continue;
    }
    if (IsTableMark(it.ch))
      frag.tables[it.obj] = m_tables.at(it.obj);
    else if (it.ch == kPicture)
      frag.pictures[it.obj] = m_pictures.at(it.obj);
    else if (it.ch == kFieldBegin)
      frag.fields[it.obj] = m_fields.at(it.obj);
    frag.items.push_back(out);
  }
  map[end - start] = frag.items.size();
  // A bookmark has to lie wholly in the range; an empty one at either edge is left out.
  for (const BookmarkData& b : m_bookmarks)
    if (b.start >= start && b.end <= end && !(b.start == b.end && (b.start == start || b.end == end)))
      frag.bookmarks.push_back({b.name, map[b.start - start], map[b.end - start]});
  return frag;
}

size_t Document::PasteFragment(size_t pos, const WordFragment& frag) {
  pos = std::min(pos, m_items.size() - 1);
  // What the fragment brings gets new ids, so pasting it twice gives separate tables, pictures and
  // fields instead of two uses of the same ones.
  std::map<int, int> tableIds, pictureIds, fieldIds;
  for (const auto& [old, props] : frag.tables)
    tableIds[old] = NewTableId(props);
  for (const auto& [old, pic] : frag.pictures)
    pictureIds[old] = AddPicture(pic);
  for (const auto& [old, field] : frag.fields)
    fieldIds[old] = AddField(field);
  std::vector<StoryItem> items;
  items.reserve(frag.items.size());
  for (const WordFragment::Item& it : frag.items) {
    StoryItem s{it.ch, InternChar(it.cf), InternPara(it.pf), InternCell(it.xf), -1};
    if (IsTableMark(it.ch))
      s.obj = tableIds.at(it.obj);
    else if (it.ch == kPicture)
      s.obj = pictureIds.at(it.obj);
    else if (it.ch == kFieldBegin || it.ch == kFieldEnd)
      s.obj = fieldIds.at(it.obj);
    if (!it.pf.style.empty())
      EnsureBuiltinStyle(it.pf.style);
    items.push_back(s);
  }
  const size_t before = m_items.size();
  InsertItems(pos, items);
  const size_t added = m_items.size() - before;
  // InsertItems adds a mark when a fragment beginning with a table is pasted into the middle of a
  // paragraph. The mark stands in front of the pasted items, so the bookmarks move on by it. Names
  // the document already has keep their old place.
  const size_t split = added - items.size(); // paragraph marks added in front of tables
  for (const BookmarkData& b : frag.bookmarks)
    if (!BookmarkExists(b.name))
      SetBookmark(b.name, pos + std::min(b.start + split, added), pos + std::min(b.end + split, added));
  return pos + added;
}

// ---- contents fields ----------------------------------------------------------------------

int Document::UpdateContentsFields(size_t start, size_t end) {
  struct Span {
    size_t begin, end;
    int id;
  };
  // `open` keeps the position of a begin mark by field id until its end mark turns up, so nested
  // fields pair correctly. A field is taken when its code begins with TOC, in upper or lower case,
  // and its span touches the range.
  std::vector<Span> fields;
  std::map<int, size_t> open;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].ch == kFieldBegin)
      open[m_items[i].obj] = i;
    else if (m_items[i].ch == kFieldEnd && open.count(m_items[i].obj)) {
      const size_t b = open[m_items[i].obj];
      const std::string code = AsciiUpper(Trim(m_fields[m_items[i].obj].code));
      if (code.compare(0, 3, "TOC") == 0 && b <= end && i >= start)
        fields.push_back({b, i, m_items[i].obj});
    }
  }
  // Last first, so the positions of the earlier ones stay right.
  for (auto f = fields.rbegin(); f != fields.rend(); ++f) {
    int lo = 1, hi = 9;
    const std::string code = m_fields[f->id].code;
    const size_t o = code.find("\\o");
    if (o != std::string::npos) {
      // For \o "1-3", q is the opening quote, so the digits stand at q + 1 and q + 3 and levels 1
      // to 3 are listed. The upper level is clamped to no less than the lower: "3-1" gives 3 to 3.
      // Without the switch, levels 1 to 9 are listed.
      const size_t q = code.find('"', o);
      if (q != std::string::npos && q + 3 < code.size() && code[q + 2] == '-') {
        lo = std::clamp(code[q + 1] - '0', 1, 9);
        hi = std::clamp(code[q + 3] - '0', lo, 9);
      }
    }
    // Entries: the heading paragraphs outside this field.
    std::vector<std::pair<int, std::string>> entries;
    // Text gathers up to a paragraph mark, whose style then decides whether it is a heading of a
    // wanted level. The field's present content is skipped, or its old entries could be read back
    // in. Headings of blanks alone are left out.
    std::string text;
    bool hasText = false;
    for (size_t i = 0; i < m_items.size(); ++i) {
      const char32_t c = m_items[i].ch;
      if (i > f->begin && i < f->end)
        continue;
      if (c < kParaEnd) {
        AppendUtf8(text, c == '\t' ? U' ' : c);
        hasText = true;
      } else if (IsParagraphMark(c)) {
        const int level = OutlineLevel(ParaAt(m_items[i].pf).style);
        if (hasText && level >= lo && level <= hi && !Trim(text).empty())
          entries.push_back({level, Trim(text)});
        text.clear();
        hasText = false;
      }
    }
    DeleteContent(f->begin + 1, f->end);
    // DeleteContent may keep marks inside the field, so the end mark is looked for by its id
    // instead of being expected right after the begin mark.
    size_t endMark = f->begin + 1;
    while (endMark + 1 < m_items.size() &&
           !(m_items[endMark].ch == kFieldEnd && m_items[endMark].obj == f->id))
      ++endMark;
    std::vector<StoryItem> items;
    const uint32_t cf = m_items[f->begin].cf;
    for (size_t e = 0; e < entries.size(); ++e) {
      const std::string style = "TOC" + std::to_string(entries[e].first);
      EnsureBuiltinStyle(style);
      ParaFormat pf;
      pf.style = style;
      std::vector<StoryItem> t = TextItems(entries[e].second, cf, 0);
      items.insert(items.end(), t.begin(), t.end());
      // The entries are separated by paragraph marks in their own TOC styles. The last entry gets
      // no mark, because it shares the paragraph in which the field ends; that paragraph's mark is
      // given the style instead.
      if (e + 1 < entries.size())
        items.push_back(StoryItem{kParaEnd, cf, InternPara(pf), 0, -1});
      else
        SetItemPara(ParagraphEnd(endMark), InternPara(pf));
    }
    InsertItems(endMark, items);
  }
  return static_cast<int>(fields.size());
}

} // namespace office
