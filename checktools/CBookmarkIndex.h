// CBookmarkIndex.h - the bookmark index of a report template, and the construction choice list.
//
// A bookmark index is an XML file beside a report template that pairs the keys of recorded values
// with the template's bookmarks and the decimals each bookmark shows:
//   <Root>
//     <ItemGroup key="θi_max = θi_avg + θi_max-avg">
//       <Item bookmark="θimax" precision="2"/>
//     </ItemGroup>
//   </Root>
// A missing or empty "precision" means 2 decimals. Groups with an empty key are skipped, and so are
// items without a bookmark name. Several groups may carry the same key: numbers go to the first
// group's bookmarks only, texts to every group's.
#pragma once

#include "ui/CDialog.h"
#include "ui/CListBox.h"

#include <memory>
#include <string>
#include <vector>

class CWordWriter;
class TStructLib;

struct SBookmarkItem {
  int m_iPrecision = 2;     // decimals
  std::string m_sBookmark;  // the bookmark's name
};

struct SBookmarkGroup {
  std::string m_sKey;
  std::vector<std::unique_ptr<SBookmarkItem>> m_items;
};

class CBookmarkIndex {
public:
  // Reads the file (UTF-8 XML); false when it does not load, is not XML, or its nesting breaks off.
  // The index is emptied first, whatever the result.
  bool Load(const std::string& path);
  // The value into every bookmark of the first group of the key, each with its item's decimals.
  // True when at least one bookmark was written without a word-processor error (a bookmark the
  // document lacks counts as written); false when no group has the key.
  bool SetDouble(CWordWriter& writer, const std::string& key, double value, bool red);
  // The text into every bookmark of every group of the key; true under the rule of SetDouble.
  bool SetText(CWordWriter& writer, const std::string& key, const std::string& text, bool red);

  const std::vector<std::unique_ptr<SBookmarkGroup>>& Groups() const { return m_groups; }

private:
  std::vector<std::unique_ptr<SBookmarkGroup>> m_groups;
};

// The constructions of some groups of a construction library in a sorted list, to choose one by
// name (dialog 1047, "选择构造").
class CStructSelDlg : public CDialog {
public:
  static constexpr UINT IDD = 1047;
  static constexpr int IDC_LIST = 1007;

  // `groups`: comma-separated group names; `current`: the name to preselect.
  CStructSelDlg(TStructLib* lib, const std::string& groups, const std::string& current, CWnd* parent = nullptr);
  ~CStructSelDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The names listed, in the list's (sorted) order, and the selected index (-1 none); filled by
  // OnInitDialog.
  std::vector<std::string> ListedNames() const;
  int SelectedIndex() const;

  CListBox m_list{false, true}; // sorted
  std::string m_strSel;
  std::string m_strCur;
  std::string m_strGroups;

private:
  TStructLib* m_pLib;
};

// Shows the construction choice over the groups of the current working set's library; 1 with the
// chosen name in `chosen`, else 0 and `chosen` unchanged.
int ChooseStruct(const std::string& current, const std::string& groups, std::string& chosen);
