// TemperatureFieldBench.cpp - the section field solver against a plain Eigen solve of one system.
//
// A layered wall (15 mm board, 100 mm insulation, 20 mm board, 600 mm high) crossed by a 20 mm
// steel stud, meshed with square cells of 2.5, 1 and 0.25 mm (about 10^4, 10^5 and 10^6 cells).
// Every rectangle edge lies on the cell lines, so a uniform grid assembled directly from
// triplets is the same system; it is solved with the same Eigen solver as each method uses.
// Each case runs in a child process so that its peak resident size is its own.
// Usage: TemperatureFieldBench [max_cells]. Last line: ratio_vs_plain_eigen=<ours/plain>, the
// summed solve times of ours over the plain ones. Target: at most 2.
#include "draftkernel/STemperatureField.h"
#include "draftkernel/TDbRect.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Box {
  double x0, y0, x1, y1, lambda; // mm, W/(m·K)
};
const Box kBoxes[] = {
    {0, 0, 15, 600, 0.25},     // inner board
    {15, 0, 115, 280, 0.035},  // insulation below the stud
    {15, 280, 115, 300, 50.0}, // steel stud
    {15, 300, 115, 600, 0.035},
    {115, 0, 135, 600, 0.9}, // outer board
};
constexpr double kHi = 7.7, kTi = 20, kHe = 23, kTe = -5;

SBoundarySpec Side(int kind, double h = 0, double t = 0) {
  SBoundarySpec b;
  b.m_nKind = kind;
  b.m_dCoef = h;
  b.m_dTemp = t;
  return b;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
long PeakKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Ours: rectangles from drawing entities, then the field.
bool RunOurs(double cell, int method, double& seconds, double& q) {
  const double t0 = Now();
  STemperatureField::g_eSolveType = method;
  STemperatureField field;
  int first = 0;
  for (std::size_t k = 0; k < std::size(kBoxes); ++k) {
    const Box& b = kBoxes[k];
    TDbRect r;
    r.SetCenter(XPoint((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2));
    r.SetSizeX(b.x1 - b.x0);
    r.SetSizeY(b.y1 - b.y0);
    r.SetConductivity(b.lambda);
    r.SetUnitX(cell);
    r.SetUnitY(cell);
    r.SetTopBound(Side(k == 0 || k == 4 || k == 3 ? 1 : 0));
    r.SetBottomBound(Side(k == 0 || k == 4 || k == 1 ? 1 : 0));
    r.SetLeftBound(k == 0 ? Side(2, kHi, kTi) : Side(0));
    r.SetRightBound(k == 4 ? Side(3, kHe, kTe) : Side(0));
    auto* m = new SMaterialRect;
    m->m_nFirstCell = first;
    if (!m->InitFrom(&r)) return false;
    field.Insert(m);
    first += m->GetCellNum();
  }
  if (!field.CalFieldT(true)) return false;
  q = field.CalQin();
  seconds = Now() - t0;
  return true;
}

// Plain: a uniform grid, conductances between centres through the two half cells.
bool RunPlain(double cell, int method, double& seconds, double& q, double& matrixBytes, double& factorBytes) {
  const double t0 = Now();
  const int nx = static_cast<int>(135 / cell + 0.5), ny = static_cast<int>(600 / cell + 0.5), n = nx * ny;
  const double d = cell / 1000; // m
  std::vector<double> lam(static_cast<std::size_t>(n));
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x = (i + 0.5) * cell, y = (j + 0.5) * cell;
      for (const Box& b : kBoxes)
        if (x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1) lam[static_cast<std::size_t>(j * nx + i)] = b.lambda;
    }
  std::vector<Eigen::Triplet<double>> trip;
  trip.reserve(static_cast<std::size_t>(n) * 3);
  Eigen::VectorXd diag = Eigen::VectorXd::Zero(n), rhs = Eigen::VectorXd::Zero(n);
  auto couple = [&](int p, int r) {
    const double g = d / (d / 2 / lam[static_cast<std::size_t>(p)] + d / 2 / lam[static_cast<std::size_t>(r)]);
    diag[p] += g;
    diag[r] += g;
    trip.emplace_back(r, p, -g);
  };
  std::vector<double> gIn(static_cast<std::size_t>(ny));
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int p = j * nx + i;
      if (i + 1 < nx) couple(p, p + 1);
      if (j + 1 < ny) couple(p, p + nx);
      if (i == 0) {
        const double g = d / (1 / kHi + d / 2 / lam[static_cast<std::size_t>(p)]);
        gIn[static_cast<std::size_t>(j)] = g;
        diag[p] += g;
        rhs[p] += g * kTi;
      }
      if (i == nx - 1) {
        const double g = d / (1 / kHe + d / 2 / lam[static_cast<std::size_t>(p)]);
        diag[p] += g;
        rhs[p] += g * kTe;
      }
    }
  for (int p = 0; p < n; ++p) trip.emplace_back(p, p, diag[p]);
  Eigen::SparseMatrix<double> A(n, n);
  A.setFromTriplets(trip.begin(), trip.end());
  trip = {};
  matrixBytes = static_cast<double>(A.nonZeros()) * 12 + (n + 1) * 4.0;
  factorBytes = 0;
  Eigen::VectorXd x;
  if (method == 1) {
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> s(A);
    if (s.info() != Eigen::Success) return false;
    x = s.solve(rhs);
    factorBytes = static_cast<double>(s.matrixL().nestedExpression().nonZeros()) * 12 + n * 8.0;
  } else if (method == 0) {
    Eigen::ConjugateGradient<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::DiagonalPreconditioner<double>> s;
    s.setTolerance(STemperatureField::kIterTolerance);
    s.setMaxIterations(STemperatureField::kDefaultIterationCap);
    s.compute(A);
    x = s.solve(rhs);
    if (s.info() != Eigen::Success) return false;
    factorBytes = n * 8.0;
  } else {
    Eigen::ConjugateGradient<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::IncompleteCholesky<double>> s;
    s.setTolerance(STemperatureField::kIterTolerance);
    s.setMaxIterations(STemperatureField::kDefaultIterationCap);
    s.compute(A);
    x = s.solve(rhs);
    if (s.info() != Eigen::Success) return false;
    factorBytes = static_cast<double>(A.nonZeros()) * 12;
  }
  q = 0;
  for (int j = 0; j < ny; ++j) q += gIn[static_cast<std::size_t>(j)] * (kTi - x[j * nx]);
  seconds = Now() - t0;
  return true;
}

