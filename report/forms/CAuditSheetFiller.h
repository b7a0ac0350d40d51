// CAuditSheetFiller.h - the fillers of the drawing tables of a review-form template.
//
// A drawing template carries tables on named layers; the layer names the layout, and the filler of
// that layout writes rows of the current building's envelope into the table below its header. The
// template's first data row is copied for every new row. A filler whose data set is empty leaves
// the table as drawn.
#pragma once

#include "forms/CShadeWinGroup.h"

#include <memory>
#include <string>

class CDwgSheetTable;
class CRptEnergyData;
class SEBuilding;
class TMatStruct;
class TWorkSet;

class CAuditSheetFiller {
public:
  explicit CAuditSheetFiller(CRptEnergyData* owner) : m_pOwner(owner) {}
  CAuditSheetFiller(const CAuditSheetFiller&) = delete;
  CAuditSheetFiller& operator=(const CAuditSheetFiller&) = delete;
  virtual ~CAuditSheetFiller() = default;

  virtual void Fill(CDwgSheetTable& table) = 0;
  // Whether the filler reads the window groups: the caller then runs Prepare first and skips the
  // table when it answers false.
  virtual bool NeedsGroups() const { return false; }
  // Builds the window groups (by orientation) from the owner's building; true.
  bool Prepare();

protected:
  // The owner's building and working set (the building's own, else the owner's); null without.
  SEBuilding* Building() const;
  TWorkSet* WorkSet() const;
  // The name of the library group that holds the construction; empty when none.
  static std::string GroupName(const TMatStruct& st);

  CRptEnergyData* m_pOwner; // not owned
  CShadeWinGroupList m_groups;
};

// The filler of a table layer of the drawing templates; null for a layer without one.
std::unique_ptr<CAuditSheetFiller> CreateAuditSheetFiller(const std::string& layer, CRptEnergyData* owner);
