// WorkSetFileMerge.cpp - the parts of a working-set file and their three-way merge.
#include "settings/WorkSetFileMerge.h"

#include "settings/SPrjSettingsArchive.h"
#include "settings/TWorkSet.h"

#include "library/TMatLib.h"
#include "library/TStructLib.h"

#include "base/CArchive.h"
#include "base/CException.h"
#include "base/CMemFile.h"
#include "base/StrFormat.h"
#include "base/XmlParse.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

// The file's layout as TWorkSet writes it: the version it writes (files of other versions hold other
// parts) and the kind tag before each library group.
constexpr int kMergedFileVersion = 2;
constexpr int kLibraryGroupTag = 2;

// A working-set file taken apart.
struct SFileForm {
  std::string texts[3]; // reserved texts
  std::string markup;   // the working set's XML
  std::string stdName;
  double numbers[7] = {};
  std::string matLib, structLib; // each group's bytes, its kind tag first
  SPrjSettingsArchive record;
  std::string closure; // the default constructions' block of the record
  std::string rest;    // bytes after the record
};

// The bytes an archive writes through `write`.
std::string Written(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  return file.Data();
}

bool Parse(const std::string& bytes, SFileForm& f, std::string& error) {
  // The material reader asks which version of the file it reads.
  const int readVersion = TWorkSet::readVersion;
  try {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    int version = 0;
    ar >> version;
    if (version != kMergedFileVersion) {
      error = StrFormat("版本 %d 的项目设置文件（本程序写版本 %d）", version, kMergedFileVersion);
      return false;
    }
    TWorkSet::readVersion = version;
    ar >> f.texts[0] >> f.texts[1] >> f.texts[2] >> f.markup >> f.stdName;
    for (double& d : f.numbers)
      ar >> d;
    const auto group = [&](TMatLib& lib, std::string& out) {
      const uint64_t at = file.GetPosition();
      int tag = 0;
      ar >> tag;
      if (tag != kLibraryGroupTag)
        throw CArchiveException(CArchiveException::badClass, {}, StrFormat("library group tag %d", tag));
      lib << ar;
      out = bytes.substr(at, file.GetPosition() - at);
    };
    TMatLib mats;
    group(mats, f.matLib);
    TStructLib structs;
    group(structs, f.structLib);
    f.record.Serialize(ar);
    f.closure = Written([&](CArchive& out) { f.record.closure.Serialize(out); });
    f.rest = bytes.substr(file.GetPosition());
  } catch (const std::exception& e) {
    TWorkSet::readVersion = readVersion;
    error = e.what();
    return false;
  }
  TWorkSet::readVersion = readVersion;
  return true;
}

std::string Assemble(SFileForm& f) {
  return Written([&](CArchive& ar) {
    ar << kMergedFileVersion << f.texts[0] << f.texts[1] << f.texts[2] << f.markup << f.stdName;
    for (double d : f.numbers)
      ar << d;
    ar.Write(f.matLib.data(), f.matLib.size());
    ar.Write(f.structLib.data(), f.structLib.size());
    f.record.Serialize(ar);
    ar.Write(f.rest.data(), f.rest.size());
  });
}

// A part of the file that is not XML: how to read it and how to take it from another file.
struct SPart {
  std::string key;   // unique name
  std::string label; // what the user reads
  std::function<std::string(const SFileForm&)> get;
  std::function<void(SFileForm& to, const SFileForm& from)> take;
};

template <class T> std::string ValueText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v;
  else if constexpr (std::is_floating_point_v<T>)
    return StrFormatC("%.17g", v);
  else
    return std::to_string(v);
}

template <class T> SPart RecordPart(const char* key, const char* label, T SPrjSettingsArchive::*field) {
  return {std::string("settings.") + key, label,
          [field](const SFileForm& f) { return ValueText(f.record.*field); },
          [field](SFileForm& to, const SFileForm& from) { to.record.*field = from.record.*field; }};
}

template <class T, size_t N> SPart RecordArray(const char* key, const char* label, T (SPrjSettingsArchive::*field)[N]) {
  return {std::string("settings.") + key, label,
          [field](const SFileForm& f) {
            std::string text;
            for (const auto& v : f.record.*field)
              text += std::string(reinterpret_cast<const char*>(&v), sizeof v);
            return text;
          },
          [field](SFileForm& to, const SFileForm& from) { std::memcpy(to.record.*field, from.record.*field, sizeof(T) * N); }};
}

