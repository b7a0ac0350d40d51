// CPrDocTest.cpp - simulation input documents: the tree the repair keeps, appending and removing
// objects, the XML form with its empty groups, copies through it, and documents read from damaged
// or foreign XML.
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrProperty.h"

#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test starts from a freshly loaded schema, builds documents over it in memory, changes them
// and compares them as text. TreeShape gives the nodes with their captions, DocXml the stored form
// and PropList the keywords and values of one object. Tests about damaged or foreign input feed
// hand-written XML through Read, which loads it into an existing document, and then look at what
// the repair added around it.
class PrDoc : public ::testing::Test {
protected:
  void SetUp() override { LoadPrDocTestSchema(m_schema); }

  CPrDocNode& Group(CPrDoc& doc, const char* name) {
    CPrDocNode* node = doc.FindNodeByGroup(name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  // The two names are of different kinds: the group goes by its caption, such as 系统, the class by
  // its command, such as SYSTEM.
  CPrDocNode& ClassNode(CPrDoc& doc, const char* group, const char* cls) {
    CPrDocNode* node = Group(doc, group).FindNodeByClass(cls);
    EXPECT_NE(node, nullptr) << cls;
    return *node;
  }
  // Reads an XML text into a new document over the schema.
  void Read(CPrDoc& doc, const std::string& text) {
    CMarkup xml(text);
    // A fatal assertion leaves only this helper, not the calling test, which runs on with the
    // document as it was. LoadFrom is expected to return true even when the text has no root
    // element.
    ASSERT_TRUE(xml.IsWellFormed()) << text;
    EXPECT_TRUE(doc.LoadFrom(xml));
  }

  // Documents refer to this schema by address and do not copy it, as GetMgr shows. As a fixture
  // member it outlives the documents local to a test body.
  CPrMgr m_schema;
};

// One line per node below the root, two blanks per level: G is a group, C a class node, O an
// object. The whole string is compared, so the order of the nodes counts as well as their
// presence.
const char* const kNewDocShape = "G:时间表\n"
                                 "  C:日时间表\n"
                                 "  C:周时间表\n"
                                 "  C:年时间表\n"
                                 "G:系统\n"
                                 "  C:空调系统\n"
                                 "    O:空调系统1\n"
                                 "  C:变风量系统\n"
                                 "  C:八个汉字的长名称\n"
                                 "O:机房参数\n"
                                 "G:重设\n"
                                 "  C:重设时间表\n";

TEST_F(PrDoc, a_new_document_holds_every_group_and_class_and_one_object_of_the_required_and_single_commands) {
  CPrDoc doc(m_schema);
  EXPECT_EQ(TreeShape(doc), kNewDocShape);
  EXPECT_EQ(doc.GetShowName(), "测试系统");
  EXPECT_EQ(doc.GetType(), CPrDocNode::None);
  // The single command's object hangs below the root without class node, named by its caption.
  CPrDocNode* single = doc.FindNodeByObjectByClass("PLANT-PARAMETERS");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetObject()->GetUniqueName(), "机房参数");
  EXPECT_EQ(single->GetParent(), &doc);
  EXPECT_EQ(single->GetObject()->GetNode(), single);
  // Repairing again changes nothing.
  doc.MendDoc();
  // The repair has to be repeatable, since loading runs it too: a second pass must not add another
  // 空调系统1 or 机房参数.
  EXPECT_EQ(TreeShape(doc), kNewDocShape);
}

TEST_F(PrDoc, groups_and_classes_without_objects_are_stored_bare_and_rebuilt_in_their_places) {
  CPrDoc doc(m_schema);
  const std::string text = DocXml(doc);
  CMarkup xml(text);
  ASSERT_TRUE(xml.FindElem("root"));
  EXPECT_EQ(xml.GetAttrib("Type"), "None");
  EXPECT_EQ(xml.GetAttrib("Expand"), "true");
  ASSERT_TRUE(xml.FindChildElem("Nodes"));
  xml.IntoElem();
  std::vector<std::string> stored;
  while (xml.FindChildElem("Node")) {
    xml.IntoElem();
    // Looking for the child moves only the child position, so the GetAttrib calls below still read
    // the Node element itself. OutOfElem then makes that Node the child again, and the loop goes
    // on with its next sibling.
    const bool hasNodes = xml.FindChildElem("Nodes");
    stored.push_back(xml.GetAttrib("Type") + ":" + xml.GetAttrib("Group") + ":" + (hasNodes ? "nodes" : "bare"));
    xml.OutOfElem();
  }
  // 时间表 and 重设 hold only class nodes: their children are not written.
  EXPECT_EQ(stored, (std::vector<std::string>{"Group:时间表:bare", "Group:系统:nodes", "Object::bare", "Group:重设:bare"}));

  CPrDoc read(m_schema);
  // Without its SYSTEM object the target differs from the saved document, so the equal shapes
  // below cannot come from a load that did nothing.
  read.RemoveObjectNodes("SYSTEM");
  Read(read, text);
  EXPECT_EQ(TreeShape(read), kNewDocShape);
  // Saving what was read must give the same text again, although the bare groups had their class
  // nodes rebuilt in between.
  EXPECT_EQ(DocXml(read), text);
}

TEST_F(PrDoc, expand_reads_true_in_any_case_and_a_missing_one_as_collapsed) {
  CPrDoc doc(m_schema);
  Read(doc, R"(<root Type="None"><Nodes>)"
            R"(<Node Type="Group" Group="时间表" Expand="TRUE"/>)"
            R"(<Node Type="group" Group="系统"/>)"
            R"(<Node Type="Group" Group="重设" Expand="false"/>)"
            R"(</Nodes></root>)");
  // The root element above has no Expand attribute, so the root is collapsed after reading, while
  // a new document stores it as true.
  EXPECT_FALSE(doc.IsExpand());
  EXPECT_TRUE(Group(doc, "时间表").IsExpand());
  EXPECT_FALSE(Group(doc, "系统").IsExpand()); // the kind reads without regard to case too
  EXPECT_FALSE(Group(doc, "重设").IsExpand());
  // Nodes the repair adds are expanded.
  EXPECT_TRUE(ClassNode(doc, "系统", "SYSTEM").IsExpand());
}

TEST_F(PrDoc, appending_an_object_named_like_a_sibling_returns_the_sibling) {
  CPrDoc doc(m_schema);
  CPrDocNode& days = ClassNode(doc, "时间表", "DAY-SCHEDULE");
  CPrObject* first = days.AppendObjectNode();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetUniqueName(), "日时间表1");
  // The constructor already picks a free number: 日时间表1 is in the tree, so the twin becomes 日时间表2
  // although it has no node yet.
  auto* twin = new CPrObject(*m_schema.FindObjectClass("DAY-SCHEDULE"), doc, nullptr);
  EXPECT_EQ(twin->GetUniqueName(), "日时间表2"); // not yet in the tree
  // SetUniqueName takes the name as given, even one in use. That is how the collision is set up
  // here.
  twin->SetUniqueName("日时间表1");
  // The call owns the twin from here on, so the pointer must not be used again. The returned node
  // is the one already holding the first object, and the child count stays 1.
  CPrDocNode* got = days.AppendObjectNode(twin); // takes the object over and drops it
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->GetObject(), first);
  EXPECT_EQ(days.GetChildCount(), 1);
  // Only class nodes make objects.
  EXPECT_EQ(Group(doc, "时间表").AppendObjectNode(), nullptr);
  EXPECT_EQ(doc.AppendObjectNode(), nullptr);
}