struct Result {
  int ok;
  double seconds, q, matrixBytes, factorBytes;
  long peakKiB;
};

// Runs one case in a child process and reads its result back.
Result InChild(bool ours, double cell, int method) {
  int fd[2];
  Result r{0, 0, 0, 0, 0, 0};
  if (pipe(fd) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    Result c{0, 0, 0, 0, 0, 0};
    c.ok = ours ? RunOurs(cell, method, c.seconds, c.q) : RunPlain(cell, method, c.seconds, c.q, c.matrixBytes, c.factorBytes);
    c.peakKiB = PeakKiB();
    if (write(fd[1], &c, sizeof c) != static_cast<ssize_t>(sizeof c)) _exit(1);
    _exit(0);
  }
  close(fd[1]);
  if (read(fd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r.ok = 0;
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return r;
}

} // namespace

int main(int argc, char** argv) {
  const double maxCells = argc > 1 ? std::atof(argv[1]) : 2e6;
  double oursTotal = 0, plainTotal = 0;
  std::printf("%-8s %-7s %-6s %10s %10s %12s %12s %10s %14s\n", "cells", "method", "who", "seconds", "Qin_W/m", "matrix_B", "factor_B", "peak_KiB", "");
  for (double cell : {2.5, 1.0, 0.25}) {
    const double cells = (135 / cell) * (600 / cell);
    if (cells > maxCells) continue;
    for (int method : {1, 2, 0}) {
      const Result plain = InChild(false, cell, method);
      const Result ours = InChild(true, cell, method);
      std::printf("%-8.0f %-7d %-6s %10.3f %10.5f %12.0f %12.0f %10ld %14s\n", cells, method, "plain", plain.seconds, plain.q,
                  plain.matrixBytes, plain.factorBytes, plain.peakKiB, plain.ok ? "" : "FAILED");
      std::printf("%-8.0f %-7d %-6s %10.3f %10.5f %12s %12s %10ld %14s\n", cells, method, "ours", ours.seconds, ours.q, "-", "-",
                  ours.peakKiB, ours.ok ? "" : "FAILED");
      std::fflush(stdout);
      if (plain.ok && ours.ok) {
        oursTotal += ours.seconds;
        plainTotal += plain.seconds;
      }
    }
  }
  std::printf("ratio_vs_plain_eigen=%.3f\n", plainTotal > 0 ? oursTotal / plainTotal : 0.0);
  return 0;
}
