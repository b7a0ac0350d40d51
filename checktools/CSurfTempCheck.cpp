// CSurfTempCheck.cpp - the summer inner-surface maximum temperature check: calculations, the
// calculation book, the cover bookmarks and the city's orientation values.
#include "checktools/CSurfTempCheck.h"

#include "checktools/CBookmarkIndex.h"
#include "checktools/CHistoryGrid.h"

#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "foundation/CAuditStatusBar.h"
#include "foundation/CleanClipboard.h"
#include "foundation/ReportQrStamp.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRShapeCoefItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaItm.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "CQxcsItem.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"
#include "office/WordSelection.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"
#include "cad/EdObjectTokens.h"
#include "cad/EdPrompts.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <strings.h>

namespace {

// Calculates the summer inner-surface maximum temperature of constructions, judges it against a
// limit and writes the results into Word documents through bookmarks. The calculations leave their
// terms in the global table g_HIRes while CHeatInsulationRes::m_bOn is set; CHIRecording switches
// that on and empties the table when it ends, so a table must be written or copied while the
// recording lives. WriteSurfTTable turns the table's keys into bookmark texts for both the single
// report and the report of selected rows. The latter also fills the cover, whose radiation figures
// come from a city's coefficient group or from the weather record.
constexpr const char* kReportName = "围护结构内表面最高温度计算书";
constexpr double kRadToDeg = 57.29577951308232;
const char* const kSurfOrientTexts[] = {"东", "南", "西", "北", "上", "下"};

// Codes, ids and verdicts travel through the table as doubles; rounding to the nearest integer
// keeps 2.9999999 from being read as 2.
int RoundSurfTemp(double v) { return static_cast<int>(std::lround(v)); }

// Codes outside 0 to 5 give an empty text: 1.0 gives "南", 7.0 gives nothing.
std::string OrientText(double v) {
  const int o = RoundSurfTemp(v);
  return o >= 0 && o < 6 ? kSurfOrientTexts[o] : std::string();
}

// The object kinds ComplianceBook's table functions accept for their token arguments.
constexpr const char* kBuildingKind = "SEBuilding";
constexpr const char* kWriterKind = "CWordWriter";

} // namespace

// ---- recording -----------------------------------------------------------------------------------

CHIRecording::CHIRecording(const CHeatInsulationRes& preload) {
  // Emptied before the preload is taken, and recording is switched on last, so the calculation
  // starts from exactly the preloaded entries.
  g_HIRes.Reset();
  g_HIRes = preload;
  CHeatInsulationRes::m_bOn = true;
}

// Whatever is needed from g_HIRes must be used or copied before this runs.
CHIRecording::~CHIRecording() {
  CHeatInsulationRes::m_bOn = false;
  g_HIRes.Reset();
}

// ---- the calculations ------------------------------------------------------------------------------

std::string SurfTClimateLacks(CQxcsItem& record) {
  std::vector<std::string> missing;
  if (Trim(record.GetFieldText("MaxTemp")).empty())
    missing.push_back("夏季室外计算温度最高值");
  if (!record.HasSolarRadData())
    missing.push_back("太阳辐射数据");
  std::string text;
  // With both missing the text is "夏季室外计算温度最高值、太阳辐射数据"; an empty text means the calculation can go
  // ahead.
  for (const std::string& m : missing)
    text += (text.empty() ? "" : "、") + m;
  return text;
}

SSummerClimate SurfTClimate(const TMatStruct& st, CQxcsItem& record) {
  return SSummerClimate::FromRecord(record, st.GetRou(true), st.CalMatK_Summer(), veskSet.GetGRJS_LimitBeltaInTable());
}

// Climbs to the ancestor directly below the tree's root and returns its name: for root > 外墙 >
// subgroup > construction that is "外墙". A construction directly below the root, or without a
// parent, has no such group and gives its usage name instead.
std::string SurfTGroupKey(const TMatStruct& st) {
  const TTreeItem* item = &st;
  while (item->GetParent() && item->GetParent()->GetParent())
    item = item->GetParent();
  return item != &st && item->GetParent() ? item->GetName() : st.GetUsageName();
}

namespace {

void ReportLacks(CQxcsItem& record, const std::string& lacks) {
  adsout << "\n城市" << record.m_sCity << "的气象参数缺少" << lacks << "，不计算内表面最高温度。";
}

// The fallback stays in v unless the table has the key, so a recorded figure takes precedence.
double Recorded(const char* key, double fallback) {
  double v = fallback;
  g_HIRes.HasKey(key, v);
  return v;
}

} // namespace

