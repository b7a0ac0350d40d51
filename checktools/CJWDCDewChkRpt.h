// CJWDCDewChkRpt.h - the calculation book of the node condensation check ("结露检查计算书"): the
// cover, the conditions and dew point, every chosen node with its two pictures and its materials,
// and the conclusion table.
#pragma once

#include "writer/CWordWriter.h"

#include <string>

class CJWDCDewChkDlg;
class CReportRule;
class SEBuilding;
struct SNodePicItem;

class CJWDCDewChkRpt {
public:
  CJWDCDewChkRpt(SEBuilding* building, CReportRule* rule);
  virtual ~CJWDCDewChkRpt() = default;

  // Writes the report from the template and shows it; false when it was not written (no template,
  // no word processor, an error on the way).
  bool Write();
  void WriteQRStamp();
  void WriteCoverFields();
  void WriteNodes();
  void WriteConditions();
  void WriteConclusion();

  CWordWriter& Writer() { return m_writer; }

  CJWDCDewChkDlg* m_pDlg = nullptr;
  std::string m_strTemplate;

private:
  CWordWriter m_writer;
  SEBuilding* m_pBuilding;
  CReportRule* m_pRule;
};

// The two pictures of a node side by side.
class CNodePicRpt {
public:
  explicit CNodePicRpt(CJWDCDewChkRpt& report) : m_report(report) {}
  virtual ~CNodePicRpt() = default;
  void Write(const std::string& nodePicture, const std::string& fieldPicture);

private:
  CJWDCDewChkRpt& m_report;
};

// The material table of a node.
class CMaterialRpt {
public:
  CMaterialRpt(CJWDCDewChkRpt& report, const SNodePicItem& item) : m_report(report), m_item(item) {}
  virtual ~CMaterialRpt() = default;
  void Write();

  int m_nLambdaDecimals = 3, m_nSDecimals = 3, m_nRhoDecimals = 1, m_nCpDecimals = 1, m_nMuDecimals = 4;
  // Bit n - 1 set deletes table column n.
  unsigned m_nColumnMask = 0;

private:
  CJWDCDewChkRpt& m_report;
  const SNodePicItem& m_item;
};
