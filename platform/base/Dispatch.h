// Dispatch.h - late binding of automation objects: IDispatch over static type tables, class
// factories, the records that cross automation interfaces, and the task allocator.
//
// A type library here is a set of static tables (TypeLibTable): its identity, records,
// enumerations, coclasses and interfaces, each interface with its members in vtable order, their
// dispatch ids and their parameters' types and names as the library spells them. ITypeInfo answers
// from one interface's table: the names of members and parameters, their ids (GetIDsOfNames, names
// matched without regard to ASCII case, a derived interface seeing its bases' members too) and its
// documentation. Invoke converts the VARIANT arguments (given last first, as the protocol has it)
// to the member's parameter types and calls the object's own invoker for that id.
//
// Type libraries are found through the registry (ComRegistry): RegisterTypeLib writes the key
// "TypeLib\{LIBID}\major.minor" and LoadRegTypeLib answers TYPE_E_LIBNOTREGISTERED until it is there.
// Memory handed to clients comes from CoTaskMemAlloc and goes back with CoTaskMemFree.
#pragma once

#include "base/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SettingsStore;

using DISPID = std::int32_t;
using MEMBERID = DISPID;
constexpr DISPID DISPID_UNKNOWN = -1;

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHResult(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004u);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007u);
constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHResult(0x8002000Fu);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHResult(0x8002802Bu);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = MakeHResult(0x8002801Du);
constexpr HRESULT TYPE_E_REGISTRYACCESS = MakeHResult(0x8002801Cu);

constexpr std::uint16_t DISPATCH_METHOD = 1;
constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;

// The records that cross the chart interfaces.
struct tagRECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
};
using RECT = tagRECT;
struct TDataPoint {
  double fXVal = 0; // offset 0
  double fYVal = 0; // offset 8
};
static_assert(sizeof(TDataPoint) == 16);

// Arguments of Invoke: rgvarg holds them last first.
struct DISPPARAMS {
  VARIANTARG* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  unsigned cArgs = 0;
  unsigned cNamedArgs = 0;
};

struct EXCEPINFO {
  std::uint16_t wCode = 0;
  std::string source, description;
  SCODE scode = 0;
};

// ---- Static type tables ----
struct ParamTable {
  const char* type; // as the library writes it: "int", "unsigned long*", "BSTR", "tagRECT*"
  const char* name;
};
struct MemberTable {
  DISPID dispid;
  const char* name;
  std::vector<ParamTable> params;
  const char* help = ""; // help string, "" for none
};
struct InterfaceTable {
  const char* name;
  IID iid;
  const InterfaceTable* base; // null: IDispatch
  const char* help;
  std::vector<MemberTable> members; // own members in vtable order
};
struct CoclassTable {
  const char* name;
  CLSID clsid;
  const InterfaceTable* defaultInterface;
  const char* help;
};
struct EnumTable {
  const char* name;
  std::vector<std::pair<const char*, LONG>> values;
};
struct RecordTable {
  const char* name;
  std::vector<ParamTable> fields; // type and name
};
struct TypeLibTable {
  const char* name;
  GUID libid;
  std::uint16_t major, minor;
  LCID lcid;
  const char* help;
  std::vector<RecordTable> records;
  std::vector<EnumTable> enums;
  std::vector<const CoclassTable*> coclasses;
  std::vector<const InterfaceTable*> interfaces;
};

// Every member of an interface in vtable order, its bases' first (the root down).
std::vector<const MemberTable*> AllMembers(const InterfaceTable& itf);

class ITypeInfo : public IUnknown {
public:
  virtual const InterfaceTable& Table() const = 0;
  // Ids of a member name and its parameter names (names[1..]: DISPID_UNKNOWN for unknown ones).
  virtual HRESULT GetIDsOfNames(const OLECHAR* const* names, unsigned count, MEMBERID* ids) = 0;
  // The member's name then its parameters' names; count of names written into `names`.
  virtual HRESULT GetNames(MEMBERID id, std::vector<std::string>* names) = 0;
  virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc) = 0;

