// CPieChartWnd.h - the window of the shaded pie chart: an ordered set of elements shown as a ring, a
// flat pie or a tilted pie with side walls, under a title on a rounded gradient box, with a legend
// column that scrolls and a percentage on each slice. A click selects the slice under it.
//
// Elements sit under keys 0 .. n-1: the key order is the drawing order, the legend order and the
// order of every scan; a removal moves the rest down. An element is passed and returned by address;
// an address that is not one of the window's current elements counts as none.
//
// The picture is composed off screen on every paint and copied to the window in one piece; the last
// composed picture stays available (Picture) until the next paint.
#pragma once

#include "CPieChartElement.h"

#include "ui/CScrollBar.h"
#include "ui/CWnd.h"
#include "ui/GdiPlus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// A font description as the font dialogs hand it (only the face and the four style flags are read).
struct PieFontDesc {
  std::string faceName;
  long weight = 0;
  int italic = 0;
  int underline = 0;
  int strikeOut = 0;
};

class CPieChartWnd : public CWnd {
public:
  static const CRuntimeClass classCPieChartWnd;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCPieChartWnd; }

  static constexpr int kScrollBarId = 1;
  static constexpr Gdiplus::ARGB kSelectionColor = 0xFF6BE6FF;

  CPieChartWnd();
  ~CPieChartWnd() override;

  // Title := caption; makes the visible child window of `parent` at `rect` with id `id`.
  virtual bool Create(const std::string& caption, const CRect& rect, CWnd* parent, UINT id);

  CPieChartElement* InsertItem(const std::string& name, const std::string& label, double value, Gdiplus::ARGB color);
  int RemoveItem(const std::string& name);
  int RemoveItemByIndex(int key);
  void RemoveAllItem();
  int UpdateItemLabel(const CPieChartElement* element, const std::string& label);
  int UpdateItemValue(const CPieChartElement* element, double value);
  int UpdateItemColor(const CPieChartElement* element, Gdiplus::ARGB color);
  void SetLabelFont(const PieFontDesc& font);
  void SetLabelFontName(const std::string& face);
  void SetTitleFont(const PieFontDesc& font);
  void SetTitleFontName(const std::string& face);
  void SetLabelBoxColor(Gdiplus::ARGB color);
  void SetBackgrndColor(Gdiplus::ARGB color);
  void SetLabelColor(Gdiplus::ARGB color);
  void SetParentWindowColor(COLORREF color) { m_parentColor = color; }
  int SetPieElementGradientLight(const CPieChartElement* element, float amount);
  int SetPieElementGradientDark(const CPieChartElement* element, float amount);
  void SetBackGroundGradientLight(float amount);
  void SetBackGroundGradientDark(float amount);
  int SetPieElementGradientDarkAll(float amount);
  int SetPieElementGradientLightAll(float amount);
  void SetPieChartTitle(const std::string& text);
  void SetPieChartStyle(int style);
  void SetStartAngle(float degrees);
  void SetInclineAngle(float degrees);
  int SetDepth(float pixels);
  void sortPiechartElements(int descending);
  void SortToOrginalOrder();
  CPieChartElement* GetSelectedElement() const;
  CPieChartElement* GetPieChartItem(const std::string& name) const;
  int GetElementID(const std::string& name) const;
  std::string GetElementName(const CPieChartElement* element) const;
  float GetBackGroungGrLight() const { return m_bgLightAmount; }
  float GetBackgroundGrDark() const { return m_bgDarkAmount; }
  float GetElementGrLight(const CPieChartElement* element) const;
  float GetElementGrDark(const CPieChartElement* element) const;

  // The colour derivations, in single precision.
  static Gdiplus::ARGB Lighten(Gdiplus::ARGB color, float amount);
  static Gdiplus::ARGB Darken(Gdiplus::ARGB color, float amount);

  // The element under `key` (null when none); the current element of that address (null when the
  // address is not one of them).
  CPieChartElement* ElementAt(int key) const;
  CPieChartElement* Find(const CPieChartElement* element) const;
  int GetElementCount() const { return m_count; }
  double GetTotal() const { return m_total; }
  float GetStartAngle() const { return m_startAngle; }
  float GetProjectedStartAngle() const { return m_projectedStart; }
  float GetInclineAngle() const { return m_incline; }
  float GetDepthRatio() const { return m_depthRatio; }
  int GetChartStyle() const { return m_style; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetLongestLabel() const { return m_longestLabel; }
  int GetLabelFontStyle() const { return m_labelStyle; }
  int GetTitleFontStyle() const { return m_titleStyle; }
  const std::string& GetLabelFontFace() const { return m_labelFace; }
  const std::string& GetTitleFontFace() const { return m_titleFace; }
  Gdiplus::ARGB GetBackgroundLightColor() const { return m_bgLight; }
  Gdiplus::ARGB GetBackgroundDarkColor() const { return m_bgDark; }
  Gdiplus::ARGB GetLabelBoxColor() const { return m_labelBoxColor; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetRowSpacing() const { return m_rowSpacing; }
  int GetSwatchWidth() const { return m_swatchWidth; }
  int GetPieRightLimit() const { return m_pieRightLimit; }
  int GetRightMargin() const { return m_rightMargin; }
  int GetLegendHeight() const { return m_legendHeight; }
  int GetFirstVisibleRow() const { return m_firstVisibleRow; }
  CScrollBar& ScrollBar() { return m_scrollBar; }
  bool HasGdiplusToken() const { return m_token != 0; }

  // The square the pie is drawn in, from the client rectangle.
  CRect PieSquare() const;
  // The tilted faces: the top one and the bottom one.
  void FaceRects(CRect* top, CRect* bottom) const;
  // Recomputes the projected start angle, projected sweeps and end points (the tilted style).
  void ProjectAngles();
  // Font sizes in points of the legend rows and of the percentage labels.
  int LegendFontPoints() const;
  int PercentFontPoints() const;
  // The text of an element's percentage label.
  static std::string PercentText(float fraction);
  // The picture of the last paint (null before the first).
  const Gdiplus::Bitmap* Picture() const { return m_picture.get(); }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;

private:
  int OnCreate();
  void OnVScroll(UINT code, int pos);
  void OnLButtonDown(int x, int y);
  void Repaint() { InvalidateRect(nullptr, true); }
  void RecomputeFractions();
  void RecomputeLegendHeight();
  void RecomputeLongestLabel();
  void UpdateScrollBar();
  void RowsFromScroll(int pos, bool snap);
  void Rekey();
  int RemoveKey(int key);
  void SortBy(bool (*better)(const CPieChartElement&, const CPieChartElement&));

  // Painting steps.
  void PaintBackground(Gdiplus::Graphics& g, const CRect& client);
  void PaintRing(Gdiplus::Graphics& g, const CRect& sq);
  void PaintFlat(Gdiplus::Graphics& g, const CRect& sq);
  void Paint3d(Gdiplus::Graphics& g, const CRect& sq);
  void PaintWall(Gdiplus::Graphics& g, CPieChartElement& e, const CRect& top, const CRect& bottom, float start, float sweep, bool empty);
  void PaintLegend(Gdiplus::Graphics& g, const CRect& client, const CRect& sq);
  void PaintPercentages(Gdiplus::Graphics& g, const CRect& sq);
  Gdiplus::Brush BackgroundGradient(const CRect& client) const;

  int m_count = 0;
  float m_startAngle = 0;
  float m_projectedStart = 0;
  float m_incline = 0;
  float m_depthRatio = 0.5f;
  double m_total = 0;
  COLORREF m_parentColor = 0x00FFFFFF; // white until the host tells its own colour
  int m_swatchWidth = 50;
  int m_rowHeight = 20;
  int m_pieRightLimit = 200;
  int m_rightMargin = 20;
  int m_rowSpacing = 10;
  std::string m_labelFace;
  int m_labelStyle = 0;
  int m_legendHeight = 0;
  int m_firstVisibleRow = 0;
  Gdiplus::ARGB m_labelColor = 0xFF000000;
  Gdiplus::ARGB m_labelBoxColor = 0xFFFFFFFF;
  std::string m_longestLabel;
  Gdiplus::ARGB m_bgColor = 0xFFFFFFFF;
  Gdiplus::ARGB m_bgLight = 0xFFFFFFFF;
  Gdiplus::ARGB m_bgDark = 0xFFFFFFFF;
  float m_bgLightAmount = 200.0f;
  float m_bgDarkAmount = 10.0f;
  std::string m_title;
  std::string m_titleFace;
  int m_titleStyle = 0;
  std::map<int, std::unique_ptr<CPieChartElement>> m_elements;
  std::uintptr_t m_token = 0;
  int m_style = 2;
  CScrollBar m_scrollBar;
  std::unique_ptr<Gdiplus::Bitmap> m_picture;
};
