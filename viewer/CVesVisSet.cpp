// CVesVisSet.cpp - view colours: the settings file, the defaults and the element kind table.
#include "viewer/CVesVisSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniSections.h"

#include <cmath>
#include <optional>

namespace {

// Four comma-separated numbers; false (colour unchanged) for any other count of parts. A part that
// is not one number, or one beyond the range of the colour's numbers (no finite value), sets `why`
// (the refusal's words) and leaves the colour unchanged.
bool ReadRgba(const std::string& text, SMaterialGL::Rgba& out, std::string& why) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  if (parts.size() != 4)
    return false;
  SMaterialGL::Rgba read{};
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> v = ParseFiniteDouble(parts[i]);
    if (!v) {
      const char* refusal = FiniteNumberRefusal(parts[i]);
      why = std::string_view(refusal) == "不是有限数值" ? "超出数值范围" : StrFormat("第%d项%s", i + 1, refusal);
      return false;
    }
    read[i] = static_cast<float>(*v);
    if (!std::isfinite(read[i])) {
      why = "超出数值范围";
      return false;
    }
  }
  out = read;
  return true;
}

SMaterialGL Plain(std::string_view name, float r, float g, float b, float a, float spec, float specAlpha) {
  SMaterialGL m{std::string(name)};
  m.m_ambient = m.m_diffuse = {r, g, b, a};
  m.m_specular = {spec, spec, spec, specAlpha};
  return m;
}

} // namespace

void SetColour(SMaterialGL& m, float r, float g, float b, float a) { m.m_ambient = m.m_diffuse = {r, g, b, a}; }

void ScaleColour(SMaterialGL& m, float r, float g, float b, float a) {
  const float f[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) {
    m.m_ambient[i] *= f[i];
    m.m_diffuse[i] *= f[i];
  }
}

void SetRed(SMaterialGL& m, float v) { m.m_ambient[0] = m.m_diffuse[0] = v; }
void ScaleGreen(SMaterialGL& m, float v) {
  m.m_ambient[1] *= v;
  m.m_diffuse[1] *= v;
}
void SetBlue(SMaterialGL& m, float v) { m.m_ambient[2] = m.m_diffuse[2] = v; }
void ScaleAlpha(SMaterialGL& m, float v) {
  m.m_diffuse[3] *= v;
  m.m_specular[3] *= v;
}

void CopyColours(SMaterialGL& m, const SMaterialGL& from) {
  m.m_name = from.m_name;
  m.m_ambient = from.m_ambient;
  m.m_diffuse = from.m_diffuse;
  m.m_specular = from.m_specular;
}

void CVesVisSet::Load() {
  std::string path;
  if (FindFile("VeskVis.ini", &path))
    LoadFile(path);
  else
    m_materials.clear();
}

void CVesVisSet::LoadFile(const std::string& path) {
  m_materials.clear();
  std::vector<std::string> sections;
  XIniSections(path).GetAllSection(sections);
  XIniAccess ini(path);
  std::vector<SMaterialGL> materials;
  for (const std::string& section : sections) {
    if (ini.GetSection(section) != XIniAccess::kFound)
      continue;
    SMaterialGL m{section};
    const XIniDesc* amb = ini.SetCurrent("Amb");
    const XIniDesc* dif = ini.SetCurrent("Dif");
    const XIniDesc* spe = ini.SetCurrent("Spe");
    const XIniDesc* shine = ini.SetCurrent("shine");
    // A number beyond the range of a colour refuses the whole file: the view keeps its defaults.
    // A part that is not one number or beyond the range of a colour refuses the whole file.
    auto refuse = [&](const char* key, const std::string& value, const std::string& why) {
      adsout << "\n视图颜色文件有误，未读入：" << path << " [" << section << "] " << key << "“" << value << "”"
             << why;
      m_materials.clear();
    };
    std::string why;
    if (amb && (ReadRgba(amb->GetValue(), m.m_ambient, why), !why.empty()))
      return refuse("Amb", amb->GetValue(), why);
    if (dif && (ReadRgba(dif->GetValue(), m.m_diffuse, why), !why.empty()))
      return refuse("Dif", dif->GetValue(), why);
    if (!dif && amb)
      ReadRgba(amb->GetValue(), m.m_diffuse, why);
    if (spe && (ReadRgba(spe->GetValue(), m.m_specular, why), !why.empty()))
      return refuse("Spe", spe->GetValue(), why);
    if (shine) {
      if (const char* word = FiniteNumberRefusal(shine->GetValue()))
        return refuse("shine", shine->GetValue(), word);
      const float shininess = static_cast<float>(shine->GetDouble() * 128);
      if (!std::isfinite(shininess))
        return refuse("shine", shine->GetValue(), "超出数值范围");
      m.m_shininess = shininess;
    }
    materials.push_back(std::move(m));
  }
  m_materials = std::move(materials);
}

SMaterialGL CVesVisSet::Lookup(std::string_view name) const {
  for (const SMaterialGL& m : m_materials)
    if (EqualsNoCase(m.m_name, name))
      return m;
  return Default(name);
}

