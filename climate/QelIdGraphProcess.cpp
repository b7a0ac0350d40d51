// QelIdGraphProcess.cpp - air-handling processes on the chart: the end state of a process of given
// heat-moisture ratio, adiabatic mixing of two streams, the supply state and airflow that meet a
// room's loads, and the single-return-air summer process.
//
// End states are found on the chart drawing, where the process line from the start state meets
// the line (or curve) of the target property. Loads Q and W must be in units whose ratio is kJ per
// kg of water (kJ/h and kg/h give airflows of dry air in kg/h).
#include "QelIdGraph.h"

#include "PsChartTolerance.h"
#include "PsCurvePolyline.h"

#include "draftkernel/XPoly2D.h"

#include <cmath>

bool CalPsPoint(const CPsPoint& start, const double& rsb, int kind, const double& value, CPsPoint& end) {
  const QelIdGraph* chart = start.GetOwner();
  if (!chart)
    return false;
  if (start.Get_Fa() == 100.0) {
    end = start;
    return true;
  }
  AcGeVector3d dir;
  chart->Get_rsbx_Dir(rsb, dir);
  const AcGePoint3d from = chart->HDToLoc(start);
  const AcGeLine3d process(from, dir);
  const AcGePoint3d origin = chart->GetOrigin();
  AcGeLine3d target;
  switch (kind) {
  case kPsByTemperature: {
    CPsPoint dry(start), wet(start);
    dry.Set_D_T(QelIdGraph::m_dMinHumidity, value);
    wet.Set_D_T(QelIdGraph::m_dMaxHumidity, value);
    target = AcGeLine3d(chart->HDToLoc(dry), chart->HDToLoc(wet));
    break;
  }
  case kPsByRH: {
    XPoly2D curve;
    chart->GetOneRH(value, curve);
    AcGePoint3d hit;
    if (!PsFirstCrossing(curve, from, dir, hit))
      return false;
    end = chart->LocToHD(hit);
    return true;
  }
  case kPsByHumidity:
    target.set(origin + QelIdGraph::m_vtHumidityAxis * (value * chart->GetHumidityUnitSPLength()), QelIdGraph::m_vtHumidity);
    break;
  case kPsByEnthalpy:
    target.set(origin + QelIdGraph::m_vtEnthalpyAxis * (value * chart->GetEnthalpyUnitSPLength()), QelIdGraph::m_vtEnthalpy);
    break;
  case kPsByWetBulb: {
    CPsPoint sat(start);
    if (!sat.Set_T_Fa(value, 100.0))
      return false;
    AcGeVector3d wetDir;
    chart->Get_rsbx_Dir(PsChart::kCpWater * value, wetDir);
    target.set(chart->HDToLoc(sat), wetDir);
    break;
  }
  case kPsByDewPoint: {
    CPsPoint sat(start);
    if (!sat.Set_T_Fa(value, 100.0))
      return false;
    target.set(chart->HDToLoc(sat), QelIdGraph::m_vtHumidity);
    break;
  }
  case kPsByVaporPress: {
    const double b = chart->GetAirPress();
    if (!(value < b))
      return false;
    const double d = PsChart::kMolarRatio * value / (b - value);
    target.set(origin + QelIdGraph::m_vtHumidityAxis * (d * chart->GetHumidityUnitSPLength()), QelIdGraph::m_vtHumidity);
    break;
  }
  default:
    return false;
  }
  AcGePoint3d x;
  if (!process.intersectWith(target, x))
    return false;
  end = chart->LocToHD(x);
  return true;
}

int QelIdGraph::AddProcessLine(int start, int end, double airflow) {
  CPsLine line(this);
  if (!line.SetStartPoint(start) || !line.SetEndPoint(end))
    return -1;
  line.SetAirflow(airflow); // a zero airflow is refused and stays 0
  return AddLine(line);
}

bool QelIdGraph::AddPsLineByRsb(int point, const double& rsb, const double& airflow, int kind, const double& value,
                                int& newPoint, int& newLine) {
  if (point < 0 || point >= GetPointCount() || airflow < 0)
    return false;
  CPsPoint end(this);
  if (!CalPsPoint(GetPointAt(point), rsb, kind, value, end))
    return false;
  newPoint = AddPoint(end);
  if (newPoint < 0)
    return false;
  newLine = AddProcessLine(point, newPoint, airflow);
  return newLine >= 0;
}

bool QelIdGraph::AddMixPsLines(int point1, int point2, int& mixPoint, const double& airflow1, const double& airflow) {
  const int n = GetPointCount();
  // A total airflow of 0 leaves nothing to mix (and the mixing rule would divide by it).
  if (point1 < 0 || point1 >= n || point2 < 0 || point2 >= n || point1 == point2 || airflow1 > airflow ||
      airflow1 < 0 || !(airflow > 0) || mixPoint >= n)
    return false;
  const CPsPoint& p1 = GetPointAt(point1);
  const CPsPoint& p2 = GetPointAt(point2);
  const double g2 = airflow - airflow1;
  const double h = (p1.GetEnthalpy() * airflow1 + p2.GetEnthalpy() * g2) * (1.0 / airflow);
  const double d = (p1.GetHumidity() * airflow1 + p2.GetHumidity() * g2) * (1.0 / airflow);
  CPsPoint mix(this, h, d);
  const bool fog = mix.IsDewState();
  if (fog)
    mix.TrunToDewState();
  if (mixPoint >= 0) {
    // The mix point keeps its name: only its state changes.
    if (!assertWriteEnabled())
      return false;
    GetPointAt(mixPoint).Set_D_H(mix.GetHumidity(), mix.GetEnthalpy());
  } else {
    mixPoint = AddPoint(mix);
    if (mixPoint < 0)
      return false;
  }
  // Mixing into fog: the mixed state is shown at saturation, without mixing lines.
  if (fog)
    return true;
  AddProcessLine(point1, mixPoint, airflow1);
  AddProcessLine(point2, mixPoint, g2);
  return true;
}

