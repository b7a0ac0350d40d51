// CSelTreeCtrl.h - the storey tree of the model view: items with tick boxes (state images 1 not
// ticked, 2 partly ticked, 3 ticked; 0 none) whose key is the leading number of their text (the ground item has its own), a
// remembered ticked state per key kept across mode switches, and a single-choice mode in which
// exactly one top-level item is ticked.
//
// Ticking propagates: a state 1 or 3 goes to every descendant, and each ancestor takes the common
// state of its children, or 2 when they differ. A left click on a state image or the space key on
// the selected item toggles it (ticked becomes 1, any other state 3), then the click goes on as
// usual (the parent is told with NM_CLICK).
#pragma once

#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"

#include <string_view>
#include <vector>

class CSelTreeCtrl : public CTreeCtrl {
public:
  // Bitmap resources of the module: the tick images and the single-choice images.
  static constexpr UINT kTickImages = 204;
  static constexpr UINT kChoiceImages = 209;

  struct SKeyState {
    int key = 0;
    bool ticked = false;
  };

  CSelTreeCtrl();
  ~CSelTreeCtrl() override;

  // The ground item and its key.
  static constexpr const char* kGroundText = "地坪";
  static constexpr int kGroundKey = -9999;

  // The key of an item text: kGroundKey for the ground item, otherwise its leading number (0
  // without one).
  static int KeyOfText(std::string_view text);

  // Inserts the item first under `parent` with image 0 (selected image 1) and that state image
  // (without propagation), and remembers its key as ticked when the state is 3.
  HTREEITEM InsertKeyItem(std::string_view text, HTREEITEM parent, int stateImage);
  // Forgets the remembered states, the current key back to 1, every item deleted.
  void Clear();
  void SetSingleChoice(bool single);
  bool IsSingleChoice() const { return m_singleChoice; }
  // The image list of the mode: choice images in single-choice mode, tick images otherwise.
  void UpdateStateImages();
  // Single choice: the key is the current one; otherwise its remembered state (false when none).
  bool IsKeyTicked(int key) const;
  void RememberStates();
  // Adjusts the ground item, then ticks the items of the remembered states (with propagation).
  void RestoreStates();
  // Sets an item's state image; in single-choice mode every top-level item is unticked first and
  // the item ticked, whatever was asked.
  void SetStateImage(HTREEITEM item, int state, bool propagate);
  int GetStateImage(HTREEITEM item) const;
  int CurrentKey() const { return m_currentKey; }
  const std::vector<SKeyState>& RememberedStates() const { return m_states; }
  // Toggles an item as a click on its state image does.
  void ToggleItem(HTREEITEM item);
  // "check ID PATH [0|1]" ticks or unticks the item as clicks on its box do (1 when not given);
  // other actions as any tree.
  bool DoUserAction(const CUiAction& action, std::string& error) override;

protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Remember(int key, bool ticked);
  bool IsRemembered(int key) const;
  void PropagateDown(HTREEITEM item, int state);
  void PropagateUp(HTREEITEM item);
  void AdjustGroundItem();

  std::vector<SKeyState> m_states;
  int m_currentKey = 1;
  CImageList m_tickImages;
  CImageList m_choiceImages;
  bool m_singleChoice = false;
};
