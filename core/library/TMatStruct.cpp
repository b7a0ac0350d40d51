// TMatStruct.cpp - a construction: a named make-up of material layers.
#include "library/TMatStruct.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "library/CompareFloat.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "settings/CStructDatEx.h"

#include <cmath>

namespace {

// Item kind tag of a construction in a library archive.
constexpr int kConstructionTag = 1;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

double Round3(double v) { return AtofC(FormatFixed(v, 3)); }

CStructDatEx* CopyExData(const CStructDatEx* data) { return data ? new CStructDatEx(*data) : nullptr; }

void DeleteExData(CStructDatEx* data) { delete data; }

} // namespace

TMatStruct::TMatStruct(std::string name, CStructDatEx* exData) : TTreeItem(std::move(name)), m_exData(exData) {}

TMatStruct::TMatStruct(const TMatStruct& other)
    : TTreeItem(other), m_id(other.m_id), m_D(other.m_D), m_layers(other.m_layers),
      m_layers2(other.m_layers2), m_picture(other.m_picture), m_further(other.m_further),
      m_remark(other.m_remark), m_usage(other.m_usage), m_SC(other.m_SC), m_K(other.m_K),
      m_exData(CopyExData(other.m_exData)) {}

TMatStruct& TMatStruct::operator=(const TMatStruct& other) {
  if (this != &other)
    CopyFrom(other, false);
  return *this;
}

TMatStruct::~TMatStruct() { DeleteExData(m_exData); }

void TMatStruct::CopyFrom(const TMatStruct& src, bool ownMats) {
  if (this == &src) {
    if (ownMats)
      ObtainMats();
    return;
  }
  DelExData();
  TTreeItem::operator=(src);
  m_id = src.m_id;
  m_D = src.m_D;
  m_layers = src.m_layers; // the copies refer to the source's materials without owning them
  m_layers2 = src.m_layers2;
  m_picture = src.m_picture;
  m_further = src.m_further;
  m_remark = src.m_remark;
  m_usage = src.m_usage;
  m_SC = src.m_SC;
  m_K = src.m_K;
  m_exData = CopyExData(src.m_exData);
  if (ownMats && m_layers.ObtainMats())
    m_layers2.ObtainMats();
}

bool TMatStruct::Init(const Texts& t, std::string* refusal) {
  // Everything is read before anything changes: a refused row leaves the construction as it was.
  // A blank figure is 0, as a row without layers or figures has always been.
  std::optional<double> k = ReadFieldNumberOrBlank("传热系数", t[2], 0.0, refusal);
  std::optional<double> d = k ? ReadFieldNumberOrBlank("热惰性指标", t[3], 0.0, refusal) : std::nullopt;
  std::optional<double> sc = d ? ReadFieldNumberOrBlank("透光比例", t[4], 0.0, refusal) : std::nullopt;
  TMultiMat layers;
  if (!sc || !layers.Init(t[5], refusal))
    return false;
  m_id = t[0];
  m_name = t[1];
  m_K = *k;
  m_D = *d;
  m_SC = *sc;
  m_layers = layers;
  m_picture = t[6];
  m_remark = t[7];
  return true;
}

void TMatStruct::Format(Texts& t, bool pathName) const {
  t[0] = m_id;
  if (pathName)
    GetPathName(t[1]);
  else
    t[1] = m_name;
  t[2] = FormatFixed(m_K, 3);
  t[3] = FormatFixed(m_D, 3);
  t[4] = FormatFixed(m_SC, 3);
  m_layers.Format(t[5]);
  t[6] = m_picture;
  t[7] = m_remark;
}

std::optional<long> TMatStruct::ReadId(std::string* refusal) const {
  const std::optional<int> id = ReadFieldInt("构造" + GetName() + "的编号", m_id, refusal);
  return id ? std::optional<long>(*id) : std::nullopt;
}

long TMatStruct::GetId() const { return ReadId().value_or(kUnreadId); }

void TMatStruct::SetId(long id) { m_id = StrFormat("%ld", id); }

void TMatStruct::SetExData(CStructDatEx* data) {
  if (data == m_exData)
    return;
  DeleteExData(m_exData);
  m_exData = data;
}

void TMatStruct::DelExData() {
  DeleteExData(m_exData);
  m_exData = nullptr;
}

void TMatStruct::SetExData0() {
  if (m_exData)
    m_exData->SetExR("0(无)");
}

bool TMatStruct::IsSameWith(const TMatStruct& o) const {
  if (m_name != o.m_name || CompareFloat(m_D, o.m_D, 3) != 0 || CompareFloat(m_SC, o.m_SC, 3) != 0 ||
      CompareFloat(m_K, o.m_K, 3) != 0)
    return false;
  if (m_exData && o.m_exData && !m_exData->IsSameWith(*o.m_exData))
    return false;
  return m_layers.Format() == o.m_layers.Format();
}

bool TMatStruct::ObtainMats() { return m_layers.ObtainMats() && m_layers2.ObtainMats(); }

void TMatStruct::SetAutoDelMat(bool owns) {
  m_layers.SetAutoDelMat(owns);
  m_layers2.SetAutoDelMat(owns);
}

template <class Lib> bool TMatStruct::LinkLayers(Lib& lib, bool copy) {
  if (ParentNameIsWindow())
    return true;
  const bool first = m_layers.FindMatPtrIn(lib, copy);
  const bool second = m_layers2.FindMatPtrIn(lib, copy);
  if (!(first && second) && !m_id.empty())
    ReportMissingMaterial();
  return first && second;
}

