// CWorkSetExtShades.h - the external-shading library a working set owns: its CPrExtShadeDataList
// behind the working set's interface (settings/IWorkSetExtShades.h).
#pragma once

#include "records/CPrExtShadeDataList.h"
#include "settings/IWorkSetExtShades.h"

class TWorkSet;

class CWorkSetExtShades final : public IWorkSetExtShades {
public:
  CWorkSetExtShades() = default;
  CWorkSetExtShades(const CWorkSetExtShades& other) : IWorkSetExtShades(), m_list(other.m_list) {}
  CWorkSetExtShades& operator=(const CWorkSetExtShades&) = delete;

  std::unique_ptr<IWorkSetExtShades> Clone() const override;
  void Init() override { m_list.Init(); }
  void SaveTo(CMarkup& xml) const override { m_list.SaveTo(xml); }
  void LoadFrom(CMarkup& xml) override;
  void Serialize(CArchive& ar) override { m_list.Serialize(ar); }
  int Count() const override { return m_list.Length(); }

  CPrExtShadeDataList& List() { return m_list; }
  const CPrExtShadeDataList& List() const { return m_list; }

  // The shading library of a working set; null for none or when it holds no library of this kind.
  static CPrExtShadeDataList* Of(TWorkSet* workSet);

private:
  CPrExtShadeDataList m_list;
};
