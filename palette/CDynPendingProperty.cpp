// CDynPendingProperty.cpp - named members of every family, not enabled on any object yet.
#include "palette/CDynPendingProperty.h"


namespace {

template <class Base> class TPending : public Base {
public:
  template <class... A> explicit TPending(const char* name, A... args) : Base(args...), m_name(name) {}
  std::string GetDisplayName() const override { return m_name; }
  std::string GetDescription() const override { return m_name; }
  bool IsEnabled(AcDbObjectId) const override { return false; }

private:
  const char* m_name;
};

// Members whose list of choices is not built yet offer none.
template <class Base> class TPendingChoice : public TPending<Base> {
public:
  using TPending<Base>::TPending;
  LONG GetCount() const override { return 0; }
  std::string GetValueName(LONG) const override { return std::string(); }
  VARIANT GetValueData(LONG) const override { return VariantI4(-1); }
};

using Thermal = CDynPropCatThermal;
using Shading = CDynPropCatShading;

template <class T, class... A> std::unique_ptr<CDynProperty> Make(SDynPropParts& parts, A... args) {
  auto p = std::make_unique<T>(args...);
  parts = DynPartsOf(*p);
  return p;
}

} // namespace

std::unique_ptr<CDynProperty> DynMakePendingMember(int n, SDynPropParts& parts) {
  using Plain = TPending<TDynPlainProperty<Thermal>>;
  using PlainS = TPending<TDynPlainProperty<Shading>>;
  using IndexedS = TPending<TDynIndexedProperty<Shading>>;
  using Choice = TPendingChoice<TDynChoiceProperty<Thermal>>;
  using ChoiceS = TPendingChoice<TDynChoiceProperty<Shading>>;
  using Louvre = TPendingChoice<TDynLouvreTypeProperty<Shading>>;
  switch (n) {
  case 1: return Make<Choice>(parts, "边界条件");
  case 2: return Make<Plain>(parts, "房间编号");
  case 17: return Make<Choice>(parts, "凹阳台");
  case 29: return Make<Choice>(parts, "朝向");
  case 30: return Make<Choice>(parts, "外遮阳编号");
  case 31: return Make<ChoiceS>(parts, "外遮阳类型");
  case 32: return Make<IndexedS>(parts, "Ah", 0);
  case 33: return Make<IndexedS>(parts, "Av", 2);
  case 34: return Make<IndexedS>(parts, "Eh", 1);
  case 35: return Make<IndexedS>(parts, "Ev", 3);
  case 36: return Make<IndexedS>(parts, "Dh", 4);
  case 37: return Make<PlainS>(parts, "η*");
  case 38: return Make<ChoiceS>(parts, "是否活动遮阳");
  case 39: return Make<Louvre>(parts, "百叶遮阳类型");
  case 40: return Make<IndexedS>(parts, "外挑A", 1);
  case 41: return Make<IndexedS>(parts, "间隔D", 2);
  case 42: return Make<IndexedS>(parts, "下垂C", 3);
  case 43: return Make<IndexedS>(parts, "净间隔B", 4);
  case 44: return Make<IndexedS>(parts, "外挑A", 5);
  case 45: return Make<IndexedS>(parts, "间隔B", 6);
  case 46: return Make<PlainS>(parts, "η*");
  case 47: return Make<IndexedS>(parts, "夏季遮阳系数", 0);
  case 48: return Make<IndexedS>(parts, "冬季遮阳系数", 1);
  case 49: return Make<IndexedS>(parts, "平均外遮阳系数", 2);
  case 50: return Make<IndexedS>(parts, "η*", 3);
  case 51: return Make<PlainS>(parts, "备注");
  case 52: return Make<PlainS>(parts, "厂家信息");
  case 53: return Make<Choice>(parts, "空调系统");
  case 54: return Make<Choice>(parts, "边界条件");
  case 55: return Make<Choice>(parts, "门类型");
  case 65: return Make<Choice>(parts, "房间功能");
  case 66: return Make<Plain>(parts, "过梁超出宽度");
  case 67: return Make<Plain>(parts, "过梁高");
  case 68: return Make<Plain>(parts, "梁高");
  case 69: return Make<Plain>(parts, "板厚");
  case 70: return Make<Plain>(parts, "地下比例");
  case 71: return Make<Plain>(parts, "南北开间面积(m2)");
  case 72: return Make<Plain>(parts, "东西开间面积(m2)");
  case 73: return Make<Plain>(parts, "编号");
  case 74: return Make<Plain>(parts, "编号");
  case 75: return Make<Choice>(parts, "挑空楼板绝热");
  case 76: return Make<Choice>(parts, "是否与室外空气连通");
  case 77: return Make<Choice>(parts, "输出全年负荷");
  case 78: return Make<Choice>(parts, "封闭阳台外墙");
  case 79: return Make<Choice>(parts, "玻璃幕墙");
  case 80: return Make<Choice>(parts, "人工检查开间窗墙比");
  case 81: return Make<Choice>(parts, "夏季设计室温");
  case 82: return Make<Choice>(parts, "围护结构");
  default: return nullptr;
  }
}
