// CQxcsItemEx.h - the project's copy of its city's climate record, with an XML form.
//
// A project keeps the weather library's record of its city so that its climate data travel with
// it (a user-added city included). The copy is looked up by full city name ("province-city") with a
// fallback city, takes the outdoor climate table's figures of the applied standard, and answers the
// region texts of the standard's climatic zones. This file also holds the table by which old
// province names ("广东省") are brought to their present form ("广东").
#pragma once

#include "CQxcsItem.h"

#include <string>
#include <vector>

class CMarkup;
class COutWeaItm;

class CQxcsItemEx : public CQxcsItem {
public:
  CQxcsItemEx() = default;
  CQxcsItemEx(const CQxcsItemEx& other) = default;
  explicit CQxcsItemEx(const CQxcsItem& other) : CQxcsItem(other) {}
  CQxcsItemEx& operator=(const CQxcsItemEx& other) = default;
  CQxcsItemEx& operator=(const CQxcsItem& other) {
    CQxcsItem::operator=(other);
    return *this;
  }
  ~CQxcsItemEx() override = default;

  // The standard's zone of the current project's city when it has one, else the record's own.
  std::string GetSubRegion() const override;
  std::string GetRegion() const override;
  std::string GetFullRegion() const override;

  // Writes the element "QXCS" after the current position, one child per key.
  void SaveTo(CMarkup& xml) const;
  // Reads the next "QXCS" element; false when there is none. Keys that are missing take the
  // library's values of the same city (or of the fallback city). Every number field is read whole
  // (CQxcsItem::ReadNumberField): a refused one is named, with `source` (the project file) and the
  // reason, in `notice` (on the command line when null); a text-held figure is then without value
  // (HDD18/CDD26 keep the text, which reads as no value), a number-held one what a missing key
  // gives (the library's value of the city; for H, ACD, ACQr, bShow, ScH, ScC, DSZFPF the record's own).
  bool LoadFrom(CMarkup& xml, std::string* notice = nullptr, const std::string& source = {});
  // Makes this the weather library's record of the city, else of the fallback city (the library's
  // first city, "北京-北京" for an empty library); with `report` both steps go to the command line.
  // Leaves the library loaded or unloaded as it found it.
  void SetCityData(const std::string& fullName, bool report);
  // Overlays a row of the outdoor climate table: HDD18, CDD26, the heating-period mean temperature
  // and the heating days, each only when the row holds a valid value.
  void SetOutWeaDat(const COutWeaItm& row);
};

// Present (g_arrProvince) and old (g_arrOldProvince) province names, paired by index.
extern std::vector<std::string> g_arrProvince;
extern std::vector<std::string> g_arrOldProvince;
// Fills both arrays with the 33 pairs unless they are already filled alike.
void FillProvinceNameArr();
// The present name of an old province name (whole text, ASCII case ignored); others unchanged.
std::string ToNewProvinceName(const std::string& name);
// A "province-city" text with the province brought to its present name; texts that do not split
// into exactly two parts at "-" come back unchanged.
std::string ToNewProvinceCity(const std::string& city);
