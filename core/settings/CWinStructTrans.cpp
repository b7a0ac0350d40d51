// CWinStructTrans.cpp - the make-up of one window construction from a frame and a glass.
#include "settings/CWinStructTrans.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/ProjectStdLink.h"
#include "settings/StoredNumber.h"

#include <cmath>
#include <cstdlib>

namespace {

struct FrameRow {
  const char* name;
  double k;     // W/(m²·K)
  double sc;    // shading coefficient of the frame
  double ratio; // share of the window area taken by the frame
};

// Frame materials: typical frame K, frame SC and share of the window area of each frame kind.
const FrameRow kFrames[] = {
    {"非隔热金属型材", 10.8, 0.15, 0.15}, {"隔热金属型材", 5.8, 0, 0.2}, {"塑料型材", 2.7, 0, 0.25},
    {"隔热金属型材多腔密封", 5.0, 0, 0.2}, {"多腔塑料型材", 2.0, 0, 0.25},
};

struct GlassRow {
  const char* name;
  double k;  // W/(m²·K)
  double sc; // shading coefficient
  double t;  // visible transmittance
  int n;     // number of glass panes
};

// A separator row of the list: seventeen em dashes.
const char* const kSep = "—————————————————";

// Glasses: K, SC and transmittance of typical single, insulating and filmed glazing, in the order
// the window dialogs list them; rows 18 to 28 use the ASCII plus, rows 30 to 82 the full-width plus
// of their catalogue names. Rows 1 to 28 are the typical glazing of a published table (centre-of-glass
// U as K, SC, visible transmittance; data/sys/src/Glazing.csv names the source, and a test compares
// the two): 3 mm clear glass transmits 0.83 of the visible light there, as the default make-up says.
const GlassRow kGlasses[] = {
    {"3mm透明玻璃", 5.8, 1, 0.83, 1},
    {"6mm透明玻璃", 5.7, 0.93, 0.77, 1},
    {"12mm透明玻璃", 5.5, 0.84, 0.65, 1},
    {kSep, 6.4, 1, 1, 1},
    {"5mm绿色吸热玻璃", 5.7, 0.76, 0.77, 1},
    {"6mm蓝色吸热玻璃", 5.7, 0.72, 0.54, 1},
    {"5mm茶色吸热玻璃", 5.7, 0.72, 0.5, 1},
    {"5mm灰色吸热玻璃", 5.7, 0.69, 0.42, 1},
    {kSep, 6.4, 1, 1, 1},
    {"6mm高透光热反射玻璃", 5.7, 0.64, 0.56, 1},
    {"6mm中等透光热反射玻璃", 5.4, 0.49, 0.4, 1},
    {"6mm低透光热反射玻璃", 4.6, 0.3, 0.15, 1},
    {"6mm特低透光热反射玻璃", 4.6, 0.29, 0.11, 1},
    {kSep, 6.4, 1, 1, 1},
    {"6mm高透光Low-E玻璃", 3.6, 0.58, 0.61, 1},
    {"6mm中等透光Low-E玻璃", 3.5, 0.51, 0.55, 1},
    {kSep, 6.4, 1, 1, 1},
    {"6mm透明+12mm空气+6透明", 2.8, 0.86, 0.71, 2},
    {"6mm绿色吸热+12mm空气+6透明", 2.8, 0.54, 0.66, 2},
    {"6mm灰色吸热+12mm空气+6透明", 2.8, 0.51, 0.38, 2},
    {"6mm中等透光热反射+12mm空气+6透明", 2.4, 0.34, 0.28, 2},
    {"6mm低透光热反射+12mm空气+6透明", 2.3, 0.18, 0.16, 2},
    {"6mm高透光Low-E+12mm空气+6透明", 1.9, 0.62, 0.72, 2},
    {"6mm中透光Low-E+12mm空气+6透明", 1.8, 0.5, 0.62, 2},
    {"6mm较低透光Low-E+12mm空气+6透明", 1.8, 0.38, 0.48, 2},
    {"6mm低透光Low-E+12mm空气+6透明", 1.8, 0.3, 0.35, 2},
    {"6mm高透光Low-E+12mm氩气+6透明", 1.5, 0.62, 0.72, 2},
    {"6mm中透光Low-E+12mm氩气+6透明", 1.4, 0.5, 0.62, 2},
    {kSep, 6.4, 1, 1, 1},
    {"6mm＋RE20NEARL贴膜玻璃", 5.6, 0.44, 0.15, 1},
    {"6mm＋RE35SIARL贴膜玻璃", 5.2, 0.41, 0.35, 1},
    {"6mm＋RE35NEARL贴膜玻璃", 5.6, 0.51, 0.36, 1},
    {"6mm＋RE50NIARL贴膜玻璃", 5.2, 0.5, 0.5, 1},
    {"6mm＋RE50NEARL贴膜玻璃", 5.9, 0.64, 0.52, 1},
    {"6mm＋P18ARL贴膜玻璃", 5.3, 0.26, 0.17, 1},
    {"6mm＋LE35AMARL贴膜玻璃", 4.3, 0.28, 0.3, 1},
    {"6mm＋NV15贴膜玻璃", 5.6, 0.33, 0.15, 1},
    {"6mm＋NV25贴膜玻璃", 5.7, 0.46, 0.24, 1},
    {"6mm＋NV35贴膜玻璃", 5.9, 0.56, 0.36, 1},
    {"6mm＋SC20贴膜玻璃", 4.8, 0.27, 0.2, 1},
    {"6mm＋SC40贴膜玻璃", 5.0, 0.49, 0.45, 1},
    {"6mm＋SC50贴膜玻璃", 5.2, 0.56, 0.51, 1},
    {"6mm＋PR40贴膜玻璃", 5.6, 0.46, 0.39, 1},
    {"6mm＋PR50贴膜玻璃", 5.6, 0.5, 0.5, 1},
    {"6mm＋PR60贴膜玻璃", 5.6, 0.54, 0.6, 1},
    {"6mm＋PR70贴膜玻璃", 5.6, 0.58, 0.69, 1},
    {kSep, 6.4, 1, 1, 1},
    {"5mm＋RE20NEARL＋9A＋5mm中空内贴膜玻璃", 2.85, 0.25, 0.13, 2},
    {"5mm＋RE35SIARL＋9A＋5mm中空内贴膜玻璃", 2.85, 0.46, 0.31, 2},
    {"5mm＋RE35NEARL＋9A＋5mm中空内贴膜玻璃", 2.85, 0.41, 0.3, 2},
    {"5mm＋RE50NIARL＋9A＋5mm中空内贴膜玻璃", 2.85, 0.57, 0.4, 2},
    {"5mm＋RE50NEARL＋9A＋5mm中空内贴膜玻璃", 2.85, 0.51, 0.43, 2},
    {"5mm＋P18ARL＋9A＋5mm中空内贴膜玻璃", 2.7, 0.19, 0.14, 2},
    {"5mm＋LE35AMARL＋9A＋5mm中空内贴膜玻璃", 2.4, 0.23, 0.29, 2},
    {"5mm＋NV15＋9A＋5mm中空内贴膜玻璃", 2.74, 0.21, 0.14, 2},
    {"5mm＋NV25＋9A＋5mm中空内贴膜玻璃", 2.76, 0.33, 0.23, 2},
    {"5mm＋NV35＋9A＋5mm中空内贴膜玻璃", 2.79, 0.42, 0.33, 2},
    {"5mm＋SC20＋9A＋5mm中空内贴膜玻璃", 2.68, 0.22, 0.19, 2},
    {"5mm＋SC40＋9A＋5mm中空内贴膜玻璃", 2.76, 0.42, 0.41, 2},
    {"5mm＋SC50＋9A＋5mm中空内贴膜玻璃", 2.81, 0.47, 0.47, 2},
    {"5mm＋PR40＋9A＋5mm中空内贴膜玻璃", 2.8, 0.33, 0.33, 2},
    {"5mm＋PR50＋9A＋5mm中空内贴膜玻璃", 2.8, 0.37, 0.42, 2},
    {"5mm＋PR60＋9A＋5mm中空内贴膜玻璃", 2.8, 0.41, 0.5, 2},
    {"5mm＋PR70＋9A＋5mm中空内贴膜玻璃", 2.8, 0.45, 0.58, 2},
    {kSep, 6.4, 1, 1, 1},
    {"6mm＋RE20NEARL＋12A＋6mm中空内贴膜玻璃", 2.7, 0.24, 0.13, 2},
    {"6mm＋RE35SIARL＋12A＋6mm中空内贴膜玻璃", 2.7, 0.44, 0.3, 2},
    {"6mm＋RE35NEARL＋12A＋6mm中空内贴膜玻璃", 2.7, 0.39, 0.29, 2},
    {"6mm＋RE50NIARL＋12A＋6mm中空内贴膜玻璃", 2.7, 0.55, 0.4, 2},
    {"6mm＋RE50NEARL＋12A＋6mm中空内贴膜玻璃", 2.7, 0.49, 0.42, 2},
    {"6mm＋P18ARL＋12A＋6mm中空内贴膜玻璃", 2.5, 0.18, 0.14, 2},
    {"6mm＋LE35AMARL＋12A＋6mm中空内贴膜玻璃", 2.17, 0.23, 0.28, 2},
    {"6mm＋NV15＋12A＋6mm中空内贴膜玻璃", 2.58, 0.21, 0.14, 2},
    {"6mm＋NV25＋12A＋6mm中空内贴膜玻璃", 2.6, 0.32, 0.23, 2},
    {"6mm＋NV35＋12A＋6mm中空内贴膜玻璃", 2.63, 0.4, 0.32, 2},
    {"6mm＋SC20＋12A＋6mm中空内贴膜玻璃", 2.52, 0.21, 0.19, 2},
    {"6mm＋SC40＋12A＋6mm中空内贴膜玻璃", 2.6, 0.41, 0.41, 2},
    {"6mm＋SC50＋12A＋6mm中空内贴膜玻璃", 2.66, 0.46, 0.46, 2},
    {"6mm＋PR40＋12A＋6mm中空内贴膜玻璃", 2.65, 0.33, 0.33, 2},
    {"6mm＋PR50＋12A＋6mm中空内贴膜玻璃", 2.65, 0.37, 0.41, 2},
    {"6mm＋PR60＋12A＋6mm中空内贴膜玻璃", 2.65, 0.4, 0.49, 2},
    {"6mm＋PR70＋12A＋6mm中空内贴膜玻璃", 2.65, 0.44, 0.57, 2},
};

// The standard's extension flag by which an opaque frame contributes no shading coefficient.
constexpr int kFrameScNone = 0x40;

double FrameScUsed(double frameSc) { return StdHasOtherExtFlag(kFrameScNone) ? 0.0 : frameSc; }

} // namespace

