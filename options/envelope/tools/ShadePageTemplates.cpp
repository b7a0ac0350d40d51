// ShadePageTemplates.cpp - the templates of the shading type dialog, its pages and the η* help.
#include "tools/ShadePageTemplates.h"

#include "tools/CEtaStarHelpDlg.h"
#include "tools/CShadePages.h"
#include "tools/CShadeTypeDlg.h"

#include "ui/CUiResources.h"

namespace {

void Register(const CDialogTemplate& t) {
  if (!CUiResources::Find(VESK_MODULE_NAME, t.id))
    CUiResources::Register(VESK_MODULE_NAME, t);
}

CDialogTemplate Page(UINT id, const char* caption) {
  CDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.rect = DialogUnitsRect(0, 0, 230, 190);
  return t;
}

// A label and its edit on one line of a page.
void Field(CDialogTemplate& t, int labelId, const char* label, int editId, int y) {
  t.Add("static", labelId, label, DialogUnitsRect(10, y + 2, 70, 10));
  t.Add("edit", editId, "", DialogUnitsRect(85, y, 60, 14));
}

void Remarks(CDialogTemplate& t, int remarkId, int makerId, int y) {
  t.Add("static", 0, "备注", DialogUnitsRect(10, y + 2, 40, 10));
  t.Add("edit", remarkId, "", DialogUnitsRect(55, y, 165, 14));
  t.Add("static", 0, "厂家信息", DialogUnitsRect(10, y + 20, 40, 10));
  t.Add("edit", makerId, "", DialogUnitsRect(55, y + 18, 165, 14));
}

void EtaButton(CDialogTemplate& t, int y) { t.Add("button", CShadePage::IDC_ETA_HELP, "η*", DialogUnitsRect(150, y, 20, 14)); }

void Orientation(CDialogTemplate& t) {
  t.Add("static", 0, "类型", DialogUnitsRect(10, 10, 40, 10));
  t.Add("radio", CPageShutterShade::IDC_HORIZONTAL, "水平", DialogUnitsRect(55, 8, 40, 12)).Group();
  t.Add("radio", CPageShutterShade::IDC_VERTICAL, "垂直", DialogUnitsRect(100, 8, 40, 12));
}

} // namespace

