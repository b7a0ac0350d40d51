// CQHeatSettings.h - the settings file of the heating-consumption engine (".hcr", XML): the named
// variables with their spreadsheet cells, the correction-coefficient groups chosen by city and
// condition, and the item lists whose items sum envelope elements selected by sub-items. The file
// belongs to the applied standard; the system only reads it.
#pragma once

#include "checktools/CHeatTranSubItem.h"

#include <memory>
#include <string>
#include <vector>

class CMarkup;
class TWorkSet;

struct CQHeatVar {
  std::string Name;
  int Prec = 6;
  double Value = 0.0;
  std::string ChsName;
  int SheetIndex = -1, Column = -1, Row = -1;
  bool ValueGiven = false; // the file states a Value (the figure kept when the building gives none)
  // Empty while Value is a figure; otherwise what the engine says of the missing figure (the
  // building or the weather record gave none, and the file states none).
  std::string Missing;
};

struct CQHeatCityList {
  std::string Province; // the current province name
  std::vector<std::string> Cities;
};

struct CQHeatModCoef {
  std::string Name;
  std::string Value; // expression
  double dValue = 0.0;
  std::string Missing; // as the variables': what its expression named that is no figure
};

struct CQHeatModCoefGroup {
  std::string Filter; // expression
  CQHeatCityList CityList;
  std::vector<CQHeatModCoef> ModCoefs;
};

class CQHeatItemList;

struct CQHeatItem {
  CQHeatItemList* pList = nullptr; // the owner
  // Texts of the file.
  std::string Name;
  std::string ModCoef = "1", ModCoef2 = "1", Tn, Te, Ity, Filter, ModifyK, ModifyFI;
  // Cell positions.
  int Row = 0, ColumnModCoef = 0, ColumnModCoef2 = 0, ColumnK = 0, ColumnArea = 0, ColumnSC = 0, ColumnRefK = 0,
      ColumnRefArea = 0, Row_I = 0, ColumnAreaI = 0, ColumnIty = 0, ColumnCmc = 0, ColumnSCz = 0, ColumnSCExt = 0,
      RowOffBalcExtWin = 0;
  // Computed by the heating evaluation (9996: unset temperature).
  double dModCoef = 1.0, dModCoef2 = 1.0, dTn = 9996.0, dTe = 9996.0;
  double K = 0.0, F = 0.0, SC = 1.0, SCz = 1.0, SCw = 1.0;
  double BalcSC = 1.0, BalcSCz = 1.0, BalcSCw = 1.0, BalcArea = 0.0;
  double F_I = 0.0, dIty = 0.0, RadCoef = 0.0, RadHeat = 0.0, EKF = 0.0;
  bool bActive = true;
  std::string StructName; // the first named construction among the item's elements
  std::vector<std::unique_ptr<CHeatTranSubItem>> SubItems;
};

class CQHeatItemList {
public:
  int SheetIndex = 0, ColumnStrucName = 0, ColumnModCoef = 0, ColumnModCoef2 = 0, ColumnK = 0, ColumnArea = 0,
      ColumnSC = 0, ColumnRefK = 0, ColumnRefArea = 0;
  std::string Filter;
  bool bEnabled = true;
  std::vector<std::unique_ptr<CQHeatItem>> Items;
  // Sums of the last evaluation.
  double SumEKF = 0.0, SumRadHeat = 0.0, MeanK = 0.0, TotalF = 0.0;
};

class CQHeatSettings {
public:
  // Reads the file with CMarkup: false when it cannot be loaded; true otherwise, also when the root
  // "QHeatSetings" is missing (then nothing is read and every list keeps what it held). Every number
  // of the file is read whole: a value that is not one number (one whole number for the ints; an
  // empty int is an absent one) refuses the file, false, every list emptied, and GetError() names
  // the file and each such value with its line.
  bool Load(const std::string& path);
  // Reads the document text the same way (the file's contents); `source` names it in the error.
  bool LoadFrom(CMarkup& xml, const std::string& source = "XML text");
  // Why the last Load or LoadFrom failed; empty after one that succeeded.
  const std::string& GetError() const { return m_error; }
  // Frees all variables, groups and item lists.
  void Clear();

  CQHeatVar* FindVar(const std::string& name);

  // The expression evaluated with the variables (each under its Name, bound to its Value) and, with
  // a group, that group's coefficients (each under its Name, bound to its evaluated value). Names
  // may hold any UTF-8 characters. A text that does not parse gives 0 after "\n错误:" and the
  // parser's message, and without a group also "\n原文:" and the text. With a group an empty text
  // gives 0 without evaluating. With `missing`, the Missing text of every variable and coefficient
  // the text names is appended to it (once each): a value computed from one is no figure.
  double EvaluateFormula(const std::string& text, std::vector<std::string>* missing = nullptr) const;
  double EvaluateFormula(const std::string& text, const CQHeatModCoefGroup& group,
                         std::vector<std::string>* missing = nullptr) const;

  int m_iVarSheetIndex = -1;
  std::vector<CQHeatVar> m_vars;
  std::vector<CQHeatModCoefGroup> m_groups;
  std::vector<std::unique_ptr<CQHeatItemList>> m_lists;
  // Totals of the last evaluation.
  double m_dSumEKF = 0.0, m_dRadHeat = 0.0, m_dMeanK = 0.0, m_dTotalF = 0.0;

private:
  std::string m_error;
  std::vector<std::string> m_refused; // the refusals of the file being read
  double Evaluate(const std::string& text, const CQHeatModCoefGroup* group, std::vector<std::string>* missing) const;
  void ReadVars(CMarkup& xml);
  void AddDefaultVars();
  void ReadGroups(CMarkup& xml);
  void ReadLists(CMarkup& xml);
};

// The settings file of the applied standard: the standard's heat-index template found with
// GetFilePathInSteOrStd, its extension replaced by ".hcr"; when there is none (or it does not exist,
// after "\n 警告! 没有找到文件：" and the path), "sys\std\居建采暖（默认）.hcr" under the program root, else
// in the standard's sub-folder.
std::string FindQHeatSettingsFile();

// The enclosure-type code of a name of the settings file (full-width or plain parentheses, and the
// aliases); 0 for a name not in the table.
int QHeatEnclsTypeFromName(const std::string& name);
// The name of a code ("未知" for none); code 22 names the fire-barrier band when the working set uses
// them (TWorkSet::IfUseAntiFireBar(1)), else the perimeter roof.
std::string QHeatEnclsTypeName(int code, const TWorkSet* ws);
// The orientation code of a name: "全部" and names not in the table give -1.
int QHeatOrientFromName(const std::string& name);
