// ShadePartFiling.h - what the three parts of an external-shading record share in their stores:
// their extended entity data (one application each), their DXF part behind its subclass marker,
// and their child elements of the XML form.
#pragma once

#include "cad/AcDbResValue.h"
#include "cad/AcadErrorStatus.h"

#include <initializer_list>
#include <string>
#include <vector>

class AcDbDxfFiler;
class AcDbEntity;
class CMarkup;

namespace ShadePartFiling {

// The items of the application's extended data after its name item; empty when there is none.
std::vector<AcDbResValue> ReadXData(const AcDbEntity* entity, const char* app);

// Takes values from `items` in order while each has the expected group code: the first item of
// another code, or the end, stops the reading and the remaining fields keep their values.
class XDataReader {
public:
  explicit XDataReader(const std::vector<AcDbResValue>& items) : m_items(items) {}
  XDataReader& Real(double& v);
  XDataReader& Short(int& v); // 1070, a 16-bit signed value
  XDataReader& Long(int& v);  // 1071
  XDataReader& Text(std::string& v);

private:
  const AcDbResValue* Next(int code);
  const std::vector<AcDbResValue>& m_items;
  size_t m_pos = 0;
  bool m_stopped = false;
};

// Replaces the application's extended data by `items` (the name registered first). `shorts` are
// the values of the 1070 items: one outside -32768..32767 would wrap in the drawing, so then
// nothing is written, the command line names the entity's handle and the value, and the old data
// stays. False when nothing was written.
bool WriteXData(AcDbEntity* entity, const char* app, std::vector<AcDbResValue> items,
                std::initializer_list<int> shorts);

// Reads a DXF part: its subclass marker must follow (else eBadDxfSequence, nothing read); then the
// items that `take` accepts (true); the first other item is pushed back. The filer's status at an
// item of another code or at the end; eInvalidResBuf when a read fails otherwise.
template <class Take>
Acad::ErrorStatus DxfInPart(AcDbDxfFiler* filer, const char* marker, Take take);
Acad::ErrorStatus DxfInPartImpl(AcDbDxfFiler* filer, const char* marker, bool (*take)(void*, const AcDbResValue&),
                                void* context);
template <class Take>
Acad::ErrorStatus DxfInPart(AcDbDxfFiler* filer, const char* marker, Take take) {
  return DxfInPartImpl(filer, marker,
                       [](void* c, const AcDbResValue& item) { return (*static_cast<Take*>(c))(item); }, &take);
}

// An integer item read as a 16-bit signed value.
inline int Short(const AcDbResValue& item) { return static_cast<short>(item.intValue()); }

// XML: "%g" and "%d" children, and their readers, which leave the field unchanged when the child
// is missing.
void AddReal(CMarkup& xml, const char* tag, double v);
void AddInt(CMarkup& xml, const char* tag, int v);
void FindReal(CMarkup& xml, const char* tag, double& v);
void FindInt(CMarkup& xml, const char* tag, int& v);
void FindText(CMarkup& xml, const char* tag, std::string& v);

} // namespace ShadePartFiling
