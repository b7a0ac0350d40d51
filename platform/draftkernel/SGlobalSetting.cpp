// SGlobalSetting.cpp - loading the global settings.
#include "draftkernel/SGlobalSetting.h"

#include "base/NumberText.h"
#include "draftkernel/XIniAccess.h"

#include <cmath>
#include <numbers>

SGlobalSetting archSet;

bool SGlobalSetting::Load(const std::string& path) {
  Reset();
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return false;
  if (ini.GetSection("Global") != XIniAccess::kFound)
    return true;
  if (const XIniDesc* d = ini.SetCurrent("ProductKind")) {
    int k = 0;
    if (ParseInt(d->GetValue(), k) && (k == 1 || k == 3 || k == 4 || k == 5))
      m_nProductKind = k;
  }
  if (const XIniDesc* d = ini.SetCurrent("NameCn"); d && !d->GetValue().empty())
    m_sNameCn = d->GetValue();
  if (const XIniDesc* d = ini.SetCurrent("NameEn"); d && !d->GetValue().empty())
    m_sNameEn = d->GetValue();
  if (const XIniDesc* d = ini.SetCurrent("Version"); d && !d->GetValue().empty())
    m_sVersion = d->GetValue();
  if (const XIniDesc* d = ini.SetCurrent("WallSnap")) {
    double v = 0.0;
    if (ParseDouble(d->GetValue(), v) && v > 0.0)
      m_dWallSnap = v;
  }
  if (const XIniDesc* d = ini.SetCurrent("DefaultScale")) {
    double v = 0.0;
    if (ParseDouble(d->GetValue(), v) && v > 0.0)
      m_dDefaultScale = v;
  }
  if (const XIniDesc* d = ini.SetCurrent("ScaleVar"); d && !d->GetValue().empty())
    m_sScaleVar = d->GetValue();
  if (const XIniDesc* d = ini.SetCurrent("ProductCode")) {
    int c = 0;
    if (ParseInt(d->GetValue(), c))
      m_nProductCode = c;
  }
  if (const XIniDesc* d = ini.SetCurrent("WalkStep")) {
    double v = 0.0;
    if (ParseDouble(d->GetValue(), v) && v > 0.0 && std::isfinite(v))
      m_dWalkStep = v;
  }
  if (const XIniDesc* d = ini.SetCurrent("TurnStep")) {
    double v = 0.0;
    if (ParseDouble(d->GetValue(), v) && v > 0.0 && std::isfinite(v))
      m_dTurnStep = v * std::numbers::pi / 180.0;
  }
  return true;
}

double SGlobalSetting::VersionNumber() const {
  double v = 0.0;
  return ParseDouble(m_sVersion, v) ? v : 0.0;
}
