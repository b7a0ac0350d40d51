// CConstructTableReport.h - section "Construction": the constructions of one envelope group (walls,
// roofs, floors, thermal-bridge beams and columns, ground floors ...). Per construction used in the
// building a layer table (layers outside first, then the derived R, K and D rows), then as the item
// asks the list of the constructions with their areas and the area-weighted average, the linear
// thermal bridges and the check trailer; the item's status goes into the conclusion table.
//
// One family of writers: the base serves every construction item, the roof writer the item named
// "屋顶构造" and the wall writer the item named "外墙构造" (the dispatch chooses by the Chinese name,
// whatever the item's TITLE). A writer lives for one item.
//
// Units: areas m², K W/(m²·K), R m²·K/W, ψ W/(m·K), lengths m, thicknesses mm. A figure that is not
// there (a construction whose K was never entered) prints "－", never 0.
#pragma once

#include "report/CEnergyReport.h"

#include "foundation/DStack.h"

#include <set>
#include <string>
#include <vector>

class CLinTherItems;
class CReportItem;
class CWordTable;
class CWordWriter;
class SCalItem;
class SCalMeanValue;
class SEBuilding;
class TMatStruct;
class TWorkSet;

class CConstructTableReport {
public:
  // Report mode: the writer, the building and the conclusion's name map come from the report.
  explicit CConstructTableReport(CEnergyReport* report);
  // Caller's document mode (no report object): the building and the writer are given directly.
  CConstructTableReport(SEBuilding* building, CWordWriter* writer);
  virtual ~CConstructTableReport() = default;
  CConstructTableReport(const CConstructTableReport&) = delete;
  CConstructTableReport& operator=(const CConstructTableReport&) = delete;

  // ---- the fifteen operations the writers vary ----------------------------------------------
  // Headers and widths (points) of the list table; the column count.
  virtual int AddListColumns(std::vector<double>& widths, std::vector<std::string>& header, bool withRou);
  // One list row of a weighted item; `mode` 2 for the tables over all orientations.
  virtual void WriteListRow(CWordTable& table, const SCalItem& item, int row, int mode);
  // The three trailer rows from `row`; kind 1 per construction, 2 under a list or average table,
  // 3 under an orientation table.
  virtual void WriteCheckTrailer(CReportItem& item, CWordTable& table, int row, int kind, int orient,
                                 TMatStruct* st = nullptr);
  virtual bool HasRequirement(const CReportItem& item) const;
  virtual bool NeedsCheckRows(const CReportItem& item, int kind, int orient) const;
  virtual bool HasOrientSubItems(const CReportItem& item) const;
  // Kind 1: the layer tables of the related constructions; kind 2: the list and average.
  virtual bool WantsSection(const CReportItem& item, int kind) const;
  virtual void WriteAverageSection(SCalMeanValue& mean, CReportItem& item);
  virtual void WriteListTable(DStack<TMatStruct>& used, CReportItem& item);
  virtual void WriteLayerTablesOfList(DStack<TMatStruct>& used, CReportItem& item, int level);
  virtual int ListRowCount(DStack<TMatStruct>& used) const;
  virtual double CalcGroupArea(const std::string& key, int orient);
  // Rows of further constructions under the list; the next free row.
  virtual int WriteExtraListRows(CWordTable& table, int row, double totalArea, int orient);
  virtual void WriteLinearBridgeTable(CLinTherItems& items, CReportItem& item);

  // ---- the section ---------------------------------------------------------------------------
  // The whole section of a construction item at heading level `level`.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // The Guangdong book: the same tables one after the other at the template's bookmark
  // "<group>构造表位置", headings as numbered lines, the conclusion also in the report's name map.
  // A template without that bookmark gets nothing and the check reads "未计算".
  int WriteToTemplate(CReportItem& item, CConclusionRowList& rows);
  // Another position bookmark for WriteToTemplate than the one the item's group names.
  void SetTemplatePosition(const std::string& bookmark) { m_sPosition = bookmark; }
  // The layer table of one construction into a table made with LayerTableRowCount rows and the
  // layer header (AddLayerTable does both).
  void WriteLayerTable(SEBuilding* building, TMatStruct& st, CWordTable& table, CReportItem& item,
                       SCalMeanValue* mean, bool withTrailer);
  int LayerTableRowCount(CReportItem& item, TMatStruct& st, SCalMeanValue* mean, bool withTrailer);
  // Adds a layer table of the construction at the cursor and fills it.
  void AddLayerTable(TMatStruct& st, CReportItem& item, SCalMeanValue* mean, bool withTrailer);
  // Status and requirement text of the trailer of one construction (null: the item as a whole).
  int EvaluateConstruction(CReportItem& item, TMatStruct* st, std::string& requirement);
  // The average table of a mean value: kind 2 over all orientations, 3 of orientation `orient`.
  void WriteAverageTable(SCalMeanValue& mean, CReportItem& item, int kind, int orient, bool trailer);
  // The layer tables of the distinct constructions of a mean value, each under its name as heading.
  void WriteLayerTablesOfMean(SCalMeanValue& mean, CReportItem& item, int level, bool withTrailer);

