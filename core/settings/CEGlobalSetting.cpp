// CEGlobalSetting.cpp - reading the installation-wide switches from the two settings files.
#include "settings/CEGlobalSetting.h"

#include "settings/SettingsContext.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XPushPrec.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// The private record behind the handle; every field with the default that each reading restores.
class CEGlobalSettingData {
public:
  int m_iTARN = 0;                     //  1 基本设置/能效标识
  int m_iNotGiveResult = 0;            //  2 基本设置/不给结论
  int m_iDOE2CalcAddR = 0;             //  3 DOE2/计算附加热阻层
  int m_iDOE2Calcing = 0;              //  4 run-time only
  double m_dMinOuterFloorArea = 0.5;   //  5 挑空楼板/最小面积 (m²)
  int m_iOtherExtFlag = 0;             //  6 其他设置/扩展标记
  std::string m_sStdFactURL;           //  7 工程设置/标准执行情况 (kept over readings)
  int m_iCanSetOpenArea = 1;           //  8 工程设置/可设开启面积
  int m_iSupportAntiFire = 0;          //  9 工程设置/支持防火分仓
  int m_iUseCache = 1;                 // 10 其他设置/使用缓存
  int m_iSpcSort = 0;                  // 11 DOE2/系统分区排序
  int m_iDOE_SUM_SYSTEM = 0;           // 12 DOE2/围护能耗
  int m_iDOE_RUN_YEAL_ALL = 0;         // 13 DOE2/连续运行
  int m_iSubSameNameMaterial = 0;      // 14 构造库/重复材料加下标
  int m_iLTTabExpt0Itm = 0;            // 15 节能报告/线性热桥表输出零值项
  int m_iOtherFlag = 0;                // 16 其他设置/其他标记
  unsigned m_uUpdateMethod = 0;        // 17 在线更新/UpdateMethod
  int m_iOutputQREncodeBmp = 1;        // 18 节能报告/二维码
  int m_iEchoWeather = 0;              // 19 DOE2/EchoWeather
  int m_iDOE_22_ForeRect = 0;          // 20 DOE2/DOE22用当量矩形
  int m_iYunNanLightUseDoe2 = 1;       // 21 DOE2/云南全能耗用DOE2的结果
  int m_iDOE22SpaceName = 1;           // 22 DOE2/DOE22房间名称
  int m_iEnvShadingMethod = 0;         // 23 extshade 基本设置/环境遮阳
  int m_iEnvShadingEngine = 0;         // 24 extshade 基本设置/计算引擎
  bool m_bExpDebugInfo = false;        // 25 基本设置/输出调试信息
  bool m_bNXJS_UseDialog = true;       // 26 基本设置/能效计算启用对话框
  bool m_bNXJS_AllUseSumSystem = true; // 27 基本设置/能效计算全用理想系统
  int m_iMaxAcSys = 15;                // 28 基本设置/最大空调系统数
  bool m_bRectRoofNoSD = false;        // 29 DOE2/DOE21当量屋顶不遮挡
  bool m_bReadSysHourlyBin = false;    // 30 DOE2/系统逐时数据以二进制读入
  bool m_bLimitBeltaInTable = false;   // 31 隔热计算/β不超出附表范围
  bool m_bSeperateResFile = false;     // 32 DOE2/计算文件分开
  bool m_bDOE2MultRou = false;         // 33 DOE2/多辐射吸收系数
  bool m_bSupplyAirDeltaT8 = true;     // 34 DOE2/送风温差取8℃
  bool m_bProjectStdInForce = true;    // 35 基本设置/工程标准生效

  // Every file-backed field back to its default; the run-time flag and the address stay.
  void RestoreDefaults() {
    CEGlobalSettingData fresh;
    fresh.m_iDOE2Calcing = m_iDOE2Calcing;
    fresh.m_sStdFactURL = std::move(m_sStdFactURL);
    *this = std::move(fresh);
  }
};

