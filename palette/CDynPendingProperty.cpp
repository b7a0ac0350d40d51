// CDynPendingProperty.cpp - named members of every family, not enabled on any object yet.
#include "palette/CDynPendingProperty.h"


namespace {

// Gives a property base a fixed name, used as description too, and an enabled test that answers
// false for any object. The remaining constructor arguments pass on to the base, so one template
// serves different families.
template <class Base> class TPending : public Base {
public:
  template <class... A> explicit TPending(const char* name, A... args) : Base(args...), m_name(name) {}
  std::string GetDisplayName() const override { return m_name; }
  std::string GetDescription() const override { return m_name; }
  bool IsEnabled(AcDbObjectId) const override { return false; }

private:
  // Only the pointer is kept, so the text must outlive the member; the string literals passed
  // below do.
  const char* m_name;
};

// Members whose list of choices is not built yet offer none.
template <class Base> class TPendingChoice : public TPending<Base> {
public:
  using TPending<Base>::TPending;
  // The choice adapter reports a count of 0 as 1, so entry 0 can still be asked for; it then has
  // an empty name and -1 as data.
  LONG GetCount() const override { return 0; }
  std::string GetValueName(LONG) const override { return std::string(); }
  VARIANT GetValueData(LONG) const override { return VariantI4(-1); }
};

using Thermal = CDynPropCatThermal;

template <class T, class... A> std::unique_ptr<CDynProperty> Make(SDynPropParts& parts, A... args) {
  auto p = std::make_unique<T>(args...);
  // Taken from the heap object, whose address does not change when the pointer is returned.
  parts = DynPartsOf(*p);
  return p;
}

} // namespace

std::unique_ptr<CDynProperty> DynMakePendingMember(int n, SDynPropParts& parts) {
  using Plain = TPending<TDynPlainProperty<Thermal>>;
  using Choice = TPendingChoice<TDynChoiceProperty<Thermal>>;
  switch (n) {
  case 17: return Make<Choice>(parts, "凹阳台");
  case 53: return Make<Choice>(parts, "空调系统");
  case 65: return Make<Choice>(parts, "房间功能");
  case 71: return Make<Plain>(parts, "南北开间面积(m2)");
  case 72: return Make<Plain>(parts, "东西开间面积(m2)");
  case 75: return Make<Choice>(parts, "挑空楼板绝热");
  case 76: return Make<Choice>(parts, "是否与室外空气连通");
  case 77: return Make<Choice>(parts, "输出全年负荷");
  case 80: return Make<Choice>(parts, "人工检查开间窗墙比");
  case 81: return Make<Choice>(parts, "夏季设计室温");
  // For other numbers the caller's parts stay untouched.
  default: return nullptr;
  }
}