// The parts other than the two XML documents, in file order.
const std::vector<SPart>& Parts() {
  static const std::vector<SPart> parts = [] {
    std::vector<SPart> p;
    for (int i = 0; i < 3; ++i)
      p.push_back({"text" + std::to_string(i + 1), "保留文本" + std::to_string(i + 1),
                   [i](const SFileForm& f) { return f.texts[i]; },
                   [i](SFileForm& to, const SFileForm& from) { to.texts[i] = from.texts[i]; }});
    p.push_back({"std", "节能标准", [](const SFileForm& f) { return f.stdName; },
                 [](SFileForm& to, const SFileForm& from) { to.stdName = from.stdName; }});
    for (int i = 0; i < 7; ++i)
      p.push_back({"number" + std::to_string(i + 1), "保留数值" + std::to_string(i + 1),
                   [i](const SFileForm& f) { return std::string(reinterpret_cast<const char*>(&f.numbers[i]), sizeof(double)); },
                   [i](SFileForm& to, const SFileForm& from) { to.numbers[i] = from.numbers[i]; }});
    p.push_back({"materials", "材料库", [](const SFileForm& f) { return f.matLib; },
                 [](SFileForm& to, const SFileForm& from) { to.matLib = from.matLib; }});
    p.push_back({"constructions", "构造库", [](const SFileForm& f) { return f.structLib; },
                 [](SFileForm& to, const SFileForm& from) { to.structLib = from.structLib; }});
    using R = SPrjSettingsArchive;
    p.push_back(RecordPart("version", "项目设置版本", &R::iVersion));
    p.push_back(RecordPart("bits", "项目设置开关", &R::iInfoBits));
    p.push_back(RecordPart("name", "工程名称", &R::sPrjName));
    p.push_back(RecordPart("city", "城市", &R::sCity));
    p.push_back(RecordPart("arcs", "圆弧分段数", &R::lArcSegNum));
    p.push_back(RecordPart("roofAbsorb", "屋顶太阳辐射吸收系数", &R::dRoofAbsorbCo));
    p.push_back(RecordPart("wallAbsorb", "外墙太阳辐射吸收系数", &R::dWallAbsorbCo));
    p.push_back(RecordPart("address", "工程地点", &R::sAddress));
    p.push_back(RecordPart("owner", "建设单位", &R::sOwner));
    p.push_back(RecordPart("designer", "设计单位", &R::sDesigner));
    p.push_back(RecordPart("constructor", "施工单位", &R::sConstructor));
    p.push_back(RecordPart("area", "建筑面积", &R::dArea));
    p.push_back(RecordPart("height", "建筑高度", &R::dHeight));
    p.push_back(RecordPart("north", "北向角度", &R::dNorthAngle));
    p.push_back(RecordPart("statArea", "数据提取的建筑面积", &R::dStatBldgArea));
    p.push_back(RecordPart("statExtFloor", "数据提取的外挑楼板面积", &R::dStatExtFloorArea));
    p.push_back(RecordPart("statSurface", "数据提取的外表面积", &R::dStatExtSurfArea));
    p.push_back(RecordPart("statShape", "数据提取的体形系数", &R::dStatShapeCoe));
    p.push_back(RecordPart("statRoof", "数据提取的屋顶面积", &R::dStatRoofArea));
    p.push_back(RecordPart("statVolume", "数据提取的体积", &R::dStatVolume));
    p.push_back(RecordPart("projectType", "工程类型", &R::iProjectType));
    p.push_back(RecordPart("insulation", "保温形式", &R::iHeatInsulation));
    p.push_back(RecordPart("local", "地方设置", &R::sLocalSettingCode));
    p.push_back({"settings.closure", "默认构造", [](const SFileForm& f) { return f.closure; },
                 [](SFileForm& to, const SFileForm& from) {
                   to.closure = from.closure;
                   to.record.closure = from.record.closure;
                 }});
    p.push_back(RecordArray("bridge", "热桥参数", &R::dHeatBridge));
    p.push_back(RecordPart("guideOn", "导热数据开关", &R::iHeatGuideEnabled));
    p.push_back(RecordArray("guideRows", "导热数据", &R::dHeatGuideRows));
    p.push_back(RecordPart("guideValue", "导热数据单值", &R::dHeatGuideSingle));
    p.push_back(RecordPart("guideSwitch", "导热数据切换", &R::iHeatGuideSwitch));
    p.push_back(RecordArray("guideCoef", "导热数据系数", &R::dHeatGuideCoef));
    p.push_back(RecordArray("design", "室内设计参数", &R::dDesign));
    p.push_back(RecordArray("heatLoad", "热负荷参数", &R::dHeatLoad));
    p.push_back({"rest", "文件末尾的数据", [](const SFileForm& f) { return f.rest; },
                 [](SFileForm& to, const SFileForm& from) { to.rest = from.rest; }});
    return p;
  }();
  return parts;
}

