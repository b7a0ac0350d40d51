// CPowerEquipPara.cpp - one group of identical power-equipment units of a building and its energy.
#include "settings/CPowerEquipPara.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/StoredNumber.h"

IMPLEMENT_SERIAL(CPowerEquipPara, CObject, 1)

int CPowerEquipPara::g_iVersion = 1;

namespace {

// Operating hours a year: 8 hours a day for lifts, escalators and terminal units, 12 for fans, all day
// for pumps (365 days).
constexpr int kHoursDefault = 2920;
constexpr int kHoursPump = 8760;
constexpr int kHoursFan = 4380;

// The names of the energy-saving measures A to E per type 0 to 6; an empty name: no such measure.
// The trailing letter belongs to the name (the A measure of pumps and fans has none).
const char* const kMeasures[7][5] = {
    {"电梯能量回馈装置a", "直流调速电梯b", "永磁变频c", "人工智能控制电梯d", "无齿轮电梯e"},
    {"电梯能量回馈装置a", "增设对重和蓄能器装置b", "永磁变频c", "人工智能控制电梯d", "无齿轮电梯e"},
    {"“自动重新启动”模式a", "“△---Y”切换运行模式b", "", "", ""},
    {"高效电动机", "开关磁阻电动机调速系统b", "电动机Δ/Y改接降压运行c", "", ""},
    {"高效电动机", "开关磁阻电动机调速系统b", "电动机Δ/Y改接降压运行c", "", ""},
    {"", "", "", "", ""},
    {"", "", "", "", ""},
};

std::string MeasureName(CPowerEquipPara::TEquipType type, int measure) {
  if (type < CPowerEquipPara::TraTypeEle || type > CPowerEquipPara::OtherAirSystem)
    return std::string();
  return kMeasures[type][measure];
}

// The share of energy each fitted measure leaves, single precision as the calculation keeps it.
// Lifts: A (energy feedback) sets the share, B to E multiply it (B by 0.94 for traction lifts, by 0.8
// for hydraulic ones); escalators: A sets, B multiplies; pumps and fans: A sets, B and C multiply.
constexpr float kLiftA = 0.65f, kTractionB = 0.94f, kHydraulicB = 0.8f, kLiftC = 0.85f, kLiftD = 0.85f, kLiftE = 0.7f;
constexpr float kEscalatorA = 0.65f, kEscalatorB = 0.8f;
constexpr float kMotorA = 0.7f, kMotorB = 0.7f, kMotorC = 0.65f;

} // namespace

CPowerEquipPara::CPowerEquipPara(TEquipType type) : eEquipType(type) {}

int CPowerEquipPara::Compare(const CPowerEquipPara* a, const CPowerEquipPara* b) { return a->Name.compare(b->Name); }

int CPowerEquipPara::CompareByName(const CPowerEquipPara* item, const void* key) {
  return item->Name.compare(*static_cast<const std::string*>(key));
}

std::string CPowerEquipPara::GetEnergySavingMethodNameA(TEquipType type) { return MeasureName(type, 0); }
std::string CPowerEquipPara::GetEnergySavingMethodNameB(TEquipType type) { return MeasureName(type, 1); }
std::string CPowerEquipPara::GetEnergySavingMethodNameC(TEquipType type) { return MeasureName(type, 2); }
std::string CPowerEquipPara::GetEnergySavingMethodNameD(TEquipType type) { return MeasureName(type, 3); }
std::string CPowerEquipPara::GetEnergySavingMethodNameE(TEquipType type) { return MeasureName(type, 4); }

int CPowerEquipPara::GetYearHours(TEquipType type) {
  switch (type) {
  case Pump:
    return kHoursPump;
  case Fan:
    return kHoursFan;
  default:
    return kHoursDefault;
  }
}

float CPowerEquipPara::GetSaveRate() const {
  float rate = 1.0f;
  switch (eEquipType) {
  case TraTypeEle:
  case HydrLift:
    if (bHas_a)
      rate = kLiftA;
    if (bHas_b)
      rate *= eEquipType == TraTypeEle ? kTractionB : kHydraulicB;
    if (bHas_c)
      rate *= kLiftC;
    if (bHas_d)
      rate *= kLiftD;
    if (bHas_e)
      rate *= kLiftE;
    break;
  case Escalator:
    if (bHas_a)
      rate = kEscalatorA;
    if (bHas_b)
      rate *= kEscalatorB;
    break;
  case Pump:
  case Fan:
    if (bHas_a)
      rate = kMotorA;
    if (bHas_b)
      rate *= kMotorB;
    if (bHas_c)
      rate *= kMotorC;
    break;
  default:
    break;
  }
  return rate;
}

double CPowerEquipPara::GetEnergy(bool withSaving) const {
  const double energy = GetYearHours(Type()) * (static_cast<double>(nCount) * nPower);
  return withSaving ? energy * GetSaveRate() : energy;
}

double CPowerEquipPara::GetEnergy(int hours) const {
  return static_cast<double>(GetSaveRate()) * nCount * nPower * hours;
}

void CPowerEquipPara::SaveTo(CMarkup& xml) const {
  auto flag = [](int on) { return on ? "1" : "0"; };
  xml.AddElem("PowerEquipPara");
  xml.SetAttrib("Name", Name);
  xml.SetAttrib("bUsed", flag(bUsed));
  xml.SetAttrib("eEquipType", eEquipType);
  xml.SetAttrib("nPower", StrFormat("%g", static_cast<double>(nPower)));
  xml.SetAttrib("bHas_a", flag(bHas_a));
  xml.SetAttrib("bHas_b", flag(bHas_b));
  xml.SetAttrib("bHas_c", flag(bHas_c));
  xml.SetAttrib("bHas_d", flag(bHas_d));
  xml.SetAttrib("bHas_e", flag(bHas_e));
  xml.SetAttrib("nCount", nCount);
}

void CPowerEquipPara::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem("PowerEquipPara"))
    return;
  Name = xml.GetAttrib("Name");
  auto flag = [&](const char* name, int& field) {
    const std::string text = xml.GetAttrib(name);
    if (!text.empty())
      field = text == "1" ? 1 : 0;
  };
  auto integer = [&](const char* name, int& field) {
    const std::string text = xml.GetAttrib(name);
    if (!text.empty())
      field = StoredInt("动力设备\"" + Name + "\"的" + name, text);
  };
  flag("bUsed", bUsed);
  integer("eEquipType", eEquipType);
  const std::string power = xml.GetAttrib("nPower");
  if (!power.empty())
    nPower = StoredFloat("动力设备\"" + Name + "\"的nPower", power);
  flag("bHas_a", bHas_a);
  flag("bHas_b", bHas_b);
  flag("bHas_c", bHas_c);
  flag("bHas_d", bHas_d);
  flag("bHas_e", bHas_e);
  integer("nCount", nCount);
}

void CPowerEquipPara::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << Name << bUsed << eEquipType << nPower << bHas_a << bHas_b << bHas_c << bHas_d << bHas_e
       << nCount;
    return;
  }
  int version = 0;
  ar >> version;
  if (version > g_iVersion)
    throw CArchiveException(CArchiveException::badSchema, std::string(),
                            StrFormat("power-equipment record of version %d", version));
  // Read whole before anything is changed.
  CPowerEquipPara read(*this);
  ar >> read.Name >> read.bUsed >> read.eEquipType >> read.nPower >> read.bHas_a >> read.bHas_b >> read.bHas_c >>
      read.bHas_d >> read.bHas_e >> read.nCount;
  *this = read;
}
