// FloorTableSetup.cpp - the building's floor-table rows read from the drawing, split where the
// energy model needs storeys of a standard storey apart; the site frame's obstacles.
#include "model/SEBuilding.h"

#include "model/ModelSetupSettings.h"
#include "model/ShadowObjectFilter.h"

#include "foundation/CadViewQueries.h"
#include "foundation/XTempWCS.h"
#include "foundation/XTempZoomWindowEx.h"

#include "cad/AcDbObject.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AdsCodes.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbFloorFrame.h"

#include <memory>
#include <vector>

namespace {

using Rows = std::vector<std::unique_ptr<SEFloorSetting2>>;

std::vector<int> Numbers(const SEFloorSetting2& row) {
  std::vector<int> out;
  const XList<int>& list = row.GetFloorIndexLst();
  for (int i = 0; i < list.Length(); ++i)
    out.push_back(list[i]);
  return out;
}

// A copy of the row (frame, base point, height, outlines) standing for `numbers` only, marked as
// split from a longer row.
std::unique_ptr<SEFloorSetting2> SplitCopy(const SEFloorSetting2& row, const std::vector<int>& numbers) {
  auto piece = std::make_unique<SEFloorSetting2>();
  row.CopyTo(*piece);
  piece->GetFloorIndexLst().Reset();
  for (int n : numbers)
    piece->AddFloorIndex(n);
  piece->SetFlag(1);
  return piece;
}

// Maximal runs of numbers each exceeding the one before by exactly 1, in list order.
std::vector<std::vector<int>> SplitIntoRuns(const std::vector<int>& numbers) {
  std::vector<std::vector<int>> runs;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i == 0 || numbers[i] != numbers[i - 1] + 1)
      runs.emplace_back();
    runs.back().push_back(numbers[i]);
  }
  return runs;
}

int FirstNumber(const SEFloorSetting2& row) {
  const XList<int>& list = row.GetFloorIndexLst();
  return list.Length() > 0 ? list[0] : 0;
}

Rows RunsPass(Rows rows) {
  Rows out;
  for (auto& row : rows) {
    const auto runs = SplitIntoRuns(Numbers(*row));
    if (runs.size() <= 1) {
      out.push_back(std::move(row));
      continue;
    }
    for (const auto& run : runs)
      out.push_back(SplitCopy(*row, run));
  }
  // Exchange sort by the first storey number; rows with equal first numbers keep their order.
  for (size_t i = 0; i + 1 < out.size(); ++i)
    for (size_t j = 0; j + 1 < out.size() - i; ++j)
      if (FirstNumber(*out[j]) > FirstNumber(*out[j + 1]))
        std::swap(out[j], out[j + 1]);
  return out;
}

// The lowest storey of a row gives up to a row of its own when it sees outdoor air below it: the
// first row, or one whose outlines stand out over the row below.
std::vector<SEFloorSetting2*> Pointers(const Rows& rows) {
  std::vector<SEFloorSetting2*> out;
  for (const auto& row : rows)
    out.push_back(row.get());
  return out;
}

Rows ExposedFloorPass(Rows rows) {
  const std::vector<SEFloorSetting2*> in = Pointers(rows); // the neighbours as they were before the pass
  Rows out;
  for (size_t i = 0; i < rows.size(); ++i) {
    SEFloorSetting2& row = *rows[i];
    XList<int>& numbers = row.GetFloorIndexLst();
    if (numbers.Length() > 1 && (i == 0 || row.HasExFloor(*in[i - 1]))) {
      out.push_back(SplitCopy(row, {numbers[0]}));
      numbers.Remove(0);
    }
    out.push_back(std::move(rows[i]));
  }
  return out;
}

// The highest storey of a row gives up to a row of its own when it has roofs: the last row, or one
// whose outlines stand out under the row above.
Rows RoofPass(Rows rows) {
  const std::vector<SEFloorSetting2*> in = Pointers(rows);
  Rows out;
  for (size_t i = 0; i < rows.size(); ++i) {
    SEFloorSetting2& row = *rows[i];
    XList<int>& numbers = row.GetFloorIndexLst();
    std::unique_ptr<SEFloorSetting2> top;
    if (numbers.Length() > 1 && (i + 1 == rows.size() || row.HasRoof(*in[i + 1]))) {
      top = SplitCopy(row, {numbers[numbers.Length() - 1]});
      numbers.Remove(numbers.Length() - 1);
    }
    out.push_back(std::move(rows[i]));
    if (top)
      out.push_back(std::move(top));
  }
  return out;
}

bool InExpandList(int n) {
  for (int i = 0; i < g_lstExpandStorey.Length(); ++i)
    if (g_lstExpandStorey[i] == n)
      return true;
  return false;
}

// Storeys named by the expansion list leave the ends of their rows.
Rows ExpansionPass(Rows rows) {
  Rows out;
  for (auto& row : rows) {
    XList<int>& numbers = row->GetFloorIndexLst();
    std::unique_ptr<SEFloorSetting2> top;
    if (numbers.Length() > 1 && InExpandList(numbers[0])) {
      out.push_back(SplitCopy(*row, {numbers[0]}));
      numbers.Remove(0);
    }
    if (numbers.Length() > 1 && InExpandList(numbers[numbers.Length() - 1])) {
      top = SplitCopy(*row, {numbers[numbers.Length() - 1]});
      numbers.Remove(numbers.Length() - 1);
    }
    out.push_back(std::move(row));
    if (top)
      out.push_back(std::move(top));
  }
  return out;
}