namespace {

using D = CEGlobalSettingData;
using FieldRef = std::variant<int D::*, unsigned D::*, bool D::*, double D::*, std::string D::*>;

struct FieldDef {
  const char* section;
  const char* key;
  FieldRef field;
};

#define VESK_FIELD(sec, key, kind, member)                                                                             \
  { sec, key, FieldRef(&D::member) }

// The keys of "sys\vesk.ini", by section. Keys are compared byte for byte.
const FieldDef kVeskFields[] = {
    VESK_FIELD("基本设置", "能效标识", Int, m_iTARN),
    VESK_FIELD("基本设置", "不给结论", Int, m_iNotGiveResult),
    VESK_FIELD("基本设置", "输出调试信息", Bool, m_bExpDebugInfo),
    VESK_FIELD("基本设置", "能效计算启用对话框", Bool, m_bNXJS_UseDialog),
    VESK_FIELD("基本设置", "能效计算全用理想系统", Bool, m_bNXJS_AllUseSumSystem),
    VESK_FIELD("基本设置", "最大空调系统数", Int, m_iMaxAcSys),
    VESK_FIELD("基本设置", "工程标准生效", Bool, m_bProjectStdInForce),
    VESK_FIELD("DOE2", "计算附加热阻层", Int, m_iDOE2CalcAddR),
    VESK_FIELD("DOE2", "系统分区排序", Int, m_iSpcSort),
    VESK_FIELD("DOE2", "围护能耗", Int, m_iDOE_SUM_SYSTEM),
    VESK_FIELD("DOE2", "连续运行", Int, m_iDOE_RUN_YEAL_ALL),
    VESK_FIELD("DOE2", "EchoWeather", Int, m_iEchoWeather),
    VESK_FIELD("DOE2", "DOE22用当量矩形", Int, m_iDOE_22_ForeRect),
    VESK_FIELD("DOE2", "云南全能耗用DOE2的结果", Int, m_iYunNanLightUseDoe2),
    VESK_FIELD("DOE2", "DOE22房间名称", Int, m_iDOE22SpaceName),
    VESK_FIELD("DOE2", "DOE21当量屋顶不遮挡", Bool, m_bRectRoofNoSD),
    VESK_FIELD("DOE2", "系统逐时数据以二进制读入", Bool, m_bReadSysHourlyBin),
    VESK_FIELD("DOE2", "计算文件分开", Bool, m_bSeperateResFile),
    VESK_FIELD("DOE2", "多辐射吸收系数", Bool, m_bDOE2MultRou),
    VESK_FIELD("DOE2", "送风温差取8℃", Bool, m_bSupplyAirDeltaT8),
    VESK_FIELD("挑空楼板", "最小面积", Real, m_dMinOuterFloorArea),
    VESK_FIELD("节能报告", "线性热桥表输出零值项", Int, m_iLTTabExpt0Itm),
    VESK_FIELD("节能报告", "二维码", Int, m_iOutputQREncodeBmp),
    VESK_FIELD("工程设置", "标准执行情况", Text, m_sStdFactURL),
    VESK_FIELD("工程设置", "可设开启面积", Int, m_iCanSetOpenArea),
    VESK_FIELD("工程设置", "支持防火分仓", Int, m_iSupportAntiFire),
    VESK_FIELD("构造库", "重复材料加下标", Int, m_iSubSameNameMaterial),
    VESK_FIELD("其他设置", "扩展标记", Int, m_iOtherExtFlag),
    VESK_FIELD("其他设置", "使用缓存", Int, m_iUseCache),
    VESK_FIELD("其他设置", "其他标记", Int, m_iOtherFlag),
    VESK_FIELD("在线更新", "UpdateMethod", Unsigned, m_uUpdateMethod),
    VESK_FIELD("隔热计算", "β不超出附表范围", Bool, m_bLimitBeltaInTable),
};

#undef VESK_FIELD

// Sections of "sys\vesk.ini" in the order they are visited.
const char* const kVeskSections[] = {"基本设置", "DOE2",     "挑空楼板", "节能报告", "工程设置",
                                     "构造库",   "其他设置", "在线更新", "隔热计算"};

// The text without one pair of enclosing double quotes.
std::string DelQuote(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

// Int and unsigned fields take the whole integer, bool fields whether it is not 0, the real field the
// whole number and the text field the value without its quotes. A value that is not one number is
// named on the command line and the field keeps what it had: never its leading digits or 0.
void Assign(D& data, const FieldDef& def, const XIniDesc& entry) {
  constexpr std::string_view kFile = "vesk.ini";
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(data.*member)>;
        if constexpr (std::is_same_v<T, int>) {
          if (const std::optional<int> v = entry.ReadSettingInt(kFile))
            data.*member = *v;
        } else if constexpr (std::is_same_v<T, unsigned>) {
          if (const std::optional<int> v = entry.ReadSettingInt(kFile))
            data.*member = static_cast<unsigned>(*v);
        } else if constexpr (std::is_same_v<T, bool>) {
          if (const std::optional<int> v = entry.ReadSettingInt(kFile))
            data.*member = *v != 0;
        } else if constexpr (std::is_same_v<T, double>) {
          if (const std::optional<double> v = entry.ReadSettingDouble(kFile))
            data.*member = *v;
        } else {
          data.*member = DelQuote(entry.GetValue());
        }
      },
      def.field);
}

