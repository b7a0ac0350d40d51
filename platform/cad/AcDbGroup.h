// AcDbGroup.h - a named group of entities (an entry of the group dictionary). The group refers
// to its entities and does not own them.
//
// Filed as group 300 the description, 70 unnamed (0/1), 71 selectable (0/1), then one 340 per
// entity in the group's order.
#pragma once

#include "cad/AcDbObject.h"

#include <string>
#include <vector>

class AcDbGroup : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbGroup);
  AcDbGroup();
  explicit AcDbGroup(const char* description, bool selectable = true);
  ~AcDbGroup() override;

  const std::string& description() const { return m_description; }
  Acad::ErrorStatus setDescription(const char* text);
  bool isSelectable() const { return m_selectable; }
  Acad::ErrorStatus setSelectable(bool selectable);
  // The group's key in the group dictionary, or empty.
  std::string name() const;

  // Appending an entity already in the group is refused (eAlreadyInDb).
  Acad::ErrorStatus append(AcDbObjectId id);
  Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus clear();
  bool has(AcDbObjectId id) const;
  // Entities in the group's order, erased ones left out.
  int allEntityIds(AcDbObjectIdArray& ids) const;
  int numEntities() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::string m_description;
  bool m_selectable = true;
  bool m_unnamed = false;
  std::vector<AcDbObjectId> m_ids;
};
