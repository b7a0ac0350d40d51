// CadStateCheck.cpp - test programs of the drawing layer fail a test that leaves the host changed.
//
// The host's state is process-wide: the working drawing, the open documents, the loaded modules,
// the registered command groups, the responder that answers prompts and input posted to the
// command line. A test that leaves any
// of them changed changes the tests after it (a working drawing that the test destroyed is a
// dangling pointer). Each test is compared with the state it started in; a difference fails that
// test and is undone where it can be, so that the next test starts clean.
#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdHostCommands.h"
#include "cad/EdResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CCadStateCheck final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_working = acdbWorkingDatabase();
    m_documents = acDocManager->documentCount();
    m_modules = acrxDynamicLinker->modules().size();
    // The host's own commands are registered on first use; they are the host's, not a test's.
    EdRegisterHostCommands();
    m_groups = acedRegCmds()->groupNames();
    m_responder = EdCurrentResponder();
  }

  // Runs before the result printer (end events go to the listeners in reverse order), so a
  // failure added here is reported with the test.
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (acDocManager->documentCount() != m_documents) {
      ADD_FAILURE() << "the test left " << acDocManager->documentCount() << " documents open (were "
                    << m_documents << ")";
      if (m_documents == 0)
        acDocManager->closeAll();
    }
    if (acrxDynamicLinker->modules().size() != m_modules) {
      ADD_FAILURE() << "the test left " << acrxDynamicLinker->modules().size() << " modules loaded (were "
                    << m_modules << ")";
      if (m_modules == 0)
        acrxDynamicLinker->unloadAll();
    }
    for (const std::string& group : acedRegCmds()->groupNames())
      if (std::find(m_groups.begin(), m_groups.end(), group) == m_groups.end()) {
        ADD_FAILURE() << "the test left the command group " << group << " registered";
        acedRegCmds()->removeGroup(group.c_str());
      }
    if (acdbWorkingDatabase() != m_working) {
      ADD_FAILURE() << "the test left another working drawing set";
      acdbSetWorkingDatabase(m_working);
    }
    if (EdCurrentResponder() != m_responder) {
      ADD_FAILURE() << "the test left another responder answering prompts";
      EdSetResponder(m_responder);
    }
    if (EdHasPostedInput()) {
      ADD_FAILURE() << "the test left input posted to the command line";
      EdClearPostedInput();
    }
  }

  AcDbDatabase* m_working = nullptr;
  int m_documents = 0;
  size_t m_modules = 0;
  std::vector<std::string> m_groups;
  EdResponder* m_responder = nullptr;
};

const bool s_registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CCadStateCheck);
  return true;
}();

} // namespace
