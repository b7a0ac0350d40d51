// SEBaywinData.h - the bay-window data of a window: side corners and the three slab elements.
#pragma once

#include "model/SEStructElement.h"

class SEBaywinData;
class SEStorey;
class SEWindow;

// A slab of a bay window: carries a construction and refers back to the bay data holding it.
class SEBwStruct : public SEStructElement {
public:
  explicit SEBwStruct(SEBaywinData* owner) : m_pOwner(owner) {}
  SEBaywinData* GetBaywinData() const { return m_pOwner; }
  void SetBaywinData(SEBaywinData* d) { m_pOwner = d; }
  SEWindow* GetWindow() const;
  SEStorey* GetStorey() const;
  // The building of the window's storey; null when any link is missing.
  SEBuilding* GetBuilding() const override;
  TWorkSet* GetWorkSet() const override;

private:
  SEBaywinData* m_pOwner;
};

class SEBwTopStruct : public SEBwStruct {
public:
  using SEBwStruct::SEBwStruct;
  std::string GetGroupKey() const override { return "凸窗顶板"; }
};
class SEBwBotStruct : public SEBwStruct {
public:
  using SEBwStruct::SEBwStruct;
  std::string GetGroupKey() const override { return "凸窗底板"; }
};
class SEBwSideStruct : public SEBwStruct {
public:
  using SEBwStruct::SEBwStruct;
  std::string GetGroupKey() const override { return "凸窗侧板"; }
};

class SEBaywinData {
public:
  // Side panel of a corner: 0 the bay turns the corner, 1 panel present, 2 panel absent.
  enum ProCornFlag : int { kCorner = 0, kPanel = 1, kNoPanel = 2 };

  SEBaywinData() = default;
  // Copies every field; the slabs keep their construction ids and refer to the copy.
  SEBaywinData(const SEBaywinData& other) { *this = other; }
  SEBaywinData& operator=(const SEBaywinData& other);

  SEWindow* GetWindow() const { return m_pWindow; }
  void SetWindow(SEWindow* w) { m_pWindow = w; }
  int GetLeftCorn() const { return m_left; }
  void SetLeftCorn(int f) { m_left = f; }
  int GetRightCorn() const { return m_right; }
  void SetRightCorn(int f) { m_right = f; }
  bool WithSideSlab() const { return m_left == kPanel || m_right == kPanel; }
  SEBwTopStruct& GetTopSlab() { return m_top; }
  SEBwBotStruct& GetBotSlab() { return m_bot; }
  SEBwSideStruct& GetSideSlab() { return m_side; }
  // Depth of the bay from the wall face, model length units.
  double GetDepth() const { return m_dDepth; }
  void SetDepth(double d) { m_dDepth = d; }
  void UnitConvert(double f) { m_dDepth *= f; }

  // OnBaywinDataBegin, structure parts of the top and bottom slabs, of the side panels when either
  // side has one, OnBaywinDataEnd; 3 or 0.
  CScanner::TNextAction Scan(CBldgScanner& scanner);

private:
  SEWindow* m_pWindow = nullptr;
  int m_left = kCorner;
  int m_right = kCorner;
  double m_dDepth = 0.0;
  SEBwTopStruct m_top{this};
  SEBwBotStruct m_bot{this};
  SEBwSideStruct m_side{this};
};