  // The header "材料名称\r\n（由外到内）" belongs to these categories of construction.
  static bool IsEnvelopeLayerCategory(const std::string& category);
  // The layer table's seven widths and two header rows for the list properties.
  static void AddLayerColumns(std::vector<double>& widths, std::vector<std::string>& header,
                              std::vector<std::string>& header2, const std::string& category, int listProps);

  // "K * factor = product" with the product's text given: the factor with two decimals, K with the
  // decimals that make the printed factors multiply to the printed product (ftoaFactor).
  static std::string ProductText(double k, double factor, const std::string& product);

  int GetMergedStatus() const { return m_status; }
  void SetLinearBridges(bool apply) { m_bLinearBridges = apply; }
  // Whether the section writes its linear thermal-bridge part (on by default).
  void SetBridgeSection(bool on) { m_bBridgeSection = on; }
  void SetCoatingRow(bool wanted) { m_bCoatingRow = wanted; }
  void SetStructCount(int n) { m_nStructs = n; }
  // Decimals of total R, K and D from the item's attributes "R", "K" and "D".
  void TakeItemPrecisions(const CReportItem& item);

protected:
  CWordWriter& Writer() const { return *m_pWriter; }
  // The layer, bridge, list and average tables of the item; false when the item has no data (its
  // NoneInfo typed instead).
  bool WriteSections(CReportItem& item, int level);
  // The status of the item with its children and the requirement level; the text of the status.
  int ConclusionStatus(CReportItem& item, int& req);
  // A section heading ("相关构造", "线性热桥", "平均热工特性"): a heading of the level, or in template
  // mode a numbered line.
  void SectionHeading(CReportItem& item, const std::string& text, int level);
  // A construction's name above its layer table: a heading, or in template mode a numbered line.
  void StructHeading(const std::string& name, int level);
  // Where the next table or line goes after a table: a new paragraph at the end of the document, or in
  // template mode a new paragraph after what was written at the template's position, marked by the
  // next numbered bookmark.
  void NextPlace();
  // The place of the next line without a new paragraph: the end of the document, or in template
  // mode the front of the last numbered bookmark.
  void ToPlace();
  // Template mode: a numbered bookmark "构造表书签<n>" over the paragraph mark at the cursor; the
  // cursor stays in front of it.
  void AddTemplateMark();
  TWorkSet* WorkSet() const;
  TMatStruct* FindStruct(long id) const;
  const std::string& ChsName() const { return m_sChsName; }
  // K of a construction; false when it has none (never entered).
  static bool StructK(TMatStruct& st, double& k);
  // The item whose check the figures of a table of kind `kind` (1 per construction, 2 over all
  // orientations, 3 of orientation `orient`) stand beside: the item, or the orientation's sub-item
  // where the item has one.
  virtual const CReportItem& FigureItem(const CReportItem& item, int kind, int orient) const;
  // A K (W/(m²·K)) or R (m²·K/W) of the table being written with `decimals` decimals, and more where
  // it lies beyond the limit m_pFigureItem's check compares K or R with and would read as that limit
  // (LimitFigureText: a roof K of 0.302 beside K≤0.30 reads 0.302, in a construction's row and in the
  // total alike).
  std::string KText(double k, int decimals) const;
  std::string RText(double r, int decimals) const;

  CEnergyReport* m_pReport = nullptr; // not owned; null in the caller's-document mode
  SEBuilding* m_pBuilding = nullptr;  // not owned
  CWordWriter* m_pWriter = nullptr;   // not owned

