// CVesStdSettingRead.cpp - reading a standard file into CVesStdSetting.
//
// The file is an ini-form text in code page 936 with up to 27 sections, read in a fixed order; within
// a section the entries are handled in file order, so a later entry of a key overwrites an earlier one.
// Unknown sections and keys are ignored and noted in the load problems. A number is read whole: an
// entry whose number (or one of whose numbers) is not one ("abc", "1,5", "nan") is not taken - the
// key keeps what it held - and is named with the file, section, key and text in the load problems
// and on the command line, never read as 0 or as the digits it starts with.
#include "settings/CVesStdSetting.h"

#include "settings/CEGlobalSetting.h"
#include "settings/CStdSubPath.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "draftkernel/DelQuote.h"
#include "draftkernel/XIniAccess.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <map>
#include <utility>

namespace {

// The texts of key "上级标准" and their codes, in the order they are compared.
constexpr std::pair<const char*, int> kParentStdNames[] = {
    {"JGJ75-2003", CVesStdSetting::PS_JGJ75_2003},     {"JGJ26-95", CVesStdSetting::PS_JGJ26_95},
    {"JGJ134-2001", CVesStdSetting::PS_JGJ134_2001},   {"GB50189-2005", CVesStdSetting::PS_GB50189_2005},
    {"JGJ134-2010", CVesStdSetting::PS_JGJ134_2010}, {"JGJ26-2010", CVesStdSetting::PS_JGJ26_2010},
    {"JGJ75-2012", CVesStdSetting::PS_JGJ75_2012},     {"JGJ26-2018", CVesStdSetting::PS_JGJ26_2018},
    {"JGJ/T288-2012", CVesStdSetting::PS_JGJT288_2012}};

// "list" values: split at ",", pieces trimmed, empty pieces kept out.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& piece : Split(text, ",")) {
    // Empty pieces are dropped before any number is read, so "1, ,3" yields "1" and "3" and the
    // entry is not refused for its gap. SetFourCoefs calls Split directly instead, because there
    // the position and count of the pieces matter.
    std::string t = Trim(piece);
    if (!t.empty())
      out.push_back(std::move(t));
  }
  return out;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// An entry whose number is not one: the entry is not taken. `refusal` names the key and the text.
struct EntryRefused {
  std::string refusal;
};

// Reads the entries of one file into a standard; `problems` collects what the file got wrong.
class StdFileReader {
public:
  // The path is copied but the problem list is held by reference, so the list must outlive the
  // reader. Messages go into it as they arise, in reading order.
  StdFileReader(std::string_view path, std::vector<std::string>& problems) : m_path(path), m_problems(problems) {}

  // Values of the entry being read. A number is read whole; otherwise EntryRefused is thrown and
  // the entry is not taken (Section reports it).
  int Int() const { return WholeNumber(m_value); }
  double Real() const { return Number(m_value); }
  float Float() const {
    const double v = Real();
    // Converting a double beyond the float range is undefined behaviour, so the range is tested
    // before the cast: 1e39 is refused, since a float ends near 3.4e38. Tiny values pass and may
    // round to zero.
    if (std::abs(v) > std::numeric_limits<float>::max())
      throw EntryRefused{FieldRefusal(m_key, m_value, "不是有限数值")};
    return static_cast<float>(v);
  }
  // Any nonzero integer means on, so 2 or -1 switches on just as 1 does; text that is not a whole
  // number refuses the entry rather than meaning off.
  bool Switch() const { return Int() != 0; }
  // Goes through DelQuote, whereas Raw hands out the value as the ini reader gave it; lists and
  // numbers are parsed from the raw value.
  std::string Text() const { return DelQuote(m_value); }
  const std::string& Raw() const { return m_value; }
  int FlagSum() const {
    // An empty optional is the failure sign, which keeps a valid sum of 0 apart from text that
    // cannot be summed.
    if (const std::optional<int> sum = CVesStdSetting::CalcCombinationStrVal(m_value))
      return *sum;
    throw EntryRefused{FieldRefusal(m_key, m_value, "不是整数之和")};
  }
  // A colour "RGB(r,g,b)" or "r,g,b".
  unsigned Colour() const {
    if (const std::optional<unsigned> clr = CVesStdSetting::ReadRGB(m_value))
      return *clr;
    throw EntryRefused{FieldRefusal(m_key, m_value, "不是颜色")};
  }
  // One number of the entry's value (a piece of a list), read whole.
  double Number(std::string_view piece) const {
    std::string refusal;
    // Real passes the whole value here, while the list handlers pass single pieces. The message
    // always carries the key of the current entry, so this works only while Section is running a
    // handler.
    if (const std::optional<double> v = ReadFieldNumber(m_key, piece, &refusal))
      return *v;
    throw EntryRefused{refusal};
  }
  int WholeNumber(std::string_view piece) const {
    std::string refusal;
    if (const std::optional<int> v = ReadFieldInt(m_key, piece, &refusal))
      return *v;
    throw EntryRefused{refusal};
  }