TEST_F(PrDoc, removing_objects_by_command_counts_them_wherever_they_lie) {
  CPrDoc doc(m_schema);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(doc.AppendNewObject("DAY-SCHEDULE"), nullptr);
  CPrObject* week = doc.AppendNewObject("WEEK-SCHEDULE");
  EXPECT_EQ(doc.RemoveObjectNodes("DAY-SCHEDULE"), 3);
  EXPECT_EQ(doc.RemoveObjectNodes("DAY-SCHEDULE"), 0);
  EXPECT_EQ(ClassNode(doc, "时间表", "DAY-SCHEDULE").GetChildCount(), 0); // the class node stays
  EXPECT_EQ(doc.Find1StObjectByClass("WEEK-SCHEDULE"), week);
  EXPECT_EQ(doc.RemoveObjectNodes("PLANT-PARAMETERS"), 1); // directly below the root
  // Removal does not run the repair, so even the single object stays away until the document is
  // mended or loaded again.
  EXPECT_EQ(doc.Find1StObjectByClass("PLANT-PARAMETERS"), nullptr);

  CPrDoc other(m_schema);
  EXPECT_FALSE(doc.RemoveObjectItem(nullptr));
  // Both documents share one schema, yet the object is refused: what counts is the document it
  // belongs to.
  EXPECT_FALSE(doc.RemoveObjectItem(other.Find1StObjectByClass("SYSTEM")));
  EXPECT_TRUE(doc.RemoveObjectItem(week));
  EXPECT_EQ(doc.Find1StObjectByClass("WEEK-SCHEDULE"), nullptr);
}

