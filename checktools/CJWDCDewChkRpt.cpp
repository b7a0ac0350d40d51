// CJWDCDewChkRpt.cpp - the calculation book of the node condensation check.
#include "checktools/CJWDCDewChkRpt.h"

#include "checktools/CJWDCDewChkDlg.h"
#include "checktools/CSurfTempCheck.h"
#include "checktools/SNodePicList.h"

#include "app/CurWorkSet.h"
#include "foundation/CleanClipboard.h"
#include "foundation/ReportQrStamp.h"
#include "foundation/StrArr.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "model/StdPredicates.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "writer/CGridToWord.h"
#include "writer/CWordTable.h"
#include "writer/OfficeErrorBox.h"

#include "MaterialRect.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"
#include "office/WordTable.h"

#include "cad/AcDbOpened.h"
#include "cad/EdProgressMeter.h"
#include "draftkernel/TDbRect.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <exception>

namespace {

// Builds the condensation calculation book in a Word document opened from a template. Write runs
// the steps in order through one m_writer, which CNodePicRpt and CMaterialRpt borrow through
// Writer(). The figures come from the dialog behind m_pDlg: its parameter texts, its list of
// picture items and the ticked rows of its grid. The constructor leaves m_pDlg null, so it has to
// be set before Write is called. Body sections are appended at the end of the document, so the
// order of the calls is the order of the chapters.
constexpr uint32_t kShade = 230 | (230 << 8) | (230 << 16);
const char* const kDefaultTemplate = "结露检查计算书.doc";

// The template under its name, or the same name with "x" appended (the document format it is
// shipped in), in "sys\std\" and then in the standard's own sub-folder.
std::string FindTemplate(const std::string& name) {
  // Gives back the path that exists, or an empty string; for "a.doc" the plain name wins over
  // "a.docx" when both are there.
  auto found = [](const std::string& path) {
    if (FileExists(path))
      return path;
    return FileExists(path + "x") ? path + "x" : std::string();
  };
  std::string path = found(ResolvePath(g_sAppRoot + "sys\\std\\" + name));
  if (!path.empty())
    return path;
  std::string sub;
  CareOtherFileStdSubPath(sub, name.c_str(), 0);
  return sub.empty() ? std::string() : found(ResolvePath(sub));
}

double XDataNumber(const TDbRect& rect, const char* app) {
  // Data that the rectangle does not carry reads as 0.0, so the material table prints a zero and
  // not a blank.
  std::string text;
  return GetRectXData(&rect, app, text) ? AtofC(text) : 0.0;
}

} // namespace

CJWDCDewChkRpt::CJWDCDewChkRpt(SEBuilding* building, CReportRule* rule) : m_pBuilding(building), m_pRule(rule) {
  // Only the name is settled here; the file is looked for in Write, so m_strTemplate can still be
  // changed in between.
  const std::string custom = CVesStdSetting::g_stdSet.GetDewChkTmplFile();
  m_strTemplate = custom.empty() ? std::string(kDefaultTemplate) : custom;
}

bool CJWDCDewChkRpt::Write() {
  VeskMakeQREncodeBmp();
  const std::string tmpl = FindTemplate(m_strTemplate);
  if (tmpl.empty()) {
    adsout << "\n找不到模板文件：std\\" << m_strTemplate;
    return false;
  }
  // Opening has its own handler because there is no document to close yet; the handler further
  // down closes the document and quits the application.
  try {
    if (!m_writer.Open(tmpl))
      return false;
  } catch (const std::exception& e) {
    ShowOfficeErrorBox(e);
    return false;
  }
  try {
    adsout << "\n 正在输出基本信息，请稍候...\n";
    WriteQRStamp();
    WriteCoverFields();
    WriteNodes();
    WriteConclusion();
    // An error while setting the default path is shown and goes no further, so the finished report
    // is still made visible and Write returns true.
    try {
      if (TWorkSet* ws = GetCurWorkSet())
        m_writer.SetDefaultFilePath(ws->GetFilePath());
    } catch (const std::exception& e) {
      ShowOfficeErrorBox(e);
    }
    CleanClipboard();
    m_writer.SetVisible(true);
    return true;
  } catch (const std::exception& e) {
    // An Office error shows its own box first; the general message then follows for every kind of
    // exception.
    if (dynamic_cast<const office::OfficeError*>(&e))
      ShowOfficeErrorBox(e);
    AfxMessageBox("节能报告输出过程出现异常", MB_OK);
    acedRestoreStatusBar();
    // Closing can throw as well, for instance when the application is already gone; this is
    // swallowed so that Write still ends with false.
    try {
      if (m_writer.App()) {
        m_writer.CloseDocument();
        m_writer.Quit();
      }
    } catch (const std::exception&) {
    }
    return false;
  }
}

