// KeyFamilyShared.cpp - the small functions the structured keyword families share.
#include "forms/KeyFamilies.h"

#include "forms/CRptEnergyData.h"

#include "app/CurWorkSet.h"
#include "foundation/StrArr.h"
#include "library/TStructLib.h"
#include "model/SCalItem.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <optional>
#include <vector>

bool IsConcreteText(const std::string& text) {
  return text.find("砼") != std::string::npos && text.find("砖") == std::string::npos &&
         text.find("砌") == std::string::npos;
}

TMatStruct* GetCurStruct(int id) {
  TWorkSet* ws = GetCurWorkSet();
  return ws ? ws->m_structLib.GetStruct(id, nullptr) : nullptr;
}

bool IsItemKind3Or4(const SCalItem& item) { return item.m_iType == 3 || item.m_iType == 4; }

int ParseOrientWord(const char*& cursor) {
  static const struct {
    const char* word;
    int code;
  } kWords[] = {{"东向", 0}, {"西向", 2}, {"南向", 1}, {"北向", 3}, {"平均", -1}};
  for (const auto& w : kWords)
    if (MatchPrefix(cursor, w.word)) {
      if (*cursor != '\0')
        ++cursor; // the separator after the word, whatever it is
      return w.code;
    }
  return -1;
}

bool ParseListKeyTail(const std::string& rest, int& sheet, int& row, int& column, int& count,
                      std::string& attribute) {
  std::vector<std::string> pieces;
  StrToStrArr(rest, pieces, '_');
  if (pieces.size() != 5)
    return false;
  // The template's numbers read whole: a key whose sheet, row, column or count is no whole number
  // ("1a") is no key of this family, never the table 1.
  std::optional<int> numbers[4];
  for (int i = 0; i < 4; ++i)
    if (!(numbers[i] = ReadFieldInt("", pieces[static_cast<size_t>(i)])))
      return false;
  sheet = *numbers[0];
  row = *numbers[1];
  column = *numbers[2];
  count = *numbers[3];
  attribute = pieces[4];
  return true;
}