  // Reads one section: `handle` answers false for a key the section does not know.
  void Section(XIniAccess& ini, const char* name, const std::function<bool(const std::string&)>& handle) {
    // An absent section changes nothing: the fields keep what Reset left, or what the main
    // standard file set when a label file is read over it. The call also selects the section whose
    // entries are walked below.
    if (ini.GetSection(name) != XIniAccess::kFound)
      return;
    m_section = name;
    for (int i = 0; i < ini.GetDescCount(); ++i) {
      const XIniDesc* entry = ini.GetDesc(i);
      // Key and value are stored in the reader before the handler runs, because Int, Real, Text
      // and the others read them from there. The handler's key argument refers to m_key itself.
      m_key = entry->GetKey();
      m_value = entry->GetValue();
      // The try block sits inside the loop, so a refused number ends that one entry and reading
      // goes on with the next. Handlers must convert a value before they change any field; in
      // "m_dHeatEER = r.Real()" the throw comes before the assignment, so the old value stays.
      try {
        if (!handle(m_key))
          Problem("unknown key, ignored");
      } catch (const EntryRefused& refused) {
        const std::string line = "[" + m_section + "] " + refused.refusal + "，未取";
        m_problems.push_back(PathFileName(m_path) + ": " + line);
        adsout << "\n 标准文件\"" << PathFileName(m_path) << "\" " << line << "。";
      }
    }
  }

  // Uses the section and key of the entry at hand, so it belongs inside a handler. FileProblem is
  // for findings that concern no single entry, such as an unknown section.
  void Problem(const std::string& what) {
    m_problems.push_back(PathFileName(m_path) + ": [" + m_section + "] " + m_key + ": " + what);
  }
  void FileProblem(const std::string& what) { m_problems.push_back(PathFileName(m_path) + ": " + what); }

  const std::string& Key() const { return m_key; }

private:
  std::string m_path;
  std::vector<std::string>& m_problems;
  std::string m_section;
  std::string m_key;
  std::string m_value;
};

// Used solely to report unknown sections; the reading itself is driven by the Section calls in
// LoadFromFileNoReset. A section added there needs its name here too, or it would be read and
// still be reported as ignored.
const char* const kSections[] = {
    "地方版本",         "标准概况",         "面积体积", "能耗计算", "热桥设置",   "对流热阻",   "附加热阻", "朝向规定",
    "凸窗处理",         "平均遮阳系数",     "节能评估", "报审表",   "构造组别名", "建筑类型名", "标识报表", "能效测评",
    "外遮阳计算",       "保温承重材料",     "DOE2",     "工程构造", "节能报告",   "其他设置",   "工程设置", "房间类型",
    "设计建筑附加能耗", "对比建筑附加能耗", "气候区"};

// Construction-group keys of older files and the keys that replaced them.
std::string MapLegacyGroupKey(const std::string& key) {
  // The whole key must match, and the result is not mapped again: "楼梯间隔墙" becomes "户墙", and a key
  // without a row comes back unchanged. The map is built once, on the first call.
  static const std::map<std::string, std::string> kLegacy = {
      {"阳台栏板", "栏板"},           {"阳台底板", "接触室外底板"},
      {"阳台顶板", "接触室外顶板"},   {"控温与非控温隔墙", "控温与非控温空间隔墙"},
      {"户间隔墙", "分户墙"},         {"楼梯间隔墙", "户墙"},
      {"控温房间楼板", "楼板"},       {"控温与非控温楼板", "控温与非控温空间楼板"},
      {"封闭阳台隔门", "封闭阳台门"},
  };
  auto it = kLegacy.find(key);
  return it == kLegacy.end() ? key : it->second;
}

// The shading blocks named by the keys of 外遮阳计算 (without the trailing "a" or "b").
int ShadeBlockOf(std::string_view stem) {
  // The position in this list is the block number handed to CScAbItems, so the order must follow
  // its block constants. Each winter form of the first three stands three places after its summer
  // form, 水平式 at 0 and 水平式冬季 at 3, which the fill-in of missing winter blocks relies on.
  static const char* const kNames[CScAbItems::BLOCK_COUNT] = {"水平式",
                                                              "垂直式",
                                                              "挡板式",
                                                              "水平式冬季",
                                                              "垂直式冬季",
                                                              "挡板式冬季",
                                                              "固定横百叶挡板式",
                                                              "固定竖百叶挡板式",
                                                              "活动横百叶挡板式冬季",
                                                              "活动横百叶挡板式夏季",
                                                              "活动竖百叶挡板式冬季",
                                                              "活动竖百叶挡板式夏季"};
  for (int i = 0; i < CScAbItems::BLOCK_COUNT; ++i)
    if (stem == kNames[i])
      return i;
  return -1;
}