// Missing climate data ends it early with m_sLacks filled and bValid not set. Otherwise the terms
// are recorded in g_HIRes, and the report callback and the history read them there before the
// recording ends on return.
SSurfTResult CalcSurfTSingle(const TMatStruct& st, int orient, CQxcsItem& record, CHistoryGrid* history,
                             bool addToHistory, const std::function<void()>& report) {
  SSurfTResult r;
  r.m_sLacks = SurfTClimateLacks(record);
  if (!r.m_sLacks.empty()) {
    ReportLacks(record, r.m_sLacks);
    return r;
  }
  CHeatInsulationRes::m_bOn = false;
  g_HIRes.Reset();
  r.dTeMax = record.GetEncSummerMaxTemp();
  const int id = static_cast<int>(st.GetId());
  // Starts from the history's edits for this orientation and construction, or from an empty table
  // without a history. It must exist before the calculations below, which record into it.
  CHIRecording recording(history ? history->LookupEdits(orient, id) : CHeatInsulationRes());
  double idValue = id;
  g_HIRes.AppendValue("构造ID", idValue);
  const auto o = static_cast<Vesk::OrientType>(orient);
  const SSummerClimate climate = SurfTClimate(st, record);
  TPeriodicThermal p(st);
  r.dAvg = p.CalcInnerSurfAvgT(o, climate);
  r.dMax = p.CalcInnerSurfMaxT(o, climate);
  r.dV = p.CalcV();
  r.dDelay = p.CalcDelay();
  // Uses ρ and K as they stand in the table after the calculations, with the climate's own figures
  // only where the table has none.
  r.dBelta = TPeriodicThermal::Belta(Recorded("ρ", climate.dRho), Recorded("K", climate.dKSummer), r.dV);
  g_HIRes.AppendValue("t_e_max", r.dTeMax);
  // A maximum equal to the limit passes.
  double ok = r.dTeMax >= r.dMax ? 1.0 : 0.0;
  g_HIRes.AppendValue("OK", ok);
  r.iOK = RoundSurfTemp(ok);
  r.bValid = true;
  // Called while the recording lives, so the callback can still write a report from g_HIRes.
  if (report)
    report();
  if (history && addToHistory)
    history->AddRecord(g_HIRes);
  return r;
}

// Calculates one row for display without leaving terms in g_HIRes. With climate data missing, the
// row gets a dash and "未知结论", and bValid is not set.
SSurfTRow CalcSurfTRow(const TMatStruct& st, int orient, double teMax, CQxcsItem& record) {
  SSurfTRow row;
  if (!SurfTClimateLacks(record).empty()) {
    row.m_sMax = "－";
    row.m_sVerdict = "未知结论";
    return row;
  }
  // The flag is put back to what it was, not simply switched on, so the function works both inside
  // and outside a recording.
  const bool was = CHeatInsulationRes::m_bOn;
  CHeatInsulationRes::m_bOn = false;
  row.dMax = TPeriodicThermal(st).CalcInnerSurfMaxT(static_cast<Vesk::OrientType>(orient), SurfTClimate(st, record));
  CHeatInsulationRes::m_bOn = was;
  row.bValid = true;
  // Judged by the full θi,max (GB/T 8170-2008 4.3.1); a failing figure never reads as its limit.
  const bool meets = CompareFullValue(row.dMax, teMax) <= 0;
  row.m_sMax = ftoaAgainstLimit(row.dMax, teMax, 1, !meets);
  row.m_sVerdict = meets ? "满足" : "不满足";
  return row;
}

// Fills g_HIRes with the terms of one row for the report and returns the verdict, 1 or 0. A
// CHIRecording must be alive, and the caller must have checked SurfTClimateLacks first, since this
// does not.
int RecordSurfTRow(const TMatStruct& st, int orient, double teMax, CQxcsItem& record) {
  double id = static_cast<double>(st.GetId());
  g_HIRes.AppendValue("构造ID", id);
  const auto o = static_cast<Vesk::OrientType>(orient);
  const SSummerClimate climate = SurfTClimate(st, record);
  TPeriodicThermal p(st);
  // The results of this call and of CalcV and CalcDelay are dropped; they run for the terms they
  // record.
  p.CalcInnerSurfAvgT(o, climate);
  const double max = p.CalcInnerSurfMaxT(o, climate);
  p.CalcV();
  p.CalcDelay();
  // The limit recorded by the climate record's own terms stays in the table; the verdict is the
  // dialog's.
  double limit = teMax;
  g_HIRes.AppendValue("t_e_max", limit);
  double ok = CompareFullValue(max, teMax) <= 0 ? 1.0 : 0.0;
  g_HIRes.AppendValue("OK", ok);
  return RoundSurfTemp(ok);
}

