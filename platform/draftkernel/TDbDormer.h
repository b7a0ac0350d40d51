// TDbDormer.h - a dormer on a sloped roof.
//
// SDormerData holds the dormer's shape: kind 0-4 and its lengths (mm) a, W, b, w, s, m and three
// spare lengths kept for later kinds. The dormer faces along its direction (3D unit vector) from
// its base point.
//
// Data codes: 70 kind, 40-48 a, W, b, w, s, m, spare 1-3, 10 base point, 11 direction, 1 label.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

struct SDormerData {
  int m_nKind = 0;
  double a = 0.0, W = 0.0, b = 0.0, w = 0.0, s = 0.0, m = 0.0;
  double m_dSpare[3] = {0.0, 0.0, 0.0};
  bool operator==(const SDormerData&) const = default;
};

class TDbDormer : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbDormer);
  TDbDormer();
  ~TDbDormer() override;

  void GetDormerPar(SDormerData& data) const { data = m_data; }
  Acad::ErrorStatus SetDormerPar(const SDormerData& data);
  XPoint GetDormerDir() const { return m_dir; }
  XPoint GetDormerBase() const { return m_base; }
  Acad::ErrorStatus SetPlacement(const XPoint& base, const XPoint& dir);
  const std::string& GetLabelText() const { return m_label; }
  Acad::ErrorStatus SetLabelText(const std::string& s);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  SDormerData m_data;
  XPoint m_base;
  XPoint m_dir{1.0, 0.0, 0.0};
  std::string m_label;
};
