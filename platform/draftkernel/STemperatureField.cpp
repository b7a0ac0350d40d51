// STemperatureField.cpp - finite-volume assembly and the three solve methods of the section field.
#include "draftkernel/STemperatureField.h"

#include "base/AdsOut.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/XPushPrec.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

int STemperatureField::g_eSolveType = 1;

namespace {

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

bool IsMaterialSide(int kind) { return kind == 0 || kind == 4; }
bool IsAirSide(int kind) { return kind == 2 || kind == 3; }

// Half away from zero, as the drawing's rounding.
long long RoundHalfAway(double v) { return static_cast<long long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// A coupling of two rectangles: `a`'s side `sideA` (right or top) lies on `b`'s opposite side.
struct Contact {
  int a, b;
  bool horizontal; // true: a's right meets b's left (flow along x); false: a's top meets b's bottom
  double lo, hi;   // the shared stretch along the side (mm)
};

std::vector<Contact> FindContacts(const STemperatureField::RectList& rects) {
  const double tol = STemperatureField::kSplitTolerance;
  std::vector<Contact> out;
  const int n = rects.GetCount();
  for (int a = 0; a < n; ++a) {
    const SMaterialRect& ra = *rects[a];
    for (int b = 0; b < n; ++b) {
      if (a == b) continue;
      const SMaterialRect& rb = *rects[b];
      if (IsMaterialSide(ra.RightBound().m_nKind) && IsMaterialSide(rb.LeftBound().m_nKind) &&
          std::fabs(ra.Right() - rb.Left()) <= tol) {
        const double lo = std::max(ra.Bottom(), rb.Bottom()), hi = std::min(ra.Top(), rb.Top());
        if (hi - lo > tol) out.push_back({a, b, true, lo, hi});
      }
      if (IsMaterialSide(ra.TopBound().m_nKind) && IsMaterialSide(rb.BottomBound().m_nKind) &&
          std::fabs(ra.Top() - rb.Bottom()) <= tol) {
        const double lo = std::max(ra.Left(), rb.Left()), hi = std::min(ra.Right(), rb.Right());
        if (hi - lo > tol) out.push_back({a, b, false, lo, hi});
      }
    }
  }
  return out;
}

int Find(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    i = parent[static_cast<std::size_t>(i)];
  }
  return i;
}

} // namespace

long long SMaterialRect::CellsAlong(double sizeMm, double cellMm) {
  if (cellMm <= _distSnap) return 1;
  const double n = sizeMm / cellMm;
  if (!(n < static_cast<double>(STemperatureField::kMaxCells) + 1.0)) return -1;
  return std::max(1LL, RoundHalfAway(n));
}

bool SMaterialRect::InitFrom(const TDbRect* rect) {
  if (!rect) return false;
  const double sx = rect->GetSizeX(), sy = rect->GetSizeY();
  const double ux = rect->GetUnitX(), uy = rect->GetUnitY();
  const XPoint c = rect->GetCenter();
  if (!PositiveFinite(sx) || !PositiveFinite(sy) || !PositiveFinite(rect->GetConductivity())) return false;
  if (!std::isfinite(ux) || !std::isfinite(uy) || ux < 0.0 || uy < 0.0) return false;
  if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
  if (std::fabs(std::remainder(rect->GetRotation(), 2.0 * M_PI)) > STemperatureField::kSplitTolerance) return false;
  if (sx * sy <= XAreaSnap()) return false;
  const long long nx = CellsAlong(sx, ux), ny = CellsAlong(sy, uy);
  if (nx < 0 || ny < 0 || nx * ny > STemperatureField::kMaxCells) return false;
  m_left = c.x - sx / 2.0;
  m_right = c.x + sx / 2.0;
  m_bottom = c.y - sy / 2.0;
  m_top = c.y + sy / 2.0;
  m_lambda = rect->GetConductivity();
  m_nx = static_cast<int>(nx);
  m_ny = static_cast<int>(ny);
  m_bound[TDbRect::kTop] = rect->GetTopBound();
  m_bound[TDbRect::kBottom] = rect->GetBottomBound();
  m_bound[TDbRect::kLeft] = rect->GetLeftBound();
  m_bound[TDbRect::kRight] = rect->GetRightBound();
  return true;
}