// Four coefficients of a shading entry: zero unless the value holds at least four pieces; each of
// the first four is read whole (a piece that is not a number refuses the entry, nothing changed).
void SetFourCoefs(CScAbItems& table, int block, int half, const StdFileReader& r) {
  const std::vector<std::string> pieces = Split(r.Raw(), ",");
  // The numbers are collected here first, so a bad third piece throws before the table is touched.
  // Too few pieces is not a refusal: "0.1,0.2,0.3" writes four zeros. Pieces after the fourth are
  // not looked at.
  double read[4] = {0.0, 0.0, 0.0, 0.0};
  if (pieces.size() >= 4)
    for (int i = 0; i < 4; ++i)
      read[i] = r.Number(Trim(pieces[i]));
  // A block holds both halves in one array: half 0 (key ending "a") fills places 0 to 3 and half 1
  // (key ending "b") fills 4 to 7, so the third number of a "b" entry lands at 1 * 4 + 2 = 6.
  CScAbItems::Coefs& c = table.Block(block);
  for (int i = 0; i < 4; ++i)
    c[half * 4 + i] = read[i];
}

} // namespace

// Loads the main file and, in label mode, lays a second file over it. Reset runs before the file
// is opened, so a false answer does not mean that the earlier settings are still there. A true
// answer means that the files could be opened; refused entries show only in m_loadProblems.
bool CVesStdSetting::LoadFromFile(std::string_view path) {
  Reset();
  if (!LoadFromFileNoReset(path))
    return false;
  if (!veskSet.IsTARN())
    return true;
  // Label mode: the same-named file of the label folder is read over the result.
  std::string name = PathFileName(ResolvePath(path));
  // The first candidate is the file of the same name under SYS\STE; CareStdSubPathCS is asked only
  // when that one does not exist, and the path is then tested again. Having no label file is no
  // error: the main standard stands as loaded and the answer is true.
  std::string label = g_sAppRoot + "SYS\\STE\\" + name;
  if (!FileExists(ResolvePath(label)))
    CareStdSubPathCS(label, name, 1, nullptr);
  if (label.empty() || !FileExists(ResolvePath(label)))
    return true;
  // LoadFromFileNoReset clears m_loadProblems when it starts reading, so the messages of the main
  // file are set aside and afterwards put back ahead of those of the label file.
  std::vector<std::string> firstProblems = m_loadProblems;
  bool ok = LoadFromFileNoReset(label);
  firstProblems.insert(firstProblems.end(), m_loadProblems.begin(), m_loadProblems.end());
  m_loadProblems = std::move(firstProblems);
  return ok;
}