void CJWDCDewChkRpt::WriteQRStamp() { InsertQRStamp(m_writer); }

void CJWDCDewChkRpt::WriteCoverFields() { WriteCoverBookmarks(m_writer, m_pBuilding, m_pRule, true); }

void CJWDCDewChkRpt::WriteConditions() {
  adsout << " 正在输出计算条件和露点温度，请稍候...\n";
  m_writer.AppendHeading("计算条件和露点温度", 2, true);
  CWordTable table = m_writer.InsertTable(5, 2, 1);
  table.SetColumnWidths(std::vector<double>{206.024, 260.36}, 2);
  table.SetOuterBorderWidth();
  table.SetColumnShading(1, kShade);
  // The table shows the dialog's texts as they stand, with no parsing or rounding; the pairs below
  // must stay as many as the five rows inserted above.
  const CJWDCDewChkDlg& d = *m_pDlg;
  const std::pair<const char*, std::string> rows[] = {{"地点", GetCurEnvSetting().GetCity()},
                                                      {"ti 室内计算温度(℃)", d.m_sT},
                                                      {"te 室外计算温度(℃)", d.m_sTOut},
                                                      {"室内相对湿度 (%)", d.m_sFa},
                                                      {"室内露点温度(℃)", d.m_sTd}};
  int r = 1;
  for (const auto& [label, value] : rows) {
    table.SetCellText(r, 1, label);
    table.SetCellText(r, 2, value);
    ++r;
  }
  m_writer.GoToStoryEnd();
}

void CJWDCDewChkRpt::WriteNodes() {
  adsout << " 正在输出热桥节点图表，请稍候...\n";
  m_writer.AppendHeading("评价内容", 1, true);
  WriteConditions();
  adsout << " 正在输出热桥节点图和内表面温度计算，请稍候...\n";
  m_writer.AppendHeading("热桥节点图和内表面温度计算", 2, true);
  for (const auto& item : m_pDlg->m_lstPic.m_items) {
    // A part "A" with node "B" gives the heading "A(B)节点".
    m_writer.AppendHeading(item->m_sPartName + "(" + item->m_sNodeName + ")节点", 3, true);
    CNodePicRpt(*this).Write(item->m_sNodePic, item->m_sFieldPic);
    // Leaves the picture table and puts a paragraph after it; Word would otherwise join it with
    // the material table that follows.
    m_writer.GoToStoryEnd();
    m_writer.NewParagraph();
    m_writer.GoToStoryEnd();
    CMaterialRpt(*this, *item).Write();
    m_writer.NewParagraph();
    m_writer.GoToStoryEnd();
  }
}

void CJWDCDewChkRpt::WriteConclusion() {
  adsout << " 正在输出结论，请稍候...\n";
  m_writer.AppendHeading("结论", 1, true);
  m_writer.TypeText(StrFormat("标准要求：围护结构内表面最低温度大于室内露点温度%s℃", m_pDlg->m_sTd.c_str()));
  const CJWDCDewChkGrid& grid = m_pDlg->Grid();
  // The table is created at its final size, so the ticks are counted first: three ticked rows need
  // four table rows with the header.
  int ticked = 0;
  for (int r = 0; r < grid.GetRowCount(); ++r)
    if (grid.IsTicked(r))
      ++ticked;
  m_writer.GoToStoryEnd();
  CWordTable table = m_writer.AddTableWithHeader(ticked + 1, 4, {121.124, 113.2, 116.596, 115.464},
                                                 {"热桥部位", "热桥类型", "内表面最低温度(℃)", "结论"}, 1);
  table.SetColumnShading(1, kShade);
  CGridToWord out(table, 0, 0);
  OutputDewChkGrid(out, grid);
  m_writer.GoToStoryEnd();
}

// ---- CNodePicRpt ------------------------------------------------------------------------------------------

void CNodePicRpt::Write(const std::string& nodePicture, const std::string& fieldPicture) {
  CWordWriter& w = m_report.Writer();
  CWordTable table = w.InsertTable(1, 2, 1);
  table.SetColumnWidths(std::vector<double>{233.192, 233.192}, 2);
  office::Document& doc = *w.GetDocument();
  // Stays negative when there is no node picture; the field picture then keeps its own size.
  double nodeWidth = -1.0;
  table.GetTable().SelectCell(1, 1);
  if (!nodePicture.empty() && FileExists(nodePicture)) {
    const int id = w.InsertPicture(nodePicture);
    // Half size, with 4 more taken off the width: 400 by 300 becomes 196 by 150.
    nodeWidth = doc.PictureWidth(id) / 2 - 4;
    doc.SetPictureSize(id, nodeWidth, doc.PictureHeight(id) / 2);
  } else {
    w.TypeText("找不到热桥节点图！");
  }
  table.GetTable().SelectCell(1, 2);
  if (!fieldPicture.empty() && FileExists(fieldPicture)) {
    const int id = w.InsertPicture(fieldPicture);
    const double width = doc.PictureWidth(id), height = doc.PictureHeight(id);
    // Only ever shrinks, and in proportion: with a node width of 196, a field picture of 392 by
    // 300 becomes 196 by 150.
    if (nodeWidth > 0 && width > nodeWidth)
      doc.SetPictureSize(id, nodeWidth, height * nodeWidth / width);
  } else {
    w.TypeText("找不到热桥节点效果图！");
  }
}

