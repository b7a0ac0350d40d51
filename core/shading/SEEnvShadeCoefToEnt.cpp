// SEEnvShadeCoefToEnt.cpp - the environment shading coefficients written into the window entities.
#include "shading/SEEnvShadeCoefToEnt.h"

#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "records/CPrWindow.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbObject.h"

#include <cmath>

namespace {

// Total area (m²) below which a class's mean is 0.
constexpr double kMinArea = 1e-6;
// Orientation classes: east, south, west, north, up (roof windows), down.
const char* const kClassNames[] = {"东", "南", "西", "北", "上", "下"};

std::string ClassName(int c) {
  return c >= 0 && c < static_cast<int>(std::size(kClassNames)) ? kClassNames[c] : StrFormat("%d", c);
}

// The area-weighted mean of a class's coefficients; NaN (unknown) when one of them is unknown, which
// is neither unshaded nor fully shaded.
double AreaMean(const CEnvShadeCoefCollector::Pairs& pairs) {
  double area = 0.0, sum = 0.0;
  bool known = true;
  for (const auto& [a, coef] : pairs) {
    known = known && std::isfinite(coef);
    area += a;
    sum += static_cast<double>(coef) * a;
  }
  if (!known)
    return std::nan("");
  return area > kMinArea ? sum / area : 0.0;
}

// A class's mean as the text stores it: "%.3g", or the unknown mark, which reads back as unknown.
std::string MeanText(const CEnvShadeCoefCollector::Pairs& pairs) {
  const double mean = AreaMean(pairs);
  return std::isfinite(mean) ? StrFormat("%.3g", mean) : std::string("－");
}

// Writes the text into the window record of the working drawing's entity of the handle.
void StoreText(const std::string& handle, const std::string& text) {
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbObjectId id;
  if (!db || db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk || id.isNull())
    return;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk || !obj)
    return;
  if (auto* e = AcDbEntity::cast(obj))
    CPrWindow::SetEnvShadeCo(e, text);
  obj->close();
}

} // namespace

CScanner::TNextAction CEnvShadeCoefCollector::OnWindowBegin(SEWindow& w) {
  const bool exterior = (w.GetLeftSpace() != nullptr) != (w.GetRightSpace() != nullptr);
  const std::string& filter = m_owner.GetFilter();
  if (exterior && (filter.empty() || filter == w.GetHandle())) {
    const int storey = w.GetStorey() ? w.GetStorey()->GetStoreyIndex() : 0;
    m_map[w.GetHandle()][storey][w.CalOrientType2()].emplace_back(static_cast<float>(w.GetBaseArea()),
                                                                   static_cast<float>(w.GetEnvShadeCoef()));
  }
  return CScanner::kContinue;
}

std::string CEnvShadeCoefCollector::FormatText(const StoreyMap& storeys) {
  std::string text;
  for (const auto& [storey, classes] : storeys) {
    if (!text.empty())
      text += "|";
    if (storeys.size() > 1)
      text += StrFormat("%d层:", storey);
    if (classes.size() > 1) {
      std::string part;
      for (const auto& [c, pairs] : classes) {
        if (!part.empty())
          part += ";";
        part += ClassName(c) + ":" + MeanText(pairs);
      }
      text += "(" + part + ")";
    } else if (!classes.empty()) {
      text += MeanText(classes.begin()->second);
    }
  }
  return text;
}

SEEnvShadeCoefToEnt::SEEnvShadeCoefToEnt(SEBuilding& building, const char* handle)
    : m_building(building), m_sFilter(handle ? handle : "") {}

void SEEnvShadeCoefToEnt::DoIt() {
  CEnvShadeCoefCollector collector(*this);
  m_building.Scan(collector);
  const CEnvShadeCoefCollector::HandleMap& map = collector.GetMap();
  std::string last;
  for (const auto& [handle, storeys] : map) {
    last = CEnvShadeCoefCollector::FormatText(storeys);
    StoreText(handle, last);
  }
  if (map.size() == 1)
    adsout << "\n 遮阳系数：" << last << "\n";
}
