// CHeatTranSubItem.h - a sub-item of a heating-consumption item: the envelope elements of one
// enclosure type in one orientation, of heated or of all spaces, with the bay-window switch; the
// window sub-item adds the glass-layer count, the external-shading switch and a K correction.
// Read from the "SubItem" elements of the settings file (".hcr").
#pragma once

class CMarkup;
class SCalMeanValue;
class SEnergySimulator;
struct CQHeatItem;

class CHeatTranSubItem {
public:
  CHeatTranSubItem() = default;
  virtual ~CHeatTranSubItem() = default;

  // Reads the attributes of the main element "SubItem" ("EnclsType", "OrientType", "HeatingSpace",
  // "BayWin"); absent ones keep their defaults, "BayWin" absent follows the standard's bay-board
  // setting (1 when on, else 0).
  // Appends the K items of the elements this sub-item stands for to `acc`, selected with the
  // engine's building under the model modes of its enclosure type; every mode set is put back.
  virtual void Collect(SEnergySimulator& engine, SCalMeanValue& acc) const;
  // The shading-coefficient items of windows and of closed-balcony windows; nothing here.
  virtual void CollectSC(SEnergySimulator&, SCalMeanValue&) const {}
  virtual void CollectBalconySC(SEnergySimulator&, SCalMeanValue&) const {}
  virtual void Load(const CMarkup& xml);
  // Adds a "SubItem" element at the writer's current level with the attributes Load reads.
  virtual void Save(CMarkup& xml) const;
  virtual bool IsWindow() const { return false; }

  int m_iEnclsType = 0;      // EnergyModel enclosure-type code; 0 for a name not in the table
  int m_iOrient = -1;        // 0 east, 1 south, 2 west, 3 north, 4 up, 5 down; -1 all
  bool m_bHeatingSpace = true; // only elements with a heated space on exactly one side
  int m_iBayWin = 0;         // 0 not given, 1 "否", 2 "是"
};

class CWinHeatTranSubItem : public CHeatTranSubItem {
public:
  // The common attributes, then "GlassLayer" (outside 0..3: 2), "ExtShade" and "ModiKCo"; no
  // "BayWin".
  void Collect(SEnergySimulator& engine, SCalMeanValue& acc) const override;
  void CollectSC(SEnergySimulator& engine, SCalMeanValue& acc) const override;
  void CollectBalconySC(SEnergySimulator& engine, SCalMeanValue& acc) const override;
  void Load(const CMarkup& xml) override;
  void Save(CMarkup& xml) const override;
  bool IsWindow() const override { return true; }

  int m_iGlassLayer = 0;     // 0 any; 1 to 3 that many glass layers
  bool m_bExtShade = false;  // windows with (true) or without an external shading that counts
  double m_dModiKCo = 1.0;   // factor on the K of every collected window
};

// The heating-period mean outside temperature of a run (°C): the engine's second calculation
// parameter, or below -300 the project's weather record; -1000 when neither gives one.
double QHeatOutsideTemp(SEnergySimulator& engine);
// A temperature from QHeatOutsideTemp below this (°C) is none.
inline constexpr double kQHeatNoOutsideTemp = -100.0;

// The K of perimeter ground before the building's attribute "周边地面K" may replace it: 0.52 at a
// heating-period mean outside temperature `te` of -5 °C or above (within 0.01), else 0.3; NaN (no
// K) without a temperature (below kQHeatNoOutsideTemp), never the value of the coldest band.
double QHeatPerimeterGroundK(double te);

// Empties `acc`, lets every sub-item of the item collect into it and turns the items into the item's
// K (W/(m²·K)) and area F (m²): the balcony-only mean, the plain mean for a reference or base
// building, the linear-bridge coefficient methods 4, 6 and 7, else the mean with the bridges' heat;
// then the item's ModifyK override. Sets item.K and item.F and answers K·F.
double CalcQHeatItemKF(SEnergySimulator& engine, CQHeatItem& item, SCalMeanValue& acc);
