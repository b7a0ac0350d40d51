// DispatchTest.cpp - late binding over static type tables, the registry scripts applied to a
// settings store, default values and empty keys of the store, and the task allocator.
#include "base/Dispatch.h"
#include "base/Registrar.h"
#include "base/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const InterfaceTable kBase = {"IBase", MakeGuid("{11111111-0000-0000-0000-000000000001}"), nullptr, "IBase Interface",
                              {{1, "SetColor", {{"unsigned long", "color"}}}, {2, "GetName", {{"BSTR*", "pName"}}}}};
const InterfaceTable kDerived = {"IDerived", MakeGuid("{11111111-0000-0000-0000-000000000002}"), &kBase,
                                 "IDerived Interface",
                                 {{10, "Move", {{"int", "x"}, {"double", "y"}, {"BSTR", "label"}, {"tagRECT*", "rect"}}},
                                  {11, "SetColor", {{"unsigned long", "color"}}}}};

std::string TempFile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / ("vesk-dispatch-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

DISPID IdOf(const InterfaceTable& t, const char* name) {
  BSTR b = BstrFromUtf8(name);
  const OLECHAR* names[] = {b};
  DISPID id = 0;
  const HRESULT hr = IDsOfNamesFromTable(t, names, 1, &id);
  SysFreeString(b);
  return SUCCEEDED(hr) ? id : hr;
}

} // namespace

