// SEFloorSetting1.h - a floor-table row whose standard storey is a drawing file of its own.
#pragma once

#include "model/SEFloorSetting.h"

#include <string>

class SEFloorSetting1 : public SEFloorSetting {
public:
  const std::string& GetFileName() const { return m_sFileName; }
  void SetFileName(const std::string& name) { m_sFileName = name; }

  // File name, height, flag and storey numbers into dst (see CopyRowTo).
  void CopyTo(SEFloorSetting1& dst, CPtrMap& map) const;

private:
  std::string m_sFileName;
};