// ---- the calculation book ----------------------------------------------------------------------------

std::string FindSurfTReportFile(const std::string& extension) {
  const std::string file = std::string(kReportName) + extension;
  const std::string path = ResolvePath(g_sAppRoot + "sys\\std\\" + file);
  // A ".dot" request is also met by a ".dotx" beside it, but the path returned still ends in
  // ".dot".
  if (FileExists(path) || (extension == ".dot" && FileExists(path + "x")))
    return path;
  // Second choice: the place CareOtherFileStdSubPath gives for the file. An empty result from the
  // function means that neither place has it.
  std::string sub;
  CareOtherFileStdSubPath(sub, file.c_str(), 0);
  if (!sub.empty()) {
    const std::string resolved = ResolvePath(sub);
    if (FileExists(resolved) || (extension == ".dot" && FileExists(resolved + "x")))
      return resolved;
  }
  return {};
}

// Sends each entry of the table to its bookmark. `block` is the 1-based number of the row in a
// report of several rows; 0 means a single report, which gets no red verdict and no construction
// number or type. Returns false when the user breaks off; entries already written stay.
bool WriteSurfTTable(CWordWriter& writer, CBookmarkIndex& index, const CHeatInsulationRes& table, TStructLib* lib,
                     int block) {
  CAuditStatusBar bar("内表面最高温度计算书输出", table.Length(), 3);
  for (int i = 0; i < table.Length(); ++i) {
    if (acedUsrBrk())
      return false;
    bar.SetPos(i);
    const std::string key = table.GetKey(i);
    const double value = table.GetValue(i);
    std::string text;
    bool red = false;
    if (key == "朝向") {
      text = OrientText(value);
    } else if (key == "OK") {
      const int ok = RoundSurfTemp(value);
      // A verdict other than 0 or 1 leaves the text empty.
      text = ok == 0 ? "不满足" : ok == 1 ? "满足" : "";
      // Deleting a bookmark's whole content deletes the bookmark: it is put back, empty, where it was.
      if (block > 0 && ok == 1 && writer.DeleteBookmarkContent("OK"))
        writer.AddBookmark("OK");
      red = block > 0 && ok == 0;
    } else if (EqualsNoCase(key, "构造ID")) {
      // Without a library, or for an id it does not hold, the name is written as an empty text.
      const TMatStruct* st = lib ? lib->GetStruct(RoundSurfTemp(value), nullptr) : nullptr;
      if (st && block > 0) {
        writer.SetBookmarkText("构造序号", IndexToStr(block));
        writer.SetBookmarkText("构造类型", CVesStdSetting::g_stdSet.StructGrpKey2Alias(SurfTGroupKey(*st)));
      }
      text = st ? st->GetName() : std::string();
    } else {
      // Keys without a case of their own are figures. If SetDouble does not take one, control
      // falls through and SetText gets the key with an empty text.
      adsout << "正在输出:" << key << "\t=" << StrFormat("%g", value) << "\n";
      if (index.SetDouble(writer, key, value, false))
        continue;
    }
    adsout << "正在输出:" << key << "\t=" << text << "\n";
    index.SetText(writer, key, text, red);
  }
  return true;
}

namespace {

bool LoadIndex(CBookmarkIndex& index) {
  const std::string path = FindSurfTReportFile(".xml");
  if (path.empty() || !index.Load(path)) {
    AfxMessageBox("找不到书签索引文件!");
    return false;
  }
  return true;
}

// Opens the writer on a new document from the template; false after the message.
bool OpenWriter(CWordWriter& writer, const std::string& tmpl) {
  // A failed open, whether returned as false or thrown as an OfficeError, ends in the same
  // message.
  try {
    if (writer.Open(tmpl))
      return true;
  } catch (const office::OfficeError&) {
  }
  AfxMessageBox("启动Word失败或找不到模板!");
  return false;
}

// Called from catch blocks, where a second exception from Word would escape the report function;
// it is swallowed here.
void QuitQuietly(CWordWriter& writer) {
  try {
    writer.Quit();
  } catch (const std::exception&) {
  }
}

} // namespace

