// CWinStructTrans.h - the make-up of one window construction from a frame and a glass, with the
// window's K and shading coefficient computed from them.
//
// The frame and glass values are those of the fixed tables in CWinStructTrans.cpp (typical values
// of frame kinds and of single, insulating and filmed glazing). K is
// area-weighted over frame and glass; so is the shading coefficient, an opaque frame contributing
// its own small SC (or none, as the applied standard may require).
#pragma once

#include <string>
#include <vector>

class CMarkup;

class CWinStructTrans {
public:
  CWinStructTrans() : CWinStructTrans(0, 1.0) {}
  // Reset, then the id, transmittance and data mode 1.
  CWinStructTrans(long id, double trans);
  CWinStructTrans(const CWinStructTrans&) = default;
  CWinStructTrans& operator=(const CWinStructTrans&) = default;

  static int FindById(const CWinStructTrans* item, const void* key);
  // Append the names of the frame table (5) and the glass table (82, separators included).
  static void GetFrameMatList(std::vector<std::string>& names);
  static void GetWinMatList(std::vector<std::string>& names);

  // The defaults: id -1, mode 1, T 0.83, frame "非隔热金属型材" (K 10.8, SC 0.15, ratio 0.15), glass
  // "3mm透明玻璃" (K 5.8, SC 1.0, one layer).
  void Reset();
  // The material becomes `name`; its table values are taken when a row has exactly that name
  // (true), else the numbers stay (false).
  bool SetFrameMat(const std::string& name);
  bool SetWinMat(const std::string& name);

  // Window K (W/(m²·K)): (1 − r)·glass K + r·frame K, r the frame area ratio.
  double CalcUValue() const;
  // Window SC from the glass SC; the glass SC back from a window SC `w`.
  double CalcScValue() const;
  double CalcGlsScValue(double w) const;

  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);

  long m_id = -1;
  int m_iDataMode = 1;
  double m_dTrans = 0.83;
  std::string m_sFrameMat;
  double m_dFrameK = 10.8;
  double m_dFrameSc = 0.15;
  double m_dFrameAreaRatio = 0.15;
  std::string m_sWinMat;
  double m_dWinK = 5.8;
  double m_dWinSc = 1.0;
  int m_iGlassLayerNum = 1;
};

// Window SC from a glass SC g, frame area ratio r and frame SC s: (1 − r)·g + r·f, f = s (or 0
// when the standard's extension flag 0x40 is set).
double CalcWinSelfSC(double glassSc, double frameRatio, double frameSc);
// Glass SC from a window SC w: (w − r·f)/(1 − r), w itself for r = 1, at most 1.0.
double CalcGlassSelfSC(double winSc, double frameRatio, double frameSc);