void EnsureShadeTemplates() {
  {
    CDialogTemplate t;
    t.id = CShadeTypeDlg::IDD;
    t.caption = "外遮阳类型";
    t.rect = DialogUnitsRect(0, 0, 345, 260);
    t.Add("list", CShadeTypeDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 90, 200));
    t.Add("button", CShadeTypeDlg::IDC_ADD, "增加..", DialogUnitsRect(7, 212, 42, 14));
    t.Add("button", CShadeTypeDlg::IDC_DELETE, "删除", DialogUnitsRect(55, 212, 42, 14));
    t.Add("button", CShadeTypeDlg::IDC_RENAME, "修改..", DialogUnitsRect(7, 230, 42, 14));
    t.Add("static", CShadeTypeDlg::IDC_SHEET_PLACE, "", DialogUnitsRect(112, 14, 226, 190));
    t.controls.back().hidden = true;
    t.Add("static", CShadeTypeDlg::IDC_NOTE, "注意：如果将遮阳类型赋给内窗，遮阳板将显示成斜的。",
          DialogUnitsRect(105, 212, 233, 10));
    t.Add("button", CShadeTypeDlg::IDC_IMPORT, "导入", DialogUnitsRect(105, 239, 36, 14));
    t.Add("button", CShadeTypeDlg::IDC_BROWSE, "…", DialogUnitsRect(143, 239, 14, 14));
    t.Add("button", CShadeTypeDlg::IDC_APPLY, "赋给外窗", DialogUnitsRect(165, 239, 50, 14));
    t.Add("default", IDOK, "确定", DialogUnitsRect(238, 239, 48, 14));
    t.Add("button", IDCANCEL, "取消", DialogUnitsRect(290, 239, 48, 14));
    Register(t);
  }
  {
    CDialogTemplate t = Page(CPageNonShade::IDD, "无遮阳");
    t.Add("static", 0, "无外遮阳", DialogUnitsRect(10, 10, 100, 10));
    Register(t);
  }
  {
    CDialogTemplate t = Page(CPageSlabShade::IDD, "平板遮阳");
    Field(t, 0, "水平挑出 Ah", CPageSlabShade::IDC_AH, 8);
    Field(t, 0, "距窗上沿 Eh", CPageSlabShade::IDC_EH, 26);
    Field(t, 0, "垂直挑出 Av", CPageSlabShade::IDC_AV, 44);
    Field(t, 0, "距窗边 Ev", CPageSlabShade::IDC_EV, 62);
    Field(t, 0, "挡板高 Dh", CPageSlabShade::IDC_DH, 80);
    Field(t, 0, "挡板透射比", CPageSlabShade::IDC_ETA, 98);
    EtaButton(t, 98);
    t.Add("check", CPageSlabShade::IDC_MOVABLE, "活动遮阳", DialogUnitsRect(150, 8, 70, 12));
    t.Add("check", CPageSlabShade::IDC_BALCONY, "阳台板遮阳", DialogUnitsRect(150, 26, 70, 12));
    Remarks(t, CPageSlabShade::IDC_REMARK, CPageSlabShade::IDC_MAKER, 120);
    Register(t);
  }
  {
    CDialogTemplate t = Page(CPageShutterShade::IDD, "百叶遮阳");
    Orientation(t);
    Field(t, 0, "外挑 A", CPageShutterShade::IDC_A, 26);
    Field(t, 0, "净间隔 B", CPageShutterShade::IDC_B, 44);
    Field(t, 0, "下垂 C", CPageShutterShade::IDC_C, 62);
    Field(t, 0, "间隔 B+C", CPageShutterShade::IDC_BC, 80);
    Field(t, 0, "η*", CPageShutterShade::IDC_ETA, 98);
    EtaButton(t, 98);
    Remarks(t, CPageShutterShade::IDC_REMARK, CPageShutterShade::IDC_MAKER, 120);
    Register(t);
  }
  {
    CDialogTemplate t = Page(CPageShutterShade2::IDD, "百叶遮阳");
    Orientation(t);
    Field(t, 0, "百叶宽度 A", CPageShutterShade2::IDC_WIDTH, 26);
    Field(t, 0, "百叶间距 B", CPageShutterShade2::IDC_SPACING, 44);
    Field(t, 0, "η*", CPageShutterShade2::IDC_ETA, 62);
    EtaButton(t, 62);
    Remarks(t, CPageShutterShade2::IDC_REMARK, CPageShutterShade2::IDC_MAKER, 120);
    Register(t);
  }
  {
    CDialogTemplate t = Page(CPageInputShade::IDD, "活动遮阳");
    Field(t, 0, "夏季遮阳系数", CPageInputShade::IDC_SUMMER, 8);
    Field(t, 0, "冬季遮阳系数", CPageInputShade::IDC_WINTER, 26);
    Field(t, 0, "平均遮阳系数", CPageInputShade::IDC_AVERAGE, 44);
    Field(t, 0, "η*", CPageInputShade::IDC_ETA, 62);
    EtaButton(t, 62);
    t.Add("check", CPageInputShade::IDC_ALL_COVER, "可全部遮蔽窗户", DialogUnitsRect(10, 82, 100, 12));
    Remarks(t, CPageInputShade::IDC_REMARK, CPageInputShade::IDC_MAKER, 120);
    Register(t);
  }
  {
    CDialogTemplate t;
    t.id = CEtaStarHelpDlg::IDD_TEXT;
    t.caption = "η*—挡板构造透射比";
    t.rect = DialogUnitsRect(0, 0, 260, 120);
    const char* lines[] = {"1、膜、板材料：",
                           "   1）混凝土、金属类挡板取η*=0.1；",
                           "   2）厚帆布、玻璃钢类挡板取η*=0.4；",
                           "   3）深色玻璃、有机玻璃类挡板取η*=0.6；",
                           "   4）浅色玻璃、有机玻璃类挡板取η*=0.8；",
                           "2、金属或其它非透明材料制作的花格、百叶类构造取η*=0.15。"};
    int y = 8;
    for (const char* line : lines) {
      t.Add("static", 0, line, DialogUnitsRect(10, y, 240, 10));
      y += 13;
    }
    t.Add("default", IDOK, "确定", DialogUnitsRect(105, 100, 50, 14));
    Register(t);
  }
  for (UINT id : {CEtaStarHelpDlg::IDD_METHOD1, CEtaStarHelpDlg::IDD_METHOD2}) {
    CDialogTemplate t;
    t.id = id;
    t.caption = "η*—挡板构造透射比";
    t.rect = DialogUnitsRect(0, 0, 260, 200);
    // The method's picture is not shipped: the frame stays empty.
    t.Add("picture", 1000, "", DialogUnitsRect(7, 7, 246, 166));
    t.Add("default", IDOK, "确定", DialogUnitsRect(105, 180, 50, 14));
    Register(t);
  }
}
