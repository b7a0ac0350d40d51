// CCalcQhQrReport.cpp - the consumption engine's calculation book: the template of the standard
// under the installation's "sys\std\" folder (or the standard's own copy), a new document from it
// in the word processor, filled and shown.
#include "CCalcQhQr.h"
#include "ProvincialReport.h"

#include "model/StdPredicates.h"
#include "rules/framework/CReportItem.h"
#include "rules/language/CRVarable.h"
#include "settings/TWorkSet.h"
#include "writer/CWordWriter.h"
#include "writer/TemplatePackage.h"

#include "cad/EdPrompts.h"
#include "office/OfficeError.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <exception>


std::string ProvincialReportTemplateName(bool withElectricity) {
#ifdef VESK_PROVINCE_GUIZHOU
  (void)withElectricity;
  if (g_pTradeOffItem != nullptr)
    if (const CRVarable* v = g_pTradeOffItem->FindVarable("CalDot"))
      if (v->GetKind() == CROperand::kText && !v->GetText().empty())
        return v->GetText();
  return "贵州居建2005计算书.dot";
#else
  return withElectricity ? "江苏居建2008计算书.dot" : "江苏居建2001计算书.dot";
#endif
}

namespace {

// The template at `path` or the office package standing for its legacy name (".dot" -> ".dotx").
bool TemplateExists(const std::string& path) { return !FindTemplatePackage(path).empty(); }

} // namespace

bool CCalcQhQr::WriteReport() {
#ifdef VESK_PROVINCE_GUIZHOU
  const bool withElectricity = false;
#else
  const bool withElectricity = m_Results.Has(SSimRes::qHRqER);
#endif
  const std::string name = ProvincialReportTemplateName(withElectricity);
  std::string path = g_sAppRoot + "sys\\std\\" + name;
  if (!TemplateExists(path)) {
    CareOtherFileStdSubPath(path, name.c_str(), 0);
    if (!TemplateExists(path)) {
      AfxMessageBox(StrFormat("未找到模板文件:%s!", path.c_str()), MB_OK);
      return false;
    }
  }
  acutPrintf("\n 启动Word...\n");
  CWordWriter writer;
  try {
    if (!writer.Open(path))
      return false;
  } catch (const std::exception& e) {
    AfxMessageBox(e.what(), MB_OK);
    writer.Quit();
    return false;
  }
  bool result = false;
  try {
    acutPrintf("\n 输出计算报告...");
#ifdef VESK_PROVINCE_GUIZHOU
    result = FillGuizhouReport(*this, writer);
#else
    result = FillJiangsuReport(*this, writer, withElectricity);
#endif
    TWorkSet* ws = GetWorkSet();
    writer.SetDefaultFilePath(ws ? ws->GetFilePath() : std::string());
    writer.SetVisible(true);
  } catch (const office::OfficeError& e) {
    AfxMessageBox(e.what(), MB_OK);
    writer.Quit();
  } catch (...) {
    AfxMessageBox("报审表输出过程出现异常", MB_OK);
    writer.Quit();
  }
  return result;
}
