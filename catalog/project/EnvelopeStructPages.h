// EnvelopeStructPages.h - the five construction pages of the project sheet whose constructions
// have typed or calculated K and D, each defined by its grid and its list of groups: the external
// envelope, closed balconies, fire-break bands, fire-barrier bands and the internal envelope.
#pragma once

#include "project/CExtStructGrid.h"
#include "project/CStructPage.h"

// A construction page holding a grid of type `Grid` on the page's groups.
template <class Grid>
class TEnvelopeStructPage : public CStructPage {
public:
  TEnvelopeStructPage(TWorkSet* ws, std::vector<std::string> groups, std::string_view caption)
      : CStructPage(ws, std::move(groups), caption), m_grid(ws) {
    m_grid.SetupColumns();
    if (ws)
      LoadPage(*ws);
  }
  CStructGridEx* GetStructGrid() override { return &m_grid; }
  Grid& GetGrid() { return m_grid; }

private:
  Grid m_grid;
};

// "外围护结构"
class CExtStructPage : public TEnvelopeStructPage<CExtStructGrid> {
public:
  explicit CExtStructPage(TWorkSet* ws);
  static std::vector<std::string> Groups(const TWorkSet* ws);
};

// "封闭阳台构造"
class CBalStructPage : public TEnvelopeStructPage<CBalStructGrid> {
public:
  explicit CBalStructPage(TWorkSet* ws);
};

// "防火分仓带"
class CAntiFireStructPage : public TEnvelopeStructPage<CAntiFireStructGrid> {
public:
  explicit CAntiFireStructPage(TWorkSet* ws);
};

// "防火隔离带"
class CAntiFireBarStructPage : public TEnvelopeStructPage<CAntiFireBarStructGrid> {
public:
  explicit CAntiFireBarStructPage(TWorkSet* ws);
};

// "内围护结构"
class CInnerStructPage : public TEnvelopeStructPage<CInnerStructGrid> {
public:
  explicit CInnerStructPage(TWorkSet* ws);
  static std::vector<std::string> Groups();
};