// Walks the selected section's entries in file order; later entries overwrite earlier ones.
void ReadSection(XIniAccess& ini, std::string_view section, CEGlobalSettingData& data) {
  if (ini.GetSection(section) != XIniAccess::kFound)
    return;
  // The file's section name is matched without regard to case; the table's section is what counts.
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* entry = ini.GetDesc(i);
    for (const FieldDef& def : kVeskFields)
      if (section == def.section && entry->GetKey() == def.key)
        Assign(data, def, *entry);
  }
}

void ReadIniSettings(CEGlobalSettingData& data) {
  data.RestoreDefaults();
  XIniAccess shade(g_sAppRoot + "sys\\extshade.ini");
  if (shade.IsFileValid() && shade.GetSection("基本设置") == XIniAccess::kFound) {
    for (int i = 0; i < shade.GetDescCount(); ++i) {
      const XIniDesc* entry = shade.GetDesc(i);
      if (entry->GetKey() == "环境遮阳") {
        if (const std::optional<int> v = entry->ReadSettingInt("extshade.ini"))
          data.m_iEnvShadingMethod = *v;
      } else if (entry->GetKey() == "计算引擎") {
        if (const std::optional<int> v = entry->ReadSettingInt("extshade.ini"))
          data.m_iEnvShadingEngine = *v;
      }
    }
  }
  XIniAccess vesk(g_sAppRoot + "sys\\vesk.ini");
  if (!vesk.IsFileValid())
    return;
  for (const char* section : kVeskSections)
    ReadSection(vesk, section, data);
}

} // namespace

CEGlobalSetting veskSet;

CEGlobalSetting::CEGlobalSetting() : m_pData(std::make_unique<CEGlobalSettingData>()) {}
CEGlobalSetting::~CEGlobalSetting() = default;

void CEGlobalSetting::InitGlobal() {
  ReadIniSettings(*m_pData);
}

