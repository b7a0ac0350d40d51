// ExportEvaluationDataCmd.cpp - the evaluation-data export ("CPJK"). Without both buildings' stored
// results, a building area or a file written, the command says why and fails; a cancelled file
// choice does not.
#include "simulation/ExportEvaluationDataCmd.h"

#include "foundation/XmlTextOutput.h"
#include "model/CBEPUData.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdCommandLine.h"
#include "ui/CFileDialog.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <string>

namespace {

// Energies per floor area below this count as not computed.
constexpr double kMinEnergy = 0.001;
// Building areas (m²) at or below this give no energy per floor area.
constexpr double kMinArea = 0.000001;
// The divisor of the base building when the standard's saving rate leaves about nothing.
constexpr double kMinBaseFactor = 0.001;
constexpr double kFallbackBaseFactor = 0.5;

// The active drawing's file name without its extension; "xml" without an active drawing.
std::string ProposedFileName() {
  const AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  if (!doc)
    return "xml";
  std::string name = doc->fileName();
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    name.erase(dot);
  return name;
}

} // namespace

bool CalcEnergySavingRate(double design, double reference, double& rate) {
  if (design < kMinEnergy || reference < kMinEnergy)
    return false;
  const CVesStdSetting& standard = CVesStdSetting::g_stdSet;
  double f = 1.0 - standard.GetEnergySavingRate();
  if (f < kMinBaseFactor)
    f = kFallbackBaseFactor;
  rate = 0.0;
  switch (standard.GetEvalMethod()) {
  case 0:
  case 1: rate = 1.0 - design / (reference / f); break;
  case 2: rate = 1.0 - design / reference; break;
  default: break;
  }
  return true;
}

void ExportEvaluationDataCmd() {
  double area = 1.0;
  if (const TWorkSet* ws = GetCurWorkSetPtr())
    area = ws->m_curEnvSetting.GetBuildingArea(nullptr);

  CBEPUData data(false);
  if (!data.LoadFromFile()) {
    AfxMessageBox("请先计算设计建筑能耗!", MB_OK);
    EdSetCommandFailed();
    return;
  }
  // Energies per floor area need an area: an unset one would give infinite figures.
  if (!(area > kMinArea) || !std::isfinite(area)) {
    AfxMessageBox("建筑面积为0，请先设置建筑面积!", MB_OK);
    EdSetCommandFailed();
    return;
  }
  const double heating = (data.SpaceHeat + data.SpaceHeat2) * (1.0 / area);
  const double cooling = data.SpaceCool * (1.0 / area);
  const double design = heating + cooling;

  data = CBEPUData(true);
  if (!data.LoadFromFile()) {
    AfxMessageBox("请先计算对比建筑能耗!", MB_OK);
    EdSetCommandFailed();
    return;
  }
  const double reference = (data.SpaceHeat + data.SpaceHeat2 + data.SpaceCool) * (1.0 / area);

  double rate = 0.0;
  if (!CalcEnergySavingRate(design, reference, rate)) {
    AfxMessageBox("提取能耗结果失败，请先计算能耗!", MB_OK);
    EdSetCommandFailed();
    return;
  }

  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
  text += "<NewDataSet>\n";
  text += "  <JZCP_Xmxxb>\n";
  text += StrFormatC("    <Gnhrl>%g</Gnhrl>\n", heating);
  text += StrFormatC("    <Kthll>%g</Kthll>\n", cooling);
  text += StrFormatC("    <jnl>%g</jnl>\n", rate * 100.0);
  text += StrFormatC("    <Qnnhl>%g</Qnnhl>\n", design);
  text += "  </JZCP_Xmxxb>\n";
  text += "</NewDataSet>\n";

  // The file is UTF-8, as its declaration says; the switch is put back however the export ends.
  CExpXmlAsUtf8Scope utf8(true);
  const std::string proposed = ProposedFileName();
  CFileDialog dlg(false, "xml", proposed.c_str(),
                  OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN,
                  "XML文档(*.xml)|*.xml||", acedGetAcadFrame());
  if (dlg.DoModal() != IDOK)
    return;
  std::string error;
  if (!WriteXmlOutputFile(dlg.GetPathName(), text, &error)) {
    adsout << "\n" << error;
    EdSetCommandFailed();
  }
}