// What the user reads for an element of the working set's XML or of the settings' XML; an element
// not listed is named by the document and its own name.
std::string ElementLabel(const std::string& document, const std::string& key) {
  static const std::map<std::string, std::string> labels = {
      {"EnType", "能耗计算类型"},        {"CalTool", "计算工具"},
      {"ThermalMethod", "热桥计算方法"}, {"ColumnPassSlab", "柱穿楼板"},
      {"CalAntiFire", "防火隔离带计算"}, {"SideRoofDist", "侧屋面距离"},
      {"LinearThermalSet", "线性热桥"},  {"OpeningTypes", "门窗类型"},
      {"ExtShades", "外遮阳类型"},       {"AcSyss", "空调系统"},
      {"RmTypes", "房间类型"},           {"RTRefs", "房间类型引用"},
      {"RTSchs", "房间类型作息"},        {"StructDatExs", "构造附加数据"},
      {"WinStructTranss", "门窗构造"},   {"DaySchs", "作息"},
      {"ExtWorkSetData", "工程附加设置"}, {"Plant", "机房配置"},
      {"PlantRef", "参照建筑机房配置"},  {"System", "系统配置"},
      {"SystemRef", "参照建筑系统配置"}, {"DornOpt", "能耗计算选项"},
      {"PilkOpt", "比对计算选项"},       {"SettingGroups", "设置组"},
      {"QXCS", "气象参数"},              {"StatData", "数据提取的地上层数"},
      {"AutoA0", "自动计算建筑面积"},    {"AutoH", "自动计算建筑高度"},
      {"AutoNumFloor", "自动计算地上层数"}, {"SpHByStr", "房间高度取层高"},
      {"ModiWK", "修正外墙平均传热系数"}, {"ModiRoofK", "修正屋顶传热系数"},
      {"SWNotCl", "楼梯间不封闭"},       {"AngMain", "主朝向角度"},
      {"CWWV", "幕墙通风"},              {"DoorAbsorbCo", "门的太阳辐射吸收系数"},
      {"InOutDist", "室内外高差"},       {"AutoCompassAng", "自动取指北针角度"},
      {"DornType", "评估类型"}};
  const auto it = labels.find(key);
  return it != labels.end() ? it->second : document + " " + key;
}

// An XML document taken apart at the children of its root element: the text before the first
// child, the children (name with its occurrence, and text), the text between two children and the
// text after the last.
struct SXmlParts {
  std::string head, sep, tail;
  std::vector<std::pair<std::string, std::string>> children;
};

bool SplitXml(const std::string& text, SXmlParts& x) {
  std::string error;
  if (!CheckXmlText(text, "", error))
    return false;
  int roots = 0;
  size_t childBegin = 0, headEnd = std::string::npos, lastEnd = std::string::npos, rootEnd = std::string::npos;
  std::string name;
  std::map<std::string, int> seen;
  std::vector<std::pair<size_t, size_t>> spans;
  const bool walked = XmlWalkTags(text, [&](const XmlTag& t) {
    if (t.depth == 1 && t.start) {
      if (++roots > 1 || t.empty)
        return false;
      headEnd = t.end;
    } else if (t.depth == 1) {
      rootEnd = t.begin;
    } else if (t.depth == 2 && t.start) {
      childBegin = t.begin;
      name = std::string(t.name);
      if (!t.empty)
        return true;
    }
    if (t.depth == 2 && (t.empty || !t.start)) {
      const int n = ++seen[name];
      x.children.emplace_back(n == 1 ? name : name + "#" + std::to_string(n), text.substr(childBegin, t.end - childBegin));
      spans.emplace_back(childBegin, t.end);
      lastEnd = t.end;
    }
    return true;
  });
  if (!walked || roots != 1 || rootEnd == std::string::npos)
    return false;
  if (spans.empty()) {
    x.head = text.substr(0, headEnd);
    x.tail = text.substr(headEnd);
    x.sep = "\r\n";
    return true;
  }
  x.head = text.substr(0, spans.front().first);
  x.tail = text.substr(lastEnd);
  x.sep = spans.size() > 1 ? text.substr(spans[0].second, spans[1].first - spans[0].second) : std::string("\r\n");
  return true;
}

