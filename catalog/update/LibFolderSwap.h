// LibFolderSwap.h - a library folder replaced by a whole checkout made beside it, in a way a stop
// (a kill, a power cut) cannot lose the library by, and a damaged record cannot turn against other
// folders.
//
// The updaters check out into a side folder of their own beside the library and replace the library
// only with a checkout that is a library (CheckLibCheckout). Side folders are made fresh under names
// no user would choose: "." + the library's name + ".checkout." or ".old." + six letters or digits
// (MakeLibSideFolder); a folder of any other name beside the library is never moved or removed. Each
// is noted in the side record (".<library>.sides") before it is made, with what it is on disk once it
// is made: a side folder the record names with that identity is an updater's own whatever it holds
// (a refused checkout whose removal was stopped after its ".svn" went, with links to outside in it),
// and the next start removes it without following a link out of it.
//
// The swap writes a journal beside the library (".<library>.swap": the names of the checkout and of
// the side folder the old library is moved to), records the new revision in the checkout's own
// settings, moves the old library aside, moves the checkout in, removes the old library and then the
// journal. A stop between the two moves leaves no library folder; the next start of an updater
// (RecoverLibSwap) reads the journal and puts the old library back, or, when the checkout was already
// moved in, removes what is left of the old one. Either way the revision the library's settings
// record is the library's own: the old one with the old library, the new one with the new. A journal
// that names anything but two side folders of this library is refused: nothing is moved or removed.
// The journal also holds what the two folders were on disk (device and inode, which the renames
// keep): the next start moves back or removes only folders that are still those, so that a planted
// journal naming a user's folders under side-folder names touches neither; a journal of names only
// (an earlier version's, or planted) may move the old library back where no library is, which loses
// nothing, and otherwise acts on nothing and says so.
//
// The configuration may spell the library's name in another case than the folder on disk has
// ("newSTRUCTLIB" for "newStructLib"). Everything here works on the name on disk (LibRealFolder):
// while the library is moved aside only the journal still carries it, and its journal then wins over
// other folders whose names differ from the library's only in case ("NEWSTRUCTLIB" beside it).
// Side folders that stopped runs left without a journal go at the next start
// (RemoveLibSideLeftovers); a folder of a side folder's name that no run can have left is kept and
// named.
//
// Updaters of one library run one at a time: each holds the lock of the library's parent folder
// (FolderLock, FileSetReplace.h) while it recovers, cleans up, checks out and swaps.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Makes a new, empty side folder beside the library (`what`: "checkout" or "old") with the mode a
// new folder of this user gets, noted in the side record before it is made; empty with the reason in
// `error` when it cannot be made.
std::string MakeLibSideFolder(const std::string& lib, const char* what, std::string& error);
// Removes a side folder an updater made and no longer needs (links inside removed, never followed):
// its client folder ".svn" first, then `afterClientFolderRemoved` when given (tests stop the process
// there), then the rest, and then its line of the side record.
void RemoveLibSideFolder(const std::string& lib, const std::string& side,
                         const std::function<void()>& afterClientFolderRemoved = {});

// Whether a checkout may replace a library: it holds at least one "MATERIAL.DBF" and one
// "STRUCTURE.DBF", each of them opens as a dBase table with the columns "编号" and "名称", and
// nothing in it is a symbolic link or anything but a file or a folder (links are refused, never
// followed). False with the reason, naming the entry, in `why`.
bool CheckLibCheckout(const std::string& folder, std::string& why);

// Copies the working copy `lib` into the side folder `side`, for an update to work on the copy: the
// client's folder ".svn" first (a copy stopped half way is then a checkout RemoveLibSideLeftovers
// removes), then everything but what the library keeps (IsKeptLibEntry; CarryKeptLibEntries brings
// that over once the result is checked). Links are copied as links, for CheckLibCheckout to refuse,
// never followed. `afterClientFolder`, when given, is called once ".svn" is copied (tests stop the
// process there). False with the reason, naming the entry, in `why`.
bool CopyWorkCopyToSide(const std::string& lib, const std::string& side, std::string& why,
                        const std::function<void()>& afterClientFolder = {});

