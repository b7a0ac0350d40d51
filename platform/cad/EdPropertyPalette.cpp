// EdPropertyPalette.cpp - the headless property palette and its two commands.
#include "cad/EdPropertyPalette.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbOpened.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>

namespace {

std::string TakeText(BSTR b) {
  std::string s = Utf8FromBstr(b);
  SysFreeString(b);
  return s;
}

const AcRxClass* ClassOf(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  AcDbOpened<AcDbEntity> hold(ent);
  return ent->isA();
}

} // namespace

// The palette's change sink: answers the selection, counts change notifications.
class EdPropertyPalette::CSink final : public IDynamicPropertyNotify {
public:
  explicit CSink(const std::vector<AcDbObjectId>* selection) : m_selection(selection) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDynamicPropertyNotify) {
      *object = static_cast<IDynamicPropertyNotify*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }
  HRESULT OnChanged(IDynamicProperty*) override {
    ++m_changes;
    return S_OK;
  }
  HRESULT GetCurrentSelectionSet(VARIANT* selection) override {
    if (!selection)
      return E_POINTER;
    if (!m_selection)
      return E_FAIL;
    return EdSelectionToVariant(*m_selection, selection);
  }
  // The palette goes away before properties may let the sink go.
  void Detach() { m_selection = nullptr; }
  int m_changes = 0;

private:
  ~CSink() = default;
  const std::vector<AcDbObjectId>* m_selection;
  ULONG m_refs = 1;
};

EdPropertyPalette::EdPropertyPalette() : m_sink(new CSink(&m_selection)) {}

EdPropertyPalette::~EdPropertyPalette() {
  DisconnectAll();
  m_sink->Detach();
  m_sink->Release();
}

int EdPropertyPalette::ChangeCount() const { return m_sink->m_changes; }

void EdPropertyPalette::DisconnectAll() {
  for (auto& p : m_connected)
    p->Disconnect();
  m_connected.clear();
}

void EdPropertyPalette::Select(const std::vector<AcDbObjectId>& ids) {
  DisconnectAll();
  m_selection.clear();
  for (const AcDbObjectId& id : ids)
    if (std::find(m_selection.begin(), m_selection.end(), id) == m_selection.end())
      m_selection.push_back(id);
  for (const AcDbObjectId& id : m_selection) {
    const AcRxClass* cls = ClassOf(id);
    if (!cls)
      continue;
    for (auto& p : OPMPropertiesOfClass(cls, true)) {
      if (std::any_of(m_connected.begin(), m_connected.end(), [&](const auto& c) { return c.Get() == p.Get(); }))
        continue;
      if (SUCCEEDED(p->Connect(m_sink)))
        m_connected.push_back(p);
    }
  }
}

std::string EdPropertyPalette::ValueText(const VARIANT& value, const std::vector<EdPaletteChoice>& choices) {
  for (const EdPaletteChoice& c : choices)
    if (VarCmp(&value, &c.data) == VARCMP_EQ)
      return c.name;
  CComVariant text;
  if (SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)))
    return Utf8FromBstr(text.bstrVal);
  return std::string();
}

