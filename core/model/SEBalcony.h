// SEBalcony.h - a balcony of a storey: its plan outline with rails along some edges, the heights of
// what is built on it, and the constructions of its rails and outer windows.
//
// Edge i of the outline runs from vertex i to vertex i + 1 (the last edge back to vertex 0). Bit i
// of the open-edge mask set means edge i has no rail: the balcony meets the building there.
#pragma once

#include "model/SEObject.h"
#include "model/SEStructElement.h"

#include "draftkernel/SOpeningFrame.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"
#include "foundation/XList.h"

#include <cstdint>
#include <string>

class CPtrMap;
class SEFloor;
class SESpace;
class SEStorey;
class SEWall;
class TDbBalcony;

class SEBalcony : public SEObject, public SOpeningFrame {
public:
  // Style bit of an enclosed balcony.
  static constexpr std::uint32_t kClosedFlag = 2;

  // A construction-bearing part of the balcony, known by its group key.
  class Part : public SEStructElement {
  public:
    explicit Part(std::string key) : m_sKey(std::move(key)) {}
    std::string GetGroupKey() const override { return m_sKey; }

  private:
    std::string m_sKey;
  };

  SEBalcony() = default;
  SEBalcony(const SEBalcony&) = default;
  SEBalcony& operator=(const SEBalcony&) = default;

  SEObject* Clone() const override { return new SEBalcony(*this); }
  // The storey holding it; not owned.
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  // A copy whose storey is re-pointed through the map.
  void CopyTo(SEBalcony& dst, const CPtrMap& map) const;

  // ---- read from the drawing ----
  // Binds to the balcony entity and reads its outline (at z 0), style, heights, widths, open-edge
  // mask, window text and the constructions of its record. 0 when the entity cannot be bound:
  // nothing else is read.
  int InitFrom(const TDbBalcony* balcony);
  TDbEntity* GetEntity() override;
  const TDbEntity* GetEntity() const override;

  // ---- data ----
  std::uint32_t GetFlags() const { return m_uFlags; }
  bool IsFlagBitSet(std::uint32_t bit) const { return (m_uFlags & bit) != 0; }
  void SetFlagBit(std::uint32_t bit, bool on) { m_uFlags = on ? (m_uFlags | bit) : (m_uFlags & ~bit); }
  void SetBalFlag(std::uint32_t flags) { m_uFlags = flags; }
  bool IsClosed() const { return IsFlagBitSet(kClosedFlag); }
  void SetClosed(bool closed) { SetFlagBit(kClosedFlag, closed); }
  double GetRailHeight() const { return m_dRailHeight; }
  void SetRailHeight(double h) { m_dRailHeight = h; }
  double GetWinHeight() const { return m_dWinHeight; }
  void SetWinHeight(double h) { m_dWinHeight = h; }
  double GetWallHeight() const { return m_dWallHeight; }
  void SetWallHeight(double h) { m_dWallHeight = h; }
  const std::string& GetWinText() const { return m_sWinText; }
  void SetWinText(const std::string& s) { m_sWinText = s; }
  const XPoly2D& GetOutline2d() const { return m_outline; }
  void SetOutline2d(const XPoly2D& outline) { m_outline = outline; }
  int GetEdgeNum() const { return static_cast<int>(m_outline.GetSegmentCount()); }
  std::uint32_t GetRailEdgeMask() const { return m_uOpenEdges; }
  void SetRailEdge(std::uint32_t openMask) { m_uOpenEdges = openMask; }
  double GetRailWidth() const { return m_dRailWidth; }
  void SetRailWidth(double w) { m_dRailWidth = w; }
  double GetSlabThickness() const { return m_dSlabThickness; }
  void SetSlabThickness(double t) { m_dSlabThickness = t; }
  int GetAoBalcFlag() const { return m_iRecessed; }
  void SetAoBlacFlag(int f) { m_iRecessed = f; }
  const Part& GetRailPart() const { return m_rail; }
  Part& GetRailPart() { return m_rail; }
  const Part& GetWinPart() const { return m_win; }
  Part& GetWinPart() { return m_win; }

  // ---- edges and areas ----
  // False outside 0 .. vertex count - 1; else true when edge i has a rail.
  bool HasRailAt(int i) const;
  // Total length of the edges without rail (where the balcony adjoins the building).
  double GetLinearLength() const;
  // The list emptied, then one line per edge without rail, in edge order.
  void GetVirtualEdges(XList<XLine>& lines) const;
  // Outline area in square metres (the building's lengths in metres, or millimetres before its
  // conversion and without a storey).
  double GetBalcSpaceAxisArea() const;
  // Axis area less the rails' band (perimeter, closing edge included, times rail width).
  double GetBalcSpaceUseArea() const;

  void UnitConvert(double factor) override;
  // Only the outline moves.
  void TransformBy(const AcGeMatrix3d& m) override;

  // ---- slab constructions of the record, conversion to model elements (SEBalconyConvert.cpp) ----
  // Construction ids of the balcony's floor slab, its top slab and its bottom slab to outdoor air,
  // read from its record with the rest (-1 none).
  int GetFloorSlabId() const { return m_iFloorSlabId; }
  void SetFloorSlabId(int id) { m_iFloorSlabId = id; }
  int GetTopSlabId() const { return m_iTopSlabId; }
  void SetTopSlabId(int id) { m_iTopSlabId = id; }
  int GetBottomSlabId() const { return m_iBottomSlabId; }
  void SetBottomSlabId(int id) { m_iBottomSlabId = id; }
  // An enclosed balcony as a new space of the storey's building and one new wall per edge with
  // rail, each wall having the space on its left and listed by it; `walls` is emptied first. 1
  // when made; 0 (space null, nothing made) for an open balcony or a balcony without storey.
  int ToBalcSpaceWalls(XList<SEWall>& walls, SESpace*& space) const;
  // An open balcony as a new floor slab and one new rail wall per edge with rail, without space. 1
  // when made; 0 (floor null, nothing made) for an enclosed balcony or one without storey.
  int ToFloorWalls(XList<SEWall>& walls, SEFloor*& floor) const;

private:
  // Square metres per square length unit of the model.
  double AreaFactor() const;
  double EdgeLength(int i) const;

  std::uint32_t m_uFlags = 0;
  double m_dRailHeight = 1500.0;
  double m_dWinHeight = 1500.0;
  double m_dWallHeight = 300.0;
  std::string m_sWinText;
  XPoly2D m_outline;
  std::uint32_t m_uOpenEdges = 0;
  double m_dRailWidth = 0.0;
  double m_dSlabThickness = 0.0;
  const TDbBalcony* m_pEntity = nullptr; // the entity read from; not owned
  SEStorey* m_pStorey = nullptr;
  Part m_rail{"栏板"};
  Part m_win{"阳台外窗"};
  int m_iRecessed = 0;
  int m_iFloorSlabId = -1;
  int m_iTopSlabId = -1;
  int m_iBottomSlabId = -1;
};
