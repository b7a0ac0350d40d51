// SEBandStruct.h - the construction of a fire-barrier band part: the band over a column, a girder
// or the wall body is weighed with the fire-barrier construction of that part, looked up in its
// own group ("梁柱分仓带" over columns and girders, "外墙分仓带" over the wall body).
//
// Made on the stack for the one call that adds the band item; the covered part is not owned.
#pragma once

#include "model/SEStructElement.h"

#include <string>

class SEBandStruct : public SEStructElement {
public:
  SEBandStruct(int structId, const SEStructElement* owner, std::string groupKey)
      : m_pOwner(owner), m_sGroupKey(std::move(groupKey)) {
    SetStructureId(structId);
  }

  std::string GetGroupKey() const override { return m_sGroupKey; }
  // The covered part's working set, or the current one without a part.
  TWorkSet* GetWorkSet() const override;
  SEBuilding* GetBuilding() const override;

private:
  const SEStructElement* m_pOwner;
  std::string m_sGroupKey;
};
