// QelLouver.h - a skylight by its closed plan outline (mm) and label.
//
// Data codes: 90/10/42 outline (closed), 1 label, 40 elevation (mm).
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>

class QelLouver : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(QelLouver);
  QelLouver();
  ~QelLouver() override;

  const XPoly2D& GetOutline2d() const { return m_outline; }
  Acad::ErrorStatus SetOutline(const XPoly2D& outline);
  const std::string& GetLabel() const { return m_label; }
  Acad::ErrorStatus SetLabel(const std::string& s);
  double GetElevation() const { return m_elevation; }
  Acad::ErrorStatus SetElevation(double z);

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override { m_outline.SetClosed(true); }

private:
  XPoly2D m_outline;
  std::string m_label;
  double m_elevation = 0.0;
};
