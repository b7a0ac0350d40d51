// SEStoreyBaywin.cpp - edits that swap walls of a storey for their pieces (at bay windows, and where
// an enclosed balcony meets them), and the per-wall edits the storey forwards to all its walls.
#include "model/SEStorey.h"

#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "draftkernel/XLine.h"

#include <algorithm>
#include <vector>

namespace {

// The space the wall is filed under: its left one, else its right one; null for neither.
SESpace* FilingSpace(const SEWall& w) { return w.GetLeftSpace() ? w.GetLeftSpace() : w.GetRightSpace(); }

} // namespace

// Collects in result the walls, or pieces of walls, that the balcony's virtual edges lie on,
// splitting walls where needed. The storey's wall list stays untouched until SwapWalls at the end;
// until then the search runs on a copied list of pointers. Space wall lists, by contrast, are
// updated edge by edge.
void SEStorey::SplitClosedBalcWall(const SEBalcony& balcony, DStack<SEWall>& result) {
  result.Reset();
  std::vector<SEWall*> candidates;
  for (int i = 0; i < m_walls.Length(); ++i)
    candidates.push_back(&m_walls[i]);
  std::vector<SEWall*> replaced;
  std::vector<SEWall*> pieces;
  XList<XLine> edges(1);
  balcony.GetVirtualEdges(edges);
  for (int k = 0; k < edges.Length(); ++k) {
    const XPoint& s = edges[k].StartPoint();
    const XPoint& e = edges[k].EndPoint();
    // The search runs from the back, so when several walls contain both ends of the edge, the last
    // one in the storey's list is taken. An edge that no single wall contains in full is skipped.
    auto hit = std::find_if(candidates.rbegin(), candidates.rend(),
                            [&](const SEWall* w) { return w->IsPtInWall(s) && w->IsPtInWall(e); });
    if (hit == candidates.rend())
      continue;
    SEWall* w = *hit;
    DStack<SEWall> out;
    if (!w->SplitSEWall(s, e, out) || out.Length() == 0) {
      // Without a split the whole wall stands for the edge. It stays in the storey and among the
      // candidates, so a later edge can match it again.
      result.Append(w);
      continue;
    }
    // A wall with a space on neither side is still swapped for its pieces.
    if (SESpace* space = FilingSpace(*w)) {
      space->GetWalls().Remove(w);
      for (int i = 0; i < out.Length(); ++i)
        space->AddWall(out[i]);
    }
    // Only the first piece that holds both ends of the edge is reported; the others still go to
    // the space and the storey.
    for (int i = 0; i < out.Length(); ++i)
      if (out[i]->IsPtInWall(s) && out[i]->IsPtInWall(e)) {
        result.Append(out[i]);
        break;
      }
    replaced.push_back(w);
    for (int i = 0; i < out.Length(); ++i)
      pieces.push_back(out[i]);
    // The base of a reverse iterator points one past its element, hence the step: for a hit at
    // index 3, hit.base() is index 4 and next(hit).base() is index 3. Erasing keeps a replaced
    // wall from being matched and listed twice.
    candidates.erase(std::next(hit).base());
  }
  SwapWalls(replaced, pieces);
}

// Pieces go to the end of the wall list, not to the place of the wall they replace. The building's
// cached list is dropped only if a wall was removed, so a caller that merely adds walls must drop
// it itself.
void SEStorey::SwapWalls(const std::vector<SEWall*>& replaced, const std::vector<SEWall*>& pieces) {
  for (SEWall* w : replaced)
    m_walls.Remove(w);
  for (SEWall* p : pieces)
    m_walls.Append(p);
  if (m_pBuilding && !replaced.empty())
    m_pBuilding->DropCachedList();
}

void SEStorey::SetupFortifyColumn2Wall() {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].SetupFortifyColumn2Wall();
}

void SEStorey::CalAntiFireArea(bool makeOutlines) {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].CalAntiFireDetailArea(makeOutlines);
}

// Walls, floors and dormers all get the same orientation and factor, and the building's cached
// list is dropped afterwards whether or not a size changed.
void SEStorey::ScaleWinSize(int orient, double factor) {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].ScaleWinSize(orient, factor);
  for (int i = 0; i < m_floors.Length(); ++i)
    m_floors[i].ScaleWinSize(orient, factor);
  for (int i = 0; i < m_dormers.Length(); ++i)
    m_dormers[i].ScaleWinSize(orient, factor);
  if (m_pBuilding)
    m_pBuilding->DropCachedList();
}

void SEStorey::ClearHeatBridge() {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall& w = m_walls[i];
    // The walls let go of their columns before m_columns is emptied below, so none keeps a pointer
    // to a column the storey no longer lists.
    w.SetStartColumn(nullptr);
    w.SetEndColumn(nullptr);
    w.GetMidColumnLst().clear();
    w.GetGirder1().Reset();
    w.GetGirder2().Reset();
    w.GetGirderBar().Reset();
    w.GetGirderWall().Reset();
    for (int k = 0; k < w.GetOpenings().Length(); ++k)
      if (SEGirderData* lintel = w.GetOpenings()[k].GetLintel())
        lintel->Reset();
  }
  m_columns.Reset();
  if (m_pBuilding)
    m_pBuilding->DropCachedList();
}

// Returns the number of walls replaced, not of pieces made. Replacements are gathered first and
// swapped in after the loop, which keeps the index valid and the new pieces from being converted
// in turn.
int SEStorey::ConvertBaywin() {
  std::vector<SEWall*> replaced;
  std::vector<SEWall*> pieces;
  std::vector<SEFloor*> slabs;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = &m_walls[i];
    // Both lists are made with delete flag 0, so the new walls and slabs outlive them and can pass
    // to the storey.
    XList<SEWall> wallOut(0);
    XList<SEFloor> floorOut(0);
    if (!w->ConvertBaywin(wallOut, floorOut))
      continue;
    // A wall with a space on neither side is still swapped for its pieces.
    SESpace* space = FilingSpace(*w);
    if (space) {
      space->GetWalls().Remove(w);
      for (int k = 0; k < wallOut.Length(); ++k)
        space->AddWall(&wallOut[k]);
    }
    for (int k = 0; k < floorOut.Length(); ++k) {
      SEFloor* f = &floorOut[k];
      if (space) {
        // A roof slab closes the space from above and is filed as a ceiling; every other slab is
        // filed as a floor.
        if (f->GetEnclosureType() == SEEnclosure::kRoof)
          space->AddCeiling(f);
        else
          space->AddFloor(f);
      }
      // Slabs reach the storey even when the wall has no space to file them under.
      slabs.push_back(f);
    }
    replaced.push_back(w);
    for (int k = 0; k < wallOut.Length(); ++k)
      pieces.push_back(&wallOut[k]);
  }
  SwapWalls(replaced, pieces);
  for (SEFloor* f : slabs)
    m_floors.Append(f);
  // SwapWalls dropped the cached list before the slabs were appended, so it is dropped again now
  // that m_floors has changed.
  if (m_pBuilding && !slabs.empty())
    m_pBuilding->DropCachedList();
  return static_cast<int>(replaced.size());
}

void SEStorey::ConvertBaywin2Plat() {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].ConvertBaywin2Plat();
}
