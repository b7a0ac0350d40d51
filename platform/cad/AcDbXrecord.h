// AcDbXrecord.h - an extended record: a chain of (group code, value) items kept in a dictionary.
//
// Any group code with a value type may be stored except the extended-data codes (1000 and up);
// ids (codes 330 to 369) refer to objects of the same drawing and are saved as handles.
#pragma once

#include "cad/AcDbObject.h"

#include <vector>

class AcDbXrecord : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  AcDbXrecord();
  ~AcDbXrecord() override;

  // A copy of the data chain (null when empty); the caller frees it with acutRelRb.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  Acad::ErrorStatus rbChain(resbuf*& chain, AcDbDatabase* auxDb = nullptr) const { return rbChain(&chain, auxDb); }
  // Replaces the data by a copy of the chain (null empties it).
  Acad::ErrorStatus setFromRbChain(const resbuf* chain, AcDbDatabase* auxDb = nullptr);
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr) {
    return setFromRbChain(&chain, auxDb);
  }
  const std::vector<AcDbResValue>& items() const { return m_items; }
  Acad::ErrorStatus setItems(std::vector<AcDbResValue> items);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<AcDbResValue> m_items;
};
