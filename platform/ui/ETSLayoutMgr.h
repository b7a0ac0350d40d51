// ETSLayoutMgr.h - the layout manager of the dialog layout kit: panes of controls that grow with the
// window, and the window's position kept in the profile under a key of the window's own.
//
// A pane lays its items out one after the other, side by side (horizontal) or one above the other
// (vertical). Items are controls, panes, and flexible gaps. Each item keeps the place it had when
// the layout was captured; when the pane's area changes, the change along the pane's direction is
// shared equally by the items that grow (a control or pane marked to grow, and every gap), and the
// items after a growing one move by what it took. Across the pane's direction an item either
// stretches with the pane or keeps its size. A growing item never gets smaller than its minimum;
// what it cannot give up is not taken from the others (the window's minimum size keeps that from
// happening).
#pragma once

#include "ui/CWnd.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ETSLayoutMgr {
public:
  enum class Direction { Horizontal, Vertical };

  class Pane {
  public:
    explicit Pane(Direction direction) : m_direction(direction) {}
    // A control; `grows`: it takes a share of the change along the pane; `stretches`: it follows
    // the pane's size across. `minimum` (pixels along the pane) bounds a growing control.
    Pane& AddControl(CWnd* wnd, bool grows, bool stretches = true, int minimum = 0);
    // A pane inside this one (it always stretches across).
    Pane& AddPane(std::shared_ptr<Pane> pane, bool grows, int minimum = 0);
    // A flexible gap: grows, holds nothing.
    Pane& AddGap();

    // The items' present rectangles become the places they keep.
    void Capture();
    // Moves and sizes the items for the pane's new area.
    void Arrange(const CRect& area);
    const CRect& CapturedArea() const { return m_area; }

  private:
    struct Item {
      CWnd* wnd = nullptr;
      std::shared_ptr<Pane> pane;
      bool grows = false;
      bool stretches = true;
      int minimum = 0;
      CRect start;
    };
    Direction m_direction;
    std::vector<Item> m_items;
    CRect m_area;
  };

  static std::shared_ptr<Pane> MakePane(Direction direction) { return std::make_shared<Pane>(direction); }

  virtual ~ETSLayoutMgr() = default;

  // The root pane of `owner`'s client area. The items' present places are captured at once, so the
  // root is set after the controls are placed; the root then grows with the client area.
  void SetRoot(CWnd* owner, std::shared_ptr<Pane> root);
  bool HasRoot() const { return m_root != nullptr; }
  // The owner's client area changed to `cx` × `cy`: the root pane grows by the change, and so does
  // every child fitted below.
  void UpdateLayout(int cx, int cy);
  // How much the owner's client area has grown since the root was set (nothing without a root).
  CSize GetGrowth() const;
  // A child that fills the owner's growth (the pages of a sheet): its present rectangle is its place
  // at the size the root was set at, and it grows at once by the growth so far - a page made after
  // the window was resized fits too. The child lives as long as the owner.
  void FitChild(CWnd& child);

  // The profile key under which the window's position is kept; empty: not kept.
  void SetPlacementKey(std::string key) { m_placementKey = std::move(key); }
  const std::string& GetPlacementKey() const { return m_placementKey; }
  // The stored position, when there is a key and a usable record (44 bytes, a rectangle of positive
  // size that lies at least partly on the screen), moves `wnd` there. False otherwise.
  bool RestorePlacement(CWnd& wnd) const;
  // The window's present position stored under the key; false without a key.
  bool SavePlacement(const CWnd& wnd) const;
  // The name of the profile value under the key.
  static constexpr std::string_view kPlacementEntry = "WindowPlacement";

private:
  CWnd* m_owner = nullptr;
  std::shared_ptr<Pane> m_root;
  CSize m_client{0, 0};
  CSize m_current{0, 0};
  struct Fitted {
    CWnd* wnd;
    CRect start;
  };
  std::vector<Fitted> m_fitted;
  std::string m_placementKey;
};