protected:
  ~ITypeInfo() = default;
};
extern const IID IID_ITypeInfo;

class IDispatch : public IUnknown {
public:
  virtual HRESULT GetTypeInfoCount(unsigned* count) = 0;
  virtual HRESULT GetTypeInfo(unsigned index, LCID lcid, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, const OLECHAR* const* names, unsigned count, LCID lcid, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, std::uint16_t flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excepInfo, unsigned* argErr) = 0;

protected:
  ~IDispatch() = default;
};
extern const IID IID_IDispatch;
extern const IID IID_NULL;

class IClassFactory : public IUnknown {
public:
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

protected:
  ~IClassFactory() = default;
};
extern const IID IID_IClassFactory;

// ---- The registry of classes and type libraries ----
// The settings store that stands for the registry of classes; the per-user store unless set.
SettingsStore& ComRegistry();
void SetComRegistry(SettingsStore* store);
// The registry key under which the classes' keys live ("Software\Classes").
extern const char* const kClassesRoot;

// Writes the library's key (path of the module holding it) and keeps its tables for LoadRegTypeLib.
HRESULT RegisterTypeLib(const TypeLibTable& lib, const std::string& modulePath);
HRESULT UnRegisterTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor);
// The tables of a registered library; TYPE_E_LIBNOTREGISTERED when its key is missing or no loaded
// module holds it.
HRESULT LoadRegTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, const TypeLibTable** lib);
// A type information object over one interface of a table (one reference for the caller).
ITypeInfo* MakeTypeInfo(const InterfaceTable& itf);

// ---- Invoke support ----
// Reads the arguments of one call in parameter order (an out parameter takes a place holder
// argument, whatever its value: its value comes back as the call's result), converting them to the parameter types; a
// value that does not convert gives DISP_E_TYPEMISMATCH with its position in *argErr.
class DispArgs {
public:
  DispArgs(DISPPARAMS* params, unsigned* argErr) : m_params(params), m_argErr(argErr) {}
  unsigned Count() const { return m_params ? m_params->cArgs : 0; }
  HRESULT Int(unsigned i, int& v) const;
  HRESULT UInt(unsigned i, std::uint32_t& v) const;
  HRESULT Double(unsigned i, double& v) const;
  // A text argument; VT_EMPTY and VT_NULL give a null BSTR (*isNull).
  HRESULT Text(unsigned i, std::string& v, bool* isNull = nullptr) const;
  // A pointer-sized handle (VT_I8 or VT_I4).
  HRESULT Handle(unsigned i, std::intptr_t& v) const;
  // A rectangle: an array of four integers (left, top, right, bottom) or a text of four numbers;
  // VT_EMPTY and VT_NULL give none (*given false).
  HRESULT Rect(unsigned i, tagRECT& v, bool& given) const;

private:
  const VARIANT* At(unsigned i) const;
  HRESULT Convert(unsigned i, VARTYPE vt, VARIANT& out) const;
  DISPPARAMS* m_params;
  unsigned* m_argErr;
};

// One member's call: its arguments, the result to fill.
using DispInvoker = std::function<HRESULT(const DispArgs& args, VARIANT* result)>;

// Checks the count of arguments against the member's table and runs its invoker.
HRESULT InvokeFromTable(const InterfaceTable& itf, DISPID id, DISPPARAMS* params, VARIANT* result, unsigned* argErr,
                        const std::function<const DispInvoker*(DISPID)>& find);
// GetIDsOfNames over the members of an interface (bases included).
HRESULT IDsOfNamesFromTable(const InterfaceTable& itf, const OLECHAR* const* names, unsigned count, DISPID* ids);

// ---- Task allocator ----
void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* block);
// Blocks handed out and not yet freed (for tests).
long CoTaskMemOutstanding();