// Moves the owning list's rows into a vector (the list keeps none) and back.
Rows TakeRows(XList<SEFloorSetting2>& list) {
  Rows rows;
  for (int i = 0; i < list.Length(); ++i)
    rows.emplace_back(&list[i]);
  list.SetDelFlag(0);
  list.Reset();
  list.SetDelFlag(1);
  return rows;
}

void PutRows(XList<SEFloorSetting2>& list, Rows rows) {
  for (auto& row : rows)
    list.Append(row.release());
}

bool ParseNumbers(const std::string& text, SEFloorSetting& row) {
  std::vector<int> numbers;
  if (!StrToIntList(text, numbers))
    return false;
  for (int n : numbers)
    row.AddFloorIndex(n);
  return true;
}

} // namespace

bool SEBuilding::GetFloorSetting() {
  const XTempZoomWindowEx view;
  const XTempWCS wcs;
  PickSet frames;
  const bool allInside = frames.Get("X", RBList(RTDXF0, "QEL_FLOOR_FRAME")) == RTNORM && !frames.IsEmpty();
  m_iAllInside = allInside ? 1 : 0;
  if (allInside) {
    m_natureFloors2.Reset();
    m_floorSets2.Reset();
    std::vector<SFloorData1> lines;
    std::vector<SFloorData3> storeys;
    if (!GetFloorData(lines) || !ExpandFloorData(lines, storeys))
      return false;
    for (const SFloorData3& s : storeys)
      m_natureFloors2.Append(new SFloorData3(s));
    for (const SFloorData1& line : lines) {
      auto row = std::make_unique<SEFloorSetting2>();
      if (!ParseNumbers(line.m_sFloors, *row))
        return false;
      XPoint lo, hi;
      line.m_frame.GetExtend(lo, hi);
      row->SetCorners(lo, hi);
      row->SetBasePoint(line.m_ptBase);
      row->SetHeight(line.m_dHeight);
      SEFloorSetting2* kept = row.release();
      m_floorSets2.Append(kept);
      kept->GetOutlines();
    }
    if (g_bAutoMirrorSys) {
      Rows rows = RunsPass(TakeRows(m_floorSets2));
      rows = ExposedFloorPass(std::move(rows));
      rows = RoofPass(std::move(rows));
      if (g_lstExpandStorey.Length() > 0)
        rows = ExpansionPass(std::move(rows));
      PutRows(m_floorSets2, std::move(rows));
    }
    return true;
  }

  m_natureFloors1.Reset();
  m_floorSets1.Reset();
  std::vector<XFloorData1> lines;
  std::vector<XFloorData> storeys;
  if (!GetFloorData(lines) || !ExpandFloorData(lines, storeys))
    return false;
  for (const XFloorData& s : storeys)
    m_natureFloors1.Append(new XFloorData(s));
  for (const XFloorData1& line : lines) {
    auto row = std::make_unique<SEFloorSetting1>();
    if (!ParseNumbers(line.m_sFloors, *row))
      return false;
    row->SetFileName(line.m_sFile);
    row->SetHeight(line.m_dHeight);
    m_floorSets1.Append(row.release());
  }
  return true;
}

void SEBuilding::Setup0Storey() {
  PickSet frames;
  if (frames.Get("X", RBList(RTDXF0, "QEL_FLOOR_FRAME")) != RTNORM)
    return;
  XPoint lo, hi, base;
  bool found = false;
  for (int i = 0; i < frames.GetCount() && !found; ++i) {
    TDbFloorFrame* frame = nullptr;
    if (acdbOpenObject(frame, frames.GetAt(i), AcDb::kForRead) != Acad::eOk || !frame)
      continue;
    if (frame->GetFloorText() == "0") {
      lo = frame->GetLowLeft2d();
      hi = frame->GetUpRight2d();
      base = frame->GetBasePoint();
      found = true;
    }
    frame->close();
  }
  if (!found)
    return;

  const XTempZoomWindowEx view;
  const XTempWCS wcs;
  ZoomToCorners(lo, hi);
  const RBList filter = RBList::Adopt(BuildShadowObjectFilter());
  PickSet picked;
  if (picked.Get("W", lo, hi, filter) != RTNORM)
    return;
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(-base.x, -base.y, -base.z));
  for (int i = 0; i < picked.GetCount(); ++i) {
    const AcDbObjectId id = picked.GetAt(i);
    auto outline = std::make_unique<SEBuildingOutline>();
    if (outline->InitFrom(id)) {
      if (outline->IsValid()) {
        outline->TransformBy(move);
        m_otherBuildings.Append(outline.release());
      }
      continue;
    }
    auto shade = std::make_unique<SEComplexObject3d>();
    if (shade->InitFrom(id) && shade->IsValid()) {
      shade->TransformBy(move);
      m_otherShades.Append(shade.release());
    }
  }
}
