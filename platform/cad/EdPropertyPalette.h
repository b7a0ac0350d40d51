// EdPropertyPalette.h - the host's property palette, headless: what it shows for a selection and
// how a value is set in it. The host commands "PROPERTIES" and "-PROPERTIES" run on it.
//
// The palette holds a selection. For each selected entity it shows the properties of the entity's
// class and its ancestors (OPMPropertiesOfClass) that are enabled for that entity, each with its
// category, name, description, read-only flag, value type, value and the value's text: the name of
// the choice whose data equal the value under VarCmp, else the value converted to text. While the
// palette lives its change sink is connected to every property it shows (it answers the selection);
// when it goes away it disconnects them.
//
//   PROPERTIES   objects (a selection prompt): a line per object, then a line per property:
//                "  [category] name = value text" (" (只读)" after a read-only one).
//   -PROPERTIES  object, property name ("name", or "category/name" when two share the name), value:
//                the name of a choice, "[i]" for the choice at 0-based position i, or a text that
//                converts to the property's value type (for a property with choices it must equal
//                the data of one of them). An unknown name, a value that is not offered or does not
//                convert, a read-only or disabled property: one line saying so, nothing written.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/OPMPropertyExtension.h"

#include <string>
#include <vector>

struct EdPaletteChoice {
  std::string name;
  CComVariant data;
};

struct EdPaletteProperty {
  AcDbObjectId id;
  ComPtr<IDynamicProperty> property;
  std::string category;
  std::string name;
  std::string description;
  bool readOnly = false;
  VARTYPE type = VT_EMPTY;
  bool hasValue = false; // the value could be read
  CComVariant value;
  std::string valueText;
  bool hasChoices = false;
  std::vector<EdPaletteChoice> choices;
};

class EdPropertyPalette {
public:
  EdPropertyPalette();
  ~EdPropertyPalette();
  EdPropertyPalette(const EdPropertyPalette&) = delete;
  EdPropertyPalette& operator=(const EdPropertyPalette&) = delete;

  // Selects the objects (ids that do not open as entities are kept and show nothing) and connects the
  // sink to the properties of their classes.
  void Select(const std::vector<AcDbObjectId>& ids);
  const std::vector<AcDbObjectId>& Selection() const { return m_selection; }

  // The enabled properties of one selected entity, in palette order.
  std::vector<EdPaletteProperty> Properties(AcDbObjectId id) const;
  // Sets a property of one entity from an answer as "-PROPERTIES" takes it; false with the reason
  // in `error` when nothing was written.
  bool SetValue(AcDbObjectId id, const std::string& name, const std::string& answer, std::string& error);
  // The change notifications received so far.
  int ChangeCount() const;

  // The text the palette shows for a value: the matching choice's name, else the value as text.
  static std::string ValueText(const VARIANT& value, const std::vector<EdPaletteChoice>& choices);

private:
  void DisconnectAll();
  class CSink;
  CSink* m_sink;
  std::vector<AcDbObjectId> m_selection;
  std::vector<ComPtr<IDynamicProperty>> m_connected;
};

// The selected objects as a sink answers them: VT_ARRAY | VT_I8 of object-id tokens.
HRESULT EdSelectionToVariant(const std::vector<AcDbObjectId>& ids, VARIANT* out);
// The object ids of such a VARIANT (VT_I4 arrays are read too); false for any other type.
bool EdSelectionFromVariant(const VARIANT& v, std::vector<AcDbObjectId>& ids);

void EdRegisterPaletteCommands();
