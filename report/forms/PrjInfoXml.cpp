// PrjInfoXml.cpp - the project information file and the bookmark list of the keyword-value cache.
#include "forms/PrjInfoXml.h"

#include "forms/CKeyValueCache.h"
#include "forms/ReviewFormCommands.h"

#include "report/CTabBookmark.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/CMarkup.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"

namespace {

constexpr const char* kGb2312Declaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n";
constexpr const char* kGbkDeclaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n";

// The code point of the UTF-8 character at `at` (moved past it); 0 for a broken sequence.
char32_t NextCodePoint(const std::string& s, size_t& at) {
  const auto c = static_cast<unsigned char>(s[at]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) {
    ++at;
    return 0;
  }
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  ++at;
  for (int i = 0; i < extra; ++i, ++at) {
    const auto t = static_cast<unsigned char>(s[at]);
    if ((t & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (t & 0x3F);
  }
  return cp;
}

bool IsIdeograph(char32_t cp) { return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF); }

// Every character of the text is one of GB2312's: ASCII or a double byte of its rows.
bool FitsGb2312(const std::string& utf8) {
  std::string bytes;
  if (!Cp936FromUtf8(utf8, bytes))
    return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80)
      continue;
    if (i + 1 >= bytes.size())
      return false;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    const bool row = (lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xF7);
    if (!row || trail < 0xA1 || trail > 0xFE)
      return false;
  }
  return true;
}

// An element of the bookmark's own name, or the fixed element with the name as attribute.
void AddNamedElem(CMarkup& markup, const std::string& name, const std::string& data) {
  if (IsPlainXmlName(name) && markup.AddElem(name, data))
    return;
  markup.AddElem(kEscapedBookmark, data);
  markup.SetAttrib("name", name);
}

std::string BuildDoc(const CKeyValueCache& cache, const char* declaration) {
  CMarkup markup(declaration);
  markup.AddElem("Root");
  markup.SetAttrib("ver", "1");
  markup.IntoElem();
  cache.WriteBookMarks(markup);
  markup.OutOfElem();
  return markup.GetDoc();
}

} // namespace

bool IsPlainXmlName(const std::string& name) {
  if (name.empty())
    return false;
  size_t at = 0;
  bool first = true;
  while (at < name.size()) {
    const char32_t cp = NextCodePoint(name, at);
    const bool start = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_' || IsIdeograph(cp);
    const bool more = start || (cp >= '0' && cp <= '9') || cp == '-' || cp == '.';
    if (first ? !start : !more)
      return false;
    first = false;
  }
  // Names beginning with "xml" in any case are reserved.
  return !(name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l');
}

bool CKeyValueCache::WriteNormalBkMks(CMarkup& markup) const {
  if (!markup.AddElem("NormalBkMks"))
    return false;
  markup.SetAttrib("Length", static_cast<int>(m_values.size()));
  markup.IntoElem();
  for (const auto& [name, value] : m_values)
    AddNamedElem(markup, name, value);
  markup.OutOfElem();
  return true;
}

bool CKeyValueCache::WriteArrBkMks(CMarkup& markup) const {
  if (!markup.AddElem("ArrBkMks"))
    return false;
  markup.SetAttrib("Length", static_cast<int>(m_arrays.size()));
  markup.IntoElem();
  for (const auto& entry : m_arrays) {
    AddNamedElem(markup, entry->m_strName, {});
    markup.SetAttrib("Length", static_cast<int>(entry->m_values.size()));
    markup.IntoElem();
    markup.AddElem("mode", entry->m_nMode);
    for (size_t i = 0; i < entry->m_values.size(); ++i)
      markup.AddElem("Data" + std::to_string(i + 1), entry->m_values[i]);
    markup.OutOfElem();
  }
  markup.OutOfElem();
  return true;
}

bool CKeyValueCache::WriteBookMarks(CMarkup& markup) const {
  if (!markup.AddElem("BookMarks"))
    return false;
  markup.IntoElem();
  bool ok = WriteNormalBkMks(markup);
  ok = WriteArrBkMks(markup) && ok;
  ok = WriteTabBookmarksXml(m_tables, markup) && ok;
  markup.OutOfElem();
  return ok;
}

std::string MakePrjInfoXml(const CKeyValueCache& cache) {
  const std::string doc = BuildDoc(cache, kGb2312Declaration);
  return FitsGb2312(doc) ? doc : BuildDoc(cache, kGbkDeclaration);
}

bool SavePrjInfoXml(const CKeyValueCache& cache, const std::string& path) {
  CMarkup markup(MakePrjInfoXml(cache));
  if (markup.Save(path))
    return true;
  AfxMessageBox("无法保存文件：" + path + "\n" + markup.GetError());
  return false;
}

void WritePrjInfoXml() {
  FillAllAuditForms();
  AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  const std::string drawing = doc ? std::string(doc->fileName()) : std::string();
  // A drawing never saved has no folder to write into.
  if (PathFolder(drawing).empty()) {
    AfxMessageBox("需要先保存当前文档!");
    return;
  }
  SavePrjInfoXml(GetKeyValueCache(), PathFolder(drawing) + "PrjInfo.xml");
}