STemperatureField::STemperatureField() = default;
STemperatureField::~STemperatureField() = default;

bool STemperatureField::Refuse(const std::string& why, bool print) {
  m_error = why;
  if (print) adsout << "\n" << why;
  return false;
}

bool STemperatureField::Validate(std::string& why) const {
  const int n = m_rects.GetCount();
  if (n == 0) {
    why = "温度场计算: 没有材料矩形";
    return false;
  }
  long long cells = 0;
  for (int i = 0; i < n; ++i) {
    const SMaterialRect* r = m_rects[i];
    if (!r || !PositiveFinite(r->Width(false)) || !PositiveFinite(r->Height(false)) ||
        !PositiveFinite(r->Conductivity()) || r->GetCellNum() <= 0) {
      why = "温度场计算: 第" + std::to_string(i + 1) + "个材料矩形的尺寸或导热系数不是正的有限值";
      return false;
    }
    for (int s = 0; s < 4; ++s) {
      const SBoundarySpec& b = r->Bound(s);
      if (IsAirSide(b.m_nKind) && (!PositiveFinite(b.m_dCoef) || !std::isfinite(b.m_dTemp))) {
        why = "温度场计算: 第" + std::to_string(i + 1) + "个材料矩形的空气边界换热系数或温度无效";
        return false;
      }
    }
    cells += r->GetCellNum();
  }
  if (cells > kMaxCells) {
    why = "温度场计算: 网格数" + std::to_string(cells) + "超过上限" + std::to_string(kMaxCells);
    return false;
  }
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const SMaterialRect& ra = *m_rects[a];
      const SMaterialRect& rb = *m_rects[b];
      const double ox = std::min(ra.Right(), rb.Right()) - std::max(ra.Left(), rb.Left());
      const double oy = std::min(ra.Top(), rb.Top()) - std::max(ra.Bottom(), rb.Bottom());
      if (ox > kSplitTolerance && oy > kSplitTolerance) {
        why = "温度场计算: 第" + std::to_string(a + 1) + "与第" + std::to_string(b + 1) + "个材料矩形重叠";
        return false;
      }
    }
  std::vector<int> parent(static_cast<std::size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  for (const Contact& c : FindContacts(m_rects)) parent[static_cast<std::size_t>(Find(parent, c.a))] = Find(parent, c.b);
  std::vector<char> hasAir(static_cast<std::size_t>(n), 0);
  bool anyAir = false;
  for (int i = 0; i < n; ++i)
    for (int s = 0; s < 4; ++s)
      if (IsAirSide(m_rects[i]->Bound(s).m_nKind)) {
        hasAir[static_cast<std::size_t>(Find(parent, i))] = 1;
        anyAir = true;
      }
  if (!anyAir) {
    why = "温度场计算: 模型没有空气边界";
    return false;
  }
  for (int i = 0; i < n; ++i)
    if (!hasAir[static_cast<std::size_t>(Find(parent, i))]) {
      why = "温度场计算: 第" + std::to_string(i + 1) + "个材料矩形所在的相连部分没有空气边界";
      return false;
    }
  return true;
}

bool STemperatureField::CheckValid(int /*level*/, bool print) {
  std::string why;
  if (!Validate(why)) return Refuse(why, print);
  return true;
}