std::vector<EdPaletteProperty> EdPropertyPalette::Properties(AcDbObjectId id) const {
  std::vector<EdPaletteProperty> out;
  const AcRxClass* cls = ClassOf(id);
  if (!cls)
    return out;
  // A class's own property hides an ancestor's of the same identity, category and name (a class
  // derived from another one of the same plug-in would otherwise show it twice).
  std::vector<std::string> shownByDerived;
  for (const AcRxClass* level = cls; level != nullptr; level = level->myParent()) {
    std::vector<std::string> shownHere;
    for (auto& p : OPMPropertiesOfClass(level, false)) {
      BOOL enabled = FALSE;
      if (FAILED(p->IsPropertyEnabled(id, &enabled)) || !enabled)
        continue;
      EdPaletteProperty row;
      row.id = id;
      row.property = p;
      BSTR b = nullptr;
      if (SUCCEEDED(p->GetDisplayName(&b)))
        row.name = TakeText(b);
      b = nullptr;
      if (SUCCEEDED(p->GetDescription(&b)))
        row.description = TakeText(b);
      BOOL ro = FALSE;
      if (SUCCEEDED(p->IsPropertyReadOnly(&ro)))
        row.readOnly = ro != FALSE;
      VARTYPE vt = VT_EMPTY;
      if (SUCCEEDED(p->GetCurrentValueType(&vt)))
        row.type = vt;
      ComPtr<ICategorizeProperties> cat;
      if (SUCCEEDED(p->QueryInterface(IID_ICategorizeProperties, reinterpret_cast<void**>(cat.Out()))) && cat) {
        PROPCAT c = 0;
        b = nullptr;
        if (SUCCEEDED(cat->MapPropertyToCategory(0, &c)) && SUCCEEDED(cat->GetCategoryName(c, 0, &b)))
          row.category = TakeText(b);
      }
      ComPtr<IDynamicEnumProperty> en;
      if (SUCCEEDED(p->QueryInterface(IID_IDynamicEnumProperty, reinterpret_cast<void**>(en.Out()))) && en) {
        row.hasChoices = true;
        LONG n = 0;
        if (SUCCEEDED(en->GetNumPropertyValues(&n)))
          for (LONG i = 0; i < n; ++i) {
            EdPaletteChoice choice;
            b = nullptr;
            if (SUCCEEDED(en->GetPropValueName(i, &b)))
              choice.name = TakeText(b);
            VARIANT d;
            if (SUCCEEDED(en->GetPropValueData(i, &d))) {
              VariantCopy(&choice.data, &d);
              VariantClear(&d);
            }
            row.choices.push_back(std::move(choice));
          }
      }
      VARIANT v;
      if (SUCCEEDED(p->GetCurrentValueData(id, &v))) {
        row.hasValue = true;
        VariantCopy(&row.value, &v);
        VariantClear(&v);
        row.valueText = ValueText(row.value, row.choices);
      }
      GUID guid;
      p->GetGUID(&guid);
      const std::string key = GuidToString(guid) + "\n" + row.category + "\n" + row.name;
      if (std::find(shownByDerived.begin(), shownByDerived.end(), key) != shownByDerived.end())
        continue;
      shownHere.push_back(key);
      out.push_back(std::move(row));
    }
    shownByDerived.insert(shownByDerived.end(), shownHere.begin(), shownHere.end());
  }
  return out;
}

bool EdPropertyPalette::SetValue(AcDbObjectId id, const std::string& name, const std::string& answer,
                                 std::string& error) {
  const std::vector<EdPaletteProperty> rows = Properties(id);
  const EdPaletteProperty* row = nullptr;
  int matches = 0;
  for (const EdPaletteProperty& r : rows)
    if (r.name == name || r.category + "/" + r.name == name) {
      if (!row)
        row = &r;
      ++matches;
    }
  if (!row) {
    error = "对象没有可用的特性“" + name + "”。";
    return false;
  }
  if (matches > 1) {
    error = "特性“" + name + "”不止一个，请写成“类别/名称”。";
    return false;
  }
  if (row->readOnly) {
    error = "特性“" + name + "”是只读的。";
    return false;
  }
  CComVariant value;
  bool found = false;
  for (const EdPaletteChoice& c : row->choices)
    if (c.name == answer) {
      VariantCopy(&value, &c.data);
      found = true;
      break;
    }
  if (!found && row->hasChoices && answer.size() > 2 && answer.front() == '[' && answer.back() == ']') {
    const std::string digits = answer.substr(1, answer.size() - 2);
    int index = -1;
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
      if (ParseInt(digits, index) && index >= 0 && index < static_cast<int>(row->choices.size())) {
        VariantCopy(&value, &row->choices[static_cast<size_t>(index)].data);
        found = true;
      } else {
        error = "特性“" + name + "”没有第 " + digits + " 项选择。";
        return false;
      }
    }
  }
  if (!found) {
    CComVariant text;
    text.vt = VT_BSTR;
    text.bstrVal = BstrFromUtf8(answer);
    if (FAILED(
            VariantChangeType(&value, &text, 0, row->type == VT_EMPTY ? static_cast<VARTYPE>(VT_BSTR) : row->type))) {
      error = "“" + answer + "”不是特性“" + name + "”的有效值。";
      return false;
    }
    if (row->hasChoices) {
      const EdPaletteChoice* match = nullptr;
      for (const EdPaletteChoice& c : row->choices)
        if (VarCmp(&value, &c.data) == VARCMP_EQ) {
          match = &c;
          break;
        }
      if (!match) {
        error = "“" + answer + "”不在特性“" + name + "”的选择中。";
        return false;
      }
      VariantCopy(&value, &match->data);
    }
  }
  const HRESULT hr = row->property->SetCurrentValueData(id, value);
  if (FAILED(hr)) {
    error = "特性“" + name + "”未能写入。";
    return false;
  }
  return true;
}

