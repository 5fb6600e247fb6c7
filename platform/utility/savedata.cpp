// The savedata utility: every mode the shell uses, over the save store.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/utility.h"
#include "platform/byte_order.h"
#include "platform/dialogs.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/memstick.h"
#include "platform/module_memory.h"
#include "utility/dialog.h"
#include "utility/save_store.h"
#include "utility/sha256.h"

namespace pf::utility {
namespace {

using store::Status;

// Includes the terminator, so a game name has at most 12 characters.
constexpr size_t kGameNameField = 13;
constexpr size_t kFileNameField = 13;
// saveNameList has no count; a list this long without its end is refused.
constexpr size_t kMaxListEntries = 1024;

// The result codes of one kind of operation. Loads have no space or
// protection to fail on; a save never misses its data.
struct Codes {
  // The tables below fill these by position, so a field added or moved here must be added or moved
  // in all four.
  int32_t no_ms, eject, no_space, protect, access, broken, no_data, param;
};
namespace e = sce_err;
constexpr Codes kLoad{e::kSavedataLoadNoMs,        e::kSavedataLoadEjectMs,     e::kSavedataLoadAccessError,
                      e::kSavedataLoadAccessError, e::kSavedataLoadAccessError, e::kSavedataLoadDataBroken,
                      e::kSavedataLoadNoData,      e::kSavedataLoadParam};
// The store should not answer a save with NoData, so that slot holds the general access error.
constexpr Codes kSave{e::kSavedataSaveNoMs,        e::kSavedataSaveEjectMs,     e::kSavedataSaveNoSpace,
                      e::kSavedataSaveMsProtected, e::kSavedataSaveAccessError, e::kSavedataSaveDataBroken,
                      e::kSavedataSaveAccessError, e::kSavedataSaveParam};
constexpr Codes kDelete{e::kSavedataDeleteNoMs,        e::kSavedataDeleteEjectMs,     e::kSavedataDeleteAccessError,
                        e::kSavedataDeleteMsProtected, e::kSavedataDeleteAccessError, e::kSavedataDeleteAccessError,
                        e::kSavedataDeleteNoData,      e::kSavedataDeleteParam};
constexpr Codes kSizes{e::kSavedataSizesNoMs,        e::kSavedataSizesEjectMs,     e::kSavedataSizesAccessError,
                       e::kSavedataSizesAccessError, e::kSavedataSizesAccessError, e::kSavedataSizesDataBroken,
                       e::kSavedataSizesNoData,      e::kSavedataSizesParam};

// A cut write is reported to the caller as an access error, like any other failed write.
int32_t Code(const Codes& c, Status s) {
  switch (s) {
    case Status::Ok: return 0;
    case Status::NoData: return c.no_data;
    case Status::Broken: return c.broken;
    case Status::Access:
    case Status::Fault: break;
  }
  return c.access;
}

// The caller's own block, set when the dialog starts. Work reads its request from it and writes
// the answer back into it, so the caller must keep it alive until the update has run.
SceUtilitySavedataParam* g_params = nullptr;
bool g_stick_at_start = false;  // a stick pulled while the dialog runs is "removed", not "missing"

int32_t NoStick(const Codes& c) { return g_stick_at_start ? c.eject : c.no_ms; }

// A name field of the block: it must end inside the field.
bool FieldName(const char* field, size_t n, std::string& out, bool may_be_empty) {
  size_t len = strnlen(field, n);
  // No terminator within the field: the text would run on into the next one, so it is refused
  // rather than cut.
  if (len == n) return false;
  out.assign(field, len);
  return out.empty() ? may_be_empty : store::ValidName(out);
}

void SetField(char* field, size_t n, const std::string& s) {
  // A string that would leave no room for the terminator is not written at all; the field keeps
  // its old content.
  if (s.size() >= n) return;
  std::memset(field, 0, n);
  std::memcpy(field, s.data(), s.size());
}

// A buffer the block points at, read or written for `size` bytes: it must lie
// in module memory, so a bad block fails its request instead of the host.
bool BufferOk(const void* p, size_t size) { return size == 0 || InModuleMemory(p, size); }

// A record the block may point at: none, or a whole one in module memory.
template <typename T>
bool RecordOk(Ptr32<T> r) {
  // Null passes because these records are optional; callers must still test for it before filling
  // one.
  return !r || BufferOk(r.get(), sizeof(T));
}

// The entries of saveNameList, up to its empty entry.
bool ReadNameList(const SceUtilitySavedataParam& p, std::vector<std::string>& names) {
  const char* list = p.saveNameList.get();
  if (!list) return false;
  for (size_t i = 0; i < kMaxListEntries; ++i) {
    const char* entry = list + i * kSavedataNameSize;
    // The list's length is not known in advance, so each entry is checked just before it is read,
    // not the whole list at once.
    if (!BufferOk(entry, kSavedataNameSize)) return false;
    // A list whose first entry is empty succeeds with no names. The callers decide what that
    // means: Save refuses it as a bad parameter, Load and Delete report no data.
    if (entry[0] == 0) return true;
    std::string name;
    if (!FieldName(entry, kSavedataNameSize, name, false)) return false;
    names.push_back(name);
  }
  return false;
}

// One nonzero byte is enough for the save to count as keyed.
bool KeyIsSet(const uint8_t* key) {
  for (int i = 0; i < 16; ++i) {
    if (key[i]) return true;
  }
  return false;
}

// The save's check value: keyed with the save's key when it has one. It
// covers the file's name and size too, so data cannot pass for another file.
Digest CheckValue(const uint8_t* key, bool keyed, const std::string& file, const void* data, uint32_t size) {
  // Part of the hashed input, including its terminator. Changing the label, or the order in which
  // the pieces are fed, makes the checks of saves already written fail.
  static constexpr char kLabel[] = "savedata check 1";
  uint8_t len[4];
  PutLe32(len, size);
  // One body for both hash types, so keyed and plain checks cover the same bytes. The name goes in
  // with its NUL and the size as four fixed bytes, so the pieces cannot run together: file AB with
  // data C differs from file A with data BC.
  auto feed = [&](auto& h) {
    h.Update(kLabel, sizeof kLabel);
    h.Update(file.c_str(), file.size() + 1);
    h.Update(len, sizeof len);
    h.Update(data, size);
    return h.Final();
  };
  if (keyed) {
    HmacSha256 h(key, 16);
    return feed(h);
  }
  Sha256 h;
  return feed(h);
}

// The player's answer to a question.
bool Confirmed() {
  // Takes an answer from the script, so it should be asked once per question.
  Answer a = NextAnswer(ScriptDialog::Savedata).answer;
  return a == Answer::Confirm || a == Answer::Select;
}

// The player's pick in a list of `shown` entries; -1 when they back out.
int Pick(size_t shown) {
  ScriptedAnswer a = NextAnswer(ScriptDialog::Savedata);
  // A plain confirm takes the first entry, so callers must rule out an empty list first.
  if (a.answer == Answer::Confirm) return 0;
  if (a.answer != Answer::Select) return -1;
  // The cast turns a negative index into a huge one, so one test refuses both ends: with 3 entries
  // shown, 0 to 2 pass.
  if (size_t(a.index) < shown) return a.index;
  std::fprintf(stderr, "dialog script: savedata select %d, but the list shows %zu; taken as cancel\n", a.index,
               shown);
  return -1;
}

// The data file shares its folder with the record and the icon, and under one of their names it
// would be overwritten by them. Case is ignored, as it is when a load compares file names.
bool IsStoreFile(const std::string& file) {
  return !strcasecmp(file.c_str(), store::kInfoFile) || !strcasecmp(file.c_str(), store::kIconFile);
}

// The text has 7 characters at most, which is why the unit changes at 10000: 9999 KB just fits,
// 10000 KB becomes 9 MB, and 10240000 KB becomes 9 GB. Division rounds down.
void FormatSize(uint64_t kb, char (&out)[8]) {
  char buf[32];
  if (kb < 10000) {
    std::snprintf(buf, sizeof buf, "%llu KB", static_cast<unsigned long long>(kb));
  } else if (kb < 10000ull * 1024) {
    std::snprintf(buf, sizeof buf, "%llu MB", static_cast<unsigned long long>(kb / 1024));
  } else {
    std::snprintf(buf, sizeof buf, "%llu GB", static_cast<unsigned long long>(kb / (1024 * 1024)));
  }
  std::memset(out, 0, sizeof out);
  std::memcpy(out, buf, strnlen(buf, sizeof out - 1));
}

void FillUsed(SceUtilitySavedataUsedDataInfo& u, uint64_t clusters) {
  // A cluster is 32 KB, so 5 clusters give 160 KB.
  uint64_t kb = clusters * (store::kClusterSize / 1024);
  u.usedClusters = int32_t(clusters);
  u.usedSpaceKB = int32_t(kb);
  FormatSize(kb, u.usedSpaceStr);
  u.usedSpace32KB = int32_t(kb);  // our clusters are 32 KB already
  FormatSize(kb, u.usedSpace32Str);
}

// A size without a buffer counts as no icon. The space estimate and the written record both use
// this, so they agree.
uint32_t IconSize(const SceUtilitySavedataParam& p) {
  return p.icon0FileData.buf ? p.icon0FileData.size : 0;
}

// Clusters a save of this block would take: data, icon, record, folder.
uint64_t ClustersNeeded(const SceUtilitySavedataParam& p) {
  // With 40000 bytes of data and a 10000-byte icon this is 2 + 1 + 1 + 1 = 5 clusters. It counts
  // the same way as UsedClusters, so the two can be compared.
  return store::ClustersFor(p.dataSize) + store::ClustersFor(IconSize(p)) + store::ClustersFor(store::kInfoSize) + 1;
}

void CopyText(char* dst, size_t n, const char* src) {
  std::memset(dst, 0, n);
  // Copies at most n - 1 bytes into the cleared field, so the result is terminated even when the
  // source is not.
  std::memcpy(dst, src, strnlen(src, n - 1));
}

// ---- Load -----------------------------------------------------------------

int LoadEntry(SceUtilitySavedataParam& p, const std::string& dir, const std::string& file, bool ask) {
  store::SaveInfo info;
  // Read before the question, so the player is not asked about a save that is missing or broken.
  Status s = store::ReadInfo(dir, info);
  if (s != Status::Ok) return Code(kLoad, s);
  if (ask && !Confirmed()) return PSP_UTILITY_DIALOG_RESULT_CANCEL;
  // Without a file name only the texts and the icon are loaded, and the data buffer is left alone.
  if (!file.empty()) {
    // The save is there, record and all, but not the file asked for.
    if (strcasecmp(file.c_str(), info.file_name.c_str()) != 0) return e::kSavedataLoadNoFile;
    // Refused before anything is read: the copy further down relies on the data fitting the
    // caller's buffer.
    if (info.data_size > p.dataBufSize) return kLoad.param;
    bool keyed = KeyIsSet(p.key);
    // A keyed save needs a key and a plain save must come without one; a mismatch is known from
    // the record alone and reads as broken.
    if (keyed != info.keyed) return kLoad.broken;
    std::vector<uint8_t> data;
    s = store::ReadData(dir, info, data);
    if (s == Status::NoData) return e::kSavedataLoadNoFile;
    if (s != Status::Ok) return Code(kLoad, s);
    // Uses the name from the record, not the caller's, since the two may differ in case and the
    // check was made over the stored spelling.
    Digest check = CheckValue(p.key, keyed, info.file_name, data.data(), info.data_size);
    if (!DigestsEqual(check, info.check)) return kLoad.broken;  // damaged, or another key
    // Copied only after the check has passed, so damaged data never reaches the caller's buffer.
    std::memcpy(p.dataBuf.get(), data.data(), data.size());
    p.dataSize = info.data_size;
  }
  CopyText(p.sfoParam.title, sizeof p.sfoParam.title, info.title);
  CopyText(p.sfoParam.savedataTitle, sizeof p.sfoParam.savedataTitle, info.savedata_title);
  CopyText(p.sfoParam.detail, sizeof p.sfoParam.detail, info.detail);
  p.sfoParam.parentalLevel = info.parental_level;
  SceUtilitySavedataFileData& icon = p.icon0FileData;
  if (icon.buf && icon.bufSize) {
    std::vector<uint8_t> bytes;
    // Cleared first, so a missing or oversized icon reads as size 0 and the load still succeeds.
    icon.size = 0;
    if (store::ReadIcon(dir, icon.bufSize, bytes)) {
      std::memcpy(icon.buf.get(), bytes.data(), bytes.size());
      icon.size = SceSize(bytes.size());
    }
  }
  return 0;
}

int Load(SceUtilitySavedataParam& p) {
  if (!memstick::Get().inserted) return NoStick(kLoad);
  std::string game, save, file;
  if (!FieldName(p.gameName, kGameNameField, game, false) || !FieldName(p.fileName, kFileNameField, file, true)) {
    return kLoad.param;
  }
  // The data buffer matters only when a file is asked for.
  if (!file.empty() && (!p.dataBuf || !BufferOk(p.dataBuf.get(), p.dataBufSize))) return kLoad.param;
  if (p.icon0FileData.buf && !BufferOk(p.icon0FileData.buf.get(), p.icon0FileData.bufSize)) return kLoad.param;
  if (p.mode == PSP_UTILITY_SAVEDATA_LISTLOAD) {
    std::vector<std::string> names, shown;
    if (!ReadNameList(p, names)) return kLoad.param;
    for (const std::string& n : names) {
      // Only saves that exist are offered, so the pick is an index into shown, not into the
      // caller's list.
      if (store::Exists(game + n)) shown.push_back(n);
    }
    if (shown.empty()) return kLoad.no_data;
    int i = Pick(shown.size());
    if (i < 0) return PSP_UTILITY_DIALOG_RESULT_CANCEL;
    // Tells the caller which save was picked.
    SetField(p.saveName, sizeof p.saveName, shown[size_t(i)]);
    // No further question: picking from the list was the player's consent.
    return LoadEntry(p, game + shown[size_t(i)], file, false);
  }
  if (!FieldName(p.saveName, kSavedataNameSize, save, false)) return kLoad.param;
  // Autoload takes the same path but does not ask.
  return LoadEntry(p, game + save, file, p.mode == PSP_UTILITY_SAVEDATA_LOAD);
}

// ---- Save -----------------------------------------------------------------

int SaveEntry(SceUtilitySavedataParam& p, const std::string& dir, const std::string& file, bool ask) {
  const memstick::Status& ms = memstick::Get();
  // Tested before the question, so the player does not confirm a save that cannot be written.
  if (ms.write_protected) return kSave.protect;
  if (ask && !Confirmed()) return PSP_UTILITY_DIALOG_RESULT_CANCEL;
  // The save being replaced gives its room back.
  if (ms.full || ClustersNeeded(p) > store::FreeClusters() + store::UsedClusters(dir)) return kSave.no_space;
  store::SaveInfo info;
  info.file_name = file;
  info.data_size = p.dataSize;
  info.keyed = KeyIsSet(p.key);
  // Made over the caller's buffer before the write, and stored in the record for LoadEntry to
  // compare. The name is hashed exactly as it is stored.
  info.check = CheckValue(p.key, info.keyed, file, p.dataBuf.get(), p.dataSize);
  info.icon_size = IconSize(p);
  info.parental_level = p.sfoParam.parentalLevel;
  CopyText(info.title, sizeof info.title, p.sfoParam.title);
  CopyText(info.savedata_title, sizeof info.savedata_title, p.sfoParam.savedataTitle);
  CopyText(info.detail, sizeof info.detail, p.sfoParam.detail);
  return Code(kSave, store::WriteSave(dir, info, p.dataBuf.get(), p.icon0FileData.buf.get()));
}

int Save(SceUtilitySavedataParam& p) {
  if (!memstick::Get().inserted) return NoStick(kSave);
  std::string game, save, file;
  if (!FieldName(p.gameName, kGameNameField, game, false) || !FieldName(p.fileName, kFileNameField, file, false) ||
      IsStoreFile(file)) {
    return kSave.param;
  }
  // A save with no data is allowed, even without a buffer: BufferOk accepts size 0 whatever the
  // pointer.
  if (p.dataSize > p.dataBufSize || (p.dataSize && !p.dataBuf) || !BufferOk(p.dataBuf.get(), p.dataSize)) {
    return kSave.param;
  }
  if (p.icon0FileData.buf && (p.icon0FileData.size > p.icon0FileData.bufSize ||
                              !BufferOk(p.icon0FileData.buf.get(), p.icon0FileData.size))) {
    return kSave.param;
  }
  if (p.mode == PSP_UTILITY_SAVEDATA_LISTSAVE) {
    std::vector<std::string> names;
    // Unlike a load, a save needs at least one name, because the list offers places to write to
    // whether or not they exist yet.
    if (!ReadNameList(p, names) || names.empty()) return kSave.param;
    int i = Pick(names.size());  // existing saves and new slots alike
    if (i < 0) return PSP_UTILITY_DIALOG_RESULT_CANCEL;
    SetField(p.saveName, sizeof p.saveName, names[size_t(i)]);
    return SaveEntry(p, game + names[size_t(i)], file, false);
  }
  if (!FieldName(p.saveName, kSavedataNameSize, save, false)) return kSave.param;
  return SaveEntry(p, game + save, file, p.mode == PSP_UTILITY_SAVEDATA_SAVE);
}

// ---- Delete ---------------------------------------------------------------

int DeleteEntry(const std::string& dir) {
  if (memstick::Get().write_protected) return kDelete.protect;
  return Code(kDelete, store::DeleteSave(dir));
}

int Delete(SceUtilitySavedataParam& p) {
  if (!memstick::Get().inserted) return NoStick(kDelete);
  std::string game, save;
  // The delete dialog with no game name offers every save on the stick.
  bool any_game = p.mode == PSP_UTILITY_SAVEDATA_DELETE;
  // Only the mode that lists the stick itself may leave the game out; the others join the game
  // name with names from the block.
  if (!FieldName(p.gameName, kGameNameField, game, any_game)) return kDelete.param;
  if (p.mode == PSP_UTILITY_SAVEDATA_AUTODELETE) {
    if (!FieldName(p.saveName, kSavedataNameSize, save, false)) return kDelete.param;
    if (!store::Exists(game + save)) return kDelete.no_data;
    return DeleteEntry(game + save);
  }
  std::vector<std::string> shown;
  if (p.mode == PSP_UTILITY_SAVEDATA_LISTDELETE) {
    std::vector<std::string> names;
    if (!ReadNameList(p, names)) return kDelete.param;
    for (const std::string& n : names) {
      if (store::Exists(game + n)) shown.push_back(n);
    }
  } else {
    // The game prefix is cut off because it is put back for the delete: with game GAME, folder
    // GAME01 is listed as 01 and deleted as GAME + 01. With no game the whole folder name is
    // listed.
    for (const std::string& dir : store::ListSaves(game)) shown.push_back(dir.substr(game.size()));
  }
  if (shown.empty()) return kDelete.no_data;
  int i = Pick(shown.size());
  if (i < 0) return PSP_UTILITY_DIALOG_RESULT_CANCEL;
  // Written before the delete, so the block names the picked save even when the delete fails.
  SetField(p.saveName, sizeof p.saveName, shown[size_t(i)]);
  return DeleteEntry(game + shown[size_t(i)]);
}

// ---- Size query -----------------------------------------------------------

int Sizes(SceUtilitySavedataParam& p) {
  if (!memstick::Get().inserted) return NoStick(kSizes);
  // Every record is checked before any is filled.
  if (!RecordOk(p.msFree) || !RecordOk(p.utilityData) || !RecordOk(p.msData)) return kSizes.param;
  if (SceUtilitySavedataMsFreeInfo* f = p.msFree.get()) {
    uint64_t free = store::FreeClusters();
    uint64_t kb = free * (store::kClusterSize / 1024);
    f->clusterSize = int32_t(store::kClusterSize);
    f->freeClusters = int32_t(free);
    f->freeSpaceKB = int32_t(kb);
    FormatSize(kb, f->freeSpaceStr);
  }
  // What the save described by this block would take, whether or not it exists already.
  if (SceUtilitySavedataUsedDataInfo* u = p.utilityData.get()) FillUsed(*u, ClustersNeeded(p));
  if (SceUtilitySavedataMsDataInfo* m = p.msData.get()) {
    std::string game, save;
    if (!FieldName(m->gameName, sizeof m->gameName, game, false) ||
        !FieldName(m->saveName, sizeof m->saveName, save, false)) {
      return kSizes.param;
    }
    // Cleared before the lookup, so a missing save leaves zeros and not old figures. The two
    // records above have been filled by then and stay valid with the no-data result.
    std::memset(&m->info, 0, sizeof m->info);
    if (!store::Exists(game + save)) return kSizes.no_data;
    FillUsed(m->info, store::UsedClusters(game + save));
  }
  return 0;
}

// Run by DialogUpdate once per dialog. The outcome goes into base.result; the update call itself
// returns only whether it came in step.
void Work() {
  // Lives until Work returns, so it spans the strings and vectors the handlers build.
  HostHeapScope host;
  SceUtilitySavedataParam& p = *g_params;
  int32_t r;
  switch (p.mode) {
    case PSP_UTILITY_SAVEDATA_AUTOLOAD:
    case PSP_UTILITY_SAVEDATA_LOAD:
    case PSP_UTILITY_SAVEDATA_LISTLOAD: r = Load(p); break;
    case PSP_UTILITY_SAVEDATA_AUTOSAVE:
    case PSP_UTILITY_SAVEDATA_SAVE:
    case PSP_UTILITY_SAVEDATA_LISTSAVE: r = Save(p); break;
    case PSP_UTILITY_SAVEDATA_LISTDELETE:
    case PSP_UTILITY_SAVEDATA_DELETE:
    case PSP_UTILITY_SAVEDATA_AUTODELETE: r = Delete(p); break;
    case PSP_UTILITY_SAVEDATA_SIZES: r = Sizes(p); break;
    default: r = sce_err::kSavedataType; break;
  }
  p.base.result = r;
}

}  // namespace
}  // namespace pf::utility

