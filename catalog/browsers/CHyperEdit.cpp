// CHyperEdit.cpp - link finding, pressing and the one link launcher of the notice edit.
#include "browsers/CHyperEdit.h"

#include "cad/EdPrompts.h"
#include "ui/ShellExecute.h"

#include <filesystem>

namespace {

// Byte offset of each character of a UTF-8 text, and the text's size at the end.
std::vector<std::size_t> CharOffsets(const std::string& s) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
      out.push_back(i);
  out.push_back(s.size());
  return out;
}

bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

const char* const kMore = "更多...";

// An address fit to hand over: no blank, quote, control character or shell character.
bool CleanAddress(const std::string& s) {
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
      return false;
  return true;
}

} // namespace

bool CHyperEdit::IsLink(const std::string& word) const {
  if (word.empty() || IsSeparator(word[0]))
    return false;
  const std::string w = Lower(word);
  return StartsWith(w, "www.") || StartsWith(w, "http://") || StartsWith(w, "mailto:") || StartsWith(w, kMore);
}

void CHyperEdit::ScanLinks(int first, int last) {
  m_links.clear();
  const std::string text = GetText();
  const std::vector<std::size_t> at = CharOffsets(text);
  const int count = static_cast<int>(at.size()) - 1;
  if (first < 0)
    first = 0;
  if (last < 0 || last >= count)
    last = count - 1;
  int start = first;
  for (int i = first; i <= last + 1; ++i) {
    // The end of the visible range ends the word as a separator does.
    const bool end = i > last || IsSeparator(text[at[i]]);
    if (!end)
      continue;
    if (i > start) {
      const std::string word = text.substr(at[start], at[i] - at[start]);
      if (IsLink(word))
        m_links.push_back(static_cast<std::uint32_t>(start & 0xFFFF) |
                          (static_cast<std::uint32_t>((i - start) & 0xFFFF) << 16));
    }
    start = i + 1;
  }
}

std::string CHyperEdit::LinkAt(int index) const {
  if (index < 0)
    return {};
  const std::string text = GetText();
  const std::vector<std::size_t> at = CharOffsets(text);
  for (std::uint32_t link : m_links) {
    const int start = static_cast<int>(link & 0xFFFF);
    const int length = static_cast<int>(link >> 16);
    if (index >= start && index < start + length && start + length < static_cast<int>(at.size()))
      return text.substr(at[start], at[start + length] - at[start]);
  }
  return {};
}

COLORREF CHyperEdit::LinkColor(std::size_t link, int hoverIndex) const {
  if (link >= m_links.size())
    return kLinkColor;
  const int start = static_cast<int>(m_links[link] & 0xFFFF);
  const int length = static_cast<int>(m_links[link] >> 16);
  const std::string hover = LinkAt(hoverIndex);
  // Equal texts light up together, as the word under the cursor is compared by its text.
  return length > 0 && !hover.empty() && hover == LinkAt(start) ? kHoverColor : kLinkColor;
}

void CHyperEdit::PressAt(int index) { m_pressed = LinkAt(index); }

bool CHyperEdit::ReleaseAt(int index) {
  int selStart = 0, selEnd = 0;
  GetSel(selStart, selEnd);
  const std::string word = LinkAt(index);
  const std::string pressed = m_pressed;
  m_pressed.clear();
  if (selStart != selEnd || word.empty() || word != pressed)
    return false;
  const std::string target = Lower(word) == kMore ? m_strMore : word;
  return OpenHyperLink(target, m_libRoot);
}

bool CHyperEdit::OpenHyperLink(const std::string& link, const std::string& libRoot) {
  const std::string lower = Lower(link);
  std::string open;
  if (StartsWith(lower, "http://") || StartsWith(lower, "https://") || StartsWith(lower, "mailto:"))
    open = link;
  else if (StartsWith(lower, "www."))
    open = "http://" + link;
  if (!open.empty()) {
    // Something must follow the scheme.
    const std::size_t rest = StartsWith(Lower(open), "mailto:") ? 7 : open.find("://") + 3;
    if (!CleanAddress(open) || rest >= open.size()) {
      acutPrintf("\n链接不能打开: %s\n", link.c_str());
      return false;
    }
  } else {
    // A file: it must exist and lie inside the library root once links and ".." are resolved.
    namespace fs = std::filesystem;
    std::error_code ec;
    bool inside = false;
    if (!libRoot.empty() && !link.empty() && fs::path(link).is_absolute()) {
      const fs::path root = fs::canonical(libRoot, ec);
      const fs::path file = ec ? fs::path() : fs::canonical(link, ec);
      if (!ec && fs::is_regular_file(file, ec)) {
        const fs::path rel = file.lexically_relative(root);
        inside = !rel.empty() && *rel.begin() != "..";
      }
    }
    if (!inside) {
      acutPrintf("\n链接不能打开: %s\n", link.c_str());
      return false;
    }
    open = link;
  }
  const std::intptr_t result = ShellExecute(nullptr, "open", open.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (result <= 32) {
    acutPrintf("\n链接不能打开: %s\n", link.c_str());
    return false;
  }
  return true;
}