// Carries what the library keeps across an update (its settings file, its user and updater folders)
// from `lib` into `fresh`, replacing what `fresh` holds under those names; links as links. False with
// the reason, naming the entry, in `why`.
bool CarryKeptLibEntries(const std::string& lib, const std::string& fresh, std::string& why);

// The steps of a library's replacement, in their order, as the updaters' `afterStep` hooks are
// called after each (tests stop the process there, as a kill would).
enum ELibSwapStep : int {
  kLibSwapRefusedClientFolderRemoved = -4, // a refused result being removed: its ".svn" gone, the rest not yet
  kLibSwapClientFolderCopied = -3, // an update in place: the client's folder copied beside the library
  kLibSwapChecked = -2,            // the checkout or updated copy made and found a library
  kLibSwapKeptCarried = -1,        // what the library keeps carried into it
  kLibSwapJournalWritten = 0,
  kLibSwapRevisionRecorded = 1,    // the new revision written into the checkout's settings
  kLibSwapOldAside = 2,            // the old library moved to its side folder
  kLibSwapFreshIn = 3,             // the checkout moved in under the library's name
  kLibSwapOldRemoved = 4,
  kLibSwapJournalRemoved = 5,
};

// Records the new revision (and what else the update sets) in the settings that the checkout
// `fresh` carries; false with the reason in `why` when it cannot be written.
using LibRevisionRecorder = std::function<bool(const std::string& fresh, std::string& why)>;

// Replaces the folder `lib` (it may be missing) by `fresh`; the old library goes to `old` first
// (an empty folder or no folder). `fresh` and `old` are side folders of the library made by
// MakeLibSideFolder ("checkout" and "old"). Once the journal is written, `record` (when given)
// writes the new revision into `fresh`, so that the library in place never records another
// revision than its own. `afterStep`, when given, is called after each step (kLibSwapJournalWritten
// to kLibSwapJournalRemoved). False with the reason when it could not be done; the library is then
// as it was.
bool SwapInLibFolder(const std::string& lib, const std::string& fresh, const std::string& old, std::string& error,
                     const std::function<void(int step)>& afterStep = {}, const LibRevisionRecorder& record = {});

// The last steps of an update, shared by the updaters: checks that the checkout or updated copy
// `fresh` is a library (CheckLibCheckout), carries into it what the library keeps and swaps it in
// for `lib`, the revision recorded by `record` inside the swap. `afterStep`, when given, is called
// after each step (kLibSwapChecked onwards). Answers "" when the library was replaced, else the line
// to tell the user; the library is then as it was (`fresh` is left for the caller to remove).
std::string SwapInCheckedLib(const std::string& lib, const std::string& fresh,
                             const std::function<void(int step)>& afterStep = {},
                             const LibRevisionRecorder& record = {});

// The library folder `lib` under its name on disk: `lib` itself when it exists or a stopped swap's
// journal of exactly its name is beside it; else, while a stopped swap has moved the library aside,
// the library the one journal beside it of that name in another case belongs to (whatever folders of
// the name in another case lie there); else the one folder beside it whose name differs only in case;
// else `lib` as given.
std::string LibRealFolder(const std::string& lib);

// Puts right what a swap stopped half way left beside `lib` (found under its name on disk,
// LibRealFolder, which `library` gets when given: the folder to work on from here on). True when
// there was nothing to do or it is done, with the line to tell the user in `said` (empty when there
// was nothing); false with the reason in `said` when the old library cannot be put back, the journal
// is refused, or several journals of the name in other cases leave it unknown which is the library's
// (nothing is moved or removed then).
bool RecoverLibSwap(const std::string& lib, std::string& said, std::string* library = nullptr);

// Removes the side folders of the library that stopped runs left (real folders under the side names
// only, never a link or what it leads to), when no journal names them, and the temporary files of a
// journal or side record whose writing was stopped. Only what a stopped run can leave there goes: a
// folder the side record names with the identity it has, an empty folder or a checkout (a working
// copy of the client); a folder under a side folder's name holding anything else is the user's and is
// kept, its name in `kept` when given. The side record is dealt with whole and goes. Answers the
// removed folders' names.
std::vector<std::string> RemoveLibSideLeftovers(const std::string& lib, std::vector<std::string>* kept = nullptr);

// The folder the updaters of `lib` lock (its parent).
std::string LibLockFolder(const std::string& lib);
