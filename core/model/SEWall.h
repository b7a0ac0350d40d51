// SEWall.h - a wall of the model: its two side spaces, end columns and girder parts.
#pragma once

#include "model/SEMainEnclosure.h"

#include <memory>

class SEColumn;
class SEGirderData;

class SEWall : public SEMainEnclosure {
public:
  // The girder parts a wall can carry, in walk order.
  enum GirderPart : int { kGirder1 = 0, kGirder2 = 1, kGirderBar = 2, kGirderWall = 3, kGirderParts = 4 };

  SEWall();
  SEWall(const SEWall& other);
  SEWall& operator=(const SEWall& other);
  ~SEWall() override;

  SEObject* Clone() const override { return new SEWall(*this); }
  EnclosureType GetEnclosureType() override { return m_kind; }
  void SetEnclosureType(EnclosureType k) { m_kind = k; }
  void UnitConvert(double f) override;
  void TransformBy(const AcGeMatrix3d& m) override;
  // OnWallBegin, main-enclosure walk, start and end columns, the girder parts present, OnWallEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  SESpace* GetLeftSpace() const override { return m_pLeft; }
  SESpace* GetRightSpace() const override { return m_pRight; }
  void SetLeftSpace(SESpace* s) override { m_pLeft = s; }
  void SetRightSpace(SESpace* s) override { m_pRight = s; }
  SESpace* GetSpace() const override { return m_pLeft ? m_pLeft : m_pRight; }
  // Slot 34: the main-enclosure copy, then columns and girder parts copied.
  virtual void CopyTo(SEWall& dst, CPtrMap& map) const;

  SEColumn* GetStartColumn() const { return m_pStartCol.get(); }
  SEColumn* GetEndColumn() const { return m_pEndCol.get(); }
  // Take the column (null removes it).
  void SetStartColumn(SEColumn* c);
  void SetEndColumn(SEColumn* c);
  SEGirderData* GetGirder(GirderPart part) const { return m_girders[part].get(); }
  void SetGirder(GirderPart part, SEGirderData* g);

private:
  EnclosureType m_kind = kExtWall;
  SESpace* m_pLeft = nullptr;
  SESpace* m_pRight = nullptr;
  std::unique_ptr<SEColumn> m_pStartCol;
  std::unique_ptr<SEColumn> m_pEndCol;
  std::unique_ptr<SEGirderData> m_girders[kGirderParts];
};