// ---- CMaterialRpt -----------------------------------------------------------------------------------------

void CMaterialRpt::Write() {
  CWordWriter& w = m_report.Writer();
  const int rows = static_cast<int>(m_item.m_groups.size()) + 2;
  CWordTable table = w.AddTableWithTwoRowHeader(
      rows, 8, {25.47, 109.804, 50.94, 51.506, 42.45, 50.94, 59.43, 75.844},
      {"编\r\n号", "材料名称", "导热系数λ", "蓄热系数S", "密度ρ", "比热容Cp", "蒸汽渗透系数u", "备注"},
      {"", "", "W/(m.K)", "W/(㎡.K)", "kg/m3", "J/(kg.K)", "g/(m.h.kPa)", ""}, 1, true);
  table.SetColumnShading(1, kShade);
  table.SetColumnShading(2, kShade);
  TWorkSet* ws = GetCurWorkSet();
  int r = 3;
  for (const auto& group : m_item.m_groups) {
    std::vector<std::string> parts;
    // A name such as "12#砖" is split into a library ID and a material name. The library entry is
    // used only if its name still matches, so an ID that now belongs to another material falls
    // through to the rectangle's own data.
    StrToStrArr(group->m_sName, parts, '#');
    TMaterial* mat = nullptr;
    if (parts.size() == 2 && ws != nullptr) {
      mat = ws->m_matLib.FindMatByID(parts[0]);
      if (mat != nullptr && mat->GetName() != parts[1])
        mat = nullptr;
    }
    if (mat != nullptr) {
      table.SetCellInt(r, 1, r - 2);
      table.SetCellText(r, 2, mat->GetName());
      // An ignored material keeps its number, name and remark, and has dashes in place of its five
      // properties.
      if (mat->IsIgnored()) {
        for (int c = 3; c <= 7; ++c)
          table.SetCellText(r, c, "－");
      } else {
        table.SetCellDouble(r, 3, mat->GetConductivity(), m_nLambdaDecimals);
        table.SetCellDouble(r, 4, mat->GetHeatStoreCoef(), m_nSDecimals);
        table.SetCellDouble(r, 5, mat->GetDensity(), m_nRhoDecimals);
        table.SetCellDouble(r, 6, mat->GetSpecificHeat(), m_nCpDecimals);
        table.SetCellDouble(r, 7, mat->GetInfiltrate(), m_nMuDecimals);
      }
      table.SetCellTextSized(r, 8, mat->GetRemark(), 9);
    } else if (!group->m_ids.empty()) {
      TDbRect* raw = nullptr;
      if (acdbOpenObject(raw, group->m_ids.front(), AcDb::kForRead) == Acad::eOk && raw != nullptr) {
        AcDbOpened<TDbRect> rect(raw);
        table.SetCellInt(r, 1, r - 2);
        table.SetCellText(r, 2, group->m_sName);
        table.SetCellDouble(r, 3, rect->GetConductivity(), m_nLambdaDecimals);
        table.SetCellDouble(r, 4, XDataNumber(*rect, kMatHeatStoreApp), m_nSDecimals);
        table.SetCellDouble(r, 5, XDataNumber(*rect, kMatDensityApp), m_nRhoDecimals);
        table.SetCellDouble(r, 6, XDataNumber(*rect, kMatSpecificHeatApp), m_nCpDecimals);
        table.SetCellDouble(r, 7, rect->GetHumiConduct(), m_nMuDecimals);
        std::string comment;
        GetRectXData(rect.get(), kMatCommentsApp, comment);
        table.SetCellTextSized(r, 8, comment, 9);
      }
    }
    // Advances for a group that wrote nothing too, so its row stays blank and its number is
    // skipped: if the second group fails, the third is still numbered 3.
    ++r;
  }
  table.ApplyMerges();
  // Goes from right to left because a deletion shifts the columns after it. Mask 5 deletes column
  // 3 and then column 1; the other way round, the second deletion would hit the original column 4.
  for (int c = 8; c >= 1; --c)
    if (m_nColumnMask & (1u << (c - 1)))
      table.DeleteColumn(c);
  w.GoToStoryEnd();
}
