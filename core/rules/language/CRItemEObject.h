// CRItemEObject.h - the model element a result row is about: an envelope element, a space or an
// apartment of the building model, or none.
#pragma once

class SEEnclosure;
class SESpace;
class SEApartment;

class CRItemEObject {
public:
  enum Type : int { kEnclosure = 0, kSpace = 1, kApartment = 2 };

  void SetObject(SEEnclosure* object) { Set(object, kEnclosure); }
  void SetObject(SESpace* object) { Set(object, kSpace); }
  void SetObject(SEApartment* object) { Set(object, kApartment); }

  // The element (null: none); its class is told by GetType().
  void* GetObject() const { return m_pObject; }
  int GetType() const { return m_type; }

private:
  void Set(void* object, int type) {
    m_pObject = object;
    m_type = type;
  }

  void* m_pObject = nullptr; // not owned; the building model outlives its result rows
  int m_type = kEnclosure;
};