double CalcWinSelfSC(double glassSc, double frameRatio, double frameSc) {
  return (1 - frameRatio) * glassSc + frameRatio * FrameScUsed(frameSc);
}

double CalcGlassSelfSC(double winSc, double frameRatio, double frameSc) {
  if (std::fabs(frameRatio - 1) <= 0.00001)
    return winSc;
  const double g = (winSc - frameRatio * FrameScUsed(frameSc)) / (1 - frameRatio);
  return g > 1.0 ? 1.0 : g;
}

CWinStructTrans::CWinStructTrans(long id, double trans) {
  Reset();
  m_id = id;
  m_dTrans = trans;
  m_iDataMode = 1;
}

int CWinStructTrans::FindById(const CWinStructTrans* item, const void* key) {
  const long k = *static_cast<const long*>(key);
  return k == item->m_id ? 0 : (k > item->m_id ? 1 : -1);
}

void CWinStructTrans::GetFrameMatList(std::vector<std::string>& names) {
  for (const FrameRow& r : kFrames)
    names.emplace_back(r.name);
}

void CWinStructTrans::GetWinMatList(std::vector<std::string>& names) {
  for (const GlassRow& r : kGlasses)
    names.emplace_back(r.name);
}

void CWinStructTrans::Reset() {
  m_id = -1;
  m_iDataMode = 1;
  m_dTrans = 0.83;
  m_sFrameMat = "非隔热金属型材";
  m_dFrameK = 10.8;
  m_dFrameSc = 0.15;
  m_dFrameAreaRatio = 0.15;
  m_sWinMat = "3mm透明玻璃";
  m_dWinK = 5.8;
  m_dWinSc = 1.0;
  m_iGlassLayerNum = 1;
}

