// DocxFile.cpp - WordprocessingML reader and writer of the document model.
#include "office/DocxFile.h"

#include "office/OoxmlPackage.h"
#include "office/PictureFile.h"
#include "office/TableFit.h"
#include "office/WordDocument.h"
#include "office/XmlPart.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace office {
namespace {

const char kRelBase[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char kMainDocType[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
const char kMainTemplateType[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const char kStylesType[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
const char kSettingsType[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
const char kCoreType[] = "application/vnd.openxmlformats-package.core-properties+xml";
const char kCoreRel[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

// Points to twentieths of a point and to English Metric Units.
constexpr double kTwipsPerPoint = 20;
constexpr double kEmuPerPoint = 12700;

bool RelIs(const PackageRel& r, const char* kind) {
  const std::string& t = r.type;
  const size_t slash = t.rfind('/');
  return slash != std::string::npos && t.compare(slash + 1, std::string::npos, kind) == 0;
}

std::string MainPart(const OoxmlPackage& pkg) {
  for (const PackageRel& r : pkg.Rels(""))
    if (RelIs(r, "officeDocument") && !r.external)
      return r.target;
  return "word/document.xml";
}

// ---- reading ------------------------------------------------------------------------------

class Reader {
public:
  Reader(const OoxmlPackage& pkg, Document& doc, const std::string& main)
      : m_pkg(pkg), m_doc(doc), m_main(main) {
    for (const PackageRel& r : pkg.Rels(main))
      m_rels[r.id] = r;
  }

  bool Body(const TiXmlElement* body, std::string& error) {
    if (!Blocks(body, 0, error))
      return false;
    std::vector<Document::BookmarkData> marks;
    for (auto& [id, b] : m_bookmarks)
      if (!b.name.empty())
        marks.push_back({b.name, b.start, b.hasEnd ? b.end : b.start});
    m_doc.ReplaceStory(std::move(m_items), std::move(marks));
    return true;
  }

private:
  struct Mark {
    std::string name;
    size_t start = 0, end = 0;
    bool hasEnd = false;
  };
  struct OpenField {
    int id = -1;
    std::string code;
    bool separated = false;
  };

  void BookmarkStart(const TiXmlElement* e) {
    Mark& m = m_bookmarks[AttrOr(e, "id")];
    m.name = AttrOr(e, "name");
    m.start = m_items.size();
  }
  void BookmarkEnd(const TiXmlElement* e) {
    auto it = m_bookmarks.find(AttrOr(e, "id"));
    if (it != m_bookmarks.end()) {
      it->second.end = m_items.size();
      it->second.hasEnd = true;
    }
  }

  bool Blocks(const TiXmlElement* parent, int depth, std::string& error) {
    for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (IsNamed(e, "p"))
        Paragraph(e);
      else if (IsNamed(e, "tbl")) {
        if (!TableBlock(e, depth + 1, error))
          return false;
      } else if (IsNamed(e, "sdt")) {
        if (const TiXmlElement* c = FirstChildNamed(e, "sdtContent"))
          if (!Blocks(c, depth, error))
            return false;
      } else if (IsNamed(e, "bookmarkStart"))
        BookmarkStart(e);
      else if (IsNamed(e, "bookmarkEnd"))
        BookmarkEnd(e);
    }
    return true;
  }

  CharFormat RunFormat(const TiXmlElement* rPr) {
    CharFormat f;
    if (rPr == nullptr)
      return f;
    f.bold = OnOff(rPr, "b", false);
    f.italic = OnOff(rPr, "i", false);
    if (const TiXmlElement* sz = FirstChildNamed(rPr, "sz")) {
      const long long half = AttrInt(sz, "val", 0);
      if (half >= 2 && half <= 3276)
        f.size = half / 2.0;
    }
    if (const TiXmlElement* c = FirstChildNamed(rPr, "color"))
      ParseHexColor(AttrOr(c, "val", "auto"), f.color);
    if (const TiXmlElement* fonts = FirstChildNamed(rPr, "rFonts"))
      f.font = AttrOr(fonts, "eastAsia", AttrOr(fonts, "ascii"));
    return f;
  }

  void Paragraph(const TiXmlElement* p) {
    ParaFormat pf;
    CharFormat markFormat;
    bool section = false;
    if (const TiXmlElement* pPr = FirstChildNamed(p, "pPr")) {
      pf.style = AttrOr(FirstChildNamed(pPr, "pStyle"), "val");
      const std::string jc = AttrOr(FirstChildNamed(pPr, "jc"), "val");
      if (jc == "left" || jc == "start")
        pf.align = 0;
      else if (jc == "center")
        pf.align = 1;
      else if (jc == "right" || jc == "end")
        pf.align = 2;
      else if (jc == "both" || jc == "distribute")
        pf.align = 3;
      if (const TiXmlElement* num = FirstChildNamed(pPr, "numPr"))
        pf.noNumbering = AttrOr(FirstChildNamed(num, "numId"), "val") == "0";
      pf.keepNext = OnOff(pPr, "keepNext", false);
      markFormat = RunFormat(FirstChildNamed(pPr, "rPr"));
      section = FirstChildNamed(pPr, "sectPr") != nullptr;
    }
    Inline(p);
    m_items.push_back(StoryItem{section ? kSectionEnd : kParaEnd, m_doc.InternChar(markFormat),
                                m_doc.InternPara(pf), 0, -1});
  }

  void Inline(const TiXmlElement* parent) {
    for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (IsNamed(e, "r"))
        Run(e);
      else if (IsNamed(e, "bookmarkStart"))
        BookmarkStart(e);
      else if (IsNamed(e, "bookmarkEnd"))
        BookmarkEnd(e);
      else if (IsNamed(e, "fldSimple")) {
        const int id = m_doc.AddField({Trim(AttrOr(e, "instr"))});
        m_items.push_back(StoryItem{kFieldBegin, 0, 0, 0, id});
        Inline(e);
        m_items.push_back(StoryItem{kFieldEnd, 0, 0, 0, id});
      } else if (IsNamed(e, "hyperlink") || IsNamed(e, "smartTag") || IsNamed(e, "ins")) {
        Inline(e);
      } else if (IsNamed(e, "sdt")) {
        if (const TiXmlElement* c = FirstChildNamed(e, "sdtContent"))
          Inline(c);
      }
    }
  }

  void Run(const TiXmlElement* r) {
    const CharFormat format = RunFormat(FirstChildNamed(r, "rPr"));
    const uint32_t cf = m_doc.InternChar(format);
    for (const TiXmlElement* e = r->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (IsNamed(e, "t")) {
        for (const StoryItem& it : m_doc.TextItems(TextOf(e), cf, 0))
          if (it.ch < kParaEnd)
            m_items.push_back(it);
      } else if (IsNamed(e, "tab"))
        m_items.push_back(StoryItem{'\t', cf, 0, 0, -1});
      else if (IsNamed(e, "br"))
        m_items.push_back(
            StoryItem{AttrOr(e, "type") == "page" ? kPageBreak : kLineBreak, cf, 0, 0, -1});
      else if (IsNamed(e, "cr"))
        m_items.push_back(StoryItem{kLineBreak, cf, 0, 0, -1});
      else if (IsNamed(e, "sym")) {
        CharFormat f = format;
        f.font = AttrOr(e, "font", f.font);
        f.symbol = true;
        const unsigned long code = std::strtoul(AttrOr(e, "char", "0").c_str(), nullptr, 16);
        if (code > 0 && code <= 0x10FFFF)
          m_items.push_back(StoryItem{static_cast<char32_t>(code), m_doc.InternChar(f), 0, 0, -1});
      } else if (IsNamed(e, "drawing"))
        Drawing(e, cf);
      else if (IsNamed(e, "fldChar")) {
        const std::string type = AttrOr(e, "fldCharType");
        if (type == "begin")
          m_fields.push_back(OpenField{});
        else if (type == "separate" && !m_fields.empty()) {
          OpenField& f = m_fields.back();
          f.id = m_doc.AddField({Trim(f.code)});
          f.separated = true;
          m_items.push_back(StoryItem{kFieldBegin, cf, 0, 0, f.id});
        } else if (type == "end" && !m_fields.empty()) {
          OpenField f = m_fields.back();
          m_fields.pop_back();
          if (!f.separated) {
            f.id = m_doc.AddField({Trim(f.code)});
            m_items.push_back(StoryItem{kFieldBegin, cf, 0, 0, f.id});
          }
          m_items.push_back(StoryItem{kFieldEnd, cf, 0, 0, f.id});
        }
      } else if (IsNamed(e, "instrText") && !m_fields.empty())
        m_fields.back().code += TextOf(e);
    }
  }

  static const TiXmlElement* Find(const TiXmlElement* e, const char* local, int depth = 0) {
    if (e == nullptr || depth > 12)
      return nullptr;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      if (IsNamed(c, local))
        return c;
      if (const TiXmlElement* f = Find(c, local, depth + 1))
        return f;
    }
    return nullptr;
  }

  void Drawing(const TiXmlElement* drawing, uint32_t cf) {
    const TiXmlElement* blip = Find(drawing, "blip");
    const TiXmlElement* extent = Find(drawing, "extent");
    auto rel = m_rels.find(AttrOr(blip, "embed"));
    if (rel == m_rels.end() || rel->second.external)
      return;
    const std::string* bytes = m_pkg.Part(rel->second.target);
    PictureData pic;
    if (bytes == nullptr || !SniffPicture(*bytes, pic.ext, pic.widthPt, pic.heightPt))
      return; // a picture we cannot carry is left out
    pic.bytes = *bytes;
    const long long cx = AttrInt(extent, "cx", 0), cy = AttrInt(extent, "cy", 0);
    if (cx > 0 && cy > 0 && cx < (1ll << 40) && cy < (1ll << 40)) {
      pic.widthPt = cx / kEmuPerPoint;
      pic.heightPt = cy / kEmuPerPoint;
    }
    m_items.push_back(StoryItem{kPicture, cf, 0, 0, m_doc.AddPicture(std::move(pic))});
  }

  static TableBorder Border(const TiXmlElement* e) {
    TableBorder b;
    if (e == nullptr)
      return b;
    const std::string val = AttrOr(e, "val", "single");
    b.visible = val != "nil" && val != "none";
    b.lineWidth = static_cast<int>(std::clamp<long long>(AttrInt(e, "sz", 4), 2, 96));
    ParseHexColor(AttrOr(e, "color", "auto"), b.color);
    return b;
  }

  bool TableBlock(const TiXmlElement* tbl, int depth, std::string& error) {
    if (depth > DocxFile::kMaxTableDepth) {
      error = "tables nested deeper than " + std::to_string(DocxFile::kMaxTableDepth);
      return false;
    }
    TableProps props;
    if (const TiXmlElement* pr = FirstChildNamed(tbl, "tblPr")) {
      if (const TiXmlElement* borders = FirstChildNamed(pr, "tblBorders")) {
        static const char* kNames[6][2] = {{"top", "top"},         {"left", "start"},
                                           {"bottom", "bottom"},   {"right", "end"},
                                           {"insideH", "insideH"}, {"insideV", "insideV"}};
        for (int i = 0; i < 6; ++i) {
          const TiXmlElement* b = FirstChildNamed(borders, kNames[i][0]);
          props.borders[i] = Border(b ? b : FirstChildNamed(borders, kNames[i][1]));
        }
        if (const TiXmlElement* top = FirstChildNamed(borders, "top"))
          props.shadow = AttrOr(top, "shadow") == "1" || AttrOr(top, "shadow") == "true";
      }
      props.allowAutoFit = AttrOr(FirstChildNamed(pr, "tblLayout"), "type") != "fixed";
    }
    if (const TiXmlElement* grid = FirstChildNamed(tbl, "tblGrid"))
      for (const TiXmlElement* c = FirstChildNamed(grid, "gridCol"); c; c = NextNamed(c, "gridCol"))
        props.gridWidths.push_back(std::max(1.0, AttrInt(c, "w", 1440) / kTwipsPerPoint));
    const int id = m_doc.NewTableId(props);
    const size_t start = m_items.size();
    m_items.push_back(StoryItem{kTableStart, 0, 0, 0, id});
    int rows = 0, maxGrid = 0;
    // The heading is the unbroken run of rows marked as heading from the first; the table keeps its
    // rows whole when every row says so.
    bool inHeading = true, everyRowWhole = true;
    for (const TiXmlElement* tr = FirstChildNamed(tbl, "tr"); tr; tr = NextNamed(tr, "tr")) {
      const TiXmlElement* trPr = FirstChildNamed(tr, "trPr");
      const bool heading = trPr && OnOff(trPr, "tblHeader", false);
      const bool whole = trPr && OnOff(trPr, "cantSplit", false);
      int grid = 0, cells = 0;
      for (const TiXmlElement* tc = FirstChildNamed(tr, "tc"); tc; tc = NextNamed(tc, "tc")) {
        CellFormat f;
        if (const TiXmlElement* pr = FirstChildNamed(tc, "tcPr")) {
          f.gridSpan = static_cast<int>(
              std::clamp<long long>(AttrInt(FirstChildNamed(pr, "gridSpan"), "val", 1), 1, 63));
          if (const TiXmlElement* vm = FirstChildNamed(pr, "vMerge"))
            f.vMerge = AttrOr(vm, "val") == "restart" ? 1 : 2;
          if (const TiXmlElement* shd = FirstChildNamed(pr, "shd"))
            ParseHexColor(AttrOr(shd, "fill", "auto"), f.shading);
          const std::string v = AttrOr(FirstChildNamed(pr, "vAlign"), "val");
          f.vAlign = v == "top" ? 0 : v == "center" ? 1 : v == "bottom" ? 3 : -1;
        }
        const size_t before = m_items.size();
        if (!Blocks(tc, depth, error))
          return false;
        if (m_items.size() > before && m_items.back().ch == kParaEnd) {
          m_items.back().ch = kCellEnd;
          m_items.back().obj = id;
          m_items.back().xf = m_doc.InternCell(f);
        } else {
          m_items.push_back(StoryItem{kCellEnd, 0, 0, m_doc.InternCell(f), id});
        }
        grid += f.gridSpan;
        ++cells;
      }
      if (cells == 0)
        continue;
      m_items.push_back(StoryItem{kRowEnd, 0, 0, 0, id});
      maxGrid = std::max(maxGrid, grid);
      ++rows;
      inHeading = inHeading && heading;
      if (inHeading)
        m_doc.Props(id).headingRows = rows;
      everyRowWhole = everyRowWhole && whole;
    }
    m_doc.Props(id).allowRowBreak = rows == 0 || !everyRowWhole;
    if (rows == 0) {
      m_items.resize(start);
      m_doc.ForgetTable(id);
      return true;
    }
    m_items.push_back(StoryItem{kTableEnd, 0, 0, 0, id});
    auto& widths = m_doc.Props(id).gridWidths;
    const double share = widths.empty() ? 415.3 / maxGrid : widths.back();
    while (static_cast<int>(widths.size()) < maxGrid)
      widths.push_back(share);
    return true;
  }

  const OoxmlPackage& m_pkg;
  Document& m_doc;
  std::string m_main;
  std::map<std::string, PackageRel> m_rels;
  std::vector<StoryItem> m_items;
  std::map<std::string, Mark> m_bookmarks;
  std::vector<OpenField> m_fields;
};

void ReadStyles(const OoxmlPackage& pkg, const std::string& main, Document& doc) {
  for (const PackageRel& r : pkg.Rels(main)) {
    if (!RelIs(r, "styles"))
      continue;
    const std::string* xml = pkg.Part(r.target);
    TiXmlDocument x;
    std::string error;
    if (xml == nullptr || !ParseXmlPart(r.target, *xml, x, error))
      return;
    for (const TiXmlElement* s = FirstChildNamed(x.RootElement(), "style"); s;
         s = NextNamed(s, "style")) {
      if (AttrOr(s, "type") != "paragraph")
        continue;
      StyleInfo info;
      info.id = AttrOr(s, "styleId");
      info.name = AttrOr(FirstChildNamed(s, "name"), "val", info.id);
      info.basedOn = AttrOr(FirstChildNamed(s, "basedOn"), "val");
      info.outline = static_cast<int>(
          AttrInt(FirstChildNamed(FirstChildNamed(s, "pPr"), "outlineLvl"), "val", -1));
      info.size = AttrInt(FirstChildNamed(FirstChildNamed(s, "rPr"), "sz"), "val", 0) / 2.0;
      if (!info.id.empty())
        doc.AddStyle(info);
    }
    return;
  }
}

void ReadCore(const OoxmlPackage& pkg, Document& doc) {
  for (const PackageRel& r : pkg.Rels("")) {
    if (!RelIs(r, "core-properties"))
      continue;
    const std::string* xml = pkg.Part(r.target);
    TiXmlDocument x;
    std::string error;
    if (xml == nullptr || !ParseXmlPart(r.target, *xml, x, error))
      return;
    static const char* kKeys[][2] = {{"title", "dc:title"},       {"subject", "dc:subject"},
                                     {"creator", "dc:creator"},   {"keywords", "cp:keywords"},
                                     {"description", "dc:description"},
                                     {"category", "cp:category"}, {"lastModifiedBy", "cp:lastModifiedBy"}};
    for (const auto& k : kKeys)
      if (const TiXmlElement* e = FirstChildNamed(x.RootElement(), k[0]))
        doc.CoreProperties()[k[1]] = TextOf(e);
    return;
  }
}

// ---- writing ------------------------------------------------------------------------------

std::string Twips(double points) { return std::to_string(std::lround(points * kTwipsPerPoint)); }

class Writer {
public:
  explicit Writer(const Document& doc) : m_doc(doc), m_items(doc.Items()) {
    const auto& marks = doc.Bookmarks();
    for (size_t i = 0; i < marks.size(); ++i) {
      m_starts.insert({marks[i].start, static_cast<int>(i)});
      m_ends.insert({marks[i].end, static_cast<int>(i)});
    }
  }

  std::string Body() {
    std::string out;
    Blocks(0, m_items.size() - 1, out);
    return out;
  }

  // Pictures used, by id, with their part names and relationship ids.
  struct PictureRef {
    std::string part, rel;
  };
  std::map<int, PictureRef> pictures;
  bool hasContents = false;

private:
  void Blocks(size_t from, size_t lastMark, std::string& out) {
    size_t i = from;
    while (i <= lastMark && i < m_items.size()) {
      if (m_items[i].ch == kTableStart) {
        const Document::TableLayout* t = m_doc.Layout(m_items[i].obj);
        if (t == nullptr) { // cannot happen in a sound story; skip the mark
          ++i;
          continue;
        }
        Table(*t, out);
        i = t->end + 1;
        continue;
      }
      size_t mark = i;
      while (mark < m_items.size() && !IsParagraphMark(m_items[mark].ch))
        ++mark;
      Paragraph(i, std::min(mark, m_items.size() - 1), out);
      i = mark + 1;
    }
  }

  void Marks(size_t pos, std::string& out) {
    for (auto [a, b] = m_starts.equal_range(pos); a != b; ++a)
      out += "<w:bookmarkStart w:id=\"" + std::to_string(a->second) + "\" w:name=\"" +
             XmlEscape(m_doc.Bookmarks()[a->second].name) + "\"/>";
    for (auto [a, b] = m_ends.equal_range(pos); a != b; ++a)
      out += "<w:bookmarkEnd w:id=\"" + std::to_string(a->second) + "\"/>";
  }

  // Marks at positions between blocks (before a table, between rows) go into the next paragraph.
  void PendingMarks(size_t from, size_t to, std::string& out) {
    for (size_t p = from; p < to; ++p)
      Marks(p, out);
  }

  std::string RunProps(const CharFormat& f) const {
    std::string p;
    if (!f.font.empty())
      p += "<w:rFonts w:ascii=\"" + XmlEscape(f.font) + "\" w:hAnsi=\"" + XmlEscape(f.font) +
           "\" w:eastAsia=\"" + XmlEscape(f.font) + "\" w:cs=\"" + XmlEscape(f.font) + "\"/>";
    if (f.bold)
      p += "<w:b/><w:bCs/>";
    if (f.italic)
      p += "<w:i/><w:iCs/>";
    if (f.color != kAutoColor)
      p += "<w:color w:val=\"" + HexColor(f.color) + "\"/>";
    if (f.size > 0) {
      const std::string half = std::to_string(std::lround(f.size * 2));
      p += "<w:sz w:val=\"" + half + "\"/><w:szCs w:val=\"" + half + "\"/>";
    }
    return p.empty() ? p : "<w:rPr>" + p + "</w:rPr>";
  }

  void Paragraph(size_t from, size_t mark, std::string& out) {
    const StoryItem& m = m_items[mark];
    const ParaFormat& pf = m_doc.ParaAt(m.pf);
    out += "<w:p>";
    std::string ppr;
    if (!pf.style.empty() && pf.style != "Normal")
      ppr += "<w:pStyle w:val=\"" + XmlEscape(pf.style) + "\"/>";
    if (pf.keepNext)
      ppr += "<w:keepNext/>";
    if (pf.noNumbering)
      ppr += "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>";
    static const char* kJc[] = {"left", "center", "right", "both"};
    if (pf.align >= 0 && pf.align <= 3)
      ppr += std::string("<w:jc w:val=\"") + kJc[pf.align] + "\"/>";
    ppr += RunProps(m_doc.CharAt(m.cf));
    if (m.ch == kSectionEnd)
      ppr += SectionProps(true);
    if (!ppr.empty())
      out += "<w:pPr>" + ppr + "</w:pPr>";
    PendingMarks(m_pendingFrom, from, out);
    m_pendingFrom = mark + 1;

    size_t i = from;
    while (i < mark) {
      Marks(i, out);
      const StoryItem& it = m_items[i];
      const CharFormat& format = m_doc.CharAt(it.cf);
      const bool symbol = format.symbol;
      const std::string rpr = RunProps(format);
      if (it.ch < kParaEnd || it.ch == kLineBreak || it.ch == kPageBreak) {
        // A run of characters of one format (marks of bookmarks end it).
        out += "<w:r>" + rpr;
        std::string text;
        auto flush = [&] {
          if (!text.empty())
            out += "<w:t xml:space=\"preserve\">" + XmlEscape(text) + "</w:t>";
          text.clear();
        };
        size_t j = i;
        for (; j < mark; ++j) {
          const StoryItem& c = m_items[j];
          if (c.cf != it.cf || (j > i && (m_starts.count(j) || m_ends.count(j))))
            break;
          if (c.ch == '\t') {
            flush();
            out += "<w:tab/>";
          } else if (c.ch == kLineBreak) {
            flush();
            out += "<w:br/>";
          } else if (c.ch == kPageBreak) {
            flush();
            out += "<w:br w:type=\"page\"/>";
          } else if (c.ch < kParaEnd && symbol) {
            // A symbol keeps its font and code as the word processor stores them.
            flush();
            out += "<w:sym" + (format.font.empty() ? std::string() : " w:font=\"" + XmlEscape(format.font) + "\"") +
                   " w:char=\"" + StrFormat("%04X", static_cast<unsigned>(c.ch)) + "\"/>";
          } else if (c.ch < kParaEnd)
            AppendUtf8(text, c.ch);
          else
            break;
        }
        flush();
        out += "</w:r>";
        i = j;
        continue;
      }
      if (it.ch == kPicture)
        Picture(it, rpr, out);
      else if (it.ch == kFieldBegin) {
        const std::string code = m_doc.Field(it.obj).code;
        // Contents and page references need the layout: office suites refresh them on opening.
        const std::string upper = AsciiUpper(Trim(code));
        if (upper.compare(0, 3, "TOC") == 0 || upper.compare(0, 7, "PAGEREF") == 0)
          hasContents = true;
        out += "<w:r>" + rpr + "<w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>" + rpr +
               "<w:instrText xml:space=\"preserve\"> " + XmlEscape(code) +
               " </w:instrText></w:r><w:r>" + rpr + "<w:fldChar w:fldCharType=\"separate\"/></w:r>";
      } else if (it.ch == kFieldEnd)
        out += "<w:r>" + rpr + "<w:fldChar w:fldCharType=\"end\"/></w:r>";
      ++i;
    }
    Marks(mark, out);
    if (mark + 1 == m_items.size())
      Marks(mark + 1, out); // the very end of the story
    out += "</w:p>";
  }

  void Picture(const StoryItem& it, const std::string& rpr, std::string& out) {
    const PictureData& pic = m_doc.Picture(it.obj);
    auto& ref = pictures[it.obj];
    if (ref.part.empty()) {
      ref.part = "word/media/vesk_picture" + std::to_string(it.obj) + "." + pic.ext;
      ref.rel = "rIdVeskPic" + std::to_string(it.obj);
    }
    const std::string n = std::to_string(++m_drawingCount);
    const std::string cx = std::to_string(std::llround(pic.widthPt * kEmuPerPoint));
    const std::string cy = std::to_string(std::llround(pic.heightPt * kEmuPerPoint));
    out += "<w:r>" + rpr +
           "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
           "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>"
           "<wp:docPr id=\"" + n + "\" name=\"Picture " + n + "\"/>"
           "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
           "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
           "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + n + "\" name=\"picture" + n + "." + pic.ext +
           "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + ref.rel +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
           "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/></a:xfrm>"
           "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
  }

  static std::string BorderXml(const char* name, const TableBorder& b, bool shadow) {
    if (!b.visible)
      return std::string("<w:") + name + " w:val=\"nil\"/>";
    return std::string("<w:") + name + " w:val=\"single\" w:sz=\"" + std::to_string(b.lineWidth) +
           "\" w:space=\"0\" w:color=\"" + HexColor(b.color) + "\"" +
           (shadow ? " w:shadow=\"1\"" : "") + "/>";
  }

  void Table(const Document::TableLayout& t, std::string& out) {
    const TableProps& props = m_doc.Props(t.id);
    out += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    static const char* kNames[6] = {"top", "left", "bottom", "right", "insideH", "insideV"};
    for (int b = 0; b < 6; ++b)
      out += BorderXml(kNames[b], props.borders[b], props.shadow && b < 4);
    out += "</w:tblBorders>";
    if (!props.allowAutoFit)
      out += "<w:tblLayout w:type=\"fixed\"/>";
    // The columns as laid out: scaled to the page's text width, or to the cell a nested table
    // stands in, so that no column runs off the paper, and each wide enough for the figures it holds
    // (with narrower cell margins where they need it) and, where the page has room, for its labels.
    std::vector<double> figures, labels;
    RunWidths(t, props, figures, labels);
    SFittedColumns fit = FitColumnsToFigures(
        props.gridWidths, m_cellWidths.empty() ? m_doc.TextWidth() : m_cellWidths.back(), figures, labels);
    if (props.cellMargin >= 0)
      fit.cellMargin = props.cellMargin;
    const std::vector<double>& grid = fit.widths;
    if (fit.cellMargin != kDefaultCellMargin)
      out += "<w:tblCellMar><w:left w:w=\"" + Twips(fit.cellMargin) + "\" w:type=\"dxa\"/><w:right w:w=\"" +
             Twips(fit.cellMargin) + "\" w:type=\"dxa\"/></w:tblCellMar>";
    out += "<w:tblLook w:val=\"0000\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"0\" "
           "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
    for (double w : grid)
      out += "<w:gridCol w:w=\"" + Twips(w) + "\"/>";
    out += "</w:tblGrid>";
    int rowNumber = 0;
    for (const auto& row : t.rows) {
      ++rowNumber;
      out += "<w:tr>";
      const bool heading = rowNumber <= props.headingRows;
      if (heading || !props.allowRowBreak)
        out += std::string("<w:trPr>") + (props.allowRowBreak ? "" : "<w:cantSplit/>") +
               (heading ? "<w:tblHeader/>" : "") + "</w:trPr>";
      for (const auto& cell : row.cells) {
        const CellFormat& f = m_doc.CellAt(m_items[cell.end].xf);
        double width = 0;
        for (int g = cell.grid; g < cell.grid + f.gridSpan && g < int(grid.size()); ++g)
          width += grid[g];
        out += "<w:tc><w:tcPr><w:tcW w:w=\"" + Twips(width) + "\" w:type=\"dxa\"/>";
        if (f.gridSpan > 1)
          out += "<w:gridSpan w:val=\"" + std::to_string(f.gridSpan) + "\"/>";
        if (f.vMerge == 1)
          out += "<w:vMerge w:val=\"restart\"/>";
        else if (f.vMerge == 2)
          out += "<w:vMerge/>";
        if (f.shading != kAutoColor)
          out += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + HexColor(f.shading) + "\"/>";
        if (f.vAlign >= 0)
          out += std::string("<w:vAlign w:val=\"") +
                 (f.vAlign == 0 ? "top" : f.vAlign == 1 ? "center" : "bottom") + "\"/>";
        out += "</w:tcPr>";
        m_cellWidths.push_back(width - 2 * fit.cellMargin);
        Blocks(cell.start, cell.end, out);
        m_cellWidths.pop_back();
        out += "</w:tc>";
      }
      out += "</w:tr>";
    }
    out += "</w:tbl>";
  }

  // The widest figure (points) in each grid column's cells (those of one column) that a line cannot
  // break, and the widest line of those cells that is a label (LabelWidth; of a heading row half of
  // it: a column's title may take two lines), without the cell's margins; 0 for a column without
  // either.
  void RunWidths(const Document::TableLayout& t, const TableProps& props, std::vector<double>& figures,
                 std::vector<double>& labels) const {
    // Beyond the margins: the cell's borders and the rounding of the face's widths.
    constexpr double kRunSlack = 3.0;
    const size_t columns = props.gridWidths.size();
    figures.assign(columns, 0.0);
    labels.assign(columns, 0.0);
    int rowNumber = 0;
    for (const auto& row : t.rows) {
      const bool heading = ++rowNumber <= props.headingRows;
      for (const auto& cell : row.cells) {
        const CellFormat& f = m_doc.CellAt(m_items[cell.end].xf);
        if (f.gridSpan != 1 || cell.grid < 0 || static_cast<size_t>(cell.grid) >= columns)
          continue;
        double need = 0.0, label = 0.0, size = 0.0, paragraphSize = 0.0;
        std::string text;
        const auto endRun = [&] {
          if (!text.empty()) {
            need = std::max(need, FigureRunWidth(text, size));
            label = std::max(label, LabelWidth(text, size));
          }
          text.clear();
          size = 0.0;
        };
        int depth = 0;
        for (size_t i = cell.start; i < cell.end; ++i) {
          const char32_t ch = m_items[i].ch;
          if (ch == kTableStart || ch == kTableEnd) {
            depth += ch == kTableStart ? 1 : -1; // a nested table fits itself
            endRun();
            continue;
          }
          if (depth > 0)
            continue;
          if (ch >= kParaEnd) {
            // Paragraph and line ends, pictures and fields end a run.
            endRun();
            if (IsParagraphMark(ch))
              paragraphSize = 0.0;
            continue;
          }
          double pt = m_doc.CharAt(m_items[i].cf).size;
          if (pt <= 0.0) {
            if (paragraphSize <= 0.0)
              paragraphSize = m_doc.EffectiveSize(i);
            pt = paragraphSize;
          }
          size = std::max(size, pt);
          AppendUtf8(text, ch);
        }
        endRun();
        const size_t g = static_cast<size_t>(cell.grid);
        if (need > 0.0)
          figures[g] = std::max(figures[g], need + kRunSlack);
        if (label > 0.0)
          labels[g] = std::max(labels[g], (heading ? label / 2 : label) + kRunSlack);
      }
    }
  }

public:
  std::string SectionProps(bool nextPage) const {
    std::string s = m_doc.SectionXml();
    if (s.empty())
      s = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
          "w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" w:footer=\"992\" "
          "w:gutter=\"0\"/><w:cols w:space=\"425\"/></w:sectPr>";
    if (nextPage) {
      // A section ended by a break is a new-page section; headers stay with the last section.
      const size_t close = s.find('>');
      if (close != std::string::npos && s.find("<w:type ") == std::string::npos)
        s.insert(close + 1, "<w:type w:val=\"nextPage\"/>");
    }
    return s;
  }

private:
  const Document& m_doc;
  const std::vector<StoryItem>& m_items;
  std::multimap<size_t, int> m_starts, m_ends;
  size_t m_pendingFrom = 0;
  int m_drawingCount = 0;
  // The content widths (points) of the cells being written, innermost last.
  std::vector<double> m_cellWidths;
};

std::string BuiltinStyleXml(const StyleInfo& s) {
  std::string x = "<w:style w:type=\"paragraph\"";
  if (s.id == "Normal")
    x += " w:default=\"1\"";
  x += " w:styleId=\"" + XmlEscape(s.id) + "\"><w:name w:val=\"" + XmlEscape(s.name) + "\"/>";
  if (!s.basedOn.empty())
    x += "<w:basedOn w:val=\"" + XmlEscape(s.basedOn) + "\"/><w:next w:val=\"Normal\"/>";
  x += "<w:qFormat/>";
  if (s.outline >= 0)
    x += "<w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"" +
         std::to_string(s.outline) + "\"/></w:pPr>";
  else if (s.id.compare(0, 3, "TOC") == 0)
    x += "<w:pPr><w:ind w:left=\"" + std::to_string((s.id[3] - '1') * 420) + "\"/></w:pPr>";
  std::string rpr;
  if (s.outline >= 0)
    rpr += "<w:b/><w:bCs/>";
  if (s.size > 0)
    rpr += "<w:sz w:val=\"" + std::to_string(std::lround(s.size * 2)) + "\"/><w:szCs w:val=\"" +
           std::to_string(std::lround(s.size * 2)) + "\"/>";
  if (!rpr.empty())
    x += "<w:rPr>" + rpr + "</w:rPr>";
  return x + "</w:style>";
}

const char kStylesHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" "
    "w:hAnsi=\"Times New Roman\" w:eastAsia=\"宋体\" w:cs=\"Times New Roman\"/>"
    "<w:kern w:val=\"2\"/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/><w:lang w:val=\"en-US\" "
    "w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>";

} // namespace

bool DocxFile::Read(const OoxmlPackage& package, Document& doc, std::string& error) {
  const std::string main = MainPart(package);
  const std::string* xml = package.Part(main);
  if (xml == nullptr) {
    error = "no main document part (" + main + ")";
    return false;
  }
  TiXmlDocument x;
  if (!ParseXmlPart(main, *xml, x, error))
    return false;
  const TiXmlElement* body = FirstChildNamed(x.RootElement(), "body");
  if (!IsNamed(x.RootElement(), "document") || body == nullptr) {
    error = main + ": not a WordprocessingML document";
    return false;
  }
  ReadStyles(package, main, doc);
  ReadCore(package, doc);
  if (const TiXmlElement* sect = FirstChildNamed(body, "sectPr")) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    sect->Accept(&printer);
    doc.SetSectionXml(printer.CStr());
  }
  Reader reader(package, doc, main);
  if (!reader.Body(body, error)) {
    error = main + ": " + error;
    return false;
  }
  return true;
}

bool DocxFile::Write(const Document& doc, bool asTemplate, OoxmlPackage& pkg, std::string& error) {
  const std::string main = pkg.Has("word/document.xml") || !pkg.Has(MainPart(pkg)) ? "word/document.xml"
                                                                                    : MainPart(pkg);
  Writer writer(doc);
  const std::string body = writer.Body();
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>" +
      body + writer.SectionProps(false) + "</w:body></w:document>";
  pkg.SetPart(main, std::move(xml), asTemplate ? kMainTemplateType : kMainDocType);

  // Relationships of the main part: the template's, less its body pictures, plus ours.
  std::vector<PackageRel> rels;
  std::string stylesPart, settingsPart;
  for (const PackageRel& r : pkg.Rels(main)) {
    if (RelIs(r, "image") || RelIs(r, "hyperlink"))
      continue;
    if (RelIs(r, "styles"))
      stylesPart = r.target;
    if (RelIs(r, "settings"))
      settingsPart = r.target;
    rels.push_back(r);
  }
  for (const auto& [id, ref] : writer.pictures) {
    const PictureData& pic = doc.Picture(id);
    pkg.SetPart(ref.part, pic.bytes);
    pkg.SetDefaultType(pic.ext, PictureContentType(pic.ext));
    rels.push_back({ref.rel, std::string(kRelBase) + "image", ref.part, false});
  }

  // Styles: the template's part, with the built-in styles the document uses added.
  std::string styles;
  if (!stylesPart.empty() && pkg.Part(stylesPart))
    styles = *pkg.Part(stylesPart);
  if (styles.find("</w:styles>") == std::string::npos) {
    styles = std::string(kStylesHead) + "</w:styles>";
    if (stylesPart.empty()) {
      stylesPart = "word/styles.xml";
      rels.push_back({"rIdVeskStyles", std::string(kRelBase) + "styles", stylesPart, false});
    }
  }
  std::string added;
  for (const auto& [id, s] : doc.Styles())
    if (styles.find("w:styleId=\"" + id + "\"") == std::string::npos &&
        (id == "Normal" || HeadingLevel(id) || id.compare(0, 3, "TOC") == 0))
      added += BuiltinStyleXml(s);
  styles.insert(styles.rfind("</w:styles>"), added);
  pkg.SetPart(stylesPart, styles, kStylesType);

  // Settings: office suites refresh the contents fields on opening.
  if (writer.hasContents) {
    std::string settings;
    if (!settingsPart.empty() && pkg.Part(settingsPart))
      settings = *pkg.Part(settingsPart);
    if (settings.find("<w:settings") == std::string::npos) {
      settings = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:settings "
                 "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                 "</w:settings>";
      if (settingsPart.empty()) {
        settingsPart = "word/settings.xml";
        rels.push_back({"rIdVeskSettings", std::string(kRelBase) + "settings", settingsPart, false});
      }
    }
    if (settings.find("updateFields") == std::string::npos) {
      const size_t open = settings.find('>', settings.find("<w:settings"));
      settings.insert(open + 1, "<w:updateFields w:val=\"true\"/>");
    }
    pkg.SetPart(settingsPart, settings, kSettingsType);
  }
  pkg.SetRels(main, rels);

  // Core properties and the package relationships.
  std::string core =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
      "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:dcterms=\"http://purl.org/dc/terms/\" xmlns:xsi=\"http://www.w3.org/2001/"
      "XMLSchema-instance\">";
  for (const auto& [key, value] : doc.CoreProperties())
    core += "<" + key + ">" + XmlEscape(value) + "</" + key + ">";
  core += "</cp:coreProperties>";
  std::vector<PackageRel> top;
  std::string corePart = "docProps/core.xml";
  for (const PackageRel& r : pkg.Rels("")) {
    if (RelIs(r, "officeDocument"))
      continue;
    if (RelIs(r, "core-properties"))
      corePart = r.target;
    else
      top.push_back(r);
  }
  top.insert(top.begin(), {"rIdVeskMain", std::string(kRelBase) + "officeDocument", main, false});
  top.push_back({"rIdVeskCore", kCoreRel, corePart, false});
  pkg.SetPart(corePart, core, kCoreType);
  pkg.SetRels("", top);
  pkg.SetDefaultType("xml", "application/xml");
  (void)error;
  return true;
}

} // namespace office
