// WinRadCalc.h - the result tree of a window irradiation run: storeys, dwellings, rooms and their
// exterior windows with the irradiation of each season, with and without obstruction.
//
// Every node knows the drawing object it stands for by its handle (none for storeys and the root).
// Irradiation in kWh per window and season; window areas in m² (the model is in metres).
#pragma once

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPoly2D.h"

#include <memory>
#include <string>
#include <vector>

class SEBuilding;
class SESpace;
struct SEWinRadCalcPara;

namespace WinRadCalc {

// Node kinds.
enum Kind { kOpening = 1, kRoom = 2, kApartment = 3, kStorey = 4, kRoot = 5 };

class PObject {
public:
  PObject(int kind, std::string handle) : m_kind(kind), m_handle(std::move(handle)) {}
  virtual ~PObject() = default;
  PObject(const PObject&) = delete;
  PObject& operator=(const PObject&) = delete;

  int m_kind;
  std::string m_handle; // the drawing object's handle; empty for storeys and the root
};

class PRoom;
class PStorey;

class POpening : public PObject {
public:
  // The six values: summer with shading, summer unobstructed, winter with shading, winter
  // unobstructed, rest of the year with shading, rest of the year unobstructed (kWh).
  static constexpr int kValues = 6;

  POpening(PRoom* room, std::string handle, std::string label) : PObject(kOpening, std::move(handle)), m_pRoom(room), m_sLabel(std::move(label)) {}
  // "东", "南", "西", "北", "上", "下"; empty for any other class (a window without host).
  std::string OrientText() const;

  PRoom* m_pRoom;
  std::string m_sLabel;
  int m_iOrient = -1;
  double m_dValues[kValues] = {};
  double m_dArea = 0.0; // m²
};

class PRoom : public PObject {
public:
  PRoom(PStorey* storey, std::string handle, std::string code, std::string desc)
      : PObject(kRoom, std::move(handle)), m_pStorey(storey), m_sCode(std::move(code)), m_sDesc(std::move(desc)) {}
  // "%s[%s]" of the code and description.
  std::string Label() const;

  PStorey* m_pStorey;
  std::string m_sCode, m_sDesc;
  std::vector<std::unique_ptr<POpening>> m_windows;
};

class PApartment : public PObject {
public:
  PApartment(PStorey* storey, std::string handle, std::string code, XPoly2D outline)
      : PObject(kApartment, std::move(handle)), m_pStorey(storey), m_sCode(std::move(code)), m_outline(std::move(outline)) {}
  std::string Label() const; // "户:%s"

  PStorey* m_pStorey;
  std::string m_sCode;
  XPoly2D m_outline;
  std::vector<std::unique_ptr<PRoom>> m_rooms;
};

class PStorey : public PObject {
public:
  PStorey(int number, const AcGeMatrix3d& placement) : PObject(kStorey, {}), m_iNumber(number), m_placement(placement) {}
  std::string Label() const; // "第%d层"

  int m_iNumber;
  AcGeMatrix3d m_placement;
  std::vector<std::unique_ptr<PApartment>> m_apartments;
  std::vector<std::unique_ptr<PRoom>> m_rooms; // rooms of no dwelling
};

class CWinRadCalc : public PObject {
public:
  explicit CWinRadCalc(const SEWinRadCalcPara* para) : PObject(kRoot, {}), m_pPara(para) {}
  static std::string Label() { return "根节点"; }

  const SEWinRadCalcPara* m_pPara; // not owned
  std::vector<std::unique_ptr<PStorey>> m_storeys;

  // Builds the tree from a model whose windows hold their irradiation: storey by storey, the
  // dwellings with their rooms, then the rooms of no dwelling; a storey without rooms is left out.
  void BuildFrom(const SEBuilding& building);
};

} // namespace WinRadCalc
