// AcDbAttribute.h - an attribute of a block insertion ("ATTRIB"): a single line of text with a tag
// naming what it holds, owned by its insertion (AcDbBlockReference::appendAttribute).
//
// Filed as a text (AcDbText.h) followed by the subclass marker "AcDbAttribute" and 2 the tag. The
// drawing file nests an attribute under its insertion.
#pragma once

#include "cad/AcDbText.h"

#include <string>

class AcDbAttribute : public AcDbText {
public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute();
  AcDbAttribute(const AcGePoint3d& position, const char* text, const char* tag, AcDbObjectId style = AcDbObjectId());
  ~AcDbAttribute() override;

  // The tag as a new malloc'ed copy (free with acdbFree), and as a string.
  char* tag() const;
  const std::string& tagConst() const { return m_tag; }
  Acad::ErrorStatus setTag(const char* tag);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::string m_tag;
};
