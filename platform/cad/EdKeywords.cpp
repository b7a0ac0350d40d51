// EdKeywords.cpp - keyword lists and answer matching.
#include "cad/EdKeywords.h"

#include "base/Text.h"

#include <cctype>

EdKeywords::EdKeywords(std::string_view list) {
  const std::vector<std::string> words = Split(Trim(list), " ", false);
  std::vector<std::string> globals;
  bool afterSeparator = false;
  for (const std::string& w : words) {
    if (w == "_") {
      afterSeparator = true;
      continue;
    }
    if (afterSeparator) {
      globals.push_back(w);
      continue;
    }
    const std::size_t u = w.find('_');
    if (u != std::string::npos && u > 0 && u + 1 < w.size())
      m_words.push_back({w.substr(0, u), w.substr(u + 1)});
    else
      m_words.push_back({w, w});
  }
  for (std::size_t i = 0; i < globals.size() && i < m_words.size(); ++i)
    m_words[i].global = globals[i];
}

bool EdKeywords::Selects(std::string_view answer, const std::string& keyword) {
  if (answer.empty() || answer.size() > keyword.size())
    return false;
  // Capitals inside the word ("eXit") are its short form: typed from there on, the capitals at least.
  const auto isUpper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  if (!isUpper(keyword[0])) {
    std::size_t from = 0;
    while (from < keyword.size() && !isUpper(keyword[from]))
      ++from;
    if (from < keyword.size()) {
      std::size_t to = from;
      while (to < keyword.size() && isUpper(keyword[to]))
        ++to;
      const std::string_view rest = std::string_view(keyword).substr(from);
      if (answer.size() >= to - from && answer.size() <= rest.size() && StartsWithNoCase(rest, answer))
        return true;
    }
  }
  if (!StartsWithNoCase(keyword, answer))
    return false;
  // The leading capitals must all be typed; a keyword without a leading capital is typed whole
  // (or by its inner short form, above).
  std::size_t required = 0;
  while (required < keyword.size() && std::isupper(static_cast<unsigned char>(keyword[required])))
    ++required;
  if (required == 0)
    required = keyword.size();
  return answer.size() >= required;
}

int EdKeywords::Match(std::string_view answer, std::string* globalName) const {
  const std::string a = Trim(answer);
  if (a.empty())
    return -1;
  const bool globalOnly = a.size() > 1 && a[0] == '_';
  const std::string_view typed = globalOnly ? std::string_view(a).substr(1) : std::string_view(a);
  for (std::size_t i = 0; i < m_words.size(); ++i) {
    const bool hit = globalOnly ? Selects(typed, m_words[i].global)
                                : (Selects(typed, m_words[i].local) || Selects(typed, m_words[i].global));
    if (hit) {
      if (globalName)
        *globalName = m_words[i].global;
      return static_cast<int>(i);
    }
  }
  return -1;
}
