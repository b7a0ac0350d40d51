// TMultiMat.cpp - the layers of a construction.
#include "library/TMultiMat.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "library/CMapId2Mat.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "library/ThermalTol.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool IsMaterialIdText(const std::string& id) {
  if (id.empty())
    return false;
  for (char c : id)
    if (c < '0' || c > '9')
      return false;
  return true;
}

namespace {

// The layers of `list`, each referring to its material without owning it.
List<TMatLayer> ReferringLayers(const TMultiMat& list) {
  List<TMatLayer> layers;
  for (const TMatLayer* l = list.GetFirst(); l; l = list.GetNext(l))
    layers.AddTail(l->Referring());
  return layers;
}

} // namespace

TMultiMat::TMultiMat(const TMultiMat& other) : List<TMatLayer>(ReferringLayers(other)) {}

TMultiMat& TMultiMat::operator=(const TMultiMat& other) {
  if (this != &other)
    List<TMatLayer>::operator=(ReferringLayers(other));
  return *this;
}

// The list template moves and reverses elements by copying them through temporaries, and a
// temporary copy of a layer that owns its material would delete it; the nodes are relinked instead.
bool TMultiMat::Move(long from, long to) {
  if (from == to || from == to - 1 || !IsValidIndex(from) || to < 0 || to > GetLength())
    return false;
  std::vector<Node*> nodes;
  for (Node* n = m_head->next; n != m_head; n = n->next)
    nodes.push_back(n);
  Node* moving = nodes[static_cast<size_t>(from)];
  nodes.erase(nodes.begin() + from);
  const long dest = from < to ? to - 1 : to;
  nodes.insert(nodes.begin() + dest, moving);
  RelinkInOrder(nodes);
  MoveTo(dest);
  return true;
}

void TMultiMat::Reverse(long from, long to) {
  if (to == -1)
    to = GetLength() - 1;
  if (from < 0 || to >= GetLength() || from >= to)
    return;
  std::vector<Node*> nodes;
  for (Node* n = m_head->next; n != m_head; n = n->next)
    nodes.push_back(n);
  std::reverse(nodes.begin() + from, nodes.begin() + to + 1);
  RelinkInOrder(nodes);
}

bool TMultiMat::Init(const std::string& text, std::string* refusal) {
  std::vector<TMatLayer> layers;
  if (!text.empty() && text.find('*') != std::string::npos) {
    size_t start = 0;
    while (true) {
      const size_t comma = text.find(',', start);
      const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      layers.emplace_back();
      std::string why;
      // A layer is "id*thickness*factor"; a piece without "*" in a make-up that has layers is what
      // a decimal comma leaves ("2*240*1,5"), never a layer the writer wrote. A blank piece stays
      // the empty layer it has always been.
      if (!Trim(piece).empty() && piece.find('*') == std::string::npos) {
        if (refusal)
          *refusal = StrFormat("作法“%s”第%d层“%s”不是“材料*厚度*修正系数”", text, static_cast<int>(layers.size()), piece);
        return false;
      }
      if (!layers.back().Init(piece, &why)) {
        if (refusal)
          *refusal = StrFormat("作法“%s”第%d层：%s", text, static_cast<int>(layers.size()), why);
        return false;
      }
      if (comma == std::string::npos)
        break;
      start = comma + 1;
    }
  }
  Clear();
  for (TMatLayer& layer : layers)
    AddTail(layer);
  return true;
}

void TMultiMat::Format(std::string& text) const {
  text.clear();
  ForEach([&](const TMatLayer& layer) {
    if (!text.empty())
      text += ',';
    text += layer.GetString();
  });
}

std::string TMultiMat::Format() const {
  std::string text;
  Format(text);
  return text;
}

bool TMultiMat::FindMatPtrIn(TMatLib& lib, bool copy) {
  bool all = true;
  for (TMatLayer* p = GetFirst(); p; p = GetNext(p)) {
    TMaterial* mat = IsMaterialIdText(p->GetMatId()) ? lib.FindMatByID(p->GetMatId()) : nullptr;
    p->SetMaterial(mat, copy);
    all = all && mat;
  }
  return all;
}

bool TMultiMat::FindMatPtrIn(const CMapId2Mat& map, bool copy) {
  bool all = true;
  for (TMatLayer* p = GetFirst(); p; p = GetNext(p)) {
    TMaterial* mat = IsMaterialIdText(p->GetMatId()) ? map.Find(p->GetMatId()) : nullptr;
    p->SetMaterial(mat, copy);
    all = all && mat;
  }
  return all;
}

