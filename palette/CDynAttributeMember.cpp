// CDynAttributeMember.cpp - the attribute members and their rules.
#include "palette/CDynAttributeMember.h"

#include "app/CurWorkSet.h"
#include "app/DatabaseHelpers.h"
#include "records/CPrDoor.h"
#include "records/CPrEnclose.h"
#include "records/CPrOpening.h"
#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"
#include "records/CPrWindow.h"
#include "settings/TWorkSet.h"

#include "draftkernel/QelLouver.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include "base/StrFormat.h"

#include "cad/AcDbEntity.h"

#include <cstdlib>
#include <utility>

namespace {

// ---- Predicates ----

bool OpeningRule(AcDbObjectId id) {
  // The method test comes first, so the entity is not opened when the answer is already no. An
  // entity that cannot be opened also gives false.
  if (DynRqOrBridgeMethod())
    return false;
  CDynOpenedEntity ent(id, false);
  return ent && (CPrDoor::IsDoor(ent.Get()) || CPrWindow::IsWindow(ent.Get()));
}

bool WallSizeRule(AcDbObjectId id) { return !DynRqOrBridgeMethod() && CPrThermoObject::IsWall(id) != 0; }

// ---- Integer choices ----

struct SChoice {
  // The text is what the list shows and the data is what the setter receives. List position and
  // data can differ: in kOrient, position 0 carries -1 and position 1 carries 0.
  const char* text;
  LONG data;
};

using IntGetter = LONG (*)(const AcDbEntity*);
using IntSetter = void (*)(AcDbEntity*, LONG);
using Enabled = bool (*)(AcDbObjectId);

// One row describes a whole member, so a new choice member needs a row and no new class. The
// functions are plain pointers, which lets captureless lambdas fill them and keeps the table
// constexpr.
struct SChoiceMember {
  int number;
  const char* name;
  const char* description;
  Enabled enabled;
  IntGetter get;
  IntSetter set;
  const SChoice* choices; // null: the face usages
  // Must equal the length of the choices array, for example 5 with kOrient and 9 with kWallBorder:
  // it is the only bound CChoiceMember checks before indexing.
  int count;
};

constexpr SChoice kOrient[] = {{"计算确定", -1}, {"东", 0}, {"南", 1}, {"西", 2}, {"北", 3}};
constexpr SChoice kWallBorder[] = {{"[自动确定]", -1}, {"普通墙", 0}, {"沉降缝", 1},   {"伸缩缝", 2},    {"抗震缝", 3},
                                   {"地下墙", 4},      {"不采暖阳台", 5}, {"绝热", 6}, {"山墙(河北)", 7}};
// The automatic entry is 0 here and in kDoor, but -1 in kOrient and kWallBorder, so the data
// cannot be exchanged between lists.
constexpr SChoice kRoofBorder[] = {{"自动确定", 0}, {"绝热", 1}, {"闷顶", 2}, {"玻璃", 3}};
constexpr SChoice kDoor[] = {{"[自动]", 0}, {"外门", 1}, {"阳台门", 2}, {"户门", 3}, {"内门", 4}, {"封闭阳台门", 5}};
constexpr SChoice kNoYes[] = {{"否", 0}, {"是", 1}};

// Face usages -1 to 8, as EnergyModel names them.
constexpr int kFaceUsageCount = 10;

bool Member79Enabled(AcDbObjectId id) {
  {
    // The inner block ends the life of the opened entity before IsCanShading is handed the same
    // id. Openings and corner windows are refused here whatever IsCanShading would say.
    CDynOpenedEntity ent(id, false);
    if (ent && (TDbOpening::cast(ent.Get()) || TDbCornerWin::cast(ent.Get())))
      return false;
  }
  return CPrWindow::IsCanShading(id) != 0;
}

// Constant-initialised: the module's holder reads it while the module's statics are made.
constexpr SChoiceMember kChoiceMembers[] = {
    {29, "朝向", "朝向，可以指定，也可以计算确定", [](AcDbObjectId) { return true; },
     [](const AcDbEntity* e) -> LONG { return CPrEnclose::GetOrient(e); },
     [](AcDbEntity* e, LONG v) { CPrEnclose::SetOrient(e, static_cast<int>(v)); }, kOrient, 5},
    {54, "边界条件", "边界条件", [](AcDbObjectId id) { return CPrThermoObject::IsOpaqueWall(id) != 0; },
     [](const AcDbEntity* e) -> LONG { return CPrWall::GetBorderType(e); },
     [](AcDbEntity* e, LONG v) { CPrWall::SetBorderType(e, v); }, kWallBorder, 9},
    {1, "边界条件", "边界条件", [](AcDbObjectId id) { return CPrThermoObject::IsRoof(id) != 0; },
     [](const AcDbEntity* e) -> LONG { return CPrRoof::GetBordType(e); },
     [](AcDbEntity* e, LONG v) { CPrRoof::SetBordType(e, static_cast<int>(v)); }, kRoofBorder, 4},
    {82, "围护结构", "", [](AcDbObjectId) { return true; },
     [](const AcDbEntity* e) -> LONG { return CPrThermoObject::GetFaceUsageByEntity(e, false); },
     [](AcDbEntity* e, LONG v) {
       CPrThermoObject::SetFaceUsageByEntity(e, static_cast<CPrThermoObject::TFaceUsage>(v));
     },
     nullptr, kFaceUsageCount},
    {55, "门类型", "可选：自动|外门|阳台门|户门|内门", [](AcDbObjectId id) { return CPrDoor::IsDoor(id) != 0; },
     [](const AcDbEntity* e) -> LONG { return CPrDoor::GetDoorType(e); },
     [](AcDbEntity* e, LONG v) { CPrDoor::SetDoorType(e, static_cast<int>(v)); }, kDoor, 6},
    {78, "封闭阳台外墙", "可选：是|否", [](AcDbObjectId id) { return CPrThermoObject::IsEnclosure(id) != 0; },
     [](const AcDbEntity* e) -> LONG { return CPrWall::GetIsBalcExtWall(e); },
     [](AcDbEntity* e, LONG v) { CPrWall::SetIsBalcExtWall(e, static_cast<int>(v)); }, kNoYes, 2},
    {79, "玻璃幕墙", "可选：是|否", Member79Enabled, [](const AcDbEntity* e) -> LONG { return CPrWindow::GetIsCurtain(e); },
     [](AcDbEntity* e, LONG v) { CPrWindow::SetIsCurtain(e, static_cast<int>(v)); }, kNoYes, 2},
};

// Adapts a kChoiceMembers row to the property interfaces: each call is forwarded to the row's
// functions, and the CDynPropValues part offers the row's choices as a list.
class CChoiceMember final : public CDynProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  explicit CChoiceMember(const SChoiceMember& m) : m_member(m) {}
  std::string GetDisplayName() const override { return m_member.name; }
  std::string GetDescription() const override { return m_member.description; }
  bool IsEnabled(AcDbObjectId id) const override { return m_member.enabled(id); }
  VARTYPE GetValueType() const override { return VT_I8; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? VariantI4(m_member.get(entity)) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override { m_member.set(entity, DynIntOfValue(value)); }
  LONG GetCount() const override { return m_member.count; }
  std::string GetValueName(LONG index) const override {
    // Positions run from 0 to count - 1; others give an empty text here and -1 in GetValueData. As
    // -1 is also real data in some lists, it does not by itself mark a bad position.
    if (index < 0 || index >= m_member.count)
      return std::string();
    // Face usages start at -1, so position 0 names usage -1 and position 9 names usage 8.
    // GetValueData applies the same shift, and the two must stay in step.
    if (!m_member.choices)
      return CPrThermoObject::FaceUsageToStr(static_cast<int>(index) - 1);
    return m_member.choices[index].text;
  }
  VARIANT GetValueData(LONG index) const override {
    if (index < 0 || index >= m_member.count)
      return VariantI4(-1);
    return VariantI4(m_member.choices ? m_member.choices[index].data : index - 1);
  }

private:
  // A reference, not a copy: the row must outlive the member, which holds for the static tables.
  const SChoiceMember& m_member;
};

// ---- Numbers ----

using NumGetter = double (*)(const AcDbEntity*);
using NumSetter = void (*)(AcDbEntity*, double);

struct SNumberMember {
  int number;
  const char* name;
  const char* description;
  Enabled enabled;
  NumGetter get;
  NumSetter set;
};

// The opening's own lintel value (height or over-width) shown while its switch is on or the value
// is set; the record's otherwise.
double LintelValue(const AcDbEntity* e, bool height) {
  if (const TDbOpening* o = TDbOpening::cast(e)) {
    const double own = height ? o->GetLintelHeight() : o->GetLintelExtension();
    // Switch off with an own value of 120 gives 120; switch on with 0 gives 0; switch off with 0
    // falls through to the record. The small threshold keeps a rounding remainder from counting as
    // set.
    if (o->HasLintel() || own > 0.00001)
      return own;
  }
  return height ? CPrOpening::GetLintelHeight(e) : CPrOpening::GetLintelOverWidth(e);
}

// The record, then the opening's own value; its switch and other value kept.
void SetLintelValue(AcDbEntity* e, double x, bool height) {
  // The record is written for whatever entity comes in, so the value is kept even when the entity
  // is no TDbOpening or cannot be written below.
  if (height)
    CPrOpening::SetLinteHeight(e, x);
  else
    CPrOpening::SetLinteOverWidth(e, x);
  TDbOpening* o = TDbOpening::cast(e);
  if (!o || !o->assertWriteEnabled())
    return;
  // SetLintel takes the switch and both sizes at once, so the untouched ones are read back and
  // passed on. Storing height 180 on an opening with its switch off and extension 250 calls
  // SetLintel(false, 180, 250).
  o->SetLintel(o->HasLintel(), height ? x : o->GetLintelHeight(), height ? o->GetLintelExtension() : x);
}

double GirderHeight(const AcDbEntity* e) {
  // Same order as LintelValue: the wall's own height wins while its switch is on or the height is
  // above the threshold, and other entities use the record.
  if (const TDbWall* w = TDbWall::cast(e))
    if (w->HasGirder() || w->GetGirderHeight() > 0.0001)
      return w->GetGirderHeight();
  return CPrWall::GetGirderHeight1(e);
}

// The record, then the wall's girder height with the wall's girder switch as it was.
void SetGirderHeight(AcDbEntity* e, double x) {
  CPrWall::SetGirderHeight1(e, x);
  TDbWall* w = TDbWall::cast(e);
  if (!w || !w->assertWriteEnabled())
    return;
  // Read before SetGirderHeight and put back after it, so a change that call may make to the
  // switch does not last.
  const bool girder = w->HasGirder();
  w->SetGirderHeight(x);
  w->SetGirder(girder);
}

// Members 66 and 67 share one getter and one setter, told apart by the flag: false is the
// over-width, true the height. Member 69 works on the record alone, unlike 68, which also writes
// the wall.
constexpr SNumberMember kNumberMembers[] = {
    {66, "过梁超出宽度", "过梁超出宽度，单位：mm", OpeningRule, [](const AcDbEntity* e) { return LintelValue(e, false); },
     [](AcDbEntity* e, double x) { SetLintelValue(e, x, false); }},
    {67, "过梁高", "过梁高度，单位：mm", OpeningRule, [](const AcDbEntity* e) { return LintelValue(e, true); },
     [](AcDbEntity* e, double x) { SetLintelValue(e, x, true); }},
    {68, "梁高", "梁高，单位：mm", WallSizeRule, GirderHeight, SetGirderHeight},
    {69, "板厚", "板厚，单位：mm", WallSizeRule, CPrWall::GetGirderHeight2,
     [](AcDbEntity* e, double x) { CPrWall::SetGirderHeight2(e, x); }},
};

// Works like CChoiceMember but without CDynPropValues, so the value is a free number with no list
// of choices.
class CNumberMember final : public CDynProperty, public CDynPropCatThermal {
public:
  explicit CNumberMember(const SNumberMember& m) : m_member(m) {}
  std::string GetDisplayName() const override { return m_member.name; }
  std::string GetDescription() const override { return m_member.description; }
  bool IsEnabled(AcDbObjectId id) const override { return m_member.enabled(id); }
  VARTYPE GetValueType() const override { return VT_R8; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? VariantR8(m_member.get(entity)) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override { m_member.set(entity, DynDoubleOfValue(value)); }

private:
  const SNumberMember& m_member;
};

// ---- Texts ----

constexpr const char* kAutoRoom = "自动确定";
// Key under which member 73 both reads and writes its label; changing it would cut off labels
// already stored in drawings.
constexpr const char* kLouverLabelApp = "_LOUVER_LBL_";

using TextGetter = std::string (*)(const AcDbEntity*);
using TextSetter = void (*)(AcDbEntity*, const std::string&);

struct STextMember {
  int number;
  const char* name;
  const char* description;
  Enabled enabled;
  TextGetter get;
  TextSetter set;
};

// Members 73 and 74 show the same name but keep the label in different places. This rule and
// IsLouverObject decide which of them applies to an entity.
bool IsWindowObject(AcDbObjectId id) {
  CDynOpenedEntity ent(id, false);
  return ent && CPrWindow::IsWindow(ent.Get());
}

bool IsLouverObject(AcDbObjectId id) {
  CDynOpenedEntity ent(id, false);
  return ent && QelLouver::cast(ent.Get());
}

// Every value here travels as text, even the number of member 70: 0.25 is shown as "0.250", and
// typed text is turned back by DynNumberOfText.
constexpr STextMember kTextMembers[] = {
    {70, "地下比例", "地下部分所占比例", [](AcDbObjectId) { return true; },
     [](const AcDbEntity* e) { return StrFormatC("%.3f", CPrWall::GetUnderGroundAreaScale(e)); },
     [](AcDbEntity* e, const std::string& t) { CPrWall::SetUnderGroundAreaScale(e, DynNumberOfText("地下比例", t)); }},
    {2, "房间编号", "屋顶所属房间的编号，空为“自动确定”", [](AcDbObjectId) { return true; },
     [](const AcDbEntity* e) {
       // An empty code is shown as the automatic text, and the setter turns exactly that text back
       // into an empty code. Both sides must use kAutoRoom, or the shown word would be stored as a
       // room code.
       const std::string code = CPrRoof::GetSpaceCode(e);
       return code.empty() ? std::string(kAutoRoom) : code;
     },
     [](AcDbEntity* e, const std::string& t) { CPrRoof::SetSpaceCode(e, t == kAutoRoom ? std::string() : t); }},
    {73, "编号", "天窗编号", IsWindowObject,
     [](const AcDbEntity* e) {
       std::string label;
       qelGetXdata(e, kLouverLabelApp, label);
       return label;
     },
     [](AcDbEntity* e, const std::string& t) { qelSetXdata(e, kLouverLabelApp, t, true); }},
    {74, "编号", "天窗编号", IsLouverObject,
     [](const AcDbEntity* e) {
       const QelLouver* louver = QelLouver::cast(e);
       // An entity that is no louver reads as an empty label, and the setter leaves it alone.
       return louver ? louver->GetLabel() : std::string();
     },
     [](AcDbEntity* e, const std::string& t) {
       if (QelLouver* louver = QelLouver::cast(e))
         louver->SetLabel(t);
     }},
};

class CTextMember final : public CDynProperty, public CDynPropCatThermal {
public:
  explicit CTextMember(const STextMember& m) : m_member(m) {}
  std::string GetDisplayName() const override { return m_member.name; }
  std::string GetDescription() const override { return m_member.description; }
  bool IsEnabled(AcDbObjectId id) const override { return m_member.enabled(id); }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? VariantText(m_member.get(entity)) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override { m_member.set(entity, DynTextOfValue(value)); }

private:
  const STextMember& m_member;
};

// The parts are taken while the object is still known as T, because the returned CDynProperty
// pointer no longer shows which other interfaces it has. Moving the pointer out does not move the
// object itself.
template <class T, class M> std::unique_ptr<CDynProperty> Make(SDynPropParts& parts, const M& m) {
  auto p = std::make_unique<T>(m);
  parts = DynPartsOf(*p);
  return p;
}

} // namespace

// Searches the three tables in turn and builds the class that fits the row. Numbers must be unique
// across all three, since the first match wins. An unknown number gives null and leaves parts as
// it was.
std::unique_ptr<CDynProperty> DynMakeAttributeMember(int number, SDynPropParts& parts) {
  for (const SChoiceMember& m : kChoiceMembers)
    if (m.number == number)
      return Make<CChoiceMember>(parts, m);
  for (const SNumberMember& m : kNumberMembers)
    if (m.number == number)
      return Make<CNumberMember>(parts, m);
  for (const STextMember& m : kTextMembers)
    if (m.number == number)
      return Make<CTextMember>(parts, m);
  return nullptr;
}