int CEGlobalSetting::IsTARN() const {
  return m_pData->m_iTARN;
}
void CEGlobalSetting::SetTARN(int on) {
  m_pData->m_iTARN = on;
}
int CEGlobalSetting::DoNotGiveResult() const {
  return m_pData->m_iNotGiveResult;
}
void CEGlobalSetting::SetNotGiveResult(int on) {
  m_pData->m_iNotGiveResult = on;
}
int CEGlobalSetting::IsDOE2CalcAddR() const {
  return m_pData->m_iDOE2CalcAddR;
}
void CEGlobalSetting::SetDOE2CalcAddR(int on) {
  m_pData->m_iDOE2CalcAddR = on;
}
int CEGlobalSetting::IsDOE2Calcing() const {
  return m_pData->m_iDOE2Calcing;
}
void CEGlobalSetting::SetDOE2Calcing(int on) {
  m_pData->m_iDOE2Calcing = on;
}
double CEGlobalSetting::GetMinOuterFloorArea() const {
  return m_pData->m_dMinOuterFloorArea;
}
std::string CEGlobalSetting::GetStdFactURL() const {
  return m_pData->m_sStdFactURL;
}
int CEGlobalSetting::IsCanSetOpenArea() const {
  return m_pData->m_iCanSetOpenArea;
}
int CEGlobalSetting::IsSupportAntiFire() const {
  return m_pData->m_iSupportAntiFire;
}
int CEGlobalSetting::IsUseCache() const {
  return m_pData->m_iUseCache;
}
int CEGlobalSetting::GetSpcSort() const {
  return m_pData->m_iSpcSort;
}
int CEGlobalSetting::IsDOE_SUM_SYSTEM() const {
  return m_pData->m_iDOE_SUM_SYSTEM;
}
void CEGlobalSetting::SetDOE_SUM_SYSTEM(int on) {
  m_pData->m_iDOE_SUM_SYSTEM = on;
}
int CEGlobalSetting::IsDOE_RUN_YEAL_ALL() const {
  return m_pData->m_iDOE_RUN_YEAL_ALL;
}
void CEGlobalSetting::SetDOE_RUN_YEAL_ALL(int on) {
  m_pData->m_iDOE_RUN_YEAL_ALL = on;
}
int CEGlobalSetting::IsSubSameNameMaterial() const {
  return m_pData->m_iSubSameNameMaterial;
}
void CEGlobalSetting::SetSubSameNameMaterial(int on) {
  m_pData->m_iSubSameNameMaterial = on;
}
int CEGlobalSetting::IsLTTabExpt0Itm() const {
  return m_pData->m_iLTTabExpt0Itm;
}
void CEGlobalSetting::SetLTTabExpt0Itm(int on) {
  m_pData->m_iLTTabExpt0Itm = on;
}
unsigned CEGlobalSetting::GetUpdateMethod() const {
  return m_pData->m_uUpdateMethod;
}
int CEGlobalSetting::IsOutputQREncodeBmp() const {
  return m_pData->m_iOutputQREncodeBmp;
}
void CEGlobalSetting::SetOutputQREncodeBmp(int on) {
  m_pData->m_iOutputQREncodeBmp = on;
}
int CEGlobalSetting::IsEchoWeather() const {
  return m_pData->m_iEchoWeather;
}
bool CEGlobalSetting::IsDOE_22_ForeRect() const {
  return m_pData->m_iDOE_22_ForeRect != 0;
}
void CEGlobalSetting::SetDOE_22_ForeRect(bool on) {
  m_pData->m_iDOE_22_ForeRect = on ? 1 : 0;
}
bool CEGlobalSetting::IsYunNanLightUseDoe2() const {
  return m_pData->m_iYunNanLightUseDoe2 != 0;
}
void CEGlobalSetting::SetYunNanLightUseDoe2(bool on) {
  m_pData->m_iYunNanLightUseDoe2 = on ? 1 : 0;
}
int CEGlobalSetting::GetDOE22SpaceName() const {
  return m_pData->m_iDOE22SpaceName;
}
void CEGlobalSetting::SetDOE22SpaceName(int value) {
  m_pData->m_iDOE22SpaceName = value;
}
int CEGlobalSetting::GetEnvShadingMethod() const {
  return m_pData->m_iEnvShadingMethod;
}
void CEGlobalSetting::SetEnvShadingMethod(int value) {
  m_pData->m_iEnvShadingMethod = value;
}
int CEGlobalSetting::GetEnvShadingEngine() const {
  return m_pData->m_iEnvShadingEngine;
}
void CEGlobalSetting::SetEnvShadingEngine(int value) {
  m_pData->m_iEnvShadingEngine = value;
}
bool CEGlobalSetting::GetExpDebugInfo() const {
  return m_pData->m_bExpDebugInfo;
}
void CEGlobalSetting::SetExpDebugInfo(bool on) {
  m_pData->m_bExpDebugInfo = on;
}
bool CEGlobalSetting::IsProjectStdInForce() const {
  return m_pData->m_bProjectStdInForce;
}
void CEGlobalSetting::SetProjectStdInForce(bool on) {
  m_pData->m_bProjectStdInForce = on;
}
bool CEGlobalSetting::GetNXJS_UseDialog() const {
  return m_pData->m_bNXJS_UseDialog;
}
void CEGlobalSetting::SetNXJS_UseDialog(bool on) {
  m_pData->m_bNXJS_UseDialog = on;
}
bool CEGlobalSetting::GetNXJS_AllUseSumSystem() const {
  return m_pData->m_bNXJS_AllUseSumSystem;
}
void CEGlobalSetting::SetNXJS_AllUseSumSystem(bool on) {
  m_pData->m_bNXJS_AllUseSumSystem = on;
}
int CEGlobalSetting::GetMaxAcSys() const {
  return m_pData->m_iMaxAcSys;
}
bool CEGlobalSetting::GetRectRoofNoSD() const {
  return m_pData->m_bRectRoofNoSD;
}
void CEGlobalSetting::SetRectRoofNoSD(bool on) {
  m_pData->m_bRectRoofNoSD = on;
}
void CEGlobalSetting::SetReadSysHourlyDataFromBin(bool on) {
  m_pData->m_bReadSysHourlyBin = on;
}
bool CEGlobalSetting::GetGRJS_LimitBeltaInTable() const {
  return m_pData->m_bLimitBeltaInTable;
}
void CEGlobalSetting::SetGRJS_LimitBeltaInTable(bool on) {
  m_pData->m_bLimitBeltaInTable = on;
}
bool CEGlobalSetting::GetSeperateResFile() const {
  return m_pData->m_bSeperateResFile;
}
void CEGlobalSetting::SetSeperateResFile(bool on) {
  m_pData->m_bSeperateResFile = on;
}
bool CEGlobalSetting::GetDOE2MultRou() const {
  return m_pData->m_bDOE2MultRou;
}
void CEGlobalSetting::SetDOE2MultRou(bool on) {
  m_pData->m_bDOE2MultRou = on;
}
bool CEGlobalSetting::GetSupplyAirDeltaT8() const {
  return m_pData->m_bSupplyAirDeltaT8;
}
void CEGlobalSetting::SetSupplyAirDeltaT8(bool on) {
  m_pData->m_bSupplyAirDeltaT8 = on;
}

