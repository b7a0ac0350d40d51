// GbXmlCommands.cpp - DCGB (the gbXML export with its settings and save dialogs) and DRGB.
#include "viewer/GbXmlCommands.h"
#include "model/CWorkSetAcSystems.h"

#include "viewer/CDialogExportGBXmlSetting.h"
#include "viewer/GbXmlExporter.h"
#include "viewer/GbXmlImporter.h"
#include "model/GbXmlDocument.h"

#include "foundation/CadViewQueries.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/SGlobalSetting.h"

#include "foundation/XmlTextOutput.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdCommandLine.h"
#include "ui/CFileDialog.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/BulkAllocator.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The choices of the last export, kept while the module is loaded.
int g_nGbXmlEncoding = 1; // 1 UTF-8, 0 GB2312
int g_nGbXmlCheck = 1;

std::string DefaultFileName() {
  const AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  if (!doc)
    return "gbXml";
  const std::string file = doc->fileName();
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

double Norm2(const XPoint& v) { return std::hypot(v.x, v.y); }

} // namespace

void ResetGbXmlExportSettings() {
  g_nGbXmlEncoding = 1;
  g_nGbXmlCheck = 1;
  g_nGbXmlNoChinese = 1;
}

void CmdDCGB() {
  CDialogExportGBXmlSetting dlg;
  dlg.m_nEncoding = g_nGbXmlEncoding;
  if (dlg.DoModal() != IDOK)
    return;
  g_nGbXmlEncoding = dlg.m_nEncoding != 0 ? 1 : 0;
  g_nGbXmlCheck = dlg.m_nNoChinese;
  CExpXmlAsUtf8Scope encoding(g_nGbXmlEncoding != 0);
  const int savedNoChinese = g_nGbXmlNoChinese;
  g_nGbXmlNoChinese = g_nGbXmlCheck;
  {
    // The model built for the export initialises the systems: kept as stored.
    CStoredAcSystems storedSystems;
    GbXmlExporter exporter;
    // The model first (a drawing without one is told so before any file is asked for), then the
    // file, then the document written straight into it as it is made: a district's document is
    // never held whole.
    if (exporter.BuildModel()) {
      const std::string name = DefaultFileName();
      CFileDialog save(false, "xml", name.c_str(), OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN,
                       "XML文档(*.xml)|*.xml||");
      const std::string path = save.DoModal() == IDOK ? save.GetPathName() : std::string();
      std::string error;
      if (path.empty()) {
        // Cancelled: nothing written.
      } else if (exporter.ExportDocument(path, error)) {
        // A document larger than the reader reads was refused by the export itself (below).
        MessageBox(StrFormat("已成功导出gbXML文档!\n\n存为:%s", path.c_str()), "消息", MB_OK | MB_ICONINFORMATION);
      } else {
        adsout << "\n" << error;
        EdSetCommandFailed();
      }
    }
  }
  g_nGbXmlNoChinese = savedNoChinese;
}

void CmdDRGB() {
  if (dbMU2MM(1.0) > 10.0) {
    adsout << "\n不支持米制,请在毫米值模板下";
    EdSetCommandFailed();
    return;
  }
  CFileDialog open(true, "xml", "gbXml", OFN_READONLY | OFN_PATHMUSTEXIST, "XML文档(*.xml)|*.xml||");
  if (open.DoModal() != IDOK)
    return;
  try {
    GbXmlImporter importer;
    // The file's own figures, which the drawing is measured against below, first: its model is read
    // while neither the drawing nor the importer's model is held (a storey of 10^5 rooms read it
    // beside the drawn building).
    importer.MeasureFile(open.GetPathName());
    if (!importer.Read(open.GetPathName())) {
      EdSetCommandFailed();
      return;
    }
    // What was left out is named, and fails the command: a script must not take the drawing as
    // the file's whole building.
    if (importer.GetSkippedCount() > 0) {
      adsout << importer.SkippedText();
      EdSetCommandFailed();
    }
    std::vector<XPoint> inserts;
    // A file that gives no wall draws nothing: it cannot be used.
    if (importer.MakeDrawing(inserts) == 0) {
      adsout << "\n gbXML文件中没有可画的墙";
      EdSetCommandFailed();
      return;
    }
    // Drawn: the check below reads the file again, into models of its own.
    importer.ReleaseModel();
    ReturnFreeHeapPages();
    if (importer.GetWallsOfDefaultThickness() > 0)
      adsout << StrFormat("\n 墙厚: %d面墙的构造未给出层厚, 按%.0f mm绘出", importer.GetWallsOfDefaultThickness(),
                          kGbXmlDefaultWallThickness);
    if (importer.GetClosedJogs() > 0 || importer.GetJogSteps() > 0)
      adsout << StrFormat("\n 墙线错位: %d处墙线错位 (至多%.1f mm) 不超过墙体捕捉距离%.0f mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间%s",
                          importer.GetClosedJogs(), importer.GetWidestJog(), archSet.GetWallSnap(),
                          importer.GetJogSteps() > 0
                              ? StrFormat("; 其间%d面窄墙 (共%.2f m2) 未绘出", importer.GetJogSteps(), importer.GetJogStepArea()).c_str()
                              : "");
    if (importer.GetCarriedWallEnds() > 0)
      adsout << StrFormat("\n 墙端: %d个墙端未到相接的墙, 沿墙线延至其轴线 (至多%.0f mm), 以围合房间",
                          importer.GetCarriedWallEnds(), importer.GetLongestCarry());
    for (const std::string& split : importer.GetFloorSplits())
      adsout << "\n 楼层: " << split;
    for (const std::string& layer : importer.GetStackedRoofs())
      adsout << "\n 屋面: " << layer;
    // The drawing measured against the file: a building not drawn as the file has it says which
    // figures differ (rooms its walls do not close first), and fails the command.
    const GbXmlImporter::SComparison measured = importer.CompareDrawnWithFile();
    if (!measured.differ.empty()) {
      adsout << "\n 绘出的建筑与gbXML文件的模型不符, 未能如实绘出:";
      for (const std::string& d : measured.differ)
        adsout << "\n  " << d;
    }
    // Where a figure agrees only as the suite counts it, each convention it needed, once.
    if (!measured.conventions.empty()) {
      adsout << "\n 按本软件的约定计:";
      for (const std::string& c : measured.conventions)
        adsout << "\n  约定: " << c;
    }
    if (!measured.differ.empty()) {
      if (!measured.said.empty()) {
        adsout << "\n 建模时的提示:";
        const size_t shown = std::min(measured.said.size(), static_cast<size_t>(kGbXmlMaxSkipLines));
        for (size_t i = 0; i < shown; ++i)
          adsout << "\n  " << measured.said[i];
        if (measured.said.size() > shown)
          adsout << StrFormat("\n  ... 另有%d项未列出", static_cast<int>(measured.said.size() - shown));
      }
      EdSetCommandFailed();
    }
    if (inserts.size() >= 2) {
      const double s = Norm2(inserts[1] - inserts[0]);
      const double t = Norm2(inserts.back() - inserts[0]);
      const XPoint centre = inserts[0] + XPoint((t + s) / 2.0, (t + s) / 8.0, 0);
      const XPoint half((s + t + s) / 2.0, ((t + s) / 4.0 + s) / 2.0, 0);
      ZoomToCorners(centre - half, centre + half);
    }
  } catch (...) {
    adsout << "\n出现异常！";
    EdSetCommandFailed();
  }
}
