// CImageLayoutCtrl.h - a control that lays picture files out in pages of n x n cells (2 x 2 or
// 3 x 3), with one current picture, and scrolls from page to page when they do not fit one.
//
// Clicking a cell makes its picture the current one (OnClickImage); a double click goes to
// OnDblClickImage. Derived controls draw more into a cell (OnDrawImage) and react to clicks. The
// layout's picture fit (whole picture kept in proportion, or stretched to the cell) is one setting
// that a new control takes over from the last one destroyed.
#pragma once

#include "draftkernel/CImageDC.h"

#include "ui/CWnd.h"

#include <string>
#include <vector>

class CImageLayoutCtrl : public CWnd {
public:
  CImageLayoutCtrl();
  ~CImageLayoutCtrl() override;

  // Takes the place of the template control `id` of `parent`, or makes a child there.
  bool Create(CWnd* parent, int id);

  void SetImages(std::vector<std::string> paths);
  const std::vector<std::string>& GetImages() const { return m_paths; }
  int GetImageCount() const { return static_cast<int>(m_paths.size()); }
  // Cells per side of a page: 2 or 3 (anything else counts as 3).
  void SetCellsPerSide(int n) { m_perSide = n == 2 ? 2 : 3; }
  int GetCellsPerSide() const { return m_perSide; }
  int GetPageCount() const;
  // The page shown; the current picture's page after SetCurSel.
  int GetPage() const { return m_page; }
  void SetPage(int page);
  bool NeedsScroll() const { return GetPageCount() > 1; }
  // The current picture, -1 when none.
  int GetCurSel() const { return m_cur; }
  void SetCurSel(int index);
  void SetBackColor(COLORREF color) { m_back = color; }
  COLORREF GetBackColor() const { return m_back; }
  // Whether the cells are framed.
  void SetFrame(bool on) { m_frame = on; }
  bool HasFrame() const { return m_frame; }
  // The picture fit carried from control to control: true keeps the picture's proportions.
  void SetKeepAspect(bool on) { m_keepAspect = on; }
  bool IsKeepAspect() const { return m_keepAspect; }

  // The cell rectangle of picture `index` on its page (client coordinates).
  CRect CellRect(int index) const;
  // The picture under a client point of the page shown; -1 when none.
  int HitTest(CPoint at) const;

  // A click or double click on picture `index` (what the mouse does; tests call them directly).
  virtual void OnClickImage(int index);
  virtual void OnDblClickImage(int index);
  // Draws every picture of the page shown.
  void Paint();

protected:
  // Draws picture `index` into `cell`; true when a picture was drawn.
  virtual bool OnDrawImage(int index, const CRect& cell);
  bool DrawPicture(int index, const CRect& cell);

private:
  std::vector<std::string> m_paths;
  CImageDC m_painter;
  int m_perSide = 3;
  int m_page = 0;
  int m_cur = -1;
  COLORREF m_back = 0xFFFFFF;
  bool m_frame = false;
  bool m_keepAspect = true;
};
