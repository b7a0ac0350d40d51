// CPsLine.h - a process line of a psychrometric chart: two state points and the airflow between.
//
// The ends are positions in the owning chart's point list (-1 = not set). From the end states the
// line gives the heat Q = Δh × G, the moisture W = Δd × G / 1000 and the heat-moisture ratio
// ε = Δh / Δd × 1000 (kJ/kg). G is the flow of dry air (kg/h on the chart's hints, so Q in kJ/h and
// W in kg/h). A line has no stored name: its name joins its points' names.
#pragma once

#include <string>

class AcDbDwgFiler;
class CPsPoint;
class QelIdGraph;

class CPsLine {
public:
  explicit CPsLine(QelIdGraph* owner = nullptr);
  CPsLine(const CPsLine&) = default;
  CPsLine& operator=(const CPsLine&) = default;

  // Accept -1 (not set) or a position of the owner's point list; false without an owner.
  bool SetStartPoint(int index);
  bool SetEndPoint(int index);
  int GetStartPoint() const { return m_nStart; }
  int GetEndPoint() const { return m_nEnd; }
  void SwapPoint();
  // Stores G only when G > 0 (not a number is refused too).
  bool SetAirflow(double g);
  double GetAirflow() const { return m_dAirflow; }
  QelIdGraph* GetOwner() const { return m_pOwner; }
  void SetOwner(QelIdGraph* owner) { m_pOwner = owner; }

  // The start point's name followed by the end point's; empty without owner or valid ends.
  std::string GetName() const;
  // Heat of the process Δh × G (kJ/kg × airflow unit); NaN without valid ends.
  double GetQ() const;
  // Moisture of the process Δd × G × 0.001 (kg of water per airflow unit); NaN without valid ends.
  double GetW() const;
  // Heat-moisture ratio ε (kJ/kg): ±∞ without change of humidity ratio, NaN without any change
  // or without valid ends.
  double GetRSB() const;
  // ε as text: "+∞" or "-∞" for the infinite ratios, otherwise format (printf, one double).
  void FormatRSB(const std::string& format, std::string& out) const;
  // Ends the line where the process of ratio ε from its start meets the saturation curve, adding
  // that state to the owner. Nothing changes from a saturated start, when the process never reaches
  // saturation ahead of the start, or when the owner refuses the new point.
  void SetRSB(double rsb);

  // The line record of a drawing: derived name, start, end, airflow.
  void dwgOutFields(AcDbDwgFiler* filer) const;
  void dwgInFields(AcDbDwgFiler* filer);

private:
  // The two end states; false without owner or with an end outside the point list.
  bool Ends(CPsPoint& start, CPsPoint& end) const;
  bool ValidIndex(int index) const;

  int m_nStart = -1;
  int m_nEnd = -1;
  double m_dAirflow = 0.0;
  QelIdGraph* m_pOwner = nullptr;
};