SMaterialGL CVesVisSet::Default(std::string_view name) const {
  if (name == "日光")
    return Plain(name, 0.4f, 0.4f, 0.4f, 0.4f, 0.1f, 0.5f);
  if (name == "阴影")
    return Plain(name, 0.2f, 0.2f, 0.2f, 1, 0, 0);
  if (name == "环境光") {
    SMaterialGL m = Plain(name, 0.3f, 0.3f, 0.3f, 1, 0.15f, 1);
    m.m_ambient = {0, 0, 0, 1};
    return m;
  }
  if (name == "外墙")
    return Plain(name, 0.902f, 0.835f, 0.651f, 1, 0.05f, 1);
  if (name == "内墙")
    return Plain(name, 0.902f, 0.835f, 0.851f, 1, 0.05f, 1);
  if (name == "屋顶" || name == "防火屋顶")
    return Plain(name, 1, 0.537f, 0.318f, 1, 0.2f, 1);
  if (name == "不控温房间")
    return Plain(name, 0, 0, 1, 1, 0.2f, 1);
  if (name == "门")
    return Plain(name, 1, 0.5f, 1, 1, 0.3f, 0.67f);
  if (name == "窗")
    return Plain(name, 0.584f, 0.796f, 0.969f, 0.67f, 0.3f, 0.67f);
  if (name == "遮阳板" || name == "阳台栏板" || name == "阳台底板")
    return Plain(name, 0.7f, 0.537f, 0.318f, 1, 0.2f, 1);
  if (name == "热桥")
    return Plain(name, 0.81f, 0.6825f, 0.4845f, 1, 0.125f, 1);
  if (name == "控温房间")
    return Plain(name, 1, 0, 0, 1, 0.2f, 1);
  if (name == "挑空楼板")
    return Plain(name, 0.522f, 0.434f, 0.318f, 1, 0.2f, 1);
  if (name == "自定义遮阳窗") {
    SMaterialGL m = Lookup("窗");
    ScaleColour(m, 0.8f, 0.8f, 0.8f, 1);
    m.m_name = std::string(name);
    return m;
  }
  if (name == "绝热外墙" || name == "绝热屋顶" || name == "绝热挑空楼板") {
    SMaterialGL m = Lookup("屋顶");
    ScaleColour(m, 0.8f, 0.8f, 1, 1);
    SetBlue(m, 1);
    m.m_name = std::string(name);
    return m;
  }
  if (name == "防火分仓" || name == "防火隔离带")
    return Plain(name, 0.7f, 0.537f, 0.318f, 0.67f, 0.2f, 0.67f);
  if (name == "轴网")
    return Plain(name, 1, 0, 0, 1, 0.2f, 1);
  if (name == "轴网标注")
    return Plain(name, 1, 0, 1, 1, 0.2f, 1);
  if (name == "编号文字")
    return Plain(name, 1, 1, 1, 1, 0.2f, 0.67f);
  return SMaterialGL{std::string(name)};
}

std::string KindColourName(int kind) {
  switch (kind) {
  case 1: case 18: case 21: case 16: case 17: return "外墙";
  case 2: case 10: case 13: return "内墙";
  case 3: case 4: case 19: return "窗";
  case 5: case 6: case 11: case 14: case 15: return "门";
  case 7: return "屋顶";
  case 22: return "防火屋顶";
  case 12: return "挑空楼板";
  case 8: case 9: case 20: return "不控温房间";
  case 100: return "遮阳板";
  case 101: return "阳台栏板";
  case 102: return "阳台底板";
  case 110: return "热桥";
  case 111: return "自定义遮阳窗";
  case 112: return "绝热屋顶";
  case 113: return "绝热外墙";
  case 114: return "绝热挑空楼板";
  case 115: return "防火隔离带";
  case 120: return "防火分仓";
  case 200: return "控温房间";
  case 300: return "轴网";
  case 301: return "轴网标注";
  case 302: return "编号文字";
  case 600: return "计算网格";
  default: return {};
  }
}

SElementKindLook LookOfKind(int kind, const CVesVisSet& colours) {
  SElementKindLook look;
  // The calculation grid (600) is a code of its own; any other code above 500 is a translucent one.
  const bool translucent = kind > 500 && KindColourName(kind).empty();
  const int base = translucent ? kind - 500 : kind;
  const std::string name = KindColourName(base);
  if (!name.empty())
    CopyColours(look.material, colours.Lookup(name));
  if (base == 16 || base == 17) {
    SetRed(look.material, 1);
    ScaleGreen(look.material, 1);
  }
  switch (base) {
  case 2: case 10: case 13: case 8: case 9: case 20: look.flags = kGroupNoShadows; break;
  case 3: case 4: case 19: case 5: case 6: case 11: case 14: case 15: look.flags = kGroupTranslucent; break;
  case 120: look.flags = kGroupUnpickable; break;
  case 300: case 301: case 302: case 600: look.flags = kGroupNoShadows | kGroupUnpickable; break;
  default: break;
  }
  if (translucent) {
    ScaleAlpha(look.material, 0.6f);
    look.flags |= kGroupTranslucent;
  }
  return look;
}
