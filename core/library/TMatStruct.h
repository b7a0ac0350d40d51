// TMatStruct.h - a construction: a named make-up of material layers with its heat-transfer
// coefficient K, thermal inertia index D and, for windows, its shading coefficient.
//
// Layers run from the outer surface (first) to the inner surface (last). The usage name is the
// category the construction stands under in a project's library ("外墙", "周边地面", ...) and
// decides which kind of element it is. A window construction's layers hold no materials: its first
// layer's id text is the number of glass layers.
#pragma once

#include "library/TMultiMat.h"
#include "library/TTreeItem.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

class CMapId2Mat;
class CStructDatEx;
class TMatLib;

class TMatStruct : public TTreeItem {
public:
  // The eight texts of one construction table row: id, name, K, D, SC, make-up, picture, remark.
  using Texts = std::array<std::string, 8>;

  // Takes ownership of `exData` (may be null).
  explicit TMatStruct(std::string name = {}, CStructDatEx* exData = nullptr);
  // The copy's layers refer to the same materials without owning them; it holds its own copy of
  // the extra data.
  TMatStruct(const TMatStruct& other);
  TMatStruct& operator=(const TMatStruct& other);
  ~TMatStruct() override;

  // Archive record: kind tag 1, name, remark, id, K, D, SC, make-up, picture.
  void operator>>(CArchive& ar) const override;
  void operator<<(CArchive& ar) override;
  TTreeItem* Clone() const override { return new TMatStruct(*this); }

  // Sets the construction from a table row's eight texts. A blank figure reads as 0; a figure, or a
  // layer's thickness or factor, that is not one finite number refuses the row: false, nothing
  // changed and `refusal` naming the column (or the make-up's layer) and the text.
  bool Init(const Texts& texts, std::string* refusal = nullptr);
  // With `pathName` the name text is the construction's path below the root.
  void Format(Texts& texts, bool pathName) const;

  const std::string& GetIdText() const { return m_id; }
  void SetIdText(std::string id) { m_id = std::move(id); }
  // The id read whole: nothing (and `refusal`, when given, naming the construction and its id text)
  // for an id text that is not one whole number ("12abc", "1,5", "", "1e400").
  std::optional<long> ReadId(std::string* refusal = nullptr) const;
  // The id, or kUnreadId when its text is not one whole number.
  long GetId() const;
  void SetId(long id);
  // GetId's answer for an id text that is not one whole number: no construction, transmittance
  // record or drawn part carries it, so a look-up by it finds nothing -- never the construction
  // whose id is the text's leading digits, nor the "any construction" of -1 or the default of 0.
  static constexpr long kUnreadId = std::numeric_limits<int>::min();

  TMultiMat& GetLayers() { return m_layers; }
  const TMultiMat& GetLayers() const { return m_layers; }
  TMultiMat& GetLayers2() { return m_layers2; }
  const TMultiMat& GetLayers2() const { return m_layers2; }
  const std::string& GetPicture() const { return m_picture; }
  void SetPicture(std::string v) { m_picture = std::move(v); }
  const std::string& GetRemark() const { return m_remark; }
  void SetRemark(std::string v) { m_remark = std::move(v); }
  const std::string& GetUsageName() const { return m_usage; }
  void SetUsageName(std::string v) { m_usage = std::move(v); }

  CStructDatEx* GetExData() const { return m_exData; }
  // Null deletes the current extra data; another pointer replaces (and deletes) it.
  void SetExData(CStructDatEx* data);
  void DelExData();
  // Sets the extra resistance of the extra data to none ("无", 0).
  void SetExData0();

  // Copies everything from `src`; with `ownMats` the layers take private copies of their materials.
  void CopyFrom(const TMatStruct& src, bool ownMats);
  // Same name, D, SC and K (3 decimals), same extra data when both have some, same make-up text.
  bool IsSameWith(const TMatStruct& other) const;
  bool ObtainMats();
  void SetAutoDelMat(bool owns);

  // Links both layer lists to the library's materials (nothing for a window construction). When a
  // material is missing and the id is not empty, two lines name the construction on the command
  // line. True when every layer found its material.
  bool FindMatPtrIn(TMatLib& lib, bool copy);
  bool FindMatPtrIn(const CMapId2Mat& map, bool copy);
  void MakeAdjustEqualTo1(TMatLib& lib);
  bool GetMatIdUsed(int matId) const;
  // Appends 10 mm of the library's least conductive material on the inner side unless some layer
  // already insulates (λ ≤ 0.3 or ≤ that material's λ).
  void AddInsulatingLayerFrom(TMatLib* lib);

  // Total thickness (mm); weight per area (kg/m²); heavy at 200 kg/m² or more.
  int GetTotalThickness() const { return m_layers.TolThick(); }
  double CalcWeightPerArea() const { return m_layers.CalcWeightPerArea(); }
  bool IsWeightConstruct1() const { return CalcWeightPerArea() > 199.99999; }

  TMatLayer* GetMaxSMatLayer();
  TMatLayer* GetMinCondLay();
  TMatLayer* GetMaxThickLay();
  TMatLayer* GetMatMaxRLay();
  TMatLayer* GetMatMaxWLay();
  // Number of glass layers of a window construction (1 to 3, else 2).
  int GetWinNumLayer() const;

  bool ParentNameIsWindow() const;
  bool ParentNameFindInnerFloor() const;
  bool ParentNameFindGroundFloor() const;
  bool IsUnderGndStruct() const;

