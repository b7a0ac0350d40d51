// UiActionArgs.cpp - argument readers shared by the controls.
#include "ui/UiActionArgs.h"

#include "base/NumberText.h"

std::vector<std::string> UiSplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
    if (i >= text.size())
      break;
    std::string word;
    if (text[i] == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
          ++i;
        word += text[i++];
      }
      ++i; // the closing quote (or the end)
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t')
        word += text[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool UiArgInt(const CUiAction& action, std::size_t index, int& value) {
  if (index >= action.args.size() || action.args[index].empty())
    return false;
  return ParseInt(action.args[index], value);
}

bool UiArgText(const CUiAction& action, std::size_t index, std::string& value) {
  if (index >= action.args.size())
    return false;
  value = action.args[index];
  return true;
}

std::string UiRestText(const CUiAction& action, std::size_t skip) {
  std::string_view t = action.text;
  for (std::size_t n = 0; n < skip; ++n) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
      t.remove_prefix(1);
    if (!t.empty() && t.front() == '"') {
      t.remove_prefix(1);
      while (!t.empty() && t.front() != '"') {
        if (t.front() == '\\' && t.size() > 1)
          t.remove_prefix(1);
        t.remove_prefix(1);
      }
      if (!t.empty())
        t.remove_prefix(1);
    } else {
      while (!t.empty() && t.front() != ' ' && t.front() != '\t')
        t.remove_prefix(1);
    }
  }
  if (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
    t.remove_prefix(1); // one separator; further blanks belong to the text
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
    std::vector<std::string> w = UiSplitWords(t);
    if (w.size() == 1)
      return w.front();
  }
  return std::string(t);
}
