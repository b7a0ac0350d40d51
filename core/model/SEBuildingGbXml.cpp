// SEBuildingGbXml.cpp - the building read from a gbXML file beside the drawing, and the closing
// steps of such a model.
#include "model/SEBuilding.h"

#include "model/CBalcWinShadeScanner.h"
#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/ModelModes.h"
#include "model/ModelSetupSettings.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SetupScanners.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/FloorTable.h"
#include "ui/MessageBoxService.h"

#include <vector>

namespace {

constexpr double kMmPerMetre = 1000.0;

// "<folder>/<name>.xml" of the active drawing; empty for an untitled drawing or none.
std::string GbXmlPathOfDrawing() {
  const AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  if (!doc || doc->isUntitled())
    return {};
  const std::string file = doc->fileName();
  const std::string folder = PathFolder(file);
  if (folder.empty())
    return {};
  std::string name = PathFileName(file);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return folder + name + ".xml";
}

const std::string* g_pGbXmlModelOfFile = nullptr;

} // namespace

CGbXmlModelOfFile::CGbXmlModelOfFile(std::string path) : m_path(std::move(path)), m_previous(g_pGbXmlModelOfFile) {
  g_pGbXmlModelOfFile = &m_path;
}
CGbXmlModelOfFile::~CGbXmlModelOfFile() { g_pGbXmlModelOfFile = m_previous; }
const std::string* CGbXmlModelOfFile::Path() { return g_pGbXmlModelOfFile; }

bool SEBuilding::LoadGbXmlBud(bool inform, int mode, bool sideRoofs) {
  // A file asked for by name: read as it is, its notes for the caller to judge.
  if (const std::string* forced = CGbXmlModelOfFile::Path()) {
    CGbXmlReader reader;
    const bool split = mode == 1 || mode == 2;
    reader.SetSideSplits(split, split && sideRoofs);
    return ReadGbXmlDocument(reader, *forced, this);
  }
  const std::string ini = FindVeskIni();
  if (ini.empty() || ReadLoadGbXml(ini) == 0)
    return false;
  const std::string path = GbXmlPathOfDrawing();
  if (path.empty() || !FileExists(path))
    return false;
  CGbXmlReader reader;
  const bool split = mode == 1 || mode == 2;
  reader.SetSideSplits(split, split && sideRoofs);
  const bool ok = ReadGbXmlDocument(reader, path, this);
  // A file that cannot be used, or one read with elements passed over or values assumed, fails the
  // command: a script must not take figures of such a model (or of the drawing in its stead) as sound.
  if (!ok) {
    EdSetCommandFailed();
    return false;
  }
  // The summary is shown once a session: a read whose words a capture gathers (a quiet command, a
  // caller that sifts them) may never show them, so it lists them whole and leaves the file's summary
  // to be shown by the next read the user sees. A read that finds other notes than the one shown (the
  // same file read under another precision or mode) shows its own list: "(清单见前)" points only to a
  // list the user saw.
  const std::string summary =
      reader.GetNotes().empty() ? StrFormat("\n GbXml文件 %s: %s", path.c_str(), reader.VolumeText().c_str())
                                : reader.SummaryText(path);
  const bool firstTime = adsout.IsGathered() || CGbXmlReader::FirstSummaryOf(path, summary);
  if (!reader.GetNotes().empty()) {
    if (firstTime)
      adsout << summary;
    else
      adsout << StrFormat("\n GbXml文件 %s: 跳过%d个元素, 推测%d处 (清单见前)%s", path.c_str(), reader.GetSkippedCount(),
                          reader.GetGuessedCount(), reader.IsIncomplete() ? ", 模型不完整!" : "");
    EdSetCommandFailed();
  } else if (firstTime) {
    // A file read whole still says, once, how its volume was taken.
    adsout << summary;
  }
  if (inform) {
    std::vector<SFloorData1> lines;
    if (GetFloorData(lines) != 0)
      AfxMessageBox("正在使用GBXML模型计算：" + path, MB_OK | MB_ICONINFORMATION);
  }
  return true;
}

void SEBuilding::EndReadXml(bool splitGround, bool splitRoofs) {
  // The spaces' inside regions, the file's overlapping wall sides dropped meanwhile: as for a room of
  // the drawing (SEBuilding::FinishSpaces), the region keeps the standard's perimeter distance from
  // the exterior walls, so that the ground split leaves the band along them as perimeter ground. The
  // model of a file is in millimetres.
  {
    CModelModeGuard<bool> reading(g_bReadingGbXml, true);
    const double offset = CVesStdSetting::g_stdSet.GetPerimeterDist() * kMmPerMetre;
    for (int i = 0; i < m_storeys.Length(); ++i) {
      XList<SESpace>& spaces = m_storeys[i].GetSpaces();
      for (int k = 0; k < spaces.Length(); ++k)
        spaces[k].CalInsideRegion(offset);
    }
  }
  {
    CValidStructScanner valid;
    Scan(valid);
  }
  // The roofs and exposed floors of such a model are the file's own faces: the envelope figures take
  // them as they are, not from the differences between storey outlines.
  SetHasRoofGeomEx(1);
  CheckWinOnUndergroundWall();
  if (splitGround)
    SplitSideGround();
  if (splitRoofs)
    SplitSideRoof();
  ReCodeEObjectId();
  if (CVesStdSetting::g_stdSet.HasOtherExtFlag(CBalcWinShadeScanner::kStdFlag)) {
    CBalcWinShadeScanner balcWins;
    Scan(balcWins);
  }
  {
    CBaySlabScanner bays;
    Scan(bays);
    SetBaySlabs(bays.m_bSide, bays.m_bTop, bays.m_bBottom);
  }
  if (m_pWorkSet)
    m_pWorkSet->CollectAcSystem(*this);
}