HRESULT EdSelectionToVariant(const std::vector<AcDbObjectId>& ids, VARIANT* out) {
  if (!out)
    return E_POINTER;
  SAFEARRAY* a = SafeArrayCreateVector(VT_I8, 0, static_cast<ULONG>(ids.size()));
  if (!a)
    return E_OUTOFMEMORY;
  for (size_t i = 0; i < ids.size(); ++i)
    a->data[i] = ids[i].asToken();
  VariantInit(out);
  out->vt = VT_ARRAY | VT_I8;
  out->parray = a;
  return S_OK;
}

bool EdSelectionFromVariant(const VARIANT& v, std::vector<AcDbObjectId>& ids) {
  if ((v.vt != (VT_ARRAY | VT_I8) && v.vt != (VT_ARRAY | VT_I4)) || !v.parray)
    return false;
  for (std::int64_t token : v.parray->data)
    ids.push_back(AcDbObjectId::fromToken(token));
  return true;
}

namespace {

void PrintObject(const EdPropertyPalette& palette, AcDbObjectId id) {
  adsout << "\n对象 " << id.handle().ascii() << " (" << id.className() << "):";
  for (const EdPaletteProperty& r : palette.Properties(id)) {
    adsout << "\n  [" << r.category << "] " << r.name << " = " << (r.hasValue ? r.valueText : "*无法读取*");
    if (r.readOnly)
      adsout << " (只读)";
  }
}

void CmdProperties() {
  ads_name ss;
  const int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (rc != RTNORM) {
    if (rc != RTCAN)
      EdSetCommandFailed();
    return;
  }
  std::vector<AcDbObjectId> ids;
  EdObjectsOfAnswer("ss=" + std::to_string(ss[0]), ids);
  acedSSFree(ss);
  EdPropertyPalette palette;
  palette.Select(ids);
  for (const AcDbObjectId& id : palette.Selection())
    PrintObject(palette, id);
  adsout << "\n";
}

void CmdPropertiesSet() {
  ads_name ent;
  ads_point pt;
  const int rc = acedEntSel("\n选择对象: ", ent, pt);
  if (rc != RTNORM) {
    if (rc != RTCAN)
      EdSetCommandFailed();
    return;
  }
  AcDbObjectId id;
  acdbGetObjectId(id, ent);
  std::string name, answer, error;
  if (acedGetString(1, "\n输入特性名: ", name) != RTNORM)
    return;
  if (acedGetString(1, "\n输入特性值: ", answer) != RTNORM)
    return;
  EdPropertyPalette palette;
  palette.Select({id});
  if (!palette.SetValue(id, Trim(name), Trim(answer), error)) {
    adsout << "\n" << error << "\n";
    EdSetCommandFailed();
    return;
  }
  PrintObject(palette, id);
  adsout << "\n";
}

} // namespace

void EdRegisterPaletteCommands() {
  AcEdCommandStack* stack = acedRegCmds();
  stack->addCommand("ACAD", "PROPERTIES", "PROPERTIES", ACRX_CMD_MODAL, CmdProperties);
  stack->addCommand("ACAD", "-PROPERTIES", "-PROPERTIES", ACRX_CMD_MODAL, CmdPropertiesSet);
}
