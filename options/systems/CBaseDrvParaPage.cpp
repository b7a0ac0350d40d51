// CBaseDrvParaPage.cpp - the record pages' data exchange and the templates of the equipment editor.
#include "systems/CBaseDrvParaPage.h"

#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <array>

namespace {

// The measures a page shows, A to E; an empty text hides that check box.
using Measures = std::array<const char*, 5>;

// Registers the templates of the power-equipment pages and of their editor, and exchanges a record
// page's controls with its own copy of a record. The four record pages share one layout and one
// set of control ids, so a single DoDataExchange serves them; captions and measure labels are what
// differ. EnsureDrvSysTemplates must run before a page's window is created, and it may run again,
// because a template already found is left as it is.
void RegisterRecordPage(UINT id, const char* caption, const Measures& measures) {
  if (CUiResources::Find(VESK_MODULE_NAME, id))
    return;
  CDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.rect = DialogUnitsRect(0, 0, 200, 150);
  t.Add("static", -1, "额定功率(KW)", DialogUnitsRect(7, 10, 60, 10));
  t.Add("edit", CBaseDrvParaPage::IDC_POWER, "", DialogUnitsRect(70, 8, 80, 14));
  t.Add("static", -1, "数量(台)", DialogUnitsRect(7, 30, 60, 10));
  t.Add("edit", CBaseDrvParaPage::IDC_COUNT, "", DialogUnitsRect(70, 28, 80, 14));
  t.Add("frame", -1, "节能措施", DialogUnitsRect(7, 48, 186, 95));
  // The ids are listed one by one because they do not follow the letters: D is 10196 and E is
  // 10195.
  const int ids[] = {CBaseDrvParaPage::IDC_MEASURE_A, CBaseDrvParaPage::IDC_MEASURE_B, CBaseDrvParaPage::IDC_MEASURE_C,
                     CBaseDrvParaPage::IDC_MEASURE_D, CBaseDrvParaPage::IDC_MEASURE_E};
  for (int i = 0; i < 5; ++i) {
    t.Add("check", ids[i], measures[static_cast<std::size_t>(i)], DialogUnitsRect(14, 60 + 16 * i, 170, 10));
    // The flag goes to the check box just added. A hidden box still exists, so the exchange finds
    // all five on every record page; the escalator page, for one, hides C, D and E.
    t.controls.back().hidden = *measures[static_cast<std::size_t>(i)] == '\0';
  }
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CBaseDrvParaPage::CBaseDrvParaPage(UINT templateId) : CPropertyPage(templateId) {}

// Name and equipment type have no control here, so whoever copies m_para back into a record must
// see to the name.
void CBaseDrvParaPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_POWER, m_para.nPower);
  DDX_Text(pDX, IDC_COUNT, m_para.nCount);
  DDX_Check(pDX, IDC_MEASURE_A, m_para.bHas_a);
  DDX_Check(pDX, IDC_MEASURE_B, m_para.bHas_b);
  DDX_Check(pDX, IDC_MEASURE_C, m_para.bHas_c);
  DDX_Check(pDX, IDC_MEASURE_D, m_para.bHas_d);
  DDX_Check(pDX, IDC_MEASURE_E, m_para.bHas_e);
}

void EnsureDrvSysTemplates() {
  RegisterRecordPage(CDriveParaPage::IDD, "曳引式电梯",
                     {"电梯能量回馈装置", "直流调速电梯", "永磁变频", "人工智能控制电梯", "无齿轮电梯"});
  RegisterRecordPage(CDriveParaYeYaPage::IDD, "液压式电梯",
                     {"电梯能量回馈装置", "增设对重和蓄能器装置", "永磁变频", "人工智能控制电梯", "无齿轮电梯"});
  RegisterRecordPage(CDriveParaZDFTPage::IDD, "自动扶梯", {"自动重新启动模式", "△---Y切换运行模式", "", "", ""});
  RegisterRecordPage(CDriveParaPumpPage::IDD, "水泵",
                     {"高效电动机", "开关磁阻电动机调速系统", "电动机Δ/Y改接降压运行", "", ""});
  if (!CUiResources::Find(VESK_MODULE_NAME, CNoneParaPage::IDD)) {
    CDialogTemplate t;
    t.id = CNoneParaPage::IDD;
    t.rect = DialogUnitsRect(0, 0, 200, 150);
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  constexpr UINT kEditor = 10039;
  if (!CUiResources::Find(VESK_MODULE_NAME, kEditor)) {
    CDialogTemplate t;
    t.id = kEditor;
    t.caption = "动力系统";
    t.rect = DialogUnitsRect(0, 0, 330, 200);
    t.Add("tree", 10222, "", DialogUnitsRect(7, 7, 110, 166));
    // An empty marker: the editor reads its rectangle to place the record sheet and never shows
    // it.
    t.Add("static", 10039, "", DialogUnitsRect(124, 7, 200, 166));
    t.controls.back().hidden = true;
    // The three buttons start disabled because nothing is selected in the tree yet.
    t.Add("button", 10016, "添加", DialogUnitsRect(7, 179, 34, 14));
    t.controls.back().disabled = true;
    t.Add("button", 10017, "删除", DialogUnitsRect(45, 179, 34, 14));
    t.controls.back().disabled = true;
    t.Add("button", 10018, "改名", DialogUnitsRect(83, 179, 34, 14));
    t.controls.back().disabled = true;
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  // The tree's pictures: a record (image 0) and a set (image 1), 18 pixels each, white as the mask.
  constexpr UINT kTreeBitmap = 131;
  if (!CUiResources::FindBitmap(VESK_MODULE_NAME, kTreeBitmap)) {
    CUiBitmap b;
    b.id = kTreeBitmap;
    b.width = 36;
    b.height = 18;
    b.pixels.assign(36 * 18, RGB(255, 255, 255));
    for (int y = 4; y < 14; ++y)
      for (int x = 4; x < 14; ++x) {
        // A pixel's index is its row times the width 36 plus its column, and the second image
        // starts 18 columns on: for x = 4 and y = 4 that is 148 in the first and 166 in the
        // second.
        b.pixels[static_cast<std::size_t>(y * 36 + x)] = RGB(0, 128, 0);       // record: a green square
        b.pixels[static_cast<std::size_t>(y * 36 + 18 + x)] = RGB(200, 160, 0); // set: a yellow folder
      }
    CUiResources::RegisterBitmap(VESK_MODULE_NAME, b);
  }
  // Set again on each call, with the same text; AirSysCaption loads it by this id.
  CUiResources::RegisterString(VESK_MODULE_NAME, 32772, "动力设备");
}