bool CEGlobalSetting::GetReadSysHourlyDataFromBin() const {
  if (!m_pData->m_bReadSysHourlyBin)
    return false;
  if (m_pData->m_iTARN != 0)
    return true;
  // "总能耗指标" of the energy kinds.
  constexpr int kTotalEnergyIndex = 35;
  SCurWorkSetInfo info;
  return GetCurWorkSetInfo(info) && info.iEnergyKind == kTotalEnergyIndex;
}

bool CEGlobalSetting::HasOtherExtFlag(OtherExtFlag flag) const {
  return (m_pData->m_iOtherExtFlag & flag) != 0;
}
void CEGlobalSetting::SetOtherExtFlag(OtherExtFlag flag, int on) {
  if (on)
    m_pData->m_iOtherExtFlag |= flag;
  else
    m_pData->m_iOtherExtFlag &= ~static_cast<int>(flag);
}
bool CEGlobalSetting::HasOtherFlag(OtherFlag flag) const {
  return (m_pData->m_iOtherFlag & flag) != 0;
}
void CEGlobalSetting::SetOtherFlag(OtherFlag flag, int on) {
  if (on)
    m_pData->m_iOtherFlag |= flag;
  else
    m_pData->m_iOtherFlag &= ~static_cast<int>(flag);
}

double CEGlobalSetting::GetWallSnap() const {
  return _distSnap + 1e-6;
}
