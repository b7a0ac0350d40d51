// SEGirderData.h - a girder, girder bar, girder wall or lintel part of a wall or opening.
#pragma once

#include "model/SEObject.h"
#include "model/SEStructElement.h"

#include <string>

class SEEnclosure;

class SEGirderData : public SEObject, public SEStructElement {
public:
  // What the part is: none, a girder or band along a wall, or the lintel of an opening.
  enum Kind : int { kNone = 0, kWallPart = 1, kLintel = 2 };

  // The key of the construction group the part takes its construction from.
  explicit SEGirderData(std::string groupKey = "热桥梁") : m_sGroupKey(std::move(groupKey)) {}
  SEGirderData(const SEGirderData&) = default;
  SEGirderData& operator=(const SEGirderData&) = default;

  SEObject* Clone() const override { return new SEGirderData(*this); }
  // Height and length are lengths: both scale by f.
  void UnitConvert(double f) override;
  // OnGirderDataBegin, structure part, OnGirderDataEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  std::string GetGroupKey() const override { return m_sGroupKey; }
  void SetGroupKey(std::string key) { m_sGroupKey = std::move(key); }
  // The building of the holder's storey (null without a holder or storey) and its working set.
  SEBuilding* GetBuilding() const override;
  TWorkSet* GetWorkSet() const override;

  // Construction id -1, fire-barrier id -1, height, length and kind 0; name and holder stay.
  void Reset();
  // The values a wall copies between its parts: construction, fire-barrier id, height, length, kind.
  void AssignValues(const SEGirderData& other);

  // Height in the wall face (of a lintel: its depth), model length units.
  double GetHeight() const { return m_fHeight; }
  void SetHeight(double h) { m_fHeight = static_cast<float>(h); }
  // Length along the wall (of a lintel: its span), model length units.
  double GetLength() const { return m_fLength; }
  void SetLength(double l) { m_fLength = static_cast<float>(l); }
  int GetKind() const { return m_iKind; }
  void SetKind(int k) { m_iKind = k; }
  bool IsPresent() const { return m_iKind == kWallPart; }
  SEEnclosure* GetOwner() const { return m_pOwner; }
  void SetOwner(SEEnclosure* o) { m_pOwner = o; }
  int GetFireStructId() const { return m_iFireStructId; }
  void SetFireStructId(int id) { m_iFireStructId = id; }
  // Older names of the height.
  double GetDim() const { return GetHeight(); }
  void SetDim(double d) { SetHeight(d); }

private:
  std::string m_sGroupKey;
  float m_fHeight = 0.0f;
  float m_fLength = 0.0f;
  int m_iKind = kNone;
  SEEnclosure* m_pOwner = nullptr;
  int m_iFireStructId = -1;
};
