// SPrjSettingsArchive.cpp - the project settings archive "_VESK2006_PRJ".
#include "settings/SPrjSettingsArchive.h"

#include "settings/SettingsArchiveBlock.h"
#include "settings/StoredNumber.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <iterator>

namespace {

std::string F(const char* fmt, double v) { return StrFormatC(fmt, v); }

void WritePublic(CArchive& ar, SPrjSettingsArchive& s, const std::function<void()>& beforeMarkup) {
  WriteSettingBlockHeader(ar, "PUBLIC", kSettingBlockMagic, SPrjSettingsArchive::kPublicCount);
  ar << s.sPrjName << s.sCity << StrFormatC("%ld", s.lArcSegNum);
  if (beforeMarkup)
    beforeMarkup();
  ar << s.sMarkup << F("%.2f", s.dRoofAbsorbCo) << F("%.2f", s.dWallAbsorbCo) << s.sAddress << s.sOwner
     << s.sDesigner << s.sConstructor << F("%.2f", s.dArea) << F("%.2f", s.dHeight) << F("%.7f", s.dNorthAngle)
     << F("%.2f", s.dStatBldgArea) << F("%.2f", s.dStatExtFloorArea) << F("%.2f", s.dStatExtSurfArea)
     << F("%.3f", s.dStatShapeCoe) << F("%.2f", s.dStatRoofArea) << F("%.2f", s.dStatVolume)
     << StrFormatC("%d", s.iProjectType) << StrFormatC("%d", s.iHeatInsulation) << s.sLocalSettingCode;
}

// A value out of its range: the archive is damaged, and nothing read from it is taken.
[[noreturn]] void Damaged(const std::string& what) {
  throw CArchiveException(CArchiveException::badIndex, {}, what);
}

// The next value of the block `tag`, its `index`-th (from 1), read whole as the number written there.
double ReadReal(CArchive& ar, const char* tag, int index) {
  return StoredReal(StrFormat("项目设置“%s”第%d项", tag, index), ReadSettingValue(ar));
}

// Checks the values of "PUBLIC" that stand for a kind or a count.
void CheckPublic(const SPrjSettingsArchive& s, int count) {
  if (count > 2 && s.lArcSegNum < 1)
    Damaged(StrFormatC("PUBLIC value 2: arc segment number %ld is not a count of segments", s.lArcSegNum));
  // Project types: 1 residential, 2 public building; the type also holds 0 and 3, which the settings
  // keep for projects that are neither.
  if (count > 19 && (s.iProjectType < SPrjSettingsArchive::kMinProjectType ||
                     s.iProjectType > SPrjSettingsArchive::kMaxProjectType))
    Damaged(StrFormatC("PUBLIC value 19: project type %d is not %d to %d", s.iProjectType,
                       SPrjSettingsArchive::kMinProjectType, SPrjSettingsArchive::kMaxProjectType));
}

void ReadPublic(CArchive& ar, SPrjSettingsArchive& s) {
  const int count = ReadSettingBlockHeader(ar);
  if (count < 0)
    Damaged(StrFormatC("PUBLIC: value count %d", count));
  for (int i = 0; i < count; ++i) {
    const std::string v = ReadSettingValue(ar);
    // Every number of the block was written as one: another text is damage, named with its place.
    const std::string field = StrFormat("项目设置“PUBLIC”第%d项", i + 1);
    const auto Real = [&](const std::string& text) { return StoredReal(field, text); };
    const auto Int = [&](const std::string& text) { return StoredInt(field, text); };
    switch (i) {
    case 0: s.sPrjName = v; break;
    case 1: s.sCity = v; break;
    case 2: s.lArcSegNum = Int(v); break;
    case 3: s.sMarkup = v; break;
    case 4: s.dRoofAbsorbCo = Real(v); break;
    case 5: s.dWallAbsorbCo = Real(v); break;
    case 6: s.sAddress = v; break;
    case 7: s.sOwner = v; break;
    case 8: s.sDesigner = v; break;
    case 9: s.sConstructor = v; break;
    case 10: s.dArea = Real(v); break;
    case 11: s.dHeight = Real(v); break;
    case 12: s.dNorthAngle = Real(v); break;
    case 13: s.dStatBldgArea = Real(v); break;
    case 14: s.dStatExtFloorArea = Real(v); break;
    case 15: s.dStatExtSurfArea = Real(v); break;
    case 16: s.dStatShapeCoe = Real(v); break;
    case 17: s.dStatRoofArea = Real(v); break;
    case 18: s.dStatVolume = Real(v); break;
    case 19: s.iProjectType = Int(v); break;
    case 20: s.iHeatInsulation = Int(v); break;
    case 21: s.sLocalSettingCode = v; break;
    default: break; // written by a newer version: read and dropped
    }
  }
  CheckPublic(s, count);
}

// Heat-bridge fields in block order (1, 2, 4, 3, 7, 5, 6), 0-based.
constexpr int kHeatBridgeOrder[7] = {0, 1, 3, 2, 6, 4, 5};
// Design fields in block order (1, 3, 2, 4), 0-based.
constexpr int kDesignOrder[4] = {0, 2, 1, 3};

void WriteHeatGuide(CArchive& ar, const SPrjSettingsArchive& s) {
  WriteSettingBlockHeader(ar, "HEAT_GUIDE", kHeatGuideBlockMagic, 26);
  ar << std::string(s.iHeatGuideEnabled ? "1" : "0");
  if (!s.iHeatGuideEnabled)
    return; // the count still says 26
  for (const auto& row : s.dHeatGuideRows)
    ar << F("%.3f", row[1]) << F("%.3f", row[2]) << F("%.3f", row[0]);
  ar << F("%.3f", s.dHeatGuideSingle) << std::string(s.iHeatGuideSwitch ? "1" : "0");
  ar << F("%.3f", s.dHeatGuideCoef[0]) << F("%.3f", s.dHeatGuideCoef[1]);
}

void ReadHeatGuide(CArchive& ar, SPrjSettingsArchive& s) {
  ReadSettingBlockHeader(ar);
  s.iHeatGuideEnabled = ReadSettingValue(ar) == "1" ? 1 : 0;
  if (!s.iHeatGuideEnabled)
    return;
  int index = 1; // the switch above
  const auto next = [&] { return ReadReal(ar, "HEAT_GUIDE", ++index); };
  for (auto& row : s.dHeatGuideRows) {
    row[1] = next();
    row[2] = next();
    row[0] = next();
  }
  s.dHeatGuideSingle = next();
  ++index;
  s.iHeatGuideSwitch = ReadSettingValue(ar) == "1" ? 1 : 0;
  s.dHeatGuideCoef[0] = next();
  s.dHeatGuideCoef[1] = next();
}

} // namespace