  // Decimals: λ, S, α, layer R, layer D, total R, K, D.
  int m_nLambdaPrec = 3, m_nSPrec = 3, m_nAdjPrec = 2, m_nLayerRPrec = 3, m_nLayerDPrec = 3;
  int m_nRPrec = 3, m_nKPrec = 2, m_nDPrec = 2;
  // Running sums of the list and average tables.
  double m_dTotalArea = 0, m_dTotalShare = 0, m_dSumD = 0, m_dSumK = 0, m_dSumR = 0, m_dSumRou = 0;
  // A listed construction has no K: Σ K·share is no figure.
  bool m_bSumKMissing = false;
  double m_dCoatedK = 0;
  int m_nStructs = 0;
  // List table columns.
  int m_colLabel = 1, m_colArea = 2, m_colShare = 3, m_colRK = 4, m_colD = 5, m_colRou = 6;
  int m_colR = 0, m_colK = 0, m_colTextFirst = 2, m_colLast = 6;
  int m_iListProps = 5;
  bool m_bCoatingRow = false;
  bool m_bLinearBridges = false;
  bool m_bBridgesInK = false;
  bool m_bBridgeSection = true;
  bool m_bTemplate = false;
  std::string m_sPosition;          // template mode: the position bookmark when set
  std::vector<std::string> m_marks; // template mode: the numbered bookmarks added, deleted at the end
  int m_nSectionNote = 0;           // template mode: the last number of a section heading
  int m_nStructNote = 0;            // template mode: the last number of a construction heading
  int m_status = 0; // merged status of the trailers written
  int m_nTrailers = 0; // trailers evaluated
  std::string m_sChsName;
  // The walls' mean K the item's check judges with their structural thermal bridges, as its check row
  // writes it ("K=…; 热桥：…"), or empty: a layer table that carries the check shows it beside the
  // layers' own K.
  std::string m_sBridgedMean;
  SCalMeanValue* m_pMean = nullptr; // the item's weighted items while Write runs; not owned
  // The item whose limits the figures of the table being written stand beside; not owned.
  const CReportItem* m_pFigureItem = nullptr;
};

class CRoofConstructTableReport : public CConstructTableReport {
public:
  using CConstructTableReport::CConstructTableReport;
  bool NeedsCheckRows(const CReportItem& item, int kind, int orient) const override;
};

class CWallConstructTableReport : public CConstructTableReport {
public:
  explicit CWallConstructTableReport(CEnergyReport* report);
  CWallConstructTableReport(SEBuilding* building, CWordWriter* writer)
      : CConstructTableReport(building, writer) {}
  ~CWallConstructTableReport() override;

  int AddListColumns(std::vector<double>& widths, std::vector<std::string>& header, bool withRou) override;
  void WriteListRow(CWordTable& table, const SCalItem& item, int row, int mode) override;
  void WriteCheckTrailer(CReportItem& item, CWordTable& table, int row, int kind, int orient,
                         TMatStruct* st = nullptr) override;
  const CReportItem& FigureItem(const CReportItem& item, int kind, int orient) const override;
  bool NeedsCheckRows(const CReportItem& item, int kind, int orient) const override;
  bool HasOrientSubItems(const CReportItem& item) const override;
  bool WantsSection(const CReportItem& item, int kind) const override;
  void WriteAverageSection(SCalMeanValue& mean, CReportItem& item) override;
  void WriteLayerTablesOfList(DStack<TMatStruct>& used, CReportItem& item, int level) override;
  int ListRowCount(DStack<TMatStruct>& used) const override;
  double CalcGroupArea(const std::string& key, int orient) override;
  int WriteExtraListRows(CWordTable& table, int row, double totalArea, int orient) override;

  // "构件类型" of a weighted item.
  std::string ComponentType(const SCalItem& item) const;
  // Thermal method 4: the table of one orientation's walls grouped by what they carry (no window,
  // ordinary windows, bay windows), each construction's main-section K scaled by its group's
  // coefficient; the trailer of the orientation when asked. Returns the scaled mean K.
  double WriteScaleCoefTable(CReportItem& item, int orient, bool trailer);

private:
  // The orientation's sub-item of the item (Chinese name containing the orientation's word).
  CReportItem* OrientSubItem(const CReportItem& item, int orient) const;

  DStack<TMatStruct> m_components; // the thermal-bridge components ("梁柱", "热桥梁", "楼板"); owned
  struct SOrientSummary {
    int orient = 0;
    double area = 0, k = 0, coatedK = 0, ratio = 1;
  };
  std::vector<SOrientSummary> m_orients;
};

// The dispatch of the key "Construction": the writer by the item's Chinese name.
void WriteConstructionSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
