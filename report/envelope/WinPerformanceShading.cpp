// WinPerformanceShading.cpp - the window section's shading devices ("WinShadingType"): the slab,
// louvre and user-entered devices of the building's windows, each kind under a heading with its
// explanatory picture and a table of its devices. Lengths in m as the model holds them.
#include "envelope/CWinPerformanceReport.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "writer/CWordTable.h"

#include "base/AppPaths.h"

#include <cmath>
#include <vector>

namespace {

// Inserts a picture of the installation's "pic" folder followed by a line break; nothing when the
// picture is not there.
void InsertPicture(CWordWriter& writer, const char* name) {
  std::string path;
  if (!FindFile(name, &path))
    return;
  writer.InsertPicture(path);
  writer.TypeText("\n");
}

void EndTable(CWordWriter& writer) {
  writer.GoToEnd();
  writer.NewParagraph();
}

} // namespace

void CWinPerformanceReport::WriteShadingDevices(CReportItem& /*item*/, int level) {
  CWordWriter& writer = m_pReport->m_writer;
  TWorkSet* ws = GetCurWorkSet();
  const bool environment = ws && ws->GetUseEnvShading2();
  if (environment)
    writer.TypeText("已启用环境遮阳\r\n");
  if (m_stat.m_slabShads.Length() == 0 && m_stat.m_shutShads.Length() == 0 && m_stat.m_inputShads.Length() == 0) {
    if (!environment)
      writer.TypeText("本工程无此内容\r\n");
    return;
  }

  if (const CSlabShadList& list = m_stat.m_slabShads; list.Length() > 0) {
    writer.AppendHeading("平板遮阳", level, true);
    InsertPicture(writer, "pic\\SlabShad.jpg");
    const CCurEnvSetting& env = GetCurEnvSetting();
    const bool movable = env.GetCity().find("江苏") != std::string::npos &&
                         env.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL;
    std::vector<std::string> header = {"序号",           "编号",           "水平挑出\r\nAh (m)", "距离上沿\r\nEh (m)",
                                       "垂直挑出\r\nAv (m)", "距离边沿\r\nEv (m)", "挡板高\r\nDh (m)", "挡板透射\r\nη*"};
    std::vector<double> widths = {31.979, 78.108, 50.94, 50.94, 50.94, 50.94, 50.94, 50.94};
    if (movable) {
      header.push_back("是否\r\n活动遮阳");
      widths.push_back(50.94);
    } else {
      for (double& w : widths)
        w += 6.3675;
    }
    const int cols = static_cast<int>(header.size());
    CWordTable table = writer.AddTableWithHeader(list.Length() + 1, cols, widths, header, 1);
    for (int i = 0; i < list.Length(); ++i) {
      const CSlabShadEx& d = list[i];
      const int r = i + 2;
      table.SetCellInt(r, 1, r - 1);
      table.SetCellText(r, 2, d.m_sName);
      const double values[] = {d.m_slab.Ah, d.m_slab.Eh, d.m_slab.Av, d.m_slab.Ev, d.m_slab.Dh, d.m_slab.nStar};
      for (int c = 0; c < 6; ++c)
        table.SetCellDouble(r, 3 + c, values[c], list.m_nPrec);
      if (movable)
        table.SetCellText(r, 9, d.m_iActi ? "是" : "否");
    }
    EndTable(writer);
  }

  if (CShutShadList& list = m_stat.m_shutShads; list.Length() > 0) {
    writer.AppendHeading("百叶遮阳", level, true);
    const int method = CVesStdSetting::g_stdSet.GetExtShadeCalcMethod();
    const std::vector<double> widths = {57.166, 198.1, 70.467, 70.467, 70.467};
    if (method != 0 && method != 2) {
      // Second form: overhang A (the equivalent projection), net spacing B and the board's
      // transmittance. A louvre without an equivalent projection is written as its blades' slant
      // length (cut to whole millimetres) with no transmittance; the model holds no transmittance of
      // its own for a louvre, so any other reads "－".
      InsertPicture(writer, "pic\\ShutShad2.jpg");
      CWordTable table = writer.AddTableWithHeader(list.Length() + 1, 5, widths,
                                                   {"序号", "编号", "外挑\r\nA (m)", "百叶间距\r\nB (m)", "遮阳板透射比"}, 1);
      for (int i = 0; i < list.Length(); ++i) {
        CShutShadEx& d = list[i];
        const int r = i + 2;
        bool noTransmittance = false;
        if (d.m_shutter.InitDist < SShutterShading::kMinInitDist) {
          d.m_shutter.InitDist = std::floor(std::hypot(d.m_shutter.Extrude, d.m_shutter.Droop) * 1000.0) / 1000.0;
          noTransmittance = true;
        }
        table.SetCellInt(r, 1, r - 1);
        table.SetCellText(r, 2, d.m_sName);
        table.SetCellDouble(r, 3, d.m_shutter.InitDist, list.m_nPrec);
        table.SetCellDouble(r, 4, d.m_shutter.Spacing, list.m_nPrec);
        if (noTransmittance)
          table.SetCellDouble(r, 5, 0.0, list.m_nPrec);
        else
          table.SetCellText(r, 5, CWordTable::kNoFigureText);
      }
    } else {
      InsertPicture(writer, "pic\\ShutShad.jpg");
      CWordTable table = writer.AddTableWithHeader(list.Length() + 1, 5, widths,
                                                   {"序号", "编号", "挑出\r\nA (m)", "百叶间距\r\nD (m)", "下垂\r\nC (m)"}, 1);
      for (int i = 0; i < list.Length(); ++i) {
        const CShutShadEx& d = list[i];
        const int r = i + 2;
        table.SetCellInt(r, 1, r - 1);
        table.SetCellText(r, 2, d.m_sName);
        table.SetCellDouble(r, 3, d.m_shutter.Extrude, list.m_nPrec);
        table.SetCellDouble(r, 4, d.m_shutter.Spacing, list.m_nPrec);
        table.SetCellDouble(r, 5, d.m_shutter.Droop, list.m_nPrec);
      }
    }
    EndTable(writer);
  }

  if (const CInputShadList& list = m_stat.m_inputShads; list.Length() > 0) {
    writer.AppendHeading("自定义遮阳", level, true);
    CWordTable table =
        writer.AddTableWithHeader(list.Length() + 1, 6, {50.94, 84.9, 53.77, 53.77, 53.77, 169.517},
                                  {"序号", "编号", "夏季遮阳系数", "冬季遮阳系数", "平均遮阳系数", "备注"}, 1);
    for (int i = 0; i < list.Length(); ++i) {
      const CInputShadEx& d = list[i];
      const int r = i + 2;
      table.SetCellInt(r, 1, r - 1);
      table.SetCellText(r, 2, d.m_sName);
      table.SetCellDouble(r, 3, d.m_input.GetSummerSC(), list.m_nPrec);
      table.SetCellDouble(r, 4, d.m_input.GetWinterSC(), list.m_nPrec);
      table.SetCellDouble(r, 5, d.m_input.GetAvgSC(), list.m_nPrec);
      table.SetCellText(r, 6, d.m_input.Desc);
    }
    EndTable(writer);
  }
}