TEST_F(PrDoc, copies_equal_their_source_through_the_xml_form) {
  CPrDoc doc(m_schema);
  CPrObject* day = doc.AppendNewObject("DAY-SCHEDULE");
  day->AssurePropertyValue("HOURS", 1, "1,24");
  day->AssurePropertyValue("VALUES", 1, "0.5");
  CPrObject* sys = doc.Find1StObjectByClass("SYSTEM");
  sys->AssurePropertyValue("SUPPLY-T", 1, "12,13,14");
  // New nodes are expanded, so one collapsed node is needed to show that the flag travels with the
  // copy.
  ClassNode(doc, "时间表", "WEEK-SCHEDULE").SetExpand(false);

  CPrDoc copy(doc);
  EXPECT_EQ(DocXml(copy), DocXml(doc));
  EXPECT_EQ(TreeShape(copy), TreeShape(doc));
  EXPECT_NE(copy.Find1StObjectByClass("SYSTEM"), sys);
  EXPECT_EQ(&copy.GetMgr(), &m_schema);

  CPrMgr second;
  LoadPrDocTestSchema(second);
  CPrDoc assigned(second);
  // Assignment goes through the XML form, so classes are found again by command in the schema of
  // the left side. The SYSTEM object therefore ends up with the class of the second schema, not
  // that of m_schema.
  assigned = doc;
  EXPECT_EQ(DocXml(assigned), DocXml(doc));
  EXPECT_EQ(&assigned.GetMgr(), &second); // it keeps its own schema
  EXPECT_EQ(&assigned.Find1StObjectByClass("SYSTEM")->GetClass(), second.FindObjectClass("SYSTEM"));
}

