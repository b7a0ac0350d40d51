// CRFigureCandidates.h - a check judged once for every value that a figure the building leaves open
// may take, its rows' verdicts folded: a row concludes what it concludes under every value.
//
// A rule states the values a figure may take where the building does not tell it (the sub-zones of a
// zone that a city's record names without its sub-zone; every sub-zone a standard covers, for a city
// whose record tells none) in an attribute whose key is "候选-" followed by the figure's key:
//     DECLARE "气候分区" ZONE PREC 0;
//     DECLARE "候选-气候分区" ZCAND;
//     VALUE_TAB { CASE (ZC == 30) ZONE = ZC; ZCAND = "31 夏热冬冷A区(3A), 32 夏热冬冷B区(3B)"; }
// a text of entries "<value> <name>" separated by "," "，" ";" or "；". The candidates stand while the
// figure has no value, or a value that none of them has (30 above). An item whose limit tables read
// the figure is then evaluated once for each candidate, the figure fixed to it, and a row of its own
// run that concludes nothing concludes what the row concludes in every candidate's run: "满足" when
// it meets its limit in each (or needs nothing in some), "不满足" when it fails in each, "不需要" when
// none needs it; otherwise it stays "未知结论". A candidate whose tables give no limit keeps the row
// unknown. The row's requirement then names every candidate with its limit and verdict.
#pragma once

#include "foundation/VeskCheckStatus.h"

#include <string>
#include <vector>

class CReportItem;
class CRItemCheck;
class CRItemCheckList;

// One value an open figure may take, and the name rows print for it ("夏热冬冷A区(3A)").
struct SFigureCandidate {
  double value = 0.0;
  std::string name;
};

// The rows and status of one item validated with the open figure fixed to one candidate.
struct SCandidateVerdict {
  const SFigureCandidate* candidate = nullptr;
  const CRItemCheckList* rows = nullptr;
  Vesk::CheckStatus status = Vesk::kCheckUnknown;
};

class CRFigureCandidates {
public:
  // The key prefix of the attribute that states the candidates of the figure whose key follows it.
  static constexpr const char* kKeyPrefix = "候选-";

  // The candidates `item` states (after its evaluation) for a figure it leaves open, when its limit
  // tables, its validation or those of its descendants read that figure. False when the item states
  // none, the figure has a value one of them has, or nothing of the item reads it.
  bool Find(const CReportItem& item);
  // Fixes the figure of `key` to `value` in `item` (and, when asked, in those of its descendants that
  // declare it): the value given, kept whatever the rule file assigns (CRItemAttrib::m_bFixed).
  // Before evaluation.
  static void Fix(CReportItem& item, const std::string& key, double value, bool withChildren);
  // Folds the candidates' runs into the rows from `from` on (the item's own run) and answers the
  // item's status: an unknown row takes what every candidate's row of the same title (the same
  // occurrence of it) concludes, and its requirement names each candidate's limit and verdict; a row
  // every run has and the item's own run lacks (a bay listed for failing a limit that is known only
  // there) is added, folded the same way, where the first run has it; an unknown `status` takes what
  // every candidate's status says. Rows that conclude are kept.
  Vesk::CheckStatus Fold(CRItemCheckList& rows, int from, Vesk::CheckStatus status,
                         const std::vector<SCandidateVerdict>& runs) const;

  // The verdict of every candidate together: any unknown gives unknown; failed in all gives failed
  // (-3 only when every one is -3); otherwise a failure beside a pass or no requirement gives unknown;
  // no requirement in all gives 0; else satisfied.
  static Vesk::CheckStatus FoldStatus(const std::vector<Vesk::CheckStatus>& statuses);

  const std::string& Key() const { return m_sKey; }
  const std::string& Brief() const { return m_sBrief; }
  const std::vector<SFigureCandidate>& Candidates() const { return m_candidates; }

private:
  // Gives `row` the verdict of its candidates' rows (`answers`, by run; null where a run has no such
  // row) and a requirement naming each candidate's limit and verdict.
  void FoldRow(CRItemCheck& row, const std::vector<const CRItemCheck*>& answers,
               const std::vector<SCandidateVerdict>& runs) const;

  std::string m_sKey;   // the open figure's key ("气候分区")
  std::string m_sBrief; // its variable in the rule file ("ZONE")
  std::vector<SFigureCandidate> m_candidates;
};