bool TMultiMat::ObtainMats() {
  bool all = true;
  for (TMatLayer* p = GetFirst(); p; p = GetNext(p)) {
    if (!p->GetMaterial())
      all = false;
    else if (!p->isAutoDelMat())
      p->SetMaterial(p->GetMaterial(), true);
  }
  return all;
}

void TMultiMat::SetAutoDelMat(bool owns) {
  for (TMatLayer* p = GetFirst(); p; p = GetNext(p))
    p->SetAutoDelMat(owns);
}

void TMultiMat::MakeAdjustEqualTo1(TMatLib& lib) {
  for (TMatLayer* p = GetFirst(); p; p = GetNext(p)) {
    TMaterial* adjusted = p->GetAdjustedMat();
    if (!adjusted)
      continue;
    p->SetAdjust(1.0);
    if (TMaterial* same = lib.FindEqualMat(adjusted)) {
      delete adjusted;
      p->SetMatId(same->GetId());
      p->SetMaterial(same, false);
      continue;
    }
    adjusted->SetId(std::to_string(lib.FindNextId()));
    adjusted->SetParent(&lib);
    lib.AddTail(adjusted);
    p->SetMatId(adjusted->GetId());
    p->SetMaterial(adjusted, false);
  }
}

int TMultiMat::TolThick() const {
  int total = 0;
  ForEach([&](const TMatLayer& l) { total += l.GetThick(); });
  return total;
}

double TMultiMat::CalcWeightPerArea() const {
  double total = 0;
  ForEach([&](const TMatLayer& l) { total += l.CalcWeightPerArea(); });
  return total;
}

TMatLayer* TMultiMat::GetMaxThickLay() {
  TMatLayer* best = GetFirst();
  for (TMatLayer* p = best; p; p = GetNext(p))
    if (p->GetThick() > best->GetThick())
      best = p;
  return best;
}

bool TMultiMat::GetMatIdUsed(int matId) const {
  for (TMatLayer* p = GetFirst(); p; p = GetNext(p))
    if (int id = 0; ParseWholeInt(p->GetMatId(), id) && id == matId)
      return true;
  return false;
}

double TMultiMat::CalR() const {
  double r = 0;
  ForEach([&](const TMatLayer& l) { r += l.CalcR(); });
  return r;
}

double TMultiMat::CalH() const {
  double h = 0;
  ForEach([&](const TMatLayer& l) { h += l.CalcH(); });
  return h;
}

double TMultiMat::CalInertiaIndex() const {
  double d = 0;
  ForEach([&](const TMatLayer& l) {
    if (l.GetMaterial() && !l.GetMaterial()->IsIgnored())
      d += l.CalcD();
  });
  return d;
}

double TMultiMat::CalR1m(long m) const {
  double r = 0;
  long i = 0;
  ForEach([&](const TMatLayer& l) { r += i++ >= m ? l.CalcR() : 0.0; });
  return r;
}

double TMultiMat::CalH1m(long m) const {
  double h = 0;
  long i = 0;
  ForEach([&](const TMatLayer& l) { h += i++ >= m ? l.CalcH() : 0.0; });
  return h;
}

double TMultiMat::CalHme(long m) const {
  double h = 0;
  long i = 0;
  ForEach([&](const TMatLayer& l) { h += i++ < m ? l.CalcH() : 0.0; });
  return h;
}

double TMultiMat::CalUValue(double rIn, double rOut) const {
  const double r = CalR() + rIn + rOut;
  return r <= kTolDivisor ? 0.0 : 1.0 / r;
}

double TMultiMat::CalH1mNeed(long m, double Pi, double Pe, double Z, double Psc, double dw) const {
  if (Z == 0)
    return 0.0;
  const TMatLayer* layer = IsValidIndex(m) ? &GetAt(m) : nullptr;
  const double thick = layer ? layer->GetThick() : 0.0;
  const double density = layer && layer->GetMaterial() ? layer->GetMaterial()->GetDensity() : 0.0;
  const double x = thick * density * dw / 2400.0 / Z;
  const double den = (Psc - Pe) / CalHme(m) + x;
  if (std::fabs(den) <= kTolDivisor)
    return Pi - Psc;
  return (Pi - Psc) / den;
}

bool TMultiMat::SetR(double target) {
  double r = CalR();
  if (r < kTolThermalZero)
    return false;
  for (int pass = 0; pass < 4; ++pass) {
    for (TMatLayer* p = GetFirst(); p; p = GetNext(p))
      p->SetThick(static_cast<int>(std::round(p->GetThick() * target / r)));
    r = CalR();
    if (std::fabs(target - r) < kTolFit || r < kTolThermalZero)
      break;
  }
  return true;
}
