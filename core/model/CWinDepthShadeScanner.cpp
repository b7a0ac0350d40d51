// CWinDepthShadeScanner.cpp - the set-back of a bay's side glass taken off its slab shading.
#include "model/CWinDepthShadeScanner.h"

#include "model/SEMainEnclosure.h"
#include "model/SEWindow.h"

#include "records/SEExtShading.h"
#include "settings/COpeningType.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <string>

namespace {
// Lengths (model units) at most this are none.
constexpr double kNoLength = 1e-5;
// The opening type keeps the set-back in metres; devices of an unconverted model are millimetres.
constexpr double kMmPerMetre = 1000.0;
constexpr double kMetrePerMm = 0.001;
// A slab projection below this is taken to be in metres (no slab projects 10 mm).
constexpr double kMetresBelow = 10.0;

double ZeroIfNone(double v) { return v < kNoLength ? 0.0 : v; }
} // namespace

CBldgScanner::R CWinDepthShadeScanner::OnWindowBegin(SEWindow& w) {
  const SEMainEnclosure* host = w.GetHost();
  if (!host || !host->HasFeature(SEEnclosure::kBayWindowPart) || host->HasFeature(SEEnclosure::kBayMainWindow))
    return CScanner::kContinue;
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return CScanner::kContinue;
  const int glazing = GetSEDoorWinGlazType(w);
  if (glazing < 0)
    return CScanner::kContinue;
  const std::string& label = w.GetLabel();
  const COpeningType* type = ws->FindOpeningType(label.c_str(), glazing);
  if (!type) {
    const size_t cut = label.find('[');
    if (cut != std::string::npos)
      type = ws->FindOpeningType(label.substr(0, cut).c_str(), glazing);
  }
  if (!type)
    return CScanner::kContinue;
  const double d = type->GetGlsDistExt() * kMmPerMetre;
  SEExtShading* shading = w.GetShading();
  if (!(d > kNoLength) || !shading || shading->GetShadingType() != SEExtShading::kSlab)
    return CScanner::kContinue;
  if (shading->m_dGlsDistExt > kNoLength) {
    shading->m_dGlsDistExt = 0.0;
    return CScanner::kContinue;
  }
  CPrSlabShading& slab = shading->Slab;
  const double ref = slab.Ah < kNoLength ? slab.Av : slab.Ah;
  const double cut = ref < kMetresBelow ? d * kMetrePerMm : d;
  slab.Ah = ZeroIfNone(slab.Ah - cut);
  slab.Av = ZeroIfNone(slab.Av - cut);
  if (slab.Ah < kNoLength && slab.Av < kNoLength && slab.Dh < kNoLength)
    w.DeleteShading();
  return CScanner::kContinue;
}