bool STemperatureField::CalFieldT(bool print) {
  m_solved = false;
  m_cells.clear();
  m_air.clear();
  m_iterations = 0;
  std::string why;
  if (!Validate(why)) return Refuse(why, print);

  const int nr = m_rects.GetCount();
  int total = 0;
  for (int i = 0; i < nr; ++i) {
    m_rects[i]->m_nFirstCell = total; // numbering follows the list whatever the caller set
    total += m_rects[i]->GetCellNum();
  }

  using Triplet = Eigen::Triplet<double>;
  std::vector<Triplet> trip;
  Eigen::VectorXd rhs = Eigen::VectorXd::Zero(total);
  Eigen::VectorXd diag = Eigen::VectorXd::Zero(total);
  auto couple = [&](int p, int q, double g) {
    diag[p] += g;
    diag[q] += g;
    trip.emplace_back(std::max(p, q), std::min(p, q), -g); // lower triangle only
  };

  std::vector<STempCell> cells(static_cast<std::size_t>(total));
  for (int r = 0; r < nr; ++r) {
    const SMaterialRect& R = *m_rects[r];
    const int nx = R.GetColumns(), ny = R.GetRows();
    const double dxm = R.Width(true) / nx, dym = R.Height(true) / ny; // m
    const double dxmm = R.Width(false) / nx, dymm = R.Height(false) / ny;
    const double lam = R.Conductivity();
    const double gx = lam * dym / dxm, gy = lam * dxm / dym;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int p = R.m_nFirstCell + j * nx + i;
        cells[static_cast<std::size_t>(p)] =
            STempCell(XPoint(R.Left() + (i + 0.5) * dxmm, R.Bottom() + (j + 0.5) * dymm), dxmm, dymm);
        if (i + 1 < nx) couple(p, p + 1, gx);
        if (j + 1 < ny) couple(p, p + nx, gy);
      }
    // Air sides: top, bottom, left, right.
    for (int s = 0; s < 4; ++s) {
      const SBoundarySpec& b = R.Bound(s);
      if (!IsAirSide(b.m_nKind)) continue;
      const bool vertical = s == TDbRect::kLeft || s == TDbRect::kRight;
      const int count = vertical ? ny : nx;
      const double len = vertical ? dym : dxm, half = vertical ? dxm / 2.0 : dym / 2.0;
      const double g = len / (1.0 / b.m_dCoef + half / lam);
      for (int k = 0; k < count; ++k) {
        int p;
        XPoint mid;
        if (s == TDbRect::kTop) { p = R.m_nFirstCell + (ny - 1) * nx + k; mid = XPoint(R.Left() + (k + 0.5) * dxmm, R.Top()); }
        else if (s == TDbRect::kBottom) { p = R.m_nFirstCell + k; mid = XPoint(R.Left() + (k + 0.5) * dxmm, R.Bottom()); }
        else if (s == TDbRect::kLeft) { p = R.m_nFirstCell + k * nx; mid = XPoint(R.Left(), R.Bottom() + (k + 0.5) * dymm); }
        else { p = R.m_nFirstCell + k * nx + nx - 1; mid = XPoint(R.Right(), R.Bottom() + (k + 0.5) * dymm); }
        diag[p] += g;
        rhs[p] += g * b.m_dTemp;
        m_air.push_back({p, g, len, b.m_dCoef, b.m_dTemp, b.m_nKind, mid});
      }
    }
  }
  // Contacts between rectangles: every facing pair of cells over its overlap.
  for (const Contact& c : FindContacts(m_rects)) {
    const SMaterialRect& A = *m_rects[c.a];
    const SMaterialRect& B = *m_rects[c.b];
    const int na = c.horizontal ? A.GetRows() : A.GetColumns();
    const int nb = c.horizontal ? B.GetRows() : B.GetColumns();
    const double a0 = c.horizontal ? A.Bottom() : A.Left(), b0 = c.horizontal ? B.Bottom() : B.Left();
    const double da = (c.horizontal ? A.Height(false) : A.Width(false)) / na;
    const double db = (c.horizontal ? B.Height(false) : B.Width(false)) / nb;
    // Half-cell resistances across the contact (m²·K/W per m of face).
    const double halfA = (c.horizontal ? A.Width(true) / A.GetColumns() : A.Height(true) / A.GetRows()) / 2.0 / A.Conductivity();
    const double halfB = (c.horizontal ? B.Width(true) / B.GetColumns() : B.Height(true) / B.GetRows()) / 2.0 / B.Conductivity();
    int ia = std::clamp(static_cast<int>(std::floor((c.lo - a0) / da)), 0, na - 1);
    int ib = std::clamp(static_cast<int>(std::floor((c.lo - b0) / db)), 0, nb - 1);
    while (ia < na && ib < nb) {
      const double aLo = a0 + ia * da, aHi = a0 + (ia + 1) * da;
      const double bLo = b0 + ib * db, bHi = b0 + (ib + 1) * db;
      const double lo = std::max({aLo, bLo, c.lo}), hi = std::min({aHi, bHi, c.hi});
      if (hi - lo > 0.0) {
        const int p = c.horizontal ? A.m_nFirstCell + ia * A.GetColumns() + A.GetColumns() - 1
                                   : A.m_nFirstCell + (A.GetRows() - 1) * A.GetColumns() + ia;
        const int q = c.horizontal ? B.m_nFirstCell + ib * B.GetColumns() : B.m_nFirstCell + ib;
        couple(p, q, (hi - lo) / 1000.0 / (halfA + halfB));
      }
      if (aHi >= c.hi && bHi >= c.hi) break;
      if (aHi < bHi) ++ia;
      else if (bHi < aHi) ++ib;
      else { ++ia; ++ib; }
    }
  }
  for (int p = 0; p < total; ++p) trip.emplace_back(p, p, diag[p]);

  Eigen::SparseMatrix<double> A(total, total);
  A.setFromTriplets(trip.begin(), trip.end());
  trip.clear();
  trip.shrink_to_fit();

  Eigen::VectorXd x;
  const int method = g_eSolveType;
  if (method == 1) {
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> solver(A);
    if (solver.info() != Eigen::Success) return Refuse("温度场计算: 矩阵分解失败", print);
    x = solver.solve(rhs);
  } else if (method == 0 || method == 2) {
    auto iterate = [&](auto& solver) -> bool {
      solver.setTolerance(kIterTolerance);
      solver.setMaxIterations(m_iterCap);
      solver.compute(A);
      if (solver.info() != Eigen::Success) return false;
      x = solver.solve(rhs);
      m_iterations = static_cast<int>(solver.iterations());
      return solver.info() == Eigen::Success;
    };
    bool ok;
    if (method == 0) {
      Eigen::ConjugateGradient<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::DiagonalPreconditioner<double>> cg;
      ok = iterate(cg);
    } else {
      Eigen::ConjugateGradient<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::IncompleteCholesky<double>> cg;
      ok = iterate(cg);
    }
    if (!ok)
      return Refuse("温度场计算: 迭代" + std::to_string(m_iterations) + "次未收敛(上限" + std::to_string(m_iterCap) + "次)", print);
  } else {
    return Refuse("温度场计算: 未知的求解方法" + std::to_string(method), print);
  }
  for (int p = 0; p < total; ++p) {
    if (!std::isfinite(x[p])) {
      m_air.clear();
      return Refuse("温度场计算: 求解结果不是有限值", print);
    }
    cells[static_cast<std::size_t>(p)].m_dT = x[p];
  }
  m_cells = std::move(cells);
  m_solved = true;
  m_error.clear();
  return true;
}