// Writes g_HIRes as it stands, so it has to run while the recording lives, for example as the
// report callback of CalcSurfTSingle.
bool WriteSurfTSingleReport(TStructLib* lib) {
  CBookmarkIndex index;
  if (!LoadIndex(index))
    return false;
  std::string tmpl = FindSurfTReportFile(".dot");
  // With no template found, the expected path is still handed on, so that OpenWriter reports the
  // failure.
  if (tmpl.empty())
    tmpl = ResolvePath(g_sAppRoot + "sys\\std\\" + kReportName + ".dot");
  CWordWriter writer;
  if (!OpenWriter(writer, tmpl))
    return false;
  // A copy, so the output does not depend on later changes to the global table.
  const CHeatInsulationRes table = g_HIRes;
  try {
    WriteSurfTTable(writer, index, table, lib, 0);
    // Shown only once filled. A user break is not an error here: the partly filled document is
    // shown too.
    writer.SetVisible(true);
  } catch (const office::OfficeError&) {
    QuitQuietly(writer);
    return false;
  } catch (const std::exception&) {
    AfxMessageBox("输出过程出现异常");
    QuitQuietly(writer);
    return false;
  }
  return true;
}

// Combines one bit per construction group: a roof and two outer walls give 1 | 2 = 3. Unknown ids
// and other groups add nothing, so the mask can be 0, and WriteSurfTRowsReport then stops.
int SurfTKindsMask(const std::vector<SSurfTRowSel>& rows, TStructLib& lib) {
  int mask = 0;
  for (const SSurfTRowSel& r : rows) {
    const TMatStruct* st = lib.GetStruct(r.iStructId, nullptr);
    if (!st)
      continue;
    const std::string key = SurfTGroupKey(*st);
    if (key == "屋顶")
      mask |= 1;
    else if (key == "外墙")
      mask |= 2;
    else if (key == "梁柱")
      mask |= 4;
    else if (key == "热桥梁")
      mask |= 8;
    else if (key == "凸窗顶板")
      mask |= 0x10;
  }
  return mask;
}

namespace {

// Calls one of ComplianceBook's table functions with the building and the writer as tokens; when
// the function is not defined, one line names it and the report goes on without that part.
void CallTableFunction(const char* name, SEBuilding& building, CWordWriter& writer, int mask = -1,
                       const char* group = nullptr) {
  if (!EdLispFunctionDefined(name)) {
    adsout << "\n没有加载函数 " << name << "，报告中不含此部分。\n";
    return;
  }
  // The Lisp side receives the objects as integer tokens. They are valid only for this call and
  // are released below even when the call fails.
  const long b = EdTokenOf(&building, kBuildingKind);
  const long w = EdTokenOf(&writer, kWriterKind);
  // A negative mask selects the form with just the two tokens; otherwise the mask and the group
  // name follow, so a caller giving a mask must give a group too. The final 0 ends the list.
  resbuf* args = mask < 0 ? acutBuildList(RTSTR, name, RTLONG, b, RTLONG, w, 0)
                          : acutBuildList(RTSTR, name, RTLONG, b, RTLONG, w, RTSHORT, mask, RTSTR, group, 0);
  resbuf* result = nullptr;
  if (acedInvoke(args, &result) != RTNORM)
    adsout << "\n函数 " << name << " 调用失败。\n";
  acutRelRb(result);
  acutRelRb(args);
  EdReleaseToken(b);
  EdReleaseToken(w);
}


// The used materials and constructions, written by ComplianceBook into a second document from the
// template and pasted at the report's "DataStartPos".
void WriteMaterialsAndConstructions(CWordWriter& writer, SEBuilding& building, const std::string& tmpl, int mask) {
  // The result is the document the writer had until now; the new one becomes the writer's current
  // document and is picked up by GetDocument further down.
  std::shared_ptr<office::Document> report = writer.NewFromTemplate(tmpl);
  writer.GoToStoryEnd();
  // Taken behind the template's own content, so that only what is appended from here on gets
  // copied.
  const long start = writer.GetSelectionStart();
  adsout << "正在输出工程材料...\n";
  CallTableFunction("ExptUsedMatToWord", building, writer);
  adsout << "正在输出工程构造...\n";
  writer.AppendHeading("工程构造", 1);
  for (const char* group : {"屋顶", "外墙", "凸窗顶板"})
    CallTableFunction("ExportUsedStructToWord", building, writer, mask, group);
  adsout << "正在输出隔热计算...\n";
  writer.GoToStoryEnd();
  const long end = writer.GetSelectionEnd();
  std::shared_ptr<office::Document> second = writer.GetDocument();
  // With nothing appended there is nothing to copy, and the writer just returns to the report.
  if (end > start) {
    // The copy must be made while the second document is current, and the paste after switching
    // back. The second document is closed only after that.
    writer.SelectRange(start, end);
    second->GetSelection().Copy();
    writer.SetDocument(report);
    writer.PasteIntoDocument();
  } else {
    writer.SetDocument(report);
  }
  CloseWordDocument(second.get());
  writer.GoToStoryEnd();
}

} // namespace