TEST(Dispatch, names_find_their_ids_in_the_interface_and_its_bases) {
  EXPECT_EQ(IdOf(kDerived, "move"), 10);
  EXPECT_EQ(IdOf(kDerived, "GetName"), 2) << "a base member";
  EXPECT_EQ(IdOf(kDerived, "SetColor"), 11) << "a repeated member answers with its own id";
  EXPECT_EQ(IdOf(kDerived, "Nothing"), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(AllMembers(kDerived).size(), 4u);
}

TEST(Dispatch, arguments_convert_to_the_parameter_types_or_name_the_one_that_does_not) {
  VARIANT args[4]; // last first
  args[3] = VariantText("12");
  args[2] = VariantR8(2.5);
  args[1] = VariantText("east");
  args[0] = VariantText("1, 2, 30, 40");
  DISPPARAMS params{args, nullptr, 4, 0};
  int x = 0;
  double y = 0;
  std::string label;
  tagRECT r;
  bool given = false;
  const DispInvoker invoker = [&](const DispArgs& a, VARIANT*) -> HRESULT {
    if (HRESULT hr = a.Int(0, x); FAILED(hr))
      return hr;
    if (HRESULT hr = a.Double(1, y); FAILED(hr))
      return hr;
    if (HRESULT hr = a.Text(2, label); FAILED(hr))
      return hr;
    return a.Rect(3, r, given);
  };
  auto find = [&](DISPID id) { return id == 10 ? &invoker : nullptr; };
  unsigned argErr = 99;
  ASSERT_EQ(InvokeFromTable(kDerived, 10, &params, nullptr, &argErr, find), S_OK);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 2.5);
  EXPECT_EQ(label, "east");
  EXPECT_TRUE(given);
  EXPECT_EQ(r.right, 30);
  VariantClear(&args[3]);
  args[3] = VariantText("twelve");
  EXPECT_EQ(InvokeFromTable(kDerived, 10, &params, nullptr, &argErr, find), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 3u) << "the position in the reversed argument array";
  DISPPARAMS fewer{args, nullptr, 3, 0};
  EXPECT_EQ(InvokeFromTable(kDerived, 10, &fewer, nullptr, &argErr, find), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(InvokeFromTable(kDerived, 11, &params, nullptr, &argErr, find), DISP_E_MEMBERNOTFOUND);
  for (VARIANT& v : args)
    VariantClear(&v);
}

TEST(Dispatch, a_type_library_loads_only_while_it_is_registered) {
  const std::string file = TempFile("types.reg");
  SettingsStore store(file);
  SetComRegistry(&store);
  const TypeLibTable lib = {"TESTLib", MakeGuid("{22222222-0000-0000-0000-000000000001}"), 1, 0, 1033, "Test Library",
                            {}, {}, {}, {&kBase, &kDerived}};
  const TypeLibTable* found = nullptr;
  EXPECT_EQ(LoadRegTypeLib(lib.libid, 1, 0, &found), TYPE_E_LIBNOTREGISTERED);
  ASSERT_EQ(RegisterTypeLib(lib, "/opt/test/lib.so"), S_OK);
  ASSERT_EQ(LoadRegTypeLib(lib.libid, 1, 0, &found), S_OK);
  EXPECT_EQ(found, &lib);
  EXPECT_EQ(LoadRegTypeLib(lib.libid, 2, 0, &found), TYPE_E_LIBNOTREGISTERED);
  ASSERT_EQ(UnRegisterTypeLib(lib.libid, 1, 0), S_OK);
  EXPECT_EQ(LoadRegTypeLib(lib.libid, 1, 0, &found), TYPE_E_LIBNOTREGISTERED);
  SetComRegistry(nullptr);
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(Registrar, scripts_make_keys_and_unregistering_spares_noremove_keys) {
  const std::string file = TempFile("classes.reg");
  SettingsStore store(file);
  CRegistrar reg(store);
  reg.AddReplacement("MODULE", "/opt/x/libX.so");
  const std::string script = "HKCR\n{\n  X.Thing.1 = s 'Thing Class'\n  {\n    CLSID = s '{1}'\n  }\n"
                             "  NoRemove CLSID\n  {\n    ForceRemove {ABCDEF00-0000-0000-0000-000000000000} = s 'Thing Class'\n"
                             "    {\n      ForceRemove 'Programmable'\n      InprocServer32 = s '%MODULE%'\n      {\n"
                             "        val ThreadingModel = s 'Apartment'\n      }\n    }\n  }\n}\n";
  ASSERT_EQ(reg.Register(script), S_OK);
  SettingsStore read(file);
  std::string v;
  ASSERT_TRUE(read.GetString("Software\\Classes\\X.Thing.1", "", v));
  EXPECT_EQ(v, "Thing Class");
  const std::string key = "Software\\Classes\\CLSID\\{ABCDEF00-0000-0000-0000-000000000000}";
  ASSERT_TRUE(read.GetString(key + "\\InprocServer32", "", v));
  EXPECT_EQ(v, "/opt/x/libX.so");
  ASSERT_TRUE(read.GetString(key + "\\InprocServer32", "ThreadingModel", v));
  EXPECT_EQ(v, "Apartment");
  EXPECT_TRUE(read.KeyExists(key + "\\Programmable")) << "a key without values is kept in the file";
  ASSERT_EQ(reg.Unregister(script), S_OK);
  SettingsStore after(file);
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\X.Thing.1"));
  EXPECT_FALSE(after.KeyExists(key));
  EXPECT_TRUE(after.KeyExists("Software\\Classes\\CLSID"));
  EXPECT_EQ(reg.Register("HKCR { X = s 'unclosed"), E_INVALIDARG);
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(SettingsStoreKeys, default_values_are_written_with_an_at_sign_and_read_back) {
  const std::string file = TempFile("default.reg");
  {
    SettingsStore s(file);
    ASSERT_TRUE(s.SetDefaultValue("A\\B", "the default"));
    ASSERT_TRUE(s.CreateKey("A\\Empty"));
  }
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("@=\"the default\""), std::string::npos) << text;
  SettingsStore back(file);
  std::string v;
  ASSERT_TRUE(back.GetString("A\\B", "", v));
  EXPECT_EQ(v, "the default");
  EXPECT_TRUE(back.KeyExists("A\\Empty"));
  EXPECT_EQ(back.GetSubKeyNames("A"), (std::vector<std::string>{"B", "Empty"}));
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(TaskAllocator, blocks_handed_out_are_counted_until_freed) {
  const long before = CoTaskMemOutstanding();
  void* p = CoTaskMemAlloc(16);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CoTaskMemOutstanding(), before + 1);
  CoTaskMemFree(p);
  CoTaskMemFree(nullptr);
  EXPECT_EQ(CoTaskMemOutstanding(), before);
}
