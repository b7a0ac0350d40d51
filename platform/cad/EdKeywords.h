// EdKeywords.h - a keyword list of a prompt and the matching of typed answers against it.
//
// The list holds keywords separated by blanks. A keyword's leading capitals are the shortest answer
// that selects it: "Avg" takes "A", "av" and "avg"; "ALL" takes only "all"; a lower-case keyword
// must be typed whole. "local_global" in one word gives the keyword a global name; a lone "_" makes
// the words after it the global names of the words before it, in order. An answer that starts with
// "_" is matched against the global names only. Matching ignores ASCII case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class EdKeywords {
public:
  EdKeywords() = default;
  explicit EdKeywords(std::string_view list);

  bool Empty() const { return m_words.empty(); }
  std::size_t Count() const { return m_words.size(); }
  // Finds the keyword an answer selects: its index (0-based) and global name; -1 when none.
  int Match(std::string_view answer, std::string* globalName = nullptr) const;
  const std::string& Local(std::size_t i) const { return m_words[i].local; }
  const std::string& Global(std::size_t i) const { return m_words[i].global; }

private:
  struct Word {
    std::string local;
    std::string global;
  };
  static bool Selects(std::string_view answer, const std::string& keyword);
  std::vector<Word> m_words;
};