TEST_F(PrDoc, values_left_empty_are_not_stored_and_come_back_at_the_end_of_the_list) {
  CPrDoc doc(m_schema);
  CPrObject* sys = doc.Find1StObjectByClass("SYSTEM");
  sys->AssurePropertyValue("SUPPLY-T", 1, "12,13,14");
  EXPECT_EQ(PropList(*sys), "SYSTEM-TYPE=PSZ;HEAT-SOURCE=;FAN-SCH=;SUPPLY-T=12,13,14");

  // Four values of which two are empty: two "Key2Value" elements.
  CMarkup xml;
  xml.AddElem("Object");
  sys->SaveTo(xml);
  // Writing leaves the position on the Object element, and the search for it has to start again
  // from the top.
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem("Object"));
  ASSERT_TRUE(xml.FindChildElem("Key2Values"));
  xml.IntoElem();
  std::vector<std::string> stored;
  while (xml.FindChildElem("Key2Value"))
    stored.push_back(xml.GetChildAttrib("Keyword"));
  EXPECT_EQ(stored, (std::vector<std::string>{"SYSTEM-TYPE", "SUPPLY-T"}));

  CPrDoc copy(doc);
  // Only SYSTEM-TYPE and SUPPLY-T were stored, so they are read first. The repair then appends the
  // missing HEAT-SOURCE and FAN-SCH, which moves SUPPLY-T from fourth place to second. Code must
  // find values by keyword, not by position.
  EXPECT_EQ(PropList(*copy.Find1StObjectByClass("SYSTEM")), "SYSTEM-TYPE=PSZ;SUPPLY-T=12,13,14;HEAT-SOURCE=;FAN-SCH=");

  // An object without properties writes no "Key2Values".
  CPrObject* bare = doc.AppendNewObject("LONG-NAMED");
  ASSERT_EQ(bare->GetPropertyCount(), 0);
  CMarkup bareXml;
  bareXml.AddElem("Object");
  bare->SaveTo(bareXml);
  bareXml.ResetPos();
  ASSERT_TRUE(bareXml.FindElem("Object"));
  EXPECT_FALSE(bareXml.FindChildElem("Key2Values"));
  EXPECT_EQ(bareXml.GetAttrib("ObjectName"), "LONG-NAMED");
}

TEST_F(PrDoc, deleting_keeps_the_last_object_of_a_required_command_and_every_single_one) {
  CPrDoc doc(m_schema);
  const CPrObjectClass& system = *m_schema.FindObjectClass("SYSTEM");
  const CPrObjectClass& plant = *m_schema.FindObjectClass("PLANT-PARAMETERS");
  const CPrObjectClass& days = *m_schema.FindObjectClass("DAY-SCHEDULE");
  CPrObject* only = doc.Find1StObjectByClass("SYSTEM");
  EXPECT_FALSE(doc.CanDeleteObjectItem(system, only));
  EXPECT_FALSE(only->CanDelete());
  CPrObject* second = doc.AppendNewObject("SYSTEM");
  // The answer depends on how many objects of the command there are, not on which came first: with
  // two systems either may go, with one neither.
  EXPECT_TRUE(doc.CanDeleteObjectItem(system, only));
  EXPECT_TRUE(second->CanDelete());
  EXPECT_FALSE(doc.CanDeleteObjectItem(plant, doc.Find1StObjectByClass("PLANT-PARAMETERS")));
  doc.AppendNewObject("PLANT-PARAMETERS"); // a second single object finds its place taken
  EXPECT_FALSE(doc.CanDeleteObjectItem(plant, doc.Find1StObjectByClass("PLANT-PARAMETERS")));
  EXPECT_TRUE(doc.CanDeleteObjectItem(days, doc.AppendNewObject("DAY-SCHEDULE")));
  EXPECT_TRUE(second->Delete());
  EXPECT_EQ(doc.Find1StObjectByClass("SYSTEM"), only);
}

