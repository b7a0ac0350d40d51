// CNoTimeWeaDataDlg.cpp - the header data of the weather file.
#include "weather/CNoTimeWeaDataDlg.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"

namespace {

// Builds and fills a dialog that shows the weather file's header values as static texts and two
// one-row grids of twelve columns. The constructor parses the header lines once into m_fields;
// DoModal makes sure the template is registered before the base class runs the dialog, and
// OnInitDialog then copies the parsed fields into the controls. The rows and grids are made
// read-only, so the dialog only displays.
void EnsureNoTimeWeaDataDlgTemplate() {
  using D = CNoTimeWeaDataDlg;
  if (CUiResources::Find(VESK_MODULE_NAME, D::IDD))
    return;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "非逐时数据";
  t.rect = DialogUnitsRect(0, 0, 260, 170);
  const struct {
    const char* label;
    int id;
  } fields[] = {{"地点:", D::IDC_PLACE},         {"标题:", D::IDC_TITLE},        {"代表年份:", D::IDC_YEAR},
                {"纬度:", D::IDC_LATITUDE},      {"经度:", D::IDC_LONGITUDE},    {"时区:", D::IDC_TIME_ZONE}};
  // Rows are 12 units apart: the six fields start at 8, 20 and so on to 68, so the last ends at
  // 78, just above the clearness label at 82.
  int y = 8;
  for (const auto& f : fields) {
    t.Add("static", -1, f.label, DialogUnitsRect(8, y, 40, 10));
    t.Add("static", f.id, "", DialogUnitsRect(50, y, 200, 10));
    y += 12;
  }
  t.Add("static", -1, "1至12月大气晴朗度：", DialogUnitsRect(8, 82, 120, 10));
  t.Add("custom", D::IDC_CLEARNESS, "", DialogUnitsRect(8, 94, 244, 22));
  t.Add("static", D::IDC_GROUND_LABEL, "", DialogUnitsRect(8, 118, 120, 10));
  t.Add("custom", D::IDC_GROUND, "", DialogUnitsRect(8, 130, 244, 22));
  t.Add("default", IDCANCEL, "关闭", DialogUnitsRect(105, 154, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

void FillRow(CSGrid& grid, const std::array<std::string, 12>& values) {
  // The headings count 1 to 12, but the texts below are set by column index 0 to 11.
  for (int m = 1; m <= 12; ++m)
    grid.AppendColumn(std::to_string(m) + "月", 30);
  CSGridRow* row = grid.AppendRow();
  for (int m = 0; m < 12; ++m)
    row->SetText(m, values[static_cast<size_t>(m)]);
  row->SetReadOnly(true);
  grid.SetReadOnly(true);
}

} // namespace

CNoTimeWeaDataDlg::CNoTimeWeaDataDlg(const std::vector<std::string>& header, int unit, std::string place, CWnd* parent)
    : CDialog(IDD, parent), m_fields(ParseWeatherHeader(header, unit)), m_place(std::move(place)), m_unit(unit) {}

int CNoTimeWeaDataDlg::DoModal() {
  // Stays in force until DoModal returns, so it covers the registration as well as the whole modal
  // run.
  CAcModuleResourceOverride resources;
  EnsureNoTimeWeaDataDlgTemplate();
  return CDialog::DoModal();
}

bool CNoTimeWeaDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_PLACE, m_place);
  SetDlgItemText(IDC_TITLE, m_fields.title);
  SetDlgItemText(IDC_YEAR, m_fields.year);
  SetDlgItemText(IDC_LATITUDE, m_fields.latitude);
  SetDlgItemText(IDC_LONGITUDE, m_fields.longitude);
  SetDlgItemText(IDC_TIME_ZONE, m_fields.timeZone);
  SetDlgItemText(IDC_GROUND_LABEL, std::string("1至12月平均地温(") + (m_unit == 1 ? "℉" : "℃") + ")：");
  m_clearness.Create(this, IDC_CLEARNESS);
  m_ground.Create(this, IDC_GROUND);
  FillRow(m_clearness, m_fields.clearness);
  FillRow(m_ground, m_fields.groundTemperature);
  return true;
}