void InsertQRStamp(CWordWriter& writer) {
  // The stamp needs the setting, an open document and the bookmark; without any one of them
  // nothing happens.
  if (!veskSet.IsOutputQREncodeBmp() || !writer.GetDocument() || !writer.GetDocument()->BookmarkExists("二维码"))
    return;
  const std::string bmp = VeskQREncodeBmpName(false);
  if (!FileExists(bmp)) {
    adsout << " 找不到二维码图片" << "！\n";
    return;
  }
  writer.SetBookmarkText("二维码", "");
  writer.GoToBookmark("二维码");
  // The old alignment is put back after the line break, so the text that follows keeps it and only
  // the picture's paragraph changes.
  const int align = writer.GetParagraphAlign();
  writer.SetParagraphAlign(1);
  writer.InsertPicture(bmp);
  writer.TypeText("\n");
  writer.SetParagraphAlign(align);
}

// Returns the number of tables written, or 0 when a check fails or the output breaks off with an
// exception. The checks on rows, index, template, groups and climate data all come before Word is
// started, so a refusal leaves no Word instance behind.
int WriteSurfTRowsReport(SEBuilding& building, const std::vector<SSurfTRowSel>& rows, double teMax,
                         CQxcsItem& record, TStructLib& lib) {
  if (rows.empty()) {
    MessageBox("请选择要输出的构造！", "提示：", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  CBookmarkIndex index;
  if (!LoadIndex(index))
    return 0;
  VeskMakeQREncodeBmp();
  const std::string tmpl = FindSurfTReportFile(".dot");
  if (tmpl.empty()) {
    AfxMessageBox(std::string("找不到文件：") + kReportName + ".dot");
    return 0;
  }
  const int mask = SurfTKindsMask(rows, lib);
  if (mask == 0)
    return 0;
  const std::string lacks = SurfTClimateLacks(record);
  if (!lacks.empty()) {
    ReportLacks(record, lacks);
    return 0;
  }
  // Evaluated before Word starts; the cover takes the climate zone and the reference documents
  // from it.
  CReportRule rule;
  InitReportRule(false);
  rule.Evaluate(building);

  adsout << "\n正在启动Word...\n";
  CWordWriter writer;
  if (!OpenWriter(writer, tmpl))
    return 0;
  int blocks = 0;
  try {
    InsertQRStamp(writer);
    WriteCoverBookmarks(writer, &building, &rule, false);
    // The report's own copy of the table is emptied; the filled ones are pasted in from the
    // scratch document.
    writer.SetBookmarkText("DataTab", "");
    writer.GoToBookmark("DataStartPos");
    WriteMaterialsAndConstructions(writer, building, tmpl, mask);

    std::shared_ptr<office::Document> report = writer.NewFromTemplate(tmpl);
    // One scratch document from the template serves all rows: its bookmarks are filled anew for
    // each row and its "DataTab" range is copied into the report.
    std::shared_ptr<office::Document> scratch = writer.GetDocument();
    writer.SetDocument(report);
    for (const SSurfTRowSel& row : rows) {
      const TMatStruct* st = lib.GetStruct(row.iStructId, nullptr);
      // A new recording per row, so no terms of the previous row remain in the table.
      CHIRecording recording;
      if (st)
        RecordSurfTRow(*st, row.iOrient, teMax, record);
      ++blocks;
      writer.GoToStoryEnd();
      // From the second table on, a new paragraph separates it from the one before.
      if (blocks > 1) {
        writer.NewParagraph();
        writer.GoToStoryEnd();
      }
      // The position is remembered before the writer switches to the scratch document; the paste
      // goes back to it.
      const long at = writer.GetSelectionStart();
      writer.SetDocument(scratch);
      const bool whole = WriteSurfTTable(writer, index, g_HIRes, &lib, blocks);
      if (writer.GoToBookmark("DataTab")) {
        scratch->GetSelection().Copy();
        writer.SetDocument(report);
        writer.SelectRange(at, at);
        writer.PasteIntoDocument();
      } else {
        writer.SetDocument(report);
      }
      (void)whole; // a break ends that table only; the report goes on
    }
    CloseWordDocument(scratch.get());
    writer.SetDocument(report);
    // A failure to set the default folder is caught here, so it does not cost the finished report.
    try {
      if (TWorkSet* ws = GetCurWorkSet())
        writer.SetDefaultFilePath(ws->GetFilePath());
    } catch (const std::exception&) {
    }
    writer.SetVisible(true);
  } catch (const office::OfficeError&) {
    QuitQuietly(writer);
    blocks = 0;
  } catch (const std::exception&) {
    AfxMessageBox("输出过程出现异常");
    QuitQuietly(writer);
    blocks = 0;
  }
  // The tables went through the clipboard; it is emptied after success and failure alike.
  CleanClipboard();
  return blocks;
}

// ---- cover and city values ------------------------------------------------------------------------------

namespace {

bool EndsWithNoCase(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  // The length test comes first, since a shorter text would put the pointer before its start.
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

// Looks for the standard's own coefficient file, then for the default one, each first in the
// standards folder and then at the sub-path. Both endings are cut in turn, so "A.xls" and
// "A.xls.xlt" both become "A.hcr".
std::string FindModCoefFile() {
  std::string name = CVesStdSetting::g_stdSet.GetHeatIndexTemplate();
  if (EndsWithNoCase(name, ".xlt"))
    name.resize(name.size() - 4);
  if (EndsWithNoCase(name, ".xls"))
    name.resize(name.size() - 4);
  name += ".hcr";
  for (const std::string& file : {name, std::string("居建采暖（默认）.hcr")}) {
    std::string inside;
    // The name comes from the standard file: it stays inside the standards folder.
    if (!ResolveInside(ResolvePath(g_sAppRoot + "sys\\std"), file, inside))
      continue;
    const std::string path = ResolvePath(g_sAppRoot + "sys\\std\\" + file);
    if (FileExists(path))
      return path;
    std::string sub;
    CareOtherFileStdSubPath(sub, file.c_str(), 0);
    if (!sub.empty() && FileExists(ResolvePath(sub)))
      return ResolvePath(sub);
  }
  return {};
}

// Tells whether the current group applies to the current city. A group without a CityList never
// does. An empty province leaves only the city to be compared, and an empty list of cities accepts
// every city, so a list with neither applies everywhere.
bool MatchCityList(CMarkup& xml) {
  // Back to the group's first child, so the result does not depend on what was read before.
  xml.ResetMainPos();
  if (!xml.FindElem("CityList"))
    return false;
  const std::string province = ToNewProvinceName(xml.GetAttrib("Province"));
  std::vector<std::string> cities;
  xml.IntoElem();
  while (xml.FindElem("City"))
    cities.push_back(xml.GetData());
  xml.OutOfElem();
  auto listed = [&](const std::string& city) {
    return cities.empty() || std::find(cities.begin(), cities.end(), city) != cities.end();
  };
  CCurEnvSetting& env = GetCurEnvSetting();
  if (province.empty())
    return listed(env.GetCity());
  CQxcsItemEx& record = env.GetQXCS();
  return province == record.m_sProvince && listed(record.m_sCity);
}

// Copies the values as texts, without evaluating them. Names are compared without regard to case,
// unknown ones are skipped and a repeated one replaces the earlier value. True when at least one
// known name was found.
bool ReadModCoefs(CMarkup& xml, SModCoef& coef) {
  bool any = false;
  xml.ResetMainPos();
  while (xml.FindElem("ModCoef")) {
    const std::string name = xml.GetAttrib("Name");
    std::string* slot = strcasecmp(name.c_str(), "iUp") == 0  ? &coef.iUp
                        : strcasecmp(name.c_str(), "iS") == 0 ? &coef.iS
                        : strcasecmp(name.c_str(), "iN") == 0 ? &coef.iN
                        : strcasecmp(name.c_str(), "iE") == 0 ? &coef.iE
                        : strcasecmp(name.c_str(), "iW") == 0 ? &coef.iW
                                                              : nullptr;
    if (!slot)
      continue;
    *slot = xml.GetAttrib("Value");
    any = true;
  }
  return any;
}

// The floor areas with the standard's building-area flags cleared, inside the drawing's precision.
void CalAreas(const SEBuilding* building, double& above, double& under) {
  // Zeroed first, so a null building yields 0 for both areas.
  above = under = 0.0;
  if (!building)
    return;
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  std::vector<int> saved;
  // Flags 0 to 30 are saved before any is cleared, and put back by the same index after the
  // calculation. The settings object is global, so other code would otherwise go on with cleared
  // flags.
  for (int bit = 0; bit < 31; ++bit)
    saved.push_back(std.HasBldgAreaFlag(1 << bit) ? 1 : 0);
  for (int bit = 0; bit < 31; ++bit)
    std.SetBldgAreaFlag(1 << bit, 0);
  {
    XPushPrec prec(dbMU2MM(1.0) * _distSnap * 0.001, _angSnap);
    building->CalBudArea(above, under);
  }
  for (int bit = 0; bit < 31; ++bit)
    std.SetBldgAreaFlag(1 << bit, saved[static_cast<size_t>(bit)]);
}

} // namespace

// Reads the file at most once per SModCoef: iState is 0 before the attempt, 1 after a match and -1
// after a failure.
bool LoadCityModCoef(SModCoef& coef) {
  if (coef.iState != 0)
    return coef.iState == 1;
  // Set before the first possible return, so that each failure below is remembered and not tried
  // again.
  coef.iState = -1;
  const std::string path = FindModCoefFile();
  CMarkup xml;
  if (path.empty() || !xml.Load(path) || !xml.IsWellFormed())
    return false;
  if (!xml.FindElem("QHeatSetings") || !xml.IntoElem() || !xml.FindElem("ModCoefGroupList") || !xml.IntoElem())
    return false;
  // The search goes on after a match: a later matching group overwrites the values it names and
  // leaves the others.
  while (xml.FindElem("ModCoefGroup")) {
    xml.IntoElem();
    if (MatchCityList(xml) && ReadModCoefs(xml, coef))
      coef.iState = 1;
    // Must pair with the IntoElem above, else the next FindElem would search inside this group.
    xml.OutOfElem();
  }
  return coef.iState == 1;
}

// Fills the bookmarks the document has, choosing each value by the bookmark's name; an unknown
// name is left alone. A null building or rule is allowed: values that need it are skipped or taken
// from the environment settings. `dewCheck` selects the variant for the condensation check.
void WriteCoverBookmarks(CWordWriter& w, SEBuilding* building, CReportRule* rule, bool dewCheck) {
  CCurEnvSetting& env = GetCurEnvSetting();
  TWorkSet* workSet = GetCurWorkSet();
  double above = 0.0, under = 0.0;
  CalAreas(building, above, under);
  // Shared by the five radiation bookmarks, so the coefficient file is read once for all of them.
  SModCoef coef;
  static const std::pair<const char*, int> kRadiation[] = {
      {"水平太阳辐射平均强度", 4}, {"南向太阳辐射平均强度", 1}, {"北向太阳辐射平均强度", 3},
      {"东向太阳辐射平均强度", 0}, {"西向太阳辐射平均强度", 2}};
  auto fill = [&](const std::string& name) {
    double value = 0.0;
    if (name == "鉴定情况") {
      const std::string text = CVesStdSetting::g_stdSet.GetAppraisal();
      // An empty text is not written, so the template's own wording stays.
      if (!text.empty())
        w.SetBookmarkText(name, text);
    } else if (name == "软件全称") {
      w.SetBookmarkText(name, "凯沃" + archSet.m_sNameCn + archSet.m_sNameEn);
    } else if (name == "软件版本") {
      w.SetBookmarkText(name, archSet.m_sVersion);
    } else if (name == "标准名称") {
      const std::string text = CVesStdSetting::g_stdSet.GetStdName();
      if (!text.empty())
        w.SetBookmarkText(name, text);
    } else if (name == "地区") {
      w.SetBookmarkText(name, CVesStdSetting::g_stdSet.IsPublicBldg() ? "公共建筑" : "居住建筑");
    } else if (name == "项目名称" || name == "工程名称") {
      w.SetBookmarkText(name, env.GetPrjName(0));
    } else if (name == "设计编号") {
      w.SetBookmarkText(name, env.GetAddress());
    } else if (name == "建设单位") {
      w.SetBookmarkText(name, env.GetOwner());
    } else if (name == "设计单位") {
      w.SetBookmarkText(name, env.GetDesigner());
    } else if (name == "报告日期") {
      w.InsertDateAtBookmark(name, "yyyy'年'M'月'd'日'");
    } else if (name == "地理位置" || name == "工程地点") {
      w.SetBookmarkText(name, env.GetCity());
    } else if (name == "气候分区") {
      // The evaluated rule's zone code comes first; the weather record's region is used only
      // without one.
      const CRItemAttrib* code = rule ? rule->Find1stAttribByKey("地区代号") : nullptr;
      w.SetBookmarkText(name, code ? COutWeaItm::RgnTypeToStr(RoundSurfTemp(code->m_dValue)) : env.GetQXCS().GetFullRegion());
    } else if (name == "北向角度") {
      w.SetBookmarkDouble(name, env.GetAngle() * kRadToDeg, 0);
    } else if (name == "结构类型") {
      if (workSet)
        w.SetBookmarkText(name, workSet->GetFrameType());
    } else if (name == "外墙ρ") {
      // Any result but 1 counts as no figure, and the settings' absorption value takes its place.
      if (!building || building->CalAttrib("外墙ρ", value) != 1)
        value = env._GetWallAbsorbCo(false);
      w.SetBookmarkDouble(name, value, 2);
    } else if (name == "屋顶ρ") {
      if (!building || building->CalAttrib("屋顶ρ", value) != 1)
        value = env._GetRoofAbsorbCo(false);
      w.SetBookmarkDouble(name, value, 2);
    } else if (name == "地上建筑面积") {
      w.SetBookmarkDouble(name, above, 2);
    } else if (name == "地下建筑面积") {
      w.SetBookmarkDouble(name, under, 2);
    } else if (name == "建筑面积") {
      w.SetBookmarkDouble(name, above + under, 2);
    } else if (name == "地上建筑高度") {
      if (building)
        w.SetBookmarkDouble(name, building->CalHeightAboveGround(), 1);
    } else if (name == "地下建筑高度") {
      if (building)
        w.SetBookmarkDouble(name, building->CalHeightUnderGround(), 1);
    } else if (name == "地上建筑层数") {
      if (building)
        w.SetBookmarkInt(name, env.GetNumStoreyAboveGround(building));
    } else if (name == "地下建筑层数") {
      if (building)
        w.SetBookmarkInt(name, building->CalNumStoreyUnderGround());
    } else if (name == "建筑体积" || name == "建筑体积1" || name == "外表面积" || name == "外表面积1") {
      // A figure of the building data that were never stored (or stored without it) is "－" and why.
      const std::string key = name.rfind("建筑体积", 0) == 0 ? "建筑体积" : "外表面积";
      if (const char* why = building ? CRShapeCoefItem::StoredFigureMissing(building, key) : nullptr)
        w.SetBookmarkText(name, MissingStoredFigureText(why));
      else if (building && building->CalAttrib(key, value) == 1)
        w.SetBookmarkDouble(name, value, 2);
    } else if (name == "经度" || name == "纬度" || name == "海拔") {
      // The weather library's cell read whole: a cell without a number is "－" and named.
      const char* cell = name == "经度" ? "v4" : name == "纬度" ? "v3" : "H";
      std::string why;
      if (const std::optional<double> v = env.GetQXCS().ReadNumberCell(cell, &why))
        w.SetBookmarkDouble(name, *v, 2);
      else
        w.SetBookmarkText(name, MissingStoredFigureText(("气象库" + why).c_str()));
    } else if (name == "夏季室外平均计算温度") {
      if (!dewCheck)
        w.SetBookmarkDouble(name, env.GetQXCS().GetEncSummerAvgTemp(), 1);
    } else if (name == "结露检查评价目标依据3") {
      const std::string text = CVesStdSetting::g_stdSet.GetDewChkRef3();
      if (dewCheck && !text.empty())
        w.SetBookmarkText(name, text);
    } else if (name == "计算依据") {
      if (rule && w.GoToBookmark(name))
        for (int i = 0; i < rule->m_refDocs.Length(); ++i)
          w.TypeText(StrFormat("%d. %s\r\n", i + 1, rule->m_refDocs[i]));
    } else {
      for (const auto& [bookmark, orient] : kRadiation) {
        if (name != bookmark)
          continue;
        // The city's coefficient text has priority. Without a matching group the record's mean
        // radiation is written with 2 decimals, but for the condensation check the bookmark is
        // left as it is.
        if (LoadCityModCoef(coef)) {
          const std::string& text = orient == 4   ? coef.iUp
                                    : orient == 1 ? coef.iS
                                    : orient == 3 ? coef.iN
                                    : orient == 0 ? coef.iE
                                                  : coef.iW;
          w.SetBookmarkText(name, text);
        } else if (!dewCheck) {
          w.SetBookmarkText(name, DoubleToStr(env.GetQXCS().GetSolarAvgRad(orient), 2, false));
        }
      }
    }
  };
  // Visited first to last, the count read again after each bookmark (writing one may add one).
  std::vector<std::string> names;
  for (size_t i = 0;; ++i) {
    names.clear();
    w.GetBookmarkNames(names);
    if (i >= names.size())
      break;
    fill(names[i]);
  }
}
