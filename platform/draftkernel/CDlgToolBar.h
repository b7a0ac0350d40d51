// CDlgToolBar.h - a toolbar inside a dialog: one button per command id, separators between groups.
//
// The buttons are child windows whose control ids are their command ids, so a script presses one
// with `press ID` (refused while it is disabled). A pressed button's command goes to the dialog
// (the toolbar's parent) as WM_COMMAND with that id. The dialog decides which buttons are enabled:
// it calls UpdateButtons with its command-update handlers before it handles a message.
//
// A button can be shown pressed. In the check-group style a button pressed by the user stays
// pressed and releases every other one. A hidden button leaves the bar: the others close up, it is
// not described, and a click on it sends nothing.
//
// The buttons' pictures come from an image strip, a bitmap resource of the current module with one
// cell of the button's image size per button, in the order of the buttons (separators have none).
// Light grey (192, 192, 192) is the strip's transparent colour: the button face shows through. A
// button whose cell is missing, or a bar without a strip, keeps a plain button with its tool tip.
#pragma once

#include "ui/CButton.h"
#include "ui/CImageList.h"
#include "ui/CWnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDlgToolBar : public CWnd {
public:
  static constexpr int kButtonSize = 16; // pixels, square
  // A button is its picture plus these margins (pixels); a separator is a gap this wide.
  static constexpr int kButtonMarginX = 7, kButtonMarginY = 6;
  static constexpr int kSeparatorWidth = kButtonSize / 2;
  // The strip's transparent colour.
  static constexpr COLORREF kImageTransparent = RGB(192, 192, 192);

  CDlgToolBar() = default;
  ~CDlgToolBar() override;

  // The size that shows every button of `commands` (0: a separator) side by side with pictures of
  // `imageSize`: the buttons' widths and the separators' gaps, one button high.
  static CSize CalcBarSize(const std::vector<UINT>& commands, CSize imageSize);

  // Places the bar in `parent` over `rect` with the buttons in order (0: a separator) and their
  // tool tips (by position among the ids; missing tips are empty). `imageSize` is the size of a
  // button's picture; the button is kButtonMarginX wider and kButtonMarginY higher.
  bool Create(CWnd* parent, int id, const CRect& rect, const std::vector<UINT>& commands,
              const std::vector<std::string>& tips = {}, CSize imageSize = CSize(kButtonSize, kButtonSize));
  // Create, then the pictures from bitmap `bitmapId` of the current module (LoadImages). False only
  // when the bar cannot be made; without a fitting bitmap the buttons stay plain.
  bool InitToolBar(CWnd* parent, int id, const CRect& rect, const std::vector<UINT>& commands, UINT bitmapId,
                   CSize imageSize, const std::vector<std::string>& tips = {});
  // Gives the buttons their pictures from bitmap `bitmapId` of the current module (else the host).
  // False, the buttons keeping no pictures, when no module has it or its height is not the image
  // height. Call after Create.
  bool LoadImages(UINT bitmapId);
  // The same from the strip given.
  bool SetImages(const CUiBitmap& strip);
  const CImageList& GetImageList() const { return m_images; }
  CSize GetImageSize() const { return m_imageSize; }
  // The cell of the strip that the button shows; -1 without one (no strip, no cell, a separator).
  int GetImageIndex(UINT command) const;
  // Enables each button as `isEnabled` answers for its command id.
  void UpdateButtons(const std::function<bool(UINT)>& isEnabled);
  bool IsButtonEnabled(UINT command) const;
  void SetCheckGroup(bool group) { m_checkGroup = group; }
  // Shows the button pressed or released; in the check-group style pressing it releases the others.
  void CheckButton(UINT command, bool pressed);
  bool IsButtonChecked(UINT command) const;
  // Hides or shows the button of that command, then lays the bar out again.
  void HideButton(UINT command, bool hide);
  bool IsButtonHidden(UINT command) const;
  // The command ids in order, 0 for separators.
  const std::vector<UINT>& GetCommands() const { return m_commands; }
  std::string GetToolTip(UINT command) const;

  std::string Describe() const override;

protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CButton* FindButton(UINT command) const;
  // Places the shown buttons one after the other, separators between groups.
  void Layout();

  std::vector<UINT> m_commands;
  std::vector<std::unique_ptr<CButton>> m_buttons;
  CImageList m_images;
  CSize m_imageSize{kButtonSize, kButtonSize};
  std::vector<UINT> m_pressed;
  bool m_checkGroup = false;
};
