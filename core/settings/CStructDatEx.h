// CStructDatEx.h - the extra data of one construction of a project: whether its values are
// computed automatically, the additional thermal resistance granted to certain outer surfaces, and
// the solar absorptance ρ of its outer surface (its own or the project's default).
//
// The additional resistances are those of the thermal design code for hot-summer regions (light
// finishes, shaded east and west walls, foil-lined air gaps, wet, water-covered or planted roofs).
// A construction owns at most one record; the working set stores them in its file.
#pragma once

#include "base/CObject.h"

#include <string>
#include <vector>

class CMarkup;
class TMatStruct;

class CStructDatEx : public CObject {
  DECLARE_SERIAL(CStructDatEx)

public:
  // Archive version of the record.
  static int g_iVersion;

  CStructDatEx() : CStructDatEx(0, 0) {}
  CStructDatEx(long id, int autoCal);
  CStructDatEx(const CStructDatEx&) = default;
  CStructDatEx& operator=(const CStructDatEx&) = default;
  ~CStructDatEx() override = default;

  // Comparison of id-keyed lists: `key` points to a long id; 0 equal, 1 key greater, -1 smaller.
  static int FindById(const CStructDatEx* item, const void* key);
  // The extra resistances offered ("value(description)"): kind 0 walls, any other roofs; the
  // standard's when it gives some, else the built-in lists.
  static void GetValidExR(std::vector<std::string>& list, int kind);

  long GetId() const { return m_id; }
  void SetId(long id) { m_id = id; }
  bool IsAutoCal() const { return m_bAutoCal; }
  void SetAutoCal(bool on) { m_bAutoCal = on; }

  // The extra resistance that counts (m²·K/W): the stored value when extra resistances count for
  // the project, else 0.
  double GetExRVal() const;
  // The stored value and description, whether they count or not.
  double GetExRValue() const { return m_dExRVal; }
  const std::string& GetExRDesc() const { return m_sExRDesc; }
  // "value(description)", "0.0(无)" when extra resistances do not count.
  std::string GetExR() const;
  void SetExR(const std::string& text);
  // The extra resistance depends on the absorptance (its description holds "ρ").
  bool ByRou() const;

  // The absorptance that applies to `st` (corrected by the standard when `corr`), and as text.
  double GetRouVal(const TMatStruct& st, bool corr) const;
  std::string GetRou(const TMatStruct& st, bool corr) const;
  void SetRou(const std::string& text);
  // Stores ρ as the record's own absorptance (negative: the project default), description empty.
  void SetRouValue(double rho);
  double GetRouValue() const { return m_dRouVal; }
  bool IsDefRou() const { return m_bDefRou; }
  const std::string& GetRouDesc() const { return m_sRouDesc; }

  // Same extra resistance, default flag, absorptance and descriptions (id and auto flag ignored).
  bool IsSameWith(const CStructDatEx& other) const;

  // XML: child elements at the current position of the element the caller opened.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 2, id, auto flag, extra-resistance description and value, absorptance
  // description and value. A later version throws CFileException.
  void Serialize(CArchive& ar) override;

private:
  long m_id = 0;
  bool m_bAutoCal = false;
  std::string m_sExRDesc = "无";
  double m_dExRVal = 0;
  bool m_bDefRou = true;
  std::string m_sRouDesc;
  double m_dRouVal = -1.0;
};

// Whether additional resistances count for the current project: no project is current, its
// climate region is hot-summer, warm-winter, or the standard lists additional resistances.
bool IsExRCounted();
