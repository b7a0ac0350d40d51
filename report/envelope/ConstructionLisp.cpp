// ConstructionLisp.cpp - construction layer tables and the materials table for other plug-ins'
// documents.
#include "envelope/ConstructionLisp.h"

#include "envelope/CConstructTableReport.h"
#include "envelope/CMaterialReport.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/items/GetStructDatByKey.h"
#include "settings/TWorkSet.h"

#include "cad/AdsCodes.h"
#include "cad/AcutResbuf.h"
#include "cad/EdObjectTokens.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A construction item made for the call when the rule has none of that name.
class CTempConstructionItem : public CRConstructionItem {
public:
  // Chinese name, title and group get the same text, so the table code finds a name in whichever
  // of them it reads.
  explicit CTempConstructionItem(const std::string& name) {
    SetEnKey("Construction");
    SetChsName(name);
    m_sTitle = name;
    m_sGroup = name;
    m_iListProps = 21;
  }
};

// Consumes the two leading token arguments. On success rb stands on the argument after them, which
// may be null, so the caller must test it before reading on. A node that is absent or not RTLONG
// fails before any token is resolved; a token that resolves to null fails at the end.
bool ReadObjects(const resbuf*& rb, SEBuilding*& building, CWordWriter*& writer) {
  if (!rb || rb->restype != RTLONG || !rb->rbnext || rb->rbnext->restype != RTLONG)
    return false;
  building = EdObjectOfKind<SEBuilding>(rb->resval.rlong, kBuildingKind);
  writer = EdObjectOfKind<CWordWriter>(rb->rbnext->resval.rlong, kWriterKind);
  rb = rb->rbnext->rbnext;
  return building && writer;
}

} // namespace

// Reads the arguments, collects the building's constructions for the key, filters them by flags
// and writes a layer table for each distinct one. Every return of 0 comes before the first
// heading, so a refused call adds no heading or table to the caller's document.
int ExportUsedStructToWord(const resbuf* args) {
  const resbuf* rb = args;
  SEBuilding* building = nullptr;
  CWordWriter* writer = nullptr;
  if (!ReadObjects(rb, building, writer))
    return 0;
  if (!rb || (rb->restype != RTSHORT && rb->restype != RTLONG))
    return 0;
  // An integer may arrive as either resbuf type, and the value sits in a different member of the
  // union for each.
  const long flags = rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong;
  rb = rb->rbnext;
  if (!rb || rb->restype != RTSTR || !rb->resval.rstring)
    return 0;
  const std::string key = rb->resval.rstring;
  if (flags == 0 || key.empty())
    return 0;
  CReportRule* rule = CReportRule::g_pCurRule;
  SCalMeanValue mean;
  DStack<TMatStruct> used;
  GetStructDatByKey(building, key.c_str(), mean, used, Vesk::kOrientUndetermined);
  if (mean.Length() == 0 || !rule)
    return 0;

  // The weighted items kept, as construction ids in order.
  std::vector<long> ids;
  std::string heading, itemName;
  std::unique_ptr<CConstructTableReport> tables;
  CReportItem* item = nullptr;
  // The flag bits depend on the key: 1 admits the roof, 16 the bay window top slab, and 2, 4 and 8
  // choose parts of the outer wall. Flags of 6 with "屋顶" therefore return 0, since 6 & 1 is 0.
  if (key == "屋顶") {
    if (!(flags & 1))
      return 0;
    heading = itemName = "屋顶构造";
    item = rule->GetItemByChsKey(itemName.c_str());
    tables = std::make_unique<CRoofConstructTableReport>(building, writer);
  } else if (key == "外墙") {
    heading = itemName = "外墙构造";
    item = rule->GetItemByChsKey(itemName.c_str());
    tables = std::make_unique<CWallConstructTableReport>(building, writer);
  } else if (key == "凸窗顶板") {
    if (!(flags & 16))
      return 0;
    heading = itemName = "凸窗顶板";
    item = rule->GetItemByChsKey("凸窗顶板");
    if (!item)
      item = rule->GetItemByChsKey("凸窗顶板构造");
    // Last resort after both top-level names: the slab may be a child of a "BayWinSlab" item. The
    // loop condition stops at the first child found.
    if (!item)
      for (int i = 0; i < rule->m_items.Length() && !item; ++i)
        if (rule->m_items[i].GetEnKey() == "BayWinSlab")
          item = rule->m_items[i].FindChildItemByChsKey("凸窗顶板");
    tables = std::make_unique<CConstructTableReport>(building, writer);
  } else {
    return 0;
  }
  for (int i = 0; i < mean.Length(); ++i) {
    const SCalItem& it = *mean[i];
    // Wall entries are sorted by role. Girder slabs are dropped whatever the flags; flags of 6
    // keep the wall body (2) and the columns (4) and drop the girders (8).
    if (key == "外墙") {
      if (it.IsGirderSlab())
        continue;
      if (it.IsColu() && !(flags & 4))
        continue;
      if (it.IsGirder() && !(flags & 8))
        continue;
      if (!it.IsGirderOrColu() && !(flags & 2))
        continue;
    }
    ids.push_back(it.m_iStructId);
  }
  if (ids.empty())
    return 0;
  // The building's own work set comes first because the ids are looked up in its structure
  // library; the current one serves a building without any.
  TWorkSet* ws = building->GetWorkSet() ? building->GetWorkSet() : GetCurWorkSet();
  if (!ws)
    return 0;
  // Declared outside the if so that the temporary item lives until the function returns; item
  // points to it while the tables are written.
  std::unique_ptr<CTempConstructionItem> temp;
  if (!item) {
    temp = std::make_unique<CTempConstructionItem>(itemName);
    item = temp.get();
  }
  tables->TakeItemPrecisions(*item);
  tables->SetStructCount(static_cast<int>(ids.size()));
  writer->AppendHeading(heading, 2, true);
  std::set<long> written;
  for (const long id : ids) {
    TMatStruct* st = ws->m_structLib.GetStruct(id, nullptr);
    // Several weighted entries can share a construction. Ids 12, 7, 12 give two tables, in the
    // order of first appearance, and an id the library does not know is passed over.
    if (!st || !written.insert(id).second)
      continue;
    writer->AppendHeading(st->GetName(), 3, true);
    tables->AddLayerTable(*st, *item, nullptr, false);
  }
  return 1;
}

// Needs just the two tokens. The material report is built without a parent report, since the
// building and the writer are handed to WriteTable directly. The closing steps move to the end and
// open a new paragraph, so the caller's next text does not continue in the table.
int ExptUsedMatToWord(const resbuf* args) {
  const resbuf* rb = args;
  SEBuilding* building = nullptr;
  CWordWriter* writer = nullptr;
  if (!ReadObjects(rb, building, writer))
    return 0;
  writer->AppendHeading("工程材料", 1, true);
  CMaterialReport materials(nullptr);
  materials.WriteTable(building, *writer);
  writer->GoToEnd();
  writer->NewParagraph();
  return 1;
}