TEST_F(PrDoc, new_objects_and_copies_take_unique_names_and_their_own_values) {
  CPrDoc doc(m_schema);
  CPrObject* sys = doc.Find1StObjectByClass("SYSTEM");
  sys->AssurePropertyValue("SUPPLY-T", 1, "12,13,14");
  CPrObject* copy = doc.AppendNewObject(*sys);
  ASSERT_NE(copy, nullptr);
  // 空调系统1 is taken by the source, so the copy gets the next number, while its values are carried
  // over unchanged.
  EXPECT_EQ(copy->GetUniqueName(), "空调系统2");
  EXPECT_EQ(PropList(*copy), PropList(*sys));
  EXPECT_EQ(copy->GetNode()->GetParent(), sys->GetNode()->GetParent());

  // A copy from another document over the same schema belongs to this one: its name is unique
  // here, and deleting it removes it here.
  CPrDoc second(m_schema);
  // This document holds 空调系统1 and 空调系统2 by now, so 空调系统3 is free here and the copy can keep its
  // name.
  second.Find1StObjectByClass("SYSTEM")->SetUniqueName("空调系统3");
  CPrObject* moved = doc.AppendNewObject(*second.Find1StObjectByClass("SYSTEM"));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(&moved->GetDoc(), &doc);
  EXPECT_EQ(moved->GetUniqueName(), "空调系统3");
  EXPECT_EQ(doc.FindObject("SYSTEM", "空调系统3"), moved);
  EXPECT_TRUE(moved->CanDelete());
  EXPECT_TRUE(moved->Delete());
  EXPECT_EQ(doc.FindObject("SYSTEM", "空调系统3"), nullptr);
  EXPECT_NE(second.FindObject("SYSTEM", "空调系统3"), nullptr);

  // An object of another schema has no place in this document.
  CPrMgr other;
  // The content is the same but the class objects are different ones. A single object is not
  // translated between schemas, unlike a whole document in an assignment.
  LoadPrDocTestSchema(other);
  CPrDoc foreign(other);
  EXPECT_EQ(doc.AppendNewObject(*foreign.Find1StObjectByClass("SYSTEM")), nullptr);
  EXPECT_EQ(doc.AppendNewObject("GONE"), nullptr);
  EXPECT_EQ(doc.AppendNewObject(nullptr), nullptr);
  EXPECT_EQ(doc.AppendClassNode("GONE"), nullptr);
}

TEST_F(PrDoc, finding_objects_by_command_true_name_reference_and_name) {
  CPrDoc doc(m_schema);
  CPrObject* sys = doc.Find1StObjectByClass("SYSTEM");
  CPrObject* vav = doc.AppendNewObject("SYSTEM-VAV");
  CPrObject* day = doc.AppendNewObject("DAY-SCHEDULE");
  EXPECT_EQ(doc.FindObject("SYSTEM", "空调系统1"), sys);
  // The command must match exactly: this object exists, but under SYSTEM-VAV, even though both
  // commands share the true name SYSTEM.
  EXPECT_EQ(doc.FindObject("SYSTEM", "变风量系统1"), nullptr);
  EXPECT_EQ(doc.FindObject("SYSTEM-VAV", "变风量系统1"), vav);
  DStack<CPrObject> found;
  doc.FindAllObjectByClassTrueName("SYSTEM", found);
  ASSERT_EQ(found.Length(), 2);
  EXPECT_EQ(found[0], sys);
  EXPECT_EQ(found[1], vav);
  doc.FindAllObjectByReference("DAY-SCHEDULE", found); // appended to what the stack holds
  // The two systems found before are still on the stack, so the day schedule lands at index 2. A
  // caller wanting only new results has to start with an empty stack.
  ASSERT_EQ(found.Length(), 3);
  EXPECT_EQ(found[2], day);
  CPrDocNode& systems = Group(doc, "系统");
  EXPECT_EQ(systems.Find1stObjectNodeByClass("SYSTEM"), nullptr); // only direct children count
  EXPECT_EQ(systems.FindNodeByClass("SYSTEM")->FindNodeByObject("空调系统1"), sys->GetNode());
  EXPECT_FALSE(systems.FindNodeByClass("SYSTEM")->CanModify());
  EXPECT_FALSE(sys->GetNode()->CanModify());
  EXPECT_TRUE(day->GetNode()->CanModify());
  EXPECT_FALSE(doc.IsEqualGroup(nullptr));
  // Objects below a class node count here, whereas Find1stObjectNodeByClass above looks at direct
  // children only.
  EXPECT_TRUE(systems.HasObjectSubNode());
  EXPECT_FALSE(Group(doc, "重设").HasObjectSubNode());
}

