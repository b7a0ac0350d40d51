// SEOpening.h - an opening in a main enclosure (base of windows and doors), with its lintel.
#pragma once

#include "model/SEEnclosure.h"

#include <memory>

class SEGirderData;
class SEMainEnclosure;

class SEOpening : public SEEnclosure {
public:
  SEOpening();
  SEOpening(const SEOpening& other);
  SEOpening& operator=(const SEOpening& other);
  ~SEOpening() override;

  SEObject* Clone() const override { return new SEOpening(*this); }
  // OnOpeningBegin, the enclosure walk, the lintel (OnLintelBegin, girder walk, OnLintelEnd),
  // OnOpeningEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  void UnitConvert(double f) override;
  void TransformBy(const AcGeMatrix3d& m) override;
  // Slot 27: the enclosure copy; the host is re-pointed through the map, the lintel copied.
  virtual void CopyTo(SEOpening& dst, CPtrMap& map) const;

  // The wall or slab holding the opening; not owned.
  SEMainEnclosure* GetHost() const { return m_pHost; }
  void SetHost(SEMainEnclosure* host) { m_pHost = host; }
  SEGirderData* GetLintel() const { return m_pLintel.get(); }
  // Takes the lintel (null removes it).
  void SetLintel(SEGirderData* lintel);
  SESpace* GetLeftSpace() const override;
  SESpace* GetRightSpace() const override;

protected:
  bool ExteriorOfHost() override;

private:
  SEMainEnclosure* m_pHost = nullptr;
  std::unique_ptr<SEGirderData> m_pLintel;
};
