// RoomTypeFile.h - the room type exchange file: the shared "NewRoomType.xml" of "公用新类型" and the
// "*.sp.xml" files the room type library exports and imports.
//
// One format for both, written in code page 936 under a gb2312 declaration:
//
//   <?xml version="1.0" encoding="gb2312"?>
//   <NewRmTypes Length="2">        the number of room types (ignored when reading)
//     <NewRmType>...</NewRmType>   one per user room type, the elements of CPrRoomType::SaveTo
//   </NewRmTypes>
#pragma once

#include <string>
#include <vector>

class CPrRoomType;
class CRoomTypeList;

// The declaration every room type file begins with, exactly.
inline constexpr const char* kRoomTypeFileDecl = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n";

// The shared room type file of "公用新类型": "NewRoomType.xml" in the user's configuration folder
// (beside the per-user settings), where the room type library writes it; the installation is never
// written.
std::string GetSharedRoomTypeFile();
// The shared file an installation may ship, "sys\NewRoomType.xml", read (never written) when the user
// has no shared file of his own yet.
std::string GetInstalledRoomTypeFile();

// Writes the user room types (IsCustom not 0) of `types`, in list order, to `path`, whole or not
// at all; system types and empty slots are left out. False, with the reason in `error` when given,
// when the file cannot be written.
bool WriteRoomTypeFile(const std::string& path, const CRoomTypeList& types, std::string* error = nullptr);

// Reads every room type of the file into `out`, replacing its contents. A file that is missing,
// not XML, in neither code page 936 nor UTF-8, without "NewRmTypes", or with a record holding a
// number that is not finite or outside its range (CPrRoomType::LoadFrom) reads as nothing: false,
// `out` unchanged and the reason in `error` when given (the file, and the line or the record with
// its element). The declared gb2312 text is read as code page 936 unless it is valid UTF-8; in a code
// page 936 file a stretch written as UTF-8 (FindUtf8Run: a name typed on another system) is read as
// UTF-8, and `notes` (when given) gets a line naming it, for the user: it is never read garbled
// without a word.
// Elements missing from a record keep the room type's defaults; an empty number element is no
// value. `out` should own its items: it takes the records read.
bool ReadRoomTypeFile(const std::string& path, CRoomTypeList& out, std::string* error = nullptr,
                      std::vector<std::string>* notes = nullptr);