bool QelIdGraph::CalSendAirflow(int roomPoint, const double& q, const double& w, double& sendTempDiff, int& sendPoint,
                                int& sendLine, const double& fa) {
  if (roomPoint < 0 || roomPoint >= GetPointCount())
    return false;
  const double rsb = q / w;
  const CPsPoint room = GetPointAt(roomPoint);
  const bool onCurve = sendTempDiff >= PsChart::kNotGivenTempDiff;
  if (onCurve) {
    // The supply state where the room's process line meets the curve φ; a provisional airflow
    // until the real one is known.
    if (!AddPsLineByRsb(roomPoint, rsb, 1000.0, kPsByRH, fa, sendPoint, sendLine))
      return false;
    sendTempDiff = room.Get_T() - GetPointAt(sendPoint).Get_T();
  } else {
    CPsPoint send(this);
    if (!CalPsPoint(room, rsb, kPsByTemperature, room.Get_T() - sendTempDiff, send))
      return false;
    if (send.IsDewState()) {
      send.TrunToDewState();
      sendTempDiff = room.Get_T() - send.Get_T();
    }
    if (sendPoint >= GetPointCount())
      return false; // names no point
    if (sendPoint >= 0) {
      if (!assertWriteEnabled())
        return false;
      GetPointAt(sendPoint).Set_D_H(send.GetHumidity(), send.GetEnthalpy());
    } else {
      sendPoint = AddPoint(send);
      if (sendPoint < 0)
        return false;
    }
    sendLine = AddProcessLine(sendPoint, roomPoint, 0.0);
  }
  if (sendLine < 0)
    return false;
  const CPsPoint send = GetPointAt(sendPoint);
  double airflow;
  if (std::fabs(q) >= PsChart::kNoLoad)
    airflow = q / (room.GetEnthalpy() - send.GetEnthalpy());
  else if (std::fabs(w) >= PsChart::kNoLoad)
    airflow = w * 1000.0 / (room.GetHumidity() - send.GetHumidity());
  else
    airflow = q / (room.GetEnthalpy() - send.GetEnthalpy());
  CPsLine& line = GetLineAt(sendLine);
  if (onCurve)
    line.SwapPoint(); // every supply line runs from the supply state to the room
  line.SetAirflow(std::fabs(airflow));
  return true;
}

bool QelIdGraph::CalOneReturnAirSummer(int roomPoint, const double& q, const double& w, int outdoorPoint,
                                       const double& freshAir, double& sendTempDiff, int& sendPoint, int& coilPoint,
                                       int& mixPoint, int& sendLine, const double& fa, const double& fanTempRise,
                                       const double& returnTempRise) {
  if (roomPoint < 0 || roomPoint >= GetPointCount() || outdoorPoint < 0 || outdoorPoint >= GetPointCount())
    return false;
  // Return air: the room state, warmed on its way back when a rise is given.
  const CPsPoint room = GetPointAt(roomPoint);
  int returnPoint = roomPoint;
  const bool returnRise = returnTempRise > PsChart::kNoTempRise;
  if (returnRise) {
    CPsPoint back(this);
    back.Set_D_T(room.GetHumidity(), room.Get_T() + returnTempRise);
    if (back.IsDewState())
      return false;
    returnPoint = AddPoint(back);
    if (returnPoint < 0)
      return false;
  }
  const bool tempDiffGiven = sendTempDiff < PsChart::kNotGivenTempDiff;
  sendLine = -1;
  if (!CalSendAirflow(roomPoint, q, w, sendTempDiff, sendPoint, sendLine, fa))
    return false;
  const double airflow = GetLineAt(sendLine).GetAirflow();
  const double fresh = freshAir < 0 ? -freshAir : airflow * freshAir * 0.01;
  if (!AddMixPsLines(outdoorPoint, returnPoint, mixPoint, fresh, airflow))
    return false;
  // The fan warms the coil's leaving air up to the supply state.
  const CPsPoint send = GetPointAt(sendPoint);
  int fanInlet = sendPoint;
  if (fanTempRise > PsChart::kNoTempRise && tempDiffGiven) {
    CPsPoint beforeFan(this);
    beforeFan.Set_D_T(send.GetHumidity(), send.Get_T() - fanTempRise);
    if (beforeFan.IsDewState())
      return false;
    fanInlet = AddPoint(beforeFan);
    if (fanInlet < 0)
      return false;
    AddProcessLine(fanInlet, sendPoint, airflow);
  }
  CPsPoint coil(this);
  if (!coil.Set_D_Fa(send.GetHumidity(), fa))
    return false;
  coilPoint = AddPoint(coil);
  if (coilPoint < 0)
    return false;
  AddProcessLine(coilPoint, fanInlet, airflow);
  AddProcessLine(mixPoint, coilPoint, airflow);
  if (returnRise)
    AddProcessLine(roomPoint, returnPoint, airflow);
  return true;
}
