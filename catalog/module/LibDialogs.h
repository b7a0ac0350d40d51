// LibDialogs.h - the library creation, library selection and renumbering dialogs, and the empty
// library tables.
//
// A new user library is a folder directly below "用户" of the library root with an empty
// "MATERIAL.DBF" and an empty "STRUCTURE.DBF", listed in category "用户" with its starting material
// code. Creation is whole or nothing: when a table cannot be created the dialog says why, and what
// this attempt made (tables, folders) is removed and nothing is registered; an existing table is
// never replaced.
#pragma once

#include "module/CLibTreeCls.h"

#include "ui/CDialog.h"
#include "ui/CResizeCtrl.h"

#include <string>

// Creates the empty construction table (ten text columns) or material table (thirteen); the
// 255-wide text columns are 254 wide, the widest text column dBase tables hold. False, with the
// reason in `error` when given, when the table could not be created (an existing file is refused).
bool CreateEmptyStructLib(const std::string& path, std::string* error = nullptr);
bool CreateEmptyMatLib(const std::string& path, std::string* error = nullptr);

// True when `name` can name a new library folder: not empty, no "\", "/", ":", "..", no control
// character, not "." (it becomes one folder directly below "用户").
bool IsValidLibName(const std::string& name);

class CCreateLibDlg : public CDialog {
public:
  enum { IDD = 1065, IDC_TREE = 1045, IDC_CHECK = 1046, IDC_NAME = 1047, IDC_LOCATION = 1048 };

  // mode 1: material library, 0: construction library.
  CCreateLibDlg(int mode, CWnd* parent = nullptr);

  int DoModal() override;
  // The full path of the last file created (the new "STRUCTURE.DBF").
  const std::string& GetCreatedFile() const { return m_sCreatedFile; }
  CLibTreeCls& Tree() { return m_tree; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  void OnNameChange();

  CLibTreeCls m_tree;
  std::string m_sName;
  std::string m_sLocation;
  CResizeCtrl m_resize;
  int m_iMode;
  std::string m_sCreatedFile;
  bool m_bReady = false;
};

class CSelLibDlg : public CDialog {
public:
  enum { IDD = 5033, IDC_TREE = 1045, IDC_LOCATION = 1048 };

  CSelLibDlg(int mode, std::string path, CWnd* parent = nullptr);

  int DoModal() override;
  // The picked item's path; the caller's path when cancelled.
  const std::string& GetSelectedFile() const { return m_sPath; }
  CLibTreeCls& Tree() { return m_tree; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  void OnSelChanged();

  CLibTreeCls m_tree;
  std::string m_sLocation;
  CResizeCtrl m_resize;
  std::string m_sPath;
  int m_iMode;
};

class CChangeCodeDlg : public CDialog {
public:
  enum { IDD = 12000, IDC_START = 12006 };

  explicit CChangeCodeDlg(CWnd* parent = nullptr);

  int DoModal() override;
  int m_iStart = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