bool TMatStruct::FindMatPtrIn(TMatLib& lib, bool copy) { return LinkLayers(lib, copy); }

bool TMatStruct::FindMatPtrIn(const CMapId2Mat& map, bool copy) { return LinkLayers(map, copy); }

void TMatStruct::ReportMissingMaterial() const {
  std::string path;
  GetPathName2(path);
  adsout << StrFormat(" 构造(ID=%s)有材料未找到!\n", m_id);
  adsout << StrFormat("  构造名：%s\n", path);
}

void TMatStruct::MakeAdjustEqualTo1(TMatLib& lib) {
  if (ParentNameIsWindow())
    return;
  m_layers.MakeAdjustEqualTo1(lib);
  m_layers2.MakeAdjustEqualTo1(lib);
}

bool TMatStruct::GetMatIdUsed(int matId) const {
  if (ParentNameIsWindow())
    return false;
  return m_layers.GetMatIdUsed(matId) || m_layers2.GetMatIdUsed(matId);
}

void TMatStruct::AddInsulatingLayerFrom(TMatLib* lib) {
  TMaterial* m = lib ? lib->GetMinCondMat() : nullptr;
  if (!m)
    return;
  const TMatLayer* least = GetMinCondLay();
  if (least && least->GetMaterial()) {
    const double lambda = least->GetMaterial()->GetConductivity();
    if (lambda <= 0.3 || lambda <= m->GetConductivity())
      return;
  }
  TMatLayer layer(false);
  layer.SetMatId(m->GetId());
  layer.SetThick(10);
  layer.SetAdjust(1.0);
  layer.SetMaterial(m, false);
  m_layers.AddTail(layer);
}

TMatLayer* TMatStruct::GetMaxSMatLayer() {
  TMatLayer* pick = m_layers.GetFirst();
  for (TMatLayer* p = pick; p; p = m_layers.GetNext(p))
    if (p->GetMaterial() && pick->GetMaterial() &&
        p->GetMaterial()->GetHeatStoreCoef() > pick->GetMaterial()->GetHeatStoreCoef())
      pick = p;
  return pick;
}

TMatLayer* TMatStruct::GetMinCondLay() {
  TMatLayer* pick = m_layers.GetFirst();
  for (TMatLayer* p = pick; p; p = m_layers.GetNext(p))
    if (p->GetMaterial() && pick->GetMaterial() &&
        p->GetMaterial()->GetConductivity() < pick->GetMaterial()->GetConductivity())
      pick = p;
  return pick;
}

TMatLayer* TMatStruct::GetMaxThickLay() { return m_layers.GetMaxThickLay(); }

TMatLayer* TMatStruct::GetMatMaxRLay() {
  TMatLayer* pick = nullptr;
  double best = 0;
  for (TMatLayer* p = m_layers.GetFirst(); p; p = m_layers.GetNext(p)) {
    if (!p->GetMaterial() || p->GetMaterial()->IsIgnored())
      continue;
    const double r = p->CalcR();
    if (r > best) {
      best = r;
      pick = p;
    }
  }
  return pick;
}

TMatLayer* TMatStruct::GetMatMaxWLay() {
  TMatLayer* pick = nullptr;
  double best = 0;
  for (TMatLayer* p = m_layers.GetFirst(); p; p = m_layers.GetNext(p)) {
    if (!p->GetMaterial() || p->GetMaterial()->IsIgnored())
      continue;
    const double w = p->CalcWeightPerArea();
    if (w > best) {
      best = w;
      pick = p;
    }
  }
  return pick;
}

int TMatStruct::GetWinNumLayer() const {
  const TMatLayer* first = m_layers.GetFirst();
  if (!first)
    return 2;
  // A window's first layer holds its glass layer count; one that is not a whole 1 to 3 reads as 2.
  int n = 0;
  return !ParseWholeInt(first->GetMatId(), n) || n < 1 || n > 3 ? 2 : n;
}

bool TMatStruct::ParentNameIsWindow() const {
  return (Contains(m_usage, "窗") || Contains(m_usage, "幕墙")) && !Contains(m_usage, "板");
}

bool TMatStruct::ParentNameFindInnerFloor() const {
  return Contains(m_usage, "内") || Contains(m_usage, "户") || m_usage == "非控温隔墙" || m_usage == "楼板" ||
         m_usage == "控温与非控温空间楼板" || m_usage == "控温与非控温空间隔墙";
}

bool TMatStruct::ParentNameFindGroundFloor() const {
  return Contains(m_usage, "地面") || Contains(m_usage, "地下墙");
}

bool TMatStruct::IsUnderGndStruct() const {
  return m_usage == "周边地面" || m_usage == "非周边地面" || m_usage == "地下墙";
}

void TMatStruct::CalInertiaIndex() { m_D = Round3(m_layers.CalInertiaIndex()); }

float TMatStruct::GetD() {
  CalInertiaIndex();
  return static_cast<float>(m_D);
}

void TMatStruct::operator>>(CArchive& ar) const {
  ar << kConstructionTag << m_name << m_remark << m_id << m_K << m_D << m_SC << m_layers.Format() << m_picture;
}

void TMatStruct::operator<<(CArchive& ar) {
  std::string makeUp;
  ar >> m_name >> m_remark >> m_id >> m_K >> m_D >> m_SC >> makeUp >> m_picture;
  m_layers.Init(makeUp);
}