// Reads one file over the present values. Single values are replaced, and so are the lists of
// performance types and thermal-bridge methods. Audit and label items, aliases, added resistances,
// shade filters, numbered descriptions and climate zones are appended, so a label file adds to
// those of the main standard. Nothing is changed when the file is not valid.
bool CVesStdSetting::LoadFromFileNoReset(std::string_view path) {
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return false;
  m_loadProblems.clear();
  CVesStdSettingExt& x = m_ext;
  StdFileReader r(path, m_loadProblems);

  // This pass only reports. The order in which sections take effect is that of the calls below,
  // not their order in the file.
  for (const std::string& section : ini.GetSectionNames()) {
    bool known = false;
    for (const char* name : kSections)
      known = known || EqualsNoCase(section, name);
    if (!known)
      r.FileProblem("unknown section [" + section + "], ignored");
  }
  // Lines the ini reader skipped, already naming the file and the line.
  m_loadProblems.insert(m_loadProblems.end(), ini.GetProblems().begin(), ini.GetProblems().end());

  // Must come before section 节能评估, whose key 气象参数 then overrides this name. The whole path is
  // searched, so a folder with this text in its name counts as well.
  if (Contains(path, "严寒和寒冷区居建2010"))
    m_sWeatherFile = "严寒和寒冷区居建气象参数.wd";

  r.Section(ini, "地方版本", [&](const std::string& k) {
    if (k != "鉴定情况")
      return false;
    m_sAppraisal = r.Text();
    return true;
  });

  r.Section(ini, "标准概况", [&](const std::string& k) {
    if (k == "上级标准") {
      std::string text = r.Text();
      // Cleared first, so an unrecognised text leaves PS_UNKNOWN and not the parent standard of an
      // earlier entry. The comparison is exact: "JGJ26-2010" is found, "JGJ 26-2010" is not.
      m_iParentStd = PS_UNKNOWN;
      for (const auto& [name, code] : kParentStdNames)
        if (text == name) {
          m_iParentStd = code;
          break;
        }
      if (m_iParentStd == PS_UNKNOWN) {
        adsout << "\n警告发现不认识的节能标准类型!";
        r.Problem("unknown parent standard \"" + text + "\"");
      }
    } else if (k == "建筑类型") {
      std::string text = r.Text();
      // Only this exact text gives a public building. Everything else becomes residential, and the
      // warning is kept for texts other than "居住建筑".
      if (text == "公共建筑") {
        m_iBldgType = BT_PUBLIC;
      } else {
        m_iBldgType = BT_RESIDENTIAL;
        if (text != "居住建筑") {
          adsout << "\n警告发现不认识的建筑类型，当作居住建筑!";
          r.Problem("unknown building type \"" + text + "\", taken as residential");
        }
      }
    } else if (k == "标准简称") {
      m_sShortName = r.Text();
    } else if (k == "标准名称") {
      m_sName = r.Text();
    } else if (k == "地理范围") {
      m_sGeoScope = r.Text();
    } else if (k == "地理范围附加描述") {
      m_sGeoScopeNote = r.Text();
    } else if (k == "标准描述") {
      // Sets the description afresh, while the numbered keys below append to it. A 标准描述 entry
      // standing after 标准描述0 therefore drops that line from m_sDesc, though m_arrStdDesc keeps it.
      // m_sOnlyStdDesc holds this text without the numbered lines.
      m_sDesc = r.Text();
      x.m_sOnlyStdDesc = m_sDesc;
    } else if (k == "外窗气密性标准") {
      m_iWinSeal = r.Int();
    } else if (k == "幕墙气密性标准") {
      m_iCurtSeal = r.Int();
    } else if (k.size() == std::string_view("标准描述0").size() && k.rfind("标准描述", 0) == 0 && k.back() >= '0' &&
               k.back() <= '9') {
      // The key must be the stem plus exactly one digit, so 标准描述10 is an unknown key. The digit
      // does not sort anything: lines are added in file order, and 标准描述1 written before 标准描述0
      // comes first.
      std::string line = r.Text();
      m_sDesc += line + "\r\n";
      x.m_arrStdDesc.push_back(line);
    } else {
      return false;
    }
    return true;
  });

  r.Section(ini, "面积体积", [&](const std::string& k) {
    if (k == "建筑面积")
      m_iBldgAreaFlag = r.FlagSum();
    else if (k == "建筑体积")
      m_iBldgVolFlag = r.FlagSum();
    else if (k == "外表面积")
      m_iBldgSurfAreaFlag = r.FlagSum();
    else if (k == "窗墙比")
      m_iWinRatioFlag = r.FlagSum();
    else if (k == "窗墙比过滤")
      x.m_sWinRatioFilter = r.Text();
    else if (k == "采暖与不采暖房间模式")
      x.SetSwitch(CVesStdSettingExt::SW_UNHEATED_ROOM_EXT_ENC, r.Switch());
    else
      return false;
    return true;
  });

  r.Section(ini, "能耗计算", [&](const std::string& k) {
    static const char* const kPeriodKeys[8] = {"供暖开始月", "供暖开始日", "供暖结束月", "供暖结束日",
                                               "供冷开始月", "供冷开始日", "供冷结束月", "供冷结束日"};
    for (int i = 0; i < 8; ++i)
      if (k == kPeriodKeys[i]) {
        // The places follow the key list: heating start month and day, heating end month and day,
        // then the same four for cooling. 供冷开始月 is thus m_iPeriod[4].
        m_iPeriod[i] = r.Int();
        return true;
      }
    if (k == "可选的性能指标") {
      // The list is built aside and moved in once all pieces are read, so "1,x,3" is refused as a
      // whole and leaves the former list intact. A value without pieces gives an empty list.
      std::vector<int> types;
      for (const std::string& piece : SplitList(r.Raw()))
        types.push_back(r.WholeNumber(piece));
      m_enTypes = std::move(types);
    } else if (k == "采暖能效比") {
      m_dHeatEER = r.Real();
    } else if (k == "空调能效比") {
      m_dCoolEER = r.Real();
    } else if (k == "耗热量指标模板") {
      m_sHeatTmpl = r.Text();
    } else if (k == "耗电指数模板") {
      m_sPowerTmpl = r.Text();
    } else if (k == "房间功能目录") {
      m_sRoomFuncDir = r.Text();
    } else if (k == "评估方法") {
      m_iEvalMethod = r.Int();
    } else if (k == "节能率") {
      m_dSaveRate = r.Real();
    } else if (k == "室外管网输送效率") {
      m_dNetEff = r.Real();
    } else if (k == "锅炉运行效率") {
      m_dBoilerEff = r.Real();
    } else if (k == "按上级标准修正房间类型名称") {
      m_iCorrectRoomTypeByParent = r.Int();
    } else if (k == "能耗计算日期") {
      m_iEnergyDate = r.Int();
    } else if (k == "供冷乘数") {
      x.m_fMultiplierForEcE = r.Float();
    } else if (k == "供热乘数") {
      x.m_fMultiplierForEhE = r.Float();
    } else {
      return false;
    }
    return true;
  });

  r.Section(ini, "热桥设置", [&](const std::string& k) {
    if (k == "可选的热桥方法") {
      std::vector<int> methods;
      for (const std::string& piece : SplitList(r.Raw()))
        methods.push_back(r.WholeNumber(piece));
      m_ltMethods = std::move(methods);
    } else if (k == "线性热桥库") {
      m_sLTLib = r.Text();
    } else if (k == "线性热桥修正系数文件") {
      x.m_sLTCoefFileName = r.Text();
    } else if (k == "线性热桥凸窗比") {
      // "0.3+" is the ratio 0.3 with comparison mode 0; a plain number gives mode 1.
      std::string ratio = Trim(r.Raw());
      const bool plus = !ratio.empty() && ratio.back() == '+';
      if (plus)
        ratio.pop_back();
      // The ratio is converted before the mode is set; a refused number therefore leaves the old
      // ratio and the old mode together, never a new mode with an old ratio.
      x.m_dLTBayWinRatio = r.Number(ratio);
      x.m_iLTCmpMode = plus ? 0 : 1;
    } else if (k == "线性热桥查表") {
      x.m_iLTTabMode = r.Int();
    } else if (k == "线性热桥外墙报告输出梁柱") {
      m_iLTReportBeamCol = r.Int();
    } else if (k == "线性热桥计算方法") {
      m_iLTCalcMethod = r.Int();
    } else if (k == "计算线性用K") {
      x.m_iCalcLTMethod = r.Int();
    } else if (k == "线性热桥取值方法") {
      x.m_iLTGetValMethod = r.Int();
    } else {
      return false;
    }
    return true;
  });

  r.Section(ini, "对流热阻", [&](const std::string& k) {
    // The order must match the indices of m_dSurfaceR, since the loop uses the place of the key as
    // the index. The three resistances tested after the loop live in the extension fields instead.
    static const char* const kKeys[R_COUNT] = {"垂直外表面",   "垂直内表面",   "水平上外表面", "水平下外表面",
                                               "水平上内表面", "水平下内表面", "楼板下表面"};
    for (int i = 0; i < R_COUNT; ++i)
      if (k == kKeys[i]) {
        m_dSurfaceR[i] = r.Real();
        return true;
      }
    if (k == "垂直非采暖空间表面")
      x.m_dRVerUnHeating = r.Real();
    else if (k == "水平非采暖空间表面")
      x.m_dRHorUnHeating = r.Real();
    else if (k == "与室外连通的地下室顶板")
      x.m_dROpeningGrdTopFlr = r.Real();
    else
      return false;
    return true;
  });

  r.Section(ini, "附加热阻", [&](const std::string& k) {
    // Any key that contains the word counts, so several differently named entries can feed one
    // list. The roof is tested first and wins if a key contains both words. The text is stored
    // raw, and no number in it is checked at this point.
    if (Contains(k, "屋顶"))
      m_addRRoof.push_back(r.Raw());
    else if (Contains(k, "外墙"))
      m_addRExtWall.push_back(r.Raw());
    else
      return false;
    return true;
  });

  r.Section(ini, "朝向规定", [&](const std::string& k) {
    // The place of a key is the index into m_dBorder and must match the B_ constants.
    // _CalAzimuthType tests north-east, north-west, south-west and south-east in turn, so the four
    // azimuths must rise in that order: with 60 for north-east and 120 for north-west, azimuth 90
    // is not below 60 but is below 120 and counts as north.
    static const char* const kKeys[B_COUNT] = {"东南边界", "东北边界", "西北边界", "西南边界", "屋顶墙边界"};
    for (int i = 0; i < B_COUNT; ++i)
      if (k == kKeys[i]) {
        m_dBorder[i] = r.Real();
        return true;
      }
    // The flags decide which side an angle belongs to when it equals a border at the orientation
    // precision. For 朝向计算方法, 0 makes CalAzimuthType use the borders directly, and any other value
    // makes it measure from the building's north angle.
    if (k == "临界标记")
      m_iBorderFlags = r.FlagSum();
    else if (k == "朝向精度")
      m_iOrientPrec = r.Int();
    else if (k == "朝向计算方法")
      m_iOrientMethod = r.Int();
    else
      return false;
    return true;
  });

  r.Section(ini, "凸窗处理", [&](const std::string& k) {
    if (k == "凸窗处理") {
      m_iBayMode = r.Int();
    } else if (k == "凸出长度") {
      m_dBayProtrude = r.Real();
    } else if (k == "凸窗宽度") {
      m_dBayWidth = r.Real();
    } else if (k == "凸窗板") {
      // Sets the bottom board along with the others, so entry order matters: 凸窗板=1 followed by
      // 凸窗底板=0 leaves the bottom off, while the reverse order switches it on again.
      m_bBayBoards = m_bBayBottom = r.Switch();
    } else if (k == "凸窗底板") {
      m_bBayBottom = r.Switch();
    } else if (k == "凸窗玻璃") {
      m_bBayGlass = r.Switch();
    } else if (k == "凸窗板按实际朝向计算窗墙比") {
      m_bBayBoardRatio = r.Switch();
    } else {
      return false;
    }
    return true;
  });

  r.Section(ini, "平均遮阳系数", [&](const std::string& k) {
    if (k == "东向权重")
      m_dScWeight[W_EAST] = r.Real();
    else if (k == "西向权重")
      m_dScWeight[W_WEST] = r.Real();
    else if (k == "南向权重")
      m_dScWeight[W_SOUTH] = r.Real();
    else if (k == "北向权重")
      m_dScWeight[W_NORTH] = r.Real();
    else if (k == "面积权重")
      x.m_iUseScaleArea = r.Int();
    else
      return false;
    return true;
  });

  r.Section(ini, "节能评估", [&](const std::string& k) {
    // The key 报审表 names a rule file here; the section of the same name, read further down, lists
    // the forms themselves.
    if (k == "规定指标")
      m_sRuleFile = r.Text();
    else if (k == "性能指标")
      m_sPerfRuleFile = r.Text();
    else if (k == "报审表")
      m_sAuditRuleFile = r.Text();
    else if (k == "气象参数")
      m_sWeatherFile = r.Text();
    else
      return false;
    return true;
  });

  // Review-form and label-report items: name = raw key, value "template[,second text]".
  auto readItems = [&](std::vector<CAuditTabItem>& items) {
    // One factory serves 报审表 and 标识报表: the handler it returns appends to the list passed in. Any
    // key is accepted, as the key is the item's name.
    return [&](const std::string& k) {
      std::vector<std::string> pieces = Split(r.Raw(), ",");
      // Answers true although the item is dropped, because false would make Section report the key
      // as unknown on top of this message.
      if (r.Raw().empty() || pieces.empty()) {
        r.Problem("no template file, item dropped");
        return true;
      }
      CAuditTabItem item;
      item.m_sName = k;
      item.m_sTmplFile = DelQuote(Trim(pieces[0]));
      if (pieces.size() > 1)
        item.m_sText2 = DelQuote(Trim(pieces[1]));
      items.push_back(std::move(item));
      return true;
    };
  };
  r.Section(ini, "报审表", readItems(m_auditItems));

  r.Section(ini, "构造组别名", [&](const std::string& k) {
    // Entries are appended without a search for duplicates, so an old key and its replacement in
    // one file give two aliases with the same name. Every key is accepted here.
    x.m_structGrpAlias.emplace_back(MapLegacyGroupKey(DelQuote(k)), r.Text());
    return true;
  });

  r.Section(ini, "建筑类型名", [&](const std::string& k) {
    // 名称 is a reserved key that holds the type names as one text; any other key is taken as an
    // alias pair.
    if (DelQuote(k) == "名称")
      x.m_sBldUseTypeNames = r.Text();
    else
      x.m_bldUseAlias.emplace_back(DelQuote(k), r.Text());
    return true;
  });

  r.Section(ini, "标识报表", readItems(m_labelItems));

  r.Section(ini, "能效测评", [&](const std::string& k) {
    if (k == "允许其它能耗类型")
      x.SetSwitch(CVesStdSettingExt::SW_OTHER_ENERGY_TYPES, r.Switch());
    else if (k == "不自动加能耗")
      x.SetSwitch(CVesStdSettingExt::SW_NO_AUTO_TOTAL_ENERGY, r.Switch());
    else if (k == "能效计算结果模板")
      x.m_sDotEnergyEfficiencyResult = r.Text();
    else if (k == "百分比的选择")
      x.m_iPercentSel = r.Int();
    else if (k == "设计建筑水泵能耗算法")
      x.m_iDesignBudPumpCalcMethod = r.Int();
    else
      return false;
    return true;
  });

  // External shading: a new table replaces the current one when the section is present.
  if (ini.GetSection("外遮阳计算") == XIniAccess::kFound) {
    // Filled aside and stored in m_pScAb once the section has been read. Blocks that the section
    // does not give therefore hold what a new CScAbItems holds, not the coefficients of the table
    // being replaced.
    CScAbItems table;
    bool haveHorA = false;
    bool given[CScAbItems::BLOCK_COUNT][2] = {};
    r.Section(ini, "外遮阳计算", [&](const std::string& k) {
      if (k == "计算方法") {
        x.m_iExtShadeCalcMethod = r.Int();
        return true;
      }
      if (k == "第二系数表HDD18下限") {
        x.m_secondScAbHdd18 = r.Real();
        return true;
      }
      // Keys are taken apart from the end: "水平式a2" is the second table, half 0, block 0, and
      // "垂直式冬季b" is the main table, half 1, block 4. The size test keeps a key of just "2" from
      // being cut to nothing.
      bool second = k.size() > 1 && k.back() == '2';
      std::string_view stem(k);
      if (second)
        stem.remove_suffix(1);
      if (stem.empty() || (stem.back() != 'a' && stem.back() != 'b'))
        return false;
      int half = stem.back() == 'a' ? 0 : 1;
      stem.remove_suffix(1);
      int block = ShadeBlockOf(stem);
      // The second table takes only blocks up to VERTICAL, so a key such as "挡板式a2" is reported as
      // unknown.
      if (block < 0 || (second && block > CScAbItems::VERTICAL))
        return false;
      if (second) {
        // Written straight into the stored table, unlike the main one, so blocks of the second
        // table that are not named here keep their values.
        SetFourCoefs(x.m_pOtherScAb.ensure(), block, half, r);
        return true;
      }
      SetFourCoefs(table, block, half, r);
      // Reached only when the four numbers were read; a refused entry throws earlier and counts as
      // not given, so a winter block can still fall back to its summer block.
      given[block][half] = true;
      if (block == CScAbItems::HORIZONTAL && half == 0)
        haveHorA = true;
      return true;
    });
    // 水平式a decides whether there is a main table at all: without it the other blocks are discarded
    // and any earlier table is removed, while the calculation method and the second table stay.
    // Otherwise a winter block with just one of its halves is replaced whole, so the half that was
    // given is lost too.
    if (!haveHorA) {
      m_pScAb.reset();
    } else {
      // A winter block not given in full is the summer block.
      for (int b = CScAbItems::HORIZONTAL; b <= CScAbItems::BAFFLE; ++b)
        if (!(given[b + 3][0] && given[b + 3][1]))
          table.Block(b + 3) = table.GetBlock(b);
      m_pScAb = SDeepPtr<CScAbItems>(std::make_unique<CScAbItems>(table));
    }
  }

  r.Section(ini, "保温承重材料", [&](const std::string& k) {
    CHeatConJudge& j = m_heatConJudge;
    if (k == "最小保温层热阻")
      j.m_dMinHeatInsR = r.Real();
    else if (k == "最小承重层单位面积重量")
      j.m_dMinConsWeight = r.Real();
    else if (k == "最小承重层厚度")
      j.m_iMinConsThick = r.Int();
    else if (k == "保温层颜色")
      j.m_clrHeatIns = r.Colour();
    else if (k == "承重层颜色")
      j.m_clrCons = r.Colour();
    else if (k == "保温承重层颜色")
      j.m_clrHeatInsCons = r.Colour();
    else if (k == "保温材料导热系数限值")
      x.m_dHeatMatKLimit = r.Real();
    else
      return false;
    return true;
  });

  r.Section(ini, "DOE2", [&](const std::string& k) {
    static const std::pair<const char*, unsigned> kSwitches[] = {
        {"Doe2WinK", CVesStdSettingExt::SW_DOE2_WIN_K},
        {"Doe2AreaEx", CVesStdSettingExt::SW_DOE2_AREA_EX},
        {"NotAllowCalcTwice", CVesStdSettingExt::SW_NOT_ALLOW_CALC_TWICE},
        {"CalcVentFansEnergy", CVesStdSettingExt::SW_CALC_VENT_FANS},
        {"CalcMiscEquipEnergy", CVesStdSettingExt::SW_CALC_MISC_EQUIP},
        {"计算新风负荷", CVesStdSettingExt::SW_CALC_FRESH_AIR_LOAD},
        {"考虑绝热围护的蓄热性", CVesStdSettingExt::SW_CALC_INSULATION_ENC}};
    // SetSwitch clears the bit on 0 as well as setting it, which is how 计算新风负荷=0 turns off a
    // switch that is on by default. A new switch needs only a row in the table.
    for (const auto& [key, bit] : kSwitches)
      if (k == key) {
        x.SetSwitch(bit, r.Switch());
        return true;
      }
    if (k == "系统房间排序")
      m_iSysRoomOrder = r.Int();
    else if (k == "多边形处理")
      m_iPolygonMode = r.Int();
    else if (k == "MAX-SUPPLY-T")
      x.m_fMaxSupplyT = r.Float();
    else if (k == "MIN-SUPPLY-T")
      x.m_fMinSupplyT = r.Float();
    else if (k == "SystemOSchFile")
      x.m_sSystemOSchFile = r.Text();
    else if (k == "强制指定系统类型")
      x.m_iSpecifiedSystemType = r.Int();
    else if (k == "全年气象数据来源")
      x.m_sWeaLibFile = r.Text();
    else
      return false;
    return true;
  });

  r.Section(ini, "工程构造", [&](const std::string& k) {
    if (k == "材料修正系数")
      return true; // recognised; has no effect
    if (k != "参照构造由老构造调整而成")
      return false;
    x.SetSwitch(CVesStdSettingExt::SW_ADJ_STRUC_BY_OLD, r.Switch());
    return true;
  });

  r.Section(ini, "节能报告", [&](const std::string& k) {
    if (k != "报告书模板")
      return false;
    x.m_iReportTemplateMode = r.Int();
    return true;
  });

  r.Section(ini, "其他设置", [&](const std::string& k) {
    // Repeated entries of the two shade filters add up, while the other keys keep the last value.
    // 热反射修正 picks the case in SHRCModiWallK: with mode 1, a K of 1.2 is above 1.0 and not above
    // 1.3, so it becomes 0.90 * 1.2 = 1.08; modes outside 1 to 6 leave K unchanged. 太阳辐射吸收系数的修正方法
    // likewise picks the case in ModiSolAbsorbCoe, where 0 means no correction.
    if (k == "弧墙精度")
      m_dArcPrec = r.Real();
    else if (k == "污垢遮挡系数")
      m_dDirtCoe = r.Real();
    else if (k == "周边距离")
      m_dPerimeter = r.Real();
    else if (k == "热桥考虑")
      m_iHeatBridgeFlag = r.FlagSum();
    else if (k == "柱子长度")
      m_dColumnLen = r.Real();
    else if (k == "热反射修正")
      m_iHeatReflectMode = r.Int();
    else if (k == "外遮阳系数")
      m_iExtShadeCoeMode = r.Int();
    else if (k == "其它标记")
      m_iOtherFlag = r.FlagSum();
    else if (k == "扩展标记")
      m_iOtherExtFlag = r.FlagSum();
    else if (k == "扩展设置")
      x.m_iOtherExtFlag2 = r.FlagSum();
    else if (k == "内部标记")
      m_iInnerFlag = r.FlagSum();
    else if (k == "遮阳过滤")
      for (std::string& piece : SplitList(r.Raw()))
        m_shadeFilter.push_back(std::move(piece));
    else if (k == "南向活动遮阳判断过滤")
      for (std::string& piece : SplitList(r.Raw()))
        m_southActiveShadeFilter.push_back(std::move(piece));
    else if (k == "最小活动遮阳面积百分比")
      m_iMinActiveShadePct = r.Int();
    else if (k == "太阳辐射吸收系数的修正方法")
      m_iAbsorbModi = r.Int();
    else if (k == "太阳辐射修正系数计算方法")
      m_iRadModi = r.Int();
    else if (k == "公建遮阳计算标准")
      m_iPubShadeStd = r.Int();
    else if (k == "地面K计算方法")
      x.m_iGrdKCalcMethod = r.Int();
    else if (k == "地面K数据文件")
      x.m_sGrdKDataFile = r.Text();
    else if (k == "地面K取值方法")
      x.m_iGrdKGetValMethod = r.Int();
    else if (k == "外墙D修正方法")
      x.m_iExtWallDModiType = r.Int();
    else if (k == "Qinf计算方法")
      x.m_iQinfCalcMethod = r.Int();
    else if (k == "室内外高差")
      x.m_iInOutDistLmt = r.Int();
    else if (k == "得热量位置")
      x.m_iGetHeatMode = r.Int();
    else if (k == "空气密度")
      x.m_dAirRow = r.Real();
    else if (k == "结露检查无外热阻")
      x.SetSwitch(CVesStdSettingExt::SW_DEW_CHECK_NO_RE, r.Switch());
    else if (k == "结露检查报告书模板")
      x.m_sDewChkTmplFile = r.Text();
    else if (k == "结露检查评价目标依据3")
      x.m_sDewChkRef3 = r.Text();
    else
      return false;
    return true;
  });

  r.Section(ini, "工程设置", [&](const std::string& k) {
    if (k != "显示控制")
      return false;
    x.m_iCtrlShowSet = r.FlagSum();
    return true;
  });

  r.Section(ini, "房间类型", [&](const std::string& k) {
    if (k != "照明标准")
      return false;
    x.m_iLightStdType = r.Int();
    return true;
  });

  auto readPlus = [&](TPlusEnergy& plus) {
    // Same pattern as readItems: one handler for the design and the reference building, writing
    // into the structure passed in. A kind of energy that the section does not name keeps its
    // value.
    return [&](const std::string& k) {
      if (k == "照明")
        plus.m_fLight = r.Float();
      else if (k == "动力")
        plus.m_fPower = r.Float();
      else if (k == "生活热水")
        plus.m_fHotWater = r.Float();
      else if (k == "设备")
        plus.m_fEquip = r.Float();
      else
        return false;
      return true;
    };
  };
  r.Section(ini, "设计建筑附加能耗", readPlus(x.m_plusDesign));
  r.Section(ini, "对比建筑附加能耗", readPlus(x.m_plusRef));

  r.Section(ini, "气候区", [&](const std::string& k) {
    SiteClimaticZone zone;
    // The key must split into exactly two parts. With one part or three the zone is reported but
    // still appended, with its region filled and its province and city empty.
    std::vector<std::string> place = Split(k, "-");
    if (place.size() == 2) {
      zone.m_sProvince = place[0];
      zone.m_sCity = place[1];
    } else {
      r.Problem("not \"province-city\"; zone without a place");
    }
    // "A, B" gives region A and sub-region B, and a single piece gives the region alone. With
    // three or more pieces both stay empty.
    std::vector<std::string> region = Split(r.Raw(), ",");
    if (region.size() == 2) {
      zone.m_sRegion = Trim(region[0]);
      zone.m_sSubRegion = Trim(region[1]);
    } else if (region.size() == 1) {
      zone.m_sRegion = Trim(region[0]);
    }
    x.m_climaticZones.push_back(std::move(zone));
    return true;
  });

  // These run after all sections have been read. In label mode they run for the main file and
  // again for the label file, so they must tolerate data they have already been through.
  if (veskSet.IsTARN()) {
    MendTarnEnType();
    MendTarnAuditItem();
  }
  // Guarantees at least one method. The 0 added after the main file does not linger beside those
  // of a label file, because 可选的热桥方法 replaces the whole list.
  if (m_ltMethods.empty())
    m_ltMethods.push_back(0);
  // Has to follow the reading of 构造组别名, so that it sees the aliases the file gave.
  EnsureDefaultKeyAlias();
  m_bldUseNames.clear();
  return true;
}

// The reverse of the lookup for key 上级标准, using the same table, so a recognised text and its code
// convert both ways. A code without a row gives an empty string.
std::string CVesStdSetting::ParentStdName(int code) {
  for (const auto& [name, c] : kParentStdNames)
    if (c == code)
      return name;
  return {};
}