bool CWinStructTrans::SetFrameMat(const std::string& name) {
  m_sFrameMat = name;
  for (const FrameRow& r : kFrames) {
    if (name == r.name) {
      m_dFrameK = r.k;
      m_dFrameSc = r.sc;
      m_dFrameAreaRatio = r.ratio;
      return true;
    }
  }
  return false;
}

bool CWinStructTrans::SetWinMat(const std::string& name) {
  m_sWinMat = name;
  for (const GlassRow& r : kGlasses) {
    if (name == r.name) {
      m_dWinK = r.k;
      m_dWinSc = r.sc;
      m_dTrans = r.t;
      m_iGlassLayerNum = r.n;
      return true;
    }
  }
  return false;
}

double CWinStructTrans::CalcUValue() const { return (1 - m_dFrameAreaRatio) * m_dWinK + m_dFrameAreaRatio * m_dFrameK; }

double CWinStructTrans::CalcScValue() const { return CalcWinSelfSC(m_dWinSc, m_dFrameAreaRatio, m_dFrameSc); }

double CWinStructTrans::CalcGlsScValue(double w) const { return CalcGlassSelfSC(w, m_dFrameAreaRatio, m_dFrameSc); }

void CWinStructTrans::SaveTo(CMarkup& xml) const {
  xml.AddChildElem("ID", StrFormat("%d", static_cast<int>(m_id)));
  xml.AddChildElem("DataMode", StrFormat("%d", m_iDataMode));
  xml.AddChildElem("Trans", StrFormat("%g", m_dTrans));
  if (!m_sFrameMat.empty())
    xml.AddChildElem("FrameMat", m_sFrameMat);
  xml.AddChildElem("FrameK", StrFormat("%g", m_dFrameK));
  xml.AddChildElem("FrameSc", StrFormat("%g", m_dFrameSc));
  if (!m_sWinMat.empty())
    xml.AddChildElem("WinMat", m_sWinMat);
  xml.AddChildElem("WimK", StrFormat("%g", m_dWinK));
  xml.AddChildElem("WinSc", StrFormat("%g", m_dWinSc));
  xml.AddChildElem("FrameAreaRatio", StrFormat("%g", m_dFrameAreaRatio));
  xml.AddChildElem("GlassLayerNum", StrFormat("%d", m_iGlassLayerNum));
}

void CWinStructTrans::LoadFrom(CMarkup& xml) {
  Reset();
  xml.ResetChildPos();
  // Each element is looked for after the last one found; a failed search leaves the position. Every
  // number was written as one: another text is damage (StoredNumber.h).
  const auto real = [&](const char* name, double& field) {
    if (xml.FindChildElem(name))
      field = StoredReal(StrFormat("窗构造参数%s", name), xml.GetChildData());
  };
  const auto integer = [&](const char* name, auto& field) {
    if (xml.FindChildElem(name))
      field = StoredInt(StrFormat("窗构造参数%s", name), xml.GetChildData());
  };
  integer("ID", m_id);
  integer("DataMode", m_iDataMode);
  real("Trans", m_dTrans);
  if (xml.FindChildElem("FrameMat"))
    m_sFrameMat = xml.GetChildData();
  real("FrameK", m_dFrameK);
  real("FrameSc", m_dFrameSc);
  if (xml.FindChildElem("WinMat"))
    m_sWinMat = xml.GetChildData();
  real("WimK", m_dWinK);
  real("WinSc", m_dWinSc);
  real("FrameAreaRatio", m_dFrameAreaRatio);
  integer("GlassLayerNum", m_iGlassLayerNum);
}
