// C3DViewDlg.h - the dialog "三维组合": the storeys of the drawing stacked into one model, shown in
// a preview whose shading mode and view direction the toolbar chooses; pictures of standard views
// are saved from its context menu, and "插入" puts the model into the drawing as a block.
//
// The model is built when the dialog object is made, into an anonymous block of a database of the
// dialog's own (a copy of the drawing, so that the layers the model puts its ground and roof on are
// made there): looking at the model, saving pictures or cancelling leaves the drawing as it was.
// Only "插入" with a point copies the block into the drawing, with the layers it uses that the
// drawing lacks, and puts a reference to it there.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/CDlgToolBar.h"
#include "draftkernel/CGsPreviewCtrl.h"
#include "ui/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class AcDbDatabase;

class C3DViewDlg : public CDialog {
public:
  static constexpr UINT IDD = 205;
  static constexpr int IDC_PREVIEW = 212;
  static constexpr int IDC_TOOLBAR = 6142;
  static constexpr UINT kFirstShadeCommand = 32923;
  static constexpr UINT kLastShadeCommand = 32930;
  static constexpr UINT kFirstViewCommand = 32931;
  static constexpr UINT kLastViewCommand = 32942;
  static constexpr UINT kSavePictures = 12347;
  static constexpr UINT kNorthEast = 32941;
  static constexpr UINT kNorthWest = 32942;

  // One toolbar command: a shading mode (mode >= 0) or a view direction with its up vector.
  struct SCommand {
    UINT id;
    const char* tip;
    int mode;
    AcGeVector3d direction;
    AcGeVector3d up;
  };
  static const std::vector<SCommand>& Commands();
  static const SCommand* FindCommand(UINT id);

  // Builds the combined model of the working drawing's storeys into an anonymous block of the
  // dialog's own database.
  C3DViewDlg();
  ~C3DViewDlg() override;

  // Shown with SceneViewer's own resources.
  int DoModal() override;

  // After "插入": asks for the insertion point and inserts the model there (InsertBlockAt).
  void InsertBlock();
  // Copies the model's block into the working drawing and puts a reference to it at the point
  // (world coordinates); the reference's id, or a null id when there is no model or the copy fails
  // (the drawing then as it was).
  AcDbObjectId InsertBlockAt(const AcGePoint3d& at);

  // The model's block in the dialog's own database (null when there is no model), and that database.
  const AcDbObjectId& BlockId() const { return m_blockId; }
  AcDbDatabase* ModelDatabase() const { return m_model.get(); }
  bool Inserted() const { return m_inserted; }
  const AcGePoint3d& ModelMin() const { return m_min; }
  const AcGePoint3d& ModelMax() const { return m_max; }
  int MinimumSize() const { return m_minSize; }
  CGsPreviewCtrl& Preview() { return m_preview; }
  CDlgToolBar& ToolBar() { return m_toolbar; }

  void SetDefaultView();
  // A view command of the toolbar: the view from that direction, width and height kept.
  void SetViewOf(UINT command);
  // Asks which views to save and writes their pictures into the picture folder; the paths written.
  std::vector<std::string> SavePictures();

  // "rclick 212" opens the preview's context menu; other actions as any dialog.
  bool ApplyAction(const CUiAction& action, std::string& error) override;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void BuildModel();
  void ShowContextMenu();
  void Redraw();

  // Declared before the preview, which draws its objects, so that it goes after it.
  std::unique_ptr<AcDbDatabase> m_model;
  CGsPreviewCtrl m_preview{7};
  CDlgToolBar m_toolbar;
  AcDbObjectId m_blockId;
  AcGePoint3d m_min{0, 0, 0};
  AcGePoint3d m_max{0, 0, 0};
  int m_clientWidth = 50;
  int m_clientHeight = 50;
  int m_minSize = 50;
  bool m_inserted = false;
};

// The command SWZH1.
void RunStoreyCombination();
