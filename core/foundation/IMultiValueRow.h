// IMultiValueRow.h - what the multi-value grid needs of a property row of the simulation input.
//
// The property grid's rows (CExRowDatas, in the simulation layer above the foundation) implement
// it: the row's shown value and its edit, its value lists and range tip, and the facts of the
// row's keyword - its value type and note. A keyword that takes several values shows them as one
// text joined with "," (foundation/ListText.h).
#pragma once

#include <string>
#include <vector>

class IMultiValueRow {
public:
  // The value types of the schema's keywords, with the schema's codes.
  enum TValueType : int { Unknown = 0, Int = 1, Real = 2, Text = 3, Choice = 4, ObjectList = 5, Date = 6 };

  virtual ~IMultiValueRow() = default;

  // The shown value (values joined with ",").
  virtual std::string GetValueDisplay() const = 0;
  // How many values the row's keyword takes, at least 1.
  virtual int GetPropValueMaxCount() const = 0;
  // Appends the shown choices; false when the row offers no common list.
  virtual bool GetValueDisplayList(std::vector<std::string>& list) const = 0;
  // Appends the entries that create a referenced object ("[新建:...]..."); false as above.
  virtual bool GetNewValueDisplayList(std::vector<std::string>& list) const = 0;
  // The allowed range of a number ("lower ~ upper"); empty when none.
  virtual std::string GetRangeTip() const = 0;
  // Stores the shown text as the row's value; false when it was refused.
  virtual bool SetValueByDisplay(const char* text) = 0;

  // Whether the row has a keyword; without one the two below answer Unknown and "".
  virtual bool HasPropClass() const = 0;
  virtual TValueType GetPropValueType() const = 0;
  // The keyword's note (its explanation for the user).
  virtual std::string GetPropNote() const = 0;
};