  // D as stored; D recomputed from the layers (3 decimals), stored and answered.
  double GetDValue() const { return m_D; }
  void SetDValue(double d) { m_D = d; }
  float GetD();
  void CalInertiaIndex();
  // K as stored (W/(m²·K)).
  double OnlyGetUValue() const { return m_K; }
  void SetUValue(double k) { m_K = k; }
  // Shading coefficient as stored.
  double GetStoredSC() const { return m_SC; }
  void SetSC(double sc) { m_SC = sc; }

  // ---- Steady thermal values (TMatStructThermal.cpp; GB 50176 sums over the first layer list) ----
  // Resistance of the layers (m²·K/W); vapour resistance of the layers.
  double CalcMatR() const { return m_layers.CalR(); }
  double CalcH() const { return m_layers.CalH(); }
  // Inner and outer surface resistances (m²·K/W) by the usage name and the standard.
  void CalcAirR(double& rIn, double& rOut) const;
  // (rIn0, rOut0) with the inner-element and ground rules only; summer (0.11, 0.05), winter
  // (0.11, 0.04); these ignore the standard.
  void _CalcAirR(double& rIn, double& rOut, double rIn0, double rOut0) const;
  void CalcAirR_Summer(double& rIn, double& rOut) const { _CalcAirR(rIn, rOut, 0.11, 0.05); }
  void CalcAirR_Winter(double& rIn, double& rOut) const { _CalcAirR(rIn, rOut, 0.11, 0.04); }
  // Total resistance: layers + surfaces + extra resistance (m²·K/W).
  double CalcR() const;
  // K (W/(m²·K)) from the layers, with the ground rules, rounded to 3 decimals.
  double CalcK() const;
  // 1 / (layers + rIn + rOut); 0 when that sum is at most 1e-9.
  double CalMatK(double rIn, double rOut) const;
  double CalMatK_Summer() const;
  double CalMatK_Winter() const;
  // 1 / (layers + surfaces) without the extra resistance; the argument has no effect.
  double CalcKB(int unused = 0) const;
  // Resistance of the layers whose corrected conductivity is below `limit` (W/(m·K)); a limit
  // within 0.0001 of 1.16 stands for the standard's limit.
  double CalcInsMatR(double limit = 1.16) const;
  // Resistance of the layers the standard's insulation-layer judge accepts.
  double CalcNormalInsMatR() const;
  // The resistance that checks compare with a required R (m²·K/W).
  double CalcCheckR();
  // Own resistance 1/K − rIn − rOut from the stored K; 0 (R untouched) when K is below 1e-6.
  int CalcSelfR(double& r);
  // R0 / CalcR with R0 the resistance left for the layers by *pK (or by the stored K without pK);
  // 1.0 when CalcR is at most 1e-6. When R0 is below 1e-6 the K is too large for the layers, and
  // the user is warned with a message box ("\n警告：%s号构造传热系数过大，可能设置有误", the id).
  double GetRRatio(const double* pK);
  double GetDRatio() const;
  // Extra resistance of the extra data (m²·K/W), 0 without; whether it depends on ρ.
  double GetExR() const;
  bool ExRIsByRou() const;

  // K as the rest of the system uses it (W/(m²·K)); with `withoutOuterSurface` non-zero the outer
  // surface resistance is taken out.
  double GetUValue(int withoutOuterSurface);
  // Stores K = CalcK().
  void CalUValue() { m_K = CalcK(); }
  bool NeedCalcGroundK() const;
  bool IsNeed2CalUValue() const;
  bool IsNeed2CalDValue() const;
  // Stored K and D are those of the layers (3 decimals); never for a window construction.
  bool IsAutoCal() const;

  // Solar absorptance ρ of the outer surface.
  bool HasRou() const;
  double GetRou(bool corr) const;
  void SetRou(double rho);
  std::string GetRouStr(bool corr) const;

  // Shading coefficients: doors ρ·K/16.5, others the stored SC; glass SC from the window make-up;
  // SHGC = SC × 0.87.
  double GetSCValue();
  double GetSC() { return GetSCValue(); }
  // NaN when no settings context is installed (reported).
  double GetGlassSC();
  double GetSHGC() { return GetSC() * 0.87; }

  // Tolerance tests against required values.
  bool EqualUValue(double k) const;
  bool EqualUDValue(double k, double d, double rho) const;
  bool EqualWinPara(double k, double sc);
  bool EqualRDValue(double r, double d);

  // Thickness fitting: adjusts layer thicknesses until the construction reaches a target K, R
  // (m²·K/W), (K, D) or (R, D); false, nothing changed, when it cannot.
  bool SetK(double k);
  bool SetR(double r);
  bool SetKD(double k, double d);
  bool SetRD(double r, double d);

  // The Hainan insulating coating's extra resistance and the K with it, by orientation
  // (Vesk::OrientType).
  double GetExR_Insulate_HaiNan(int orient) const;
  double GetK_Insulate_HaiNan(int orient);

private:
  bool IsGroundElement(int grdKMethod) const;
  double GroundFormulaK(double rIns) const;
  // The check resistance of the layers as they are now, for the fitting: a ground construction's
  // check resistance, any other construction's total resistance.
  double FitCheckR() const;
  bool FitTwoLayers(double rt, double d, bool byCheckR);
  template <class Lib> bool LinkLayers(Lib& lib, bool copy);
  void ReportMissingMaterial() const;

  std::string m_id;
  double m_D = 0;
  TMultiMat m_layers;
  TMultiMat m_layers2;
  std::string m_picture;
  std::string m_further;
  std::string m_remark;
  std::string m_usage;
  double m_SC = 0;
  double m_K = 0;
  CStructDatEx* m_exData = nullptr;
};