void SPrjSettingsArchive::Serialize(CArchive& ar, const std::function<void()>& beforeMarkup,
                                    const std::function<void()>& afterPublic) {
  if (ar.IsStoring()) {
    ar << std::string(kHeader) << iVersion << iInfoBits;
    WritePublic(ar, *this, beforeMarkup);
    closure.Serialize(ar);
    WriteSettingBlockHeader(ar, "HEAT_BRIDGE", kSettingBlockMagic, 7);
    for (int i : kHeatBridgeOrder)
      ar << F("%.2f", dHeatBridge[i]);
    WriteHeatGuide(ar, *this);
    WriteSettingBlockHeader(ar, "DESIGNPARM", kSettingBlockMagic, 4);
    for (int i : kDesignOrder)
      ar << F("%.1f", dDesign[i]);
    WriteSettingBlockHeader(ar, "HEATLOAD", kSettingBlockMagic, 6);
    for (double v : dHeatLoad)
      ar << F("%.2f", v);
    WriteSettingBlockHeader(ar, "COOLLOAD", kSettingBlockMagic, 0);
    return;
  }
  std::string header;
  ar >> header; // not compared: older files wrote other headers
  ar >> iVersion >> iInfoBits;
  ReadPublic(ar, *this);
  if (afterPublic)
    afterPublic();
  closure.Serialize(ar);
  ReadSettingBlockHeader(ar); // the fixed-size blocks ignore their count
  for (int n = 0; n < 7; ++n)
    dHeatBridge[kHeatBridgeOrder[n]] = ReadReal(ar, "HEAT_BRIDGE", n + 1);
  ReadHeatGuide(ar, *this);
  ReadSettingBlockHeader(ar);
  for (int n = 0; n < 4; ++n)
    dDesign[kDesignOrder[n]] = ReadReal(ar, "DESIGNPARM", n + 1);
  ReadSettingBlockHeader(ar);
  for (int n = 0; n < static_cast<int>(std::size(dHeatLoad)); ++n)
    dHeatLoad[n] = ReadReal(ar, "HEATLOAD", n + 1);
  ReadSettingBlockHeader(ar); // "COOLLOAD": no values
}
