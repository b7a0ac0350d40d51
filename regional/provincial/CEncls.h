// CEncls.h - an envelope item of the provincial engines with its enclosure type and orientation.
//
// The wrapper points at a weighted-mean item (not owned) and gives, for an hour 0..23 of the summer
// design day, the temperature difference that drives its heat gain (K) and the gain (W). This class
// is conduction with the outdoor air (doors, windows, and in Jiangsu internal partitions, whose
// difference is that of their two neighbour spaces); CMainEncls is an opaque element under the
// sun, CWinEncls the solar gain of a window.
#pragma once

#include "ProvinceVariant.h"

#include <string>

class SCalItem;
class SEEnclosure;
class TMatStruct;

class CEncls {
public:
#ifdef VESK_PROVINCE_GUIZHOU
  CEncls(SCalItem* item, int type, int orient);
#else
  // `epsilon`: the correction coefficient of the heating loss.
  CEncls(SCalItem* item, int type, int orient, double epsilon);
  double GetEpsilon() const { return m_dEpsilon; }
#endif
  virtual ~CEncls() = default;
  CEncls(const CEncls&) = delete;
  CEncls& operator=(const CEncls&) = delete;

  // Temperature difference of the hour (K): t_e(h) − 26; in Jiangsu the internal difference for
  // partitions between spaces.
  virtual double TempDiff(int hour);
  // Heat gain of the hour (W): TempDiff × K × A.
  virtual double Gain(int hour);

  SCalItem* GetItem() const { return m_pItem; }
  int GetType() const { return m_iType; }
  int GetOrient() const { return m_iOrient; }
  double GetK() const;  // W/(m²·K)
  double GetA() const;  // m²
  double GetKA() const { return GetK() * GetA(); } // W/K
  int GetStructId() const;
  TMatStruct* GetStruct() const { return m_pStruct; }
  std::string GetStructName() const;
  int GetLag() const { return m_iLag; }          // ξ, whole hours; 0 without construction
  double GetDecrement() const { return m_dNu; }  // ν; 0 without construction
  double GetSC() const { return m_dSC; }         // 1 without construction
  double GetRou() const { return m_dRou; }       // solar absorptance ρ
  // The label of the report tables: the item kind's or enclosure type's name, with the orientation.
  std::string GetLabel(bool withOrient = true) const;

#ifdef VESK_PROVINCE_JIANGSU
  // Whether the type is an internal one, whose difference is that of its neighbour spaces.
  static bool IsInternalType(int type);
  // The summer temperatures of the colder and the warmer neighbour space (°C) and their spaces'
  // codes; false with fewer than two neighbours.
  bool GetNeighbourTemps(double& colder, double& warmer, std::string* colderCode = nullptr,
                         std::string* warmerCode = nullptr) const;
  // The internal difference ΔT_int (K), independent of the hour.
  double InternalDiff() const;
#endif

protected:
  // The item's element when the item is made from one element (kind 0), else null.
  SEEnclosure* ItemElement() const;

  SCalItem* m_pItem;
  int m_iType;
  int m_iOrient;
#ifdef VESK_PROVINCE_JIANGSU
  double m_dEpsilon;
#endif
  TMatStruct* m_pStruct = nullptr;
  int m_iLag = 0;
  double m_dNu = 0.0;
  double m_dSC = 1.0;
  double m_dRou = 0.0;
};
