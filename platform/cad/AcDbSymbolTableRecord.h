// AcDbSymbolTableRecord.h - a named entry of a symbol table (layer, text style, block, application).
//
// Names are unique in their table when compared with ASCII letters folded; a renamed record keeps
// that rule. Names may not contain < > / \ " : ; ? * | = or the backquote, and may not be empty.
#pragma once

#include "cad/AcDbObject.h"

#include <string>

class AcDbSymbolTableRecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
  AcDbSymbolTableRecord();
  ~AcDbSymbolTableRecord() override;

  Acad::ErrorStatus getName(const char*& name) const;
  Acad::ErrorStatus getName(std::string& name) const;
  const std::string& name() const { return m_name; }
  Acad::ErrorStatus setName(const char* name);
  static bool isValidName(const char* name);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::string m_name;
};