double STemperatureField::CalQout() const {
  if (!m_solved) return 0.0;
  double q = 0.0;
  for (const AirFace& f : m_air)
    if (f.kind == 3) q += f.g * (m_cells[static_cast<std::size_t>(f.cell)].m_dT - f.tAir);
  return q;
}

double STemperatureField::CalQin() const {
  if (!m_solved) return 0.0;
  double q = 0.0;
  for (const AirFace& f : m_air)
    if (f.kind == 2) q += f.g * (f.tAir - m_cells[static_cast<std::size_t>(f.cell)].m_dT);
  return q;
}

int STemperatureField::GetCellNum() const {
  int n = 0;
  for (int i = 0; i < m_rects.GetCount(); ++i) n += m_rects[i]->GetCellNum();
  return n;
}

STempCell* STemperatureField::FindCell(int index) {
  if (!m_solved || index < 0 || index >= static_cast<int>(m_cells.size())) return nullptr;
  return &m_cells[static_cast<std::size_t>(index)];
}

const STempCell* STemperatureField::FindCell(int index) const {
  return const_cast<STemperatureField*>(this)->FindCell(index);
}

double STemperatureField::CalTmin(bool surface, XPoint& where) const {
  double best = std::numeric_limits<double>::quiet_NaN();
  if (!m_solved) return best;
  if (surface) {
    for (const AirFace& f : m_air) {
      if (f.kind != 2) continue;
      const double q = f.g * (f.tAir - m_cells[static_cast<std::size_t>(f.cell)].m_dT) / f.len; // W/m²
      const double ts = f.tAir - q / f.h;
      if (!(ts >= best)) {
        best = ts;
        where = f.mid;
      }
    }
    return best;
  }
  for (const STempCell& c : m_cells)
    if (!(c.m_dT >= best)) {
      best = c.m_dT;
      where = c.CenterPoint();
    }
  return best;
}