TEST_F(PrDoc, unknown_commands_leave_nodes_without_object_or_class) {
  CPrDoc doc(m_schema);
  // The objects hang directly below the group, without class nodes, and reading leaves them there.
  // One class node, one object and one keyword name things the schema does not have.
  Read(doc, R"(<root><Nodes>)"
            R"(<Node Type="Group" Group="系统" Expand="true"><Nodes>)"
            R"(<Node Type="Class" ClassName="GONE"/>)"
            R"(<Node Type="Object"><Object Name="x" ObjectName="GONE"/></Node>)"
            R"(<Node Type="Object"><Object Name="y" ObjectName="SYSTEM"><Key2Values>)"
            R"(<Key2Value Keyword="NO-SUCH-KEY" Value="1"/>)"
            R"(<Key2Value Keyword="SUPPLY-T" Value="7" IndRep="3"/>)"
            R"(<Key2Value Keyword="SYSTEM-TYPE" Value="PTAC"/>)"
            R"(</Key2Values></Object></Node>)"
            R"(</Nodes></Node></Nodes></root>)");
  CPrDocNode& systems = Group(doc, "系统");
  // The three nodes read come first, in file order, and the class nodes added by the repair
  // follow, so indexes 0 and 1 are the two unknown ones.
  ASSERT_GE(systems.GetChildCount(), 3);
  CPrDocNode& lostClass = *systems.GetChild(0);
  CPrDocNode& lostObject = *systems.GetChild(1);
  EXPECT_EQ(lostClass.GetType(), CPrDocNode::Class);
  // The type says what the node was stored as, IsClass whether a class stands behind it. Code that
  // needs the class or object must ask IsClass or IsObject, not GetType.
  EXPECT_FALSE(lostClass.IsClass());
  EXPECT_EQ(lostObject.GetType(), CPrDocNode::Object);
  EXPECT_FALSE(lostObject.IsObject());
  for (CPrDocNode* lost : {&lostClass, &lostObject}) {
    EXPECT_EQ(lost->GetShowName(), "");
    EXPECT_EQ(lost->GetWeb(), "");
  }
  // The known object keeps its known keywords in order; a missing "IndRep" reads 0.
  CPrObject* y = doc.FindObject("SYSTEM", "y");
  ASSERT_NE(y, nullptr);
  // NO-SUCH-KEY is dropped, the two known keywords keep the order of the file, and the two it did
  // not give follow with empty values.
  EXPECT_EQ(PropList(*y), "SUPPLY-T=7;SYSTEM-TYPE=PTAC;HEAT-SOURCE=;FAN-SCH=");
  EXPECT_EQ(y->FindProperty("SUPPLY-T", 1)->GetIndRep(), 3);
  EXPECT_EQ(y->FindProperty("SYSTEM-TYPE", 1)->GetIndRep(), 0);
  // Written back, the lost object is an empty element; text output passes over it.
  std::string bdl;
  doc.AppendBDL(bdl);
  EXPECT_EQ(bdl.find("GONE"), std::string::npos);
  EXPECT_NE(DocXml(doc).find("<Object/>"), std::string::npos);
  // The root's missing "Type" still reads as the root.
  EXPECT_EQ(doc.GetType(), CPrDocNode::None);
  EXPECT_EQ(doc.GetShowName(), "测试系统");
}