// Which side a merged part comes from.
enum class ESide { kTheirs, kMine, kNone };

struct SMerger {
  SWorkSetMerge& out;

  // The three-way decision for one part (absent values: the part is not in that file).
  ESide Decide(const std::string& label, const std::optional<std::string>& base, const std::optional<std::string>& mine,
               const std::optional<std::string>& theirs) {
    if (mine == base) {
      if (theirs != base)
        out.kept.push_back(label);
      return theirs ? ESide::kTheirs : ESide::kNone;
    }
    if (theirs == base || theirs == mine) {
      out.applied.push_back(label);
      return mine ? ESide::kMine : ESide::kNone;
    }
    out.conflicts.push_back(label);
    return ESide::kTheirs;
  }

  // Merges one XML document child by child; `label` names the document in the part names. A
  // document that cannot be taken apart is one part.
  std::string MergeXml(const std::string& label, const std::string& base, const std::string& mine,
                       const std::string& theirs) {
    SXmlParts b, m, t;
    if (!SplitXml(base, b) || !SplitXml(mine, m) || !SplitXml(theirs, t)) {
      return Decide(label, base, mine, theirs) == ESide::kMine ? mine : theirs;
    }
    const auto find = [](const SXmlParts& x, const std::string& key) -> std::optional<std::string> {
      for (const auto& [k, v] : x.children)
        if (k == key)
          return v;
      return std::nullopt;
    };
    // The order of the other save, with the children only this side has after the one before them.
    std::vector<std::string> order;
    for (const auto& [k, v] : t.children)
      order.push_back(k);
    for (size_t i = 0; i < m.children.size(); ++i) {
      const std::string& key = m.children[i].first;
      if (std::find(order.begin(), order.end(), key) != order.end())
        continue;
      auto at = order.begin();
      for (size_t j = i; j-- > 0;)
        if (auto it = std::find(order.begin(), order.end(), m.children[j].first); it != order.end()) {
          at = it + 1;
          break;
        }
      order.insert(at, key);
    }
    for (const auto& [k, v] : b.children)
      if (std::find(order.begin(), order.end(), k) == order.end())
        order.push_back(k); // removed by both: decided absent below
    std::string text = t.head;
    bool first = true;
    for (const std::string& key : order) {
      const auto bv = find(b, key), mv = find(m, key), tv = find(t, key);
      const ESide side = Decide(ElementLabel(label, key), bv, mv, tv);
      if (side == ESide::kNone)
        continue;
      if (!first)
        text += t.sep;
      first = false;
      text += side == ESide::kMine ? *mv : *tv;
    }
    return text + t.tail;
  }
};

} // namespace

bool MergeWorkSetFiles(const std::string& base, const std::string& mine, const std::string& theirs, SWorkSetMerge& merge,
                       std::string& error) {
  merge = SWorkSetMerge();
  SFileForm b, m, t;
  if (!Parse(base, b, error) || !Parse(mine, m, error) || !Parse(theirs, t, error))
    return false;
  SMerger merger{merge};
  SFileForm out = t;
  out.markup = merger.MergeXml("工作集", b.markup, m.markup, t.markup);
  for (const SPart& p : Parts())
    if (merger.Decide(p.label, p.get(b), p.get(m), p.get(t)) == ESide::kMine)
      p.take(out, m);
  out.record.sMarkup = merger.MergeXml("项目设置", b.record.sMarkup, m.record.sMarkup, t.record.sMarkup);
  if (!merge.conflicts.empty())
    return false;
  merge.bytes = Assemble(out);
  return true;
}
