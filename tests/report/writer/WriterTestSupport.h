// WriterTestSupport.h - fixtures of the writer tests: a report template with numbered heading
// styles, a BMP picture, and a test base that starts from no running office program.
#pragma once

#include "platform/office/OfficeTestSupport.h"

#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"

#include <gtest/gtest.h>

#include <string>

namespace writertest {

using officetest::TempFolder;

// Every writer test starts with the word processor installed and no program running, and quits
// what it started: a program left running would be saved by the next test that leaves documents.
class WriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_wordWas = office::IsProgramInstalled(office::OfficeProgram::Word);
    office::SetProgramInstalled(office::OfficeProgram::Word, true);
    ASSERT_EQ(office::RunningProgramCount(), 0) << "a test before this one left a program running";
  }
  void TearDown() override {
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Word, m_wordWas);
  }

private:
  bool m_wordWas = true;
};

// Writes the report template "节能报告.dotx" into `dir` and returns its legacy name ("节能报告.dot"),
// as the installation names templates. Its body:
//   建筑节能计算报告书
//   项目名称：[项目名称]      bookmark 项目名称 over "[项目名称]"
//   日期：[日期]              bookmark 日期 over "[日期]"
//   <empty last line>
// Its styles are those of a word processor in Chinese: headings 1 to 3 have the style ids "1", "2"
// and "3" (names "heading 1" ...) and are numbered "1", "1.1", "1.1.1" through one outline list.
std::string MakeReportTemplate(const TempFolder& dir);

// A 24-bit BMP of w x h pixels in one RGB colour (0xRRGGBB).
std::string MakeBmp(int width, int height, unsigned rgb);

} // namespace writertest