TEST_F(PrDoc, a_text_without_root_only_repairs_and_colliding_names_stay_as_read) {
  CPrDoc doc(m_schema);
  // With the single object gone, the repair has something visible to do when the next text brings
  // no content.
  doc.RemoveObjectNodes("PLANT-PARAMETERS");
  doc.AppendNewObject("DAY-SCHEDULE");
  const std::string before = TreeShape(doc);
  // Without a root element the present content is not cleared: the day schedule added above is
  // still in the expected shape.
  Read(doc, "<other/>");
  EXPECT_EQ(TreeShape(doc), before + "O:机房参数\n"); // the single object is made again, at the end

  Read(doc, R"(<root Type="None"><Nodes><Node Type="Group" Group="时间表"><Nodes><Node Type="Class" ClassName="DAY-SCHEDULE"><Nodes>)"
            R"(<Node Type="Object"><Object Name="d1" ObjectName="DAY-SCHEDULE"/></Node>)"
            R"(<Node Type="Object"><Object Name="D1" ObjectName="DAY-SCHEDULE"/></Node>)"
            R"(<Node Type="Object"><Object Name="d1" ObjectName="DAY-SCHEDULE"/></Node>)"
            R"(</Nodes></Node></Nodes></Node></Nodes></root>)");
  DStack<CPrObject> days;
  doc.FindAllObjectByClass("DAY-SCHEDULE", days);
  // Reading keeps all three objects, whereas AppendObjectNode would have returned the sibling
  // already there for the second d1. Names in a loaded document can thus collide.
  ASSERT_EQ(days.Length(), 3);
  EXPECT_EQ(days[1]->GetUniqueName(), "D1");
  EXPECT_FALSE(days[0]->IsUniqueObjectName("d1"));
  EXPECT_FALSE(doc.IsUniqueObjectName(*m_schema.FindObjectClass("DAY-SCHEDULE"), "D1"));
  // A new object still gets a name of its own.
  EXPECT_EQ(doc.AppendNewObject("DAY-SCHEDULE")->GetUniqueName(), "日时间表1");
}

TEST_F(PrDoc, a_document_over_a_schema_that_lost_commands_reads_writes_and_copies) {
  CPrDoc doc(m_schema);
  CPrObject* day = doc.AppendNewObject("DAY-SCHEDULE");
  day->AssurePropertyValue("HOURS", 1, "1,24");
  CPrObject* week = doc.AppendNewObject("WEEK-SCHEDULE");
  // The week refers to the day by its name as plain text, so the value can outlive the class it
  // points to.
  week->AssurePropertyValue("DAY-SCHEDULE", 1, day->GetUniqueName().c_str());
  doc.AppendNewObject("SYSTEM-VAV");
  const std::string text = DocXml(doc);

  // The same schema without the day schedules and the systems of the shared command.
  std::string reducedXml = PrDocTestSchemaXml();
  for (const char* cls : {"DAY-SCHEDULE", "SYSTEM-VAV"}) {
    const auto begin = reducedXml.find(std::string("<Object Name=\"") + cls + "\"");
    // The first closing tag after the start ends the cut, so exactly one Object element goes,
    // provided none is nested in it.
    const auto end = reducedXml.find("</Object>", begin) + std::string("</Object>").size();
    reducedXml.erase(begin, end - begin);
  }
  CPrMgr reduced;
  CMarkup schemaXml(reducedXml);
  ASSERT_TRUE(reduced.LoadFrom(schemaXml));
  ASSERT_EQ(reduced.FindObjectClass("DAY-SCHEDULE"), nullptr);

  CPrDoc read(reduced);
  Read(read, text);
  CPrObject* readWeek = read.Find1StObjectByClass("WEEK-SCHEDULE");
  ASSERT_NE(readWeek, nullptr);
  // The reference is kept as read, although no day schedule can exist under this schema. Below,
  // the list of choices is still filled successfully but comes out empty.
  EXPECT_EQ(readWeek->GetPropertyValue("DAY-SCHEDULE", 1), "日时间表1");
  std::vector<std::string> list;
  EXPECT_TRUE(readWeek->FindProperty("DAY-SCHEDULE", 1)->GetClass().GetValueDisplayList(list, readWeek));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(readWeek->CanDelete());
  std::string bdl;
  read.AppendBDL(bdl);
  EXPECT_NE(bdl.find("周时间表1=WEEK-SCHEDULE"), std::string::npos);
  CPrDoc copy(read);
  // The copy also has to carry the nodes whose commands the schema no longer knows, or the two
  // texts would differ.
  EXPECT_EQ(DocXml(copy), DocXml(read));
  // The only named system left is 空调系统1, so the next free number is 2.
  EXPECT_EQ(read.GetUniqueObjectName(*reduced.FindObjectClass("SYSTEM")), "空调系统2");
}

} // namespace