using pf::utility::DialogKind;

int sceUtilitySavedataInitStart(SceUtilitySavedataParam* params) {
  // The whole block is checked before its size field is read.
  if (!params || !pf::InModuleMemory(params, kSavedataParamSize)) return sce_err::kUtilityInvalidParamAddr;
  if (params->base.size != kSavedataParamSize) return sce_err::kUtilityInvalidParamSize;
  int r = pf::utility::DialogStart(DialogKind::Savedata);
  // The globals change only when the slot was free, so a refused start cannot redirect a dialog
  // that is already running.
  if (r == 0) {
    pf::utility::g_params = params;
    pf::utility::g_stick_at_start = pf::memstick::Get().inserted;
  }
  return r;
}

int sceUtilitySavedataGetStatus() { return pf::utility::DialogGetStatus(DialogKind::Savedata); }
// Each update blocks the caller a while, as the console's dialog does while
// it works; ready threads run meanwhile.
int sceUtilitySavedataUpdate(int) {
  constexpr uint32_t kUpdateUs = 1000;
  // The result is taken before the wait and returned after it. The caller is blocked for the same
  // time even when the update was refused or had nothing to do.
  int r = pf::utility::DialogUpdate(DialogKind::Savedata, pf::utility::Work);
  pf::kern::BlockFor(kUpdateUs);
  return r;
}
int sceUtilitySavedataShutdownStart() { return pf::utility::DialogShutdown(DialogKind::Savedata); }
