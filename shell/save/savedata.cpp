/*
 * Moves the system data and the checkpoint image between memory and their two memory stick
 * entries, one step per call. RunSavedataRequest goes by the request's phase: the start fills the
 * utility's parameters through a Prepare function, the poll answers questions and copies a
 * finished load into the save buffer, and the finish checks that buffer before the title area or
 * the checkpoint image is replaced. The save buffer and g_save_buffer_bytes carry a load from one
 * step to the next, so two operations must not overlap. Checkpoint images are rebuilt in a
 * separate assembly buffer, because the blocks may lie in the image being replaced.
 */
#include "shell/save/savedata.h"

#include <cstdio>
#include <cstring>

#include "console/gu.h"
#include "platform/byte_order.h"
#include "shell/system/checksum.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_system.h"
#include "shell/save/memory_stick.h"
#include "shell/system/power.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata_keys.h"
#include "shell/system/serializer.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

extern const uint8_t kSaveIconPng[];
extern const uint32_t kSaveIconPngSize;

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CSaveController> g_save_controller_user;

// Game name and save name together name the entry's directory on the stick. Changing either one
// leaves existing saves where the shell no longer looks.
constexpr char kGameName[] = "QXWV48261";
constexpr char kSystemSaveName[] = "E000";
constexpr char kCheckpointSaveName[] = "E001";
constexpr char kFileName[] = "SAVE.DAT";
constexpr char kTitle[] = "Hollowmere";
constexpr char kSystemSaveTitle[] = "SYSTEM DATA";
constexpr char kCheckpointSaveTitle[] = "CHECKPOINT DATA";
constexpr char kCheckpointDetail[] = "Checkpoint data for each title for resuming where you left off.";
const char kSystemNewTitle[] = "NEW SYSTEM DATA";
const char kCheckpointNewTitle[] = "NEW CHECKPOINT DATA";
constexpr uint8_t kParentalLevel = 5;

// How many bytes the last load put into the save buffer (0: none, or the
// data did not fit).
uint32_t g_save_buffer_bytes = 0;

// Where the checkpoint image is laid out before it replaces the old one.
alignas(16) uint8_t g_assembly[kCheckpointImageBytes];

// The length of the system data's byte form, and the form itself in `s`.
uint32_t SystemForm(CSystemData& sd, CMemoryStream& s) {
  s.Clear();
  s.WriteObject(sd);
  return uint32_t(s.GetBuffer().size());
}

// Works on a stack copy with the two checksum bytes zeroed, so the sum does not depend on the sum
// already stored and the caller's area stays untouched. Saving and loading both go through here
// and must agree on the span.
uint16_t AreaChecksum(const uint8_t* area) {
  uint8_t copy[kSystemSaveChecksumSpan];
  std::memcpy(copy, area, sizeof copy);
  copy[kSystemSaveChecksumOffset] = copy[kSystemSaveChecksumOffset + 1] = 0;
  return InternetChecksum(copy, sizeof copy);
}

// Little-endian, matching the PutLe16 in PrepareSystemDataSave.
uint16_t StoredAreaChecksum(const uint8_t* area) {
  return pf::Le16(area + kSystemSaveChecksumOffset);
}

void PowerLock() {
  if (CPowerControl* p = CPowerControl::Create()) p->Lock();
}
void PowerUnlock() {
  if (CPowerControl* p = CPowerControl::Existing()) p->Unlock();
}

// Takes the loaded data into the save buffer when it fits.
void CopyLoaded() {
  uint32_t size = 0;
  const uint8_t* data = SavedataGetData(&size);
  // A load that does not fit leaves a count of 0, which both ApplySystemDataLoad and LoadedImageOk
  // refuse, so old buffer contents are not taken for new data.
  if (size <= kSaveBufferBytes) {
    std::memcpy(SaveBuffer(), data, size);
    g_save_buffer_bytes = size;
  } else {
    g_save_buffer_bytes = 0;
  }
}

// The loaded E000 in the save buffer becomes the title area and the system
// data. Checked whole first: data that is cut short, too large, of another
// checksum or of a form the system data refuses changes nothing.
bool ApplySystemDataLoad() {
  const uint8_t* buffer = SaveBuffer();
  SingletonUse<CSystemData> sd;
  if (!sd) return false;
  CMemoryStream s;
  // The current system data is serialized just to learn how long its byte form is; the loaded form
  // is expected to have that same length.
  uint32_t form = SystemForm(*sd, s);
  // This must precede the checksum and the copy loop, which read the buffer without looking at the
  // byte count. It is a minimum: bytes beyond the area and the form are not looked at.
  if (g_save_buffer_bytes < kTitleAreaBytes + form) return false;
  if (AreaChecksum(buffer) != StoredAreaChecksum(buffer)) return false;
  s.Clear();
  for (uint32_t i = 0; i < form; ++i) s.GetBuffer().PushBack(buffer[kTitleAreaBytes + i]);
  sd->Load(s);
  // The load has to consume exactly the bytes it was given. Stopping short or running past the end
  // both mean the layout differs.
  if (s.ReadFailed() || s.GetReadPos() != form) return false;
  // The title area is replaced last, after every test has passed, and the settings are restored
  // once the new area is in place.
  std::memcpy(TitleArea(), buffer, kTitleAreaBytes);
  RestoreTitleSettings();
  return true;
}

int32_t StateSize() {
  SingletonUse<CSaveController> sc;
  // Without a controller the size is 0, so CheckCheckpointDirectory then refuses an image in which
  // this title has a used block of any other size.
  return sc ? sc->StateSize() : 0;
}

// The loaded E001 in the save buffer, when it is one to use.
bool LoadedImageOk() {
  // The count must equal the full image size, because PrepareCheckpointSave always hands over the
  // whole image, however few blocks are in use.
  return g_save_buffer_bytes == kCheckpointImageBytes &&
         CheckCheckpointDirectory(SaveBuffer(), g_save_buffer_bytes, TitleNumber(), StateSize());
}

// This title's checkpoint from the loaded entry replaces the image's; the
// other titles keep theirs.
void MergeTitleCheckpoint() {
  const uint8_t* loaded = SaveBuffer();
  uint8_t* image = CheckpointImage();
  CheckpointDirectory dir, from;
  // Both directories are copied out, so the records can be edited while the image still holds the
  // old blocks.
  std::memcpy(&dir, image, sizeof dir);
  std::memcpy(&from, loaded, sizeof from);
  int32_t t = TitleNumber();
  CheckpointBlock blocks[kTitleCount];
  for (int32_t i = 0; i < kTitleCount; ++i) {
    const CheckpointTitleRecord& r = dir.records[i];
    // The sum is taken in 64 bits because a damaged record could wrap it: offset 0xFFFFFFF0 plus
    // size 0x20 is 0x10 in 32 bits and would pass the limit.
    blocks[i] = uint64_t(r.offset) + r.size <= kCheckpointImageBytes ? CheckpointBlock{image + r.offset, r.size}
                                                                       : CheckpointBlock{nullptr, 0};
  }
  // With a title number out of range no record is exchanged, and the image is simply laid out
  // again from its own blocks.
  if (t >= 0 && t < kTitleCount) {
    const CheckpointTitleRecord& l = from.records[t];
    // The record's offset is not taken over, since AssembleCheckpointImage computes a new one for
    // each title.
    dir.records[t].used = l.used;
    dir.records[t].size = l.size;
    dir.records[t].game_level = l.game_level;
    std::memcpy(dir.options[t], from.options[t], sizeof dir.options[t]);
    blocks[t] = {loaded + l.offset, l.size};
  }
  // The blocks still point into `image` here, which works only because the assembly is built
  // elsewhere and copied over at the end.
  AssembleCheckpointImage(dir, blocks, image);
}

void SetSystemEntryNames() {
  SavedataSetGameName(kGameName);
  SavedataSetSaveName(kSystemSaveName);
  SavedataSetFileName(kFileName);
}

// Without `with_file` the file name is not set at all, so the utility's parameters keep whatever
// name they had.
void SetCheckpointEntryNames(bool with_file) {
  SavedataSetGameName(kGameName);
  SavedataSetSaveName(kCheckpointSaveName);
  if (with_file) SavedataSetFileName(kFileName);
}

// The collectibles line of the system data's detail text.
void BuildDetail(char (&detail)[1024]) {
  int32_t a = 0, m = 0, c = 0, ta = 0, tm = 0, tc = 0;
  {
    SingletonUse<CSystemData> sd;
    if (sd) {
      a = sd->CountArtUnlocked(), m = sd->CountMusicUnlocked(), c = sd->CountCheatsUnlocked();
      ta = sd->GetArtCount(), tm = sd->GetMusicCount(), tc = sd->GetCheatCount();
    }
  }
  int32_t all = ta + tm + tc;
  // The percentage is cut, not rounded: 9 of 40 gives 22.5 and shows 22, so 100 appears only when
  // everything is unlocked. A total of 0 shows 0 instead of dividing by zero.
  int32_t p = all > 0 ? int32_t(float(a + m + c) / float(all) * 100.0f) : 0;
  char l1[64], l2[64], l3[64], l4[64];
  std::snprintf(l1, sizeof l1, "%s  %3d%%", "Collectibles unlocked", p);
  std::snprintf(l2, sizeof l2, "%s%3d/%3d", "ART:", a, ta);
  std::snprintf(l3, sizeof l3, "%s%3d/%3d", "MUSIC:", m, tm);
  std::snprintf(l4, sizeof l4, "%s%3d/%3d", "CHEAT:", c, tc);
  std::snprintf(detail, sizeof detail, "%s\n%s\n%s\n%s", l1, l2, l3, l4);
}

// ---- Polls ------------------------------------------------------------------------

void LoadPoll(SavedataRequest* r) {
  int32_t s = SavedataGetStatus();
  // In the asked mode the shell draws the questions itself, so a pending status waits here until
  // the user has answered. Automatic requests never wait.
  if (r->utility_kind == kSdAskedLoad && s != 0 && r->answer == -1 && !r->automatic) return;
  if (s == kSdStatusIdle) {
    r->phase += 1;
  } else if (s == kSdAskNoStick || s == kSdAskNoData) {
    // Answer 0 is yes, and the question put for these two statuses is whether to end processing.
    // An automatic load without a stick or without data therefore ends instead of hanging.
    if (r->automatic || r->answer == 0) {
      SavedataAnswer(0);
    } else if (r->answer == 1) {
      SavedataAnswer(1);
    }
  } else if (s == kSdLoaded) {
    // In the plain load mode the data is copied but nothing is acknowledged from here; only the
    // asked mode needs the OK passed on.
    if (r->utility_kind != kSdAskedLoad) {
      CopyLoaded();
    } else if (r->automatic || r->answer == 2) {
      CopyLoaded();
      SavedataAcknowledge();
    }
  } else if (s == kSdLoadFailed) {
    if (r->automatic || r->answer == 2) SavedataAcknowledge();
  }
  // An answer lasts for one poll. One that does not suit the status is dropped, for instance an OK
  // (2) given to a yes/no question.
  r->answer = -1;
}

void SavePoll(SavedataRequest* r) {
  int32_t s = SavedataGetStatus();
  if (r->utility_kind == kSdAskedSave && s != 0 && r->answer == -1 && !r->automatic) return;
  if (s == kSdStatusIdle) {
    r->phase += 1;
  } else if (s == kSdAskOverwrite || s == kSdAskCreate || s == kSdAskNoStick) {
    // Yes has two meanings here: it goes ahead with an overwrite or a new entry, but ends the
    // operation when the stick is absent.
    if (r->automatic || r->answer == 0) {
      SavedataAnswer(0);
    } else if (r->answer == 1) {
      SavedataAnswer(1);
    }
  } else if (s == kSdAskNoSpace) {
    // Without space there is nothing to go on with, so yes and no are both passed on as 0.
    if (r->automatic || r->answer == 0 || r->answer == 1) SavedataAnswer(0);
  } else if (s == kSdSaved || s == kSdSaveFailed || s == kSdSizeFailed) {
    // Success and failure are acknowledged alike; FinishSavedataRequest tells them apart later
    // through SavedataGetError.
    if (r->automatic || r->answer == 2) SavedataAcknowledge();
  }
  r->answer = -1;
}

}  // namespace

// ---- E001 ---------------------------------------------------------------------------

bool CheckCheckpointDirectory(const uint8_t* image, uint32_t bytes, int32_t title, int32_t state_size) {
  if (bytes < kCheckpointDirectoryBytes) return false;
  CheckpointDirectory dir;
  std::memcpy(&dir, image, sizeof dir);
  // An image that has never been assembled has a total of 0. It counts as empty, but a used record
  // in it would contradict that.
  if (dir.total == 0) {
    for (const CheckpointTitleRecord& r : dir.records) {
      if (r.used) return false;
    }
    return true;
  }
  if (dir.total < kCheckpointDirectoryBytes || dir.total > kCheckpointImageBytes || dir.total > bytes) return false;
  for (const CheckpointTitleRecord& r : dir.records) {
    // Unused records are tested too. AssembleCheckpointImage gives even an empty block an offset
    // of at least 844, so its own output passes. The 64-bit sum keeps a huge offset from wrapping
    // below the total.
    if (r.offset < kCheckpointDirectoryBytes || uint64_t(r.offset) + r.size > dir.total) return false;
  }
  if (title >= 0 && title < kTitleCount) {
    const CheckpointTitleRecord& own = dir.records[title];
    // Only the running title's block can be measured against a known state size. A mismatch
    // refuses the whole image, not just this block.
    if (own.used && int32_t(own.size) != state_size) return false;
  }
  // The total has been bounded above, so this length can neither go negative nor reach past
  // `bytes`. The sum covers the blocks alone, not the directory.
  return VerifyInternetChecksum(image + kCheckpointDirectoryBytes, dir.total - kCheckpointDirectoryBytes,
                                dir.checksum) == 1;
}

void AssembleCheckpointImage(CheckpointDirectory& dir, const CheckpointBlock (&blocks)[kTitleCount], uint8_t* image) {
  uint32_t total = kCheckpointDirectoryBytes;
  for (int32_t i = 0; i < kTitleCount; ++i) {
    CheckpointTitleRecord& r = dir.records[i];
    uint32_t size = blocks[i].data ? blocks[i].size : 0;
    // `total` never exceeds the image size, so the subtraction cannot wrap. With 3000 bytes laid
    // out, 1096 remain: a block of 1200 is dropped, while a later one of 500 still goes in at
    // 3000.
    if (size > kCheckpointImageBytes - total) {
      r.used = 0;
      size = 0;
    }
    if (size) std::memcpy(g_assembly + total, blocks[i].data, size);
    // Set for empty blocks as well. If the first title has 300 bytes and the second none, the
    // offsets are 844, 1144 and again 1144 for the third.
    r.offset = total;
    r.size = size;
    total += size;
  }
  dir.total = total;
  // The total and the checksum must be in `dir` before it is copied to the front of the assembly.
  dir.checksum = InternetChecksum(g_assembly + kCheckpointDirectoryBytes, total - kCheckpointDirectoryBytes);
  dir.zero = 0;
  std::memcpy(g_assembly, &dir, sizeof dir);
  // The image is first written here, after every block has been read. Bytes beyond `total` keep
  // their old contents.
  std::memcpy(image, g_assembly, total);
}

// ---- Requests ------------------------------------------------------------------------

SavedataRequest::SavedataRequest()
    : phase(0), kind(-1), utility_kind(int32_t(kSdNone)), automatic(0), answer(-1), loaded(0) {}

void DeleteSavedataRequest(SavedataRequest* request, uint32_t flags) {
  if (flags & 1) delete request;
}

// A usual run locks, starts and polls in its first call, polls once per call until the utility is
// idle, finishes in the next call and returns 0 in the one after.
int32_t RunSavedataRequest(SavedataRequest* r) {
  switch (r->phase) {
    case 0: {
      int32_t play_state;
      {
        SingletonUse<CSystemData> sd;
        // Leaving with 0 in phase 0 skips the request: nothing has been locked, prepared or
        // started.
        if (sd && sd->play_word4 == 1) return 0;
        play_state = sd ? sd->play_state : CSystemData::kNoGame;
      }
      {
        SingletonUse<CSaveController> sc;
        // The phase stays 0 while the controller is busy, so the next call repeats these tests and
        // the caller sees a request still running.
        if (sc && sc->busy) return 1;
      }
      if (play_state == CSystemData::kNetRunning || play_state == CSystemData::kNetEnded ||
          (play_state == CSystemData::kNoGame && r->kind == kReqCheckpointStartupCheck)) {
        return 0;
      }
      PowerLock();
      StartSavedataRequest(r);
      // Set before the poll, because the poll may already move the phase on; setting it afterwards
      // would undo that step.
      r->phase = 1;
      PollSavedataRequest(r);
      return 1;
    }
    case 1: PollSavedataRequest(r); return 1;
    case 2:
      FinishSavedataRequest(r);
      PowerUnlock();
      return 1;
    // The phase returns to 0 along with the result 0, so a caller that goes on calling starts the
    // same kind again.
    default: r->phase = 0; return 0;
  }
}

// Each kind selects a preparation, the utility mode and whether questions are answered
// automatically. Everything must be set before SavedataSetMode and SavedataStart at the end.
void StartSavedataRequest(SavedataRequest* r) {
  r->automatic = 0;
  bool release = false;  // the utility's own dialogs run without the lock
  bool controller = false;
  switch (r->kind) {
    case kReqSystemAutoSave:
      PrepareSystemDataSave();
      r->utility_kind = kSdAskedSave;
      r->automatic = 1;
      break;
    case kReqSystemAutoLoad:
      PrepareSystemDataLoad();
      r->utility_kind = kSdAskedLoad;
      r->automatic = 1;
      break;
    case kReqCheckpointStartupCheck:
    case kReqCheckpointLoad:
    case kReqCheckpointDelete: {
      controller = true;
      SingletonUse<CSaveController> sc;
      bool started = true;
      if (!sc) {
        started = false;
      } else if (r->kind == kReqCheckpointStartupCheck) {
        started = sc->BeginAutoLoad() != 0;
      } else if (r->kind == kReqCheckpointLoad) {
        sc->BeginLoad();
        r->automatic = 1;
      } else {
        sc->ClearDirectory();
      }
      // The controller decides the utility mode for these three kinds, so it is asked only after
      // its operation has been set up. It is stored even when nothing started, because the poll
      // branches on it.
      r->utility_kind = int32_t(sc ? sc->GetSavedataKind() : kSdNone);
      if (!started) return;
      break;
    }
    case kReqSystemSave:
      // Cleared so that an earlier success is not taken for this run's; FinishSavedataRequest sets
      // it again.
      r->loaded = 0;
      PrepareSystemDataSave();
      r->utility_kind = kSdSave;
      release = true;
      break;
    case kReqSystemLoad:
      r->loaded = 0;
      PrepareSystemDataLoad();
      r->utility_kind = kSdLoad;
      release = true;
      break;
    case kReqDelete:
      r->utility_kind = kSdDelete;
      release = true;
      break;
    case kReqSystemAskedSave:
      PrepareSystemDataSave();
      r->utility_kind = kSdAskedSave;
      break;
    case kReqSystemAskedLoad:
      PrepareSystemDataLoad();
      r->utility_kind = kSdAskedLoad;
      break;
    case kReqCheckpointImageLoad:
      // Loads the same entry as kReqCheckpointTitleLoad. The kind makes the difference at the
      // finish: this one replaces the whole image, the other only the running title's part.
      PrepareCheckpointLoad();
      r->utility_kind = kSdAskedLoad;
      r->automatic = 1;
      break;
    case kReqCheckpointTitleLoad:
      PrepareCheckpointLoad();
      r->utility_kind = kSdLoad;
      release = true;
      break;
    case kReqCheckpointSave:
      PrepareCheckpointSave();
      r->utility_kind = kSdSave;
      release = true;
      break;
    case kReqCheckpointAutoSave:
      PrepareCheckpointSave();
      r->utility_kind = kSdAskedSave;
      r->automatic = 1;
      break;
    case kReqSystemSizeQuery:
      PrepareSystemDataSizeQuery();
      r->utility_kind = kSdSizes;
      release = true;
      break;
    case kReqCheckpointSizeQuery:
      // The image has a fixed size, so the save preparation serves the query as well.
      PrepareCheckpointSave();
      r->utility_kind = kSdSizes;
      release = true;
      break;
    default: r->utility_kind = int32_t(kSdNone); break;
  }
  SavedataSetMode(uint32_t(r->utility_kind));
  if (SavedataStart() != 0) {
    PowerUnlock();
    if (controller) {
      // The controller would wait for an operation that never runs.
      SingletonUse<CSaveController> sc;
      if (sc) sc->AbortOperation();
    }
    return;
  }
  if (release) PowerUnlock();
}

void PollSavedataRequest(SavedataRequest* r) {
  switch (r->utility_kind) {
    case kSdLoad:
    case kSdListLoad:
    case kSdAskedLoad: LoadPoll(r); break;
    case kSdSave:
    case kSdListSave:
    case kSdAskedSave: SavePoll(r); break;
    case kSdListDelete:
    case kSdDelete:
    case kSdSizes:
      // Deleting and measuring get no answers from here; the request only waits for the utility to
      // become idle.
      if (SavedataGetStatus() == kSdStatusIdle) r->phase += 1;
      break;
    // Any other mode goes straight to phase 3, past FinishSavedataRequest, and the next run
    // returns 0.
    default: r->phase = 3; break;
  }
}

// Loaded data reaches the shell only when the utility reports no error. The phase advances in
// either case, so a failed operation ends like a good one.
void FinishSavedataRequest(SavedataRequest* r) {
  if (SavedataGetError() == 0) {
    switch (r->kind) {
      case kReqSystemAutoLoad:
      case kReqSystemLoad:
      case kReqSystemAskedLoad:
        // An operation can end without an error and without having copied anything. The byte count
        // is then still the 0 set by the preparation, and the data is reported as broken.
        if (ApplySystemDataLoad()) {
          r->loaded = 1;
        } else {
          SavedataReportBrokenData();
        }
        break;
      case kReqSystemSave: r->loaded = 1; break;
      case kReqCheckpointImageLoad:
        if (LoadedImageOk()) {
          std::memcpy(CheckpointImage(), SaveBuffer(), kCheckpointImageBytes);
        } else {
          SavedataReportBrokenData();
        }
        break;
      case kReqCheckpointTitleLoad:
        if (LoadedImageOk()) {
          MergeTitleCheckpoint();
        } else {
          SavedataReportBrokenData();
        }
        break;
      default: break;
    }
  }
  r->phase += 1;
  r->automatic = 0;
}

// ---- Preparations ----------------------------------------------------------------------

void PrepareSystemDataSave() {
  // The order matters: settings first, then the checksum, then the copy to the save buffer. A
  // change to the area after the sum is taken would make the next load refuse the entry.
  StoreTitleSettings();
  uint8_t* area = TitleArea();
  uint16_t sum = AreaChecksum(area);
  pf::PutLe16(area + kSystemSaveChecksumOffset, sum);
  {
    SingletonUse<CSystemData> sd;
    CMemoryStream s;
    // Without the system data the form is empty and the title area is saved alone.
    uint32_t form = sd ? SystemForm(*sd, s) : 0;
    uint8_t* buffer = SaveBuffer();
    if (kTitleAreaBytes + form <= kSaveBufferBytes) {
      std::memcpy(buffer, area, kTitleAreaBytes);
      std::memcpy(buffer + kTitleAreaBytes, s.GetBuffer().data(), form);
      SavedataSetData(buffer, kTitleAreaBytes + form);
    } else {
      SavedataSetData(buffer, 0);  // no save start takes it
    }
  }
  char detail[1024];
  BuildDetail(detail);
  SetSystemEntryNames();
  SavedataSetTexts(kTitle, kSystemSaveTitle, detail);
  SavedataSetNewData(GetSaveIcon(), GetSaveIconSize(), kSystemNewTitle);
  SavedataSetParentalLevel(kParentalLevel);
  SavedataSetIcon(GetSaveIcon(), GetSaveIconSize());
  SavedataSetKey(SystemDataKey());
}

// Leaves out the settings, the checksum and the copy, so measuring changes neither the title area
// nor the contents of the save buffer.
void PrepareSystemDataSizeQuery() {
  uint32_t form = 0;
  {
    SingletonUse<CSystemData> sd;
    CMemoryStream s;
    if (sd) form = SystemForm(*sd, s);
  }
  // Only the size matters to the query.
  uint32_t size = kTitleAreaBytes + form;
  SavedataSetData(SaveBuffer(), size <= kSaveBufferBytes ? size : 0);
  SetSystemEntryNames();
  SavedataSetIcon(GetSaveIcon(), GetSaveIconSize());
  SavedataSetKey(SystemDataKey());
}

// Wipes the whole save buffer, which PrepareSystemDataSave also uses for its outgoing data, so it
// must not run while a system save is in progress.
void PrepareSystemDataLoad() {
  std::memset(SaveBuffer(), 0, kSaveBufferBytes);
  g_save_buffer_bytes = 0;
  SetSystemEntryNames();
  SavedataSetKey(SystemDataKey());
}

void PrepareCheckpointSave() {
  // The checkpoint image itself is handed over, not a copy in the save buffer, so it has to be up
  // to date before the request starts.
  SavedataSetData(CheckpointImage(), kCheckpointImageBytes);
  SetCheckpointEntryNames(true);
  SavedataSetTexts(kTitle, kCheckpointSaveTitle, kCheckpointDetail);
  SavedataSetNewData(GetSaveIcon(), GetSaveIconSize(), kCheckpointNewTitle);
  SavedataSetParentalLevel(kParentalLevel);
  SavedataSetIcon(GetSaveIcon(), GetSaveIconSize());
  SavedataSetKey(CheckpointKey());
}

void PrepareCheckpointLoad() {
  // Resetting the count is enough to make LoadedImageOk refuse whatever an earlier load left in
  // the buffer.
  g_save_buffer_bytes = 0;
  SetCheckpointEntryNames(true);
  SavedataSetKey(CheckpointKey());
}

void PrepareCheckpointQuery() {
  SetCheckpointEntryNames(false);
  SavedataSetKey(CheckpointKey());
}

int32_t CheckSystemSaveFile() {
  {
    SingletonUse<CSystemData> sd;
    if (sd && sd->play_word4 == 1) return 0;
  }
  // The query needs the entry's names and key. Preparing them this way also clears the save
  // buffer.
  PrepareSystemDataLoad();
  // Any result other than 1 counts as no file.
  return SavedataFileExists() == 1 ? 1 : 0;
}

const uint8_t* GetSaveIcon() { return kSaveIconPng; }
uint32_t GetSaveIconSize() { return kSaveIconPngSize; }

// ---- Message window ----------------------------------------------------------------------

void SavedataMessageText(int32_t status, const char** line1, const char** line2) {
  // Both lines start as null and are always written out, so the caller can test them for any
  // status, including those with no text.
  const char* a = nullptr;
  const char* b = nullptr;
  switch (status) {
    case kSdStatusSaving: a = "NOW SAVING..."; break;
    case kSdStatusLoading: a = "NOW LOADING..."; break;
    case kSdStatusDeleting: a = "NOW DELETE..."; break;
    case kSdAskOverwrite: a = "OVERWRITE OK?"; break;
    case kSdAskCreate: a = "NEW CREATE OK?"; break;
    case kSdAskLoad: a = "LOAD OK?"; break;
    case kSdAskDelete: a = "DELETE OK?"; break;
    case kSdAskNoStick: a = "MEMORY STICK IS NOT INSERTING.", b = "MAY I END PROCESSING?"; break;
    case kSdAskNoSpace: a = "NO EMPTY CAPACITY IN MEMORY STICK.", b = "MAY I END PROCESSING?"; break;
    case kSdAskNoData: a = "NO GAME DATA IN MEMORY STICK.", b = "MAY I END PROCESSING?"; break;
    case kSdSaved: a = "SAVE COMPLETE"; break;
    case kSdLoaded: a = "LOAD COMPLETE"; break;
    case kSdDeleted: a = "DELETE COMPLETE"; break;
    case kSdSaveFailed: a = "SAVE ERROR"; break;
    case kSdLoadFailed: a = "LOAD ERROR"; break;
    case kSdDeleteFailed: a = "DELETE ERPOR"; break;
    default: break;
  }
  *line1 = a;
  *line2 = b;
}

// Automatic modes draw nothing. The others black out the screen, and only the asked modes add
// text, because there the shell has to show the questions itself.
void DrawSavedataMessage(SavedataRequest* r) {
  if (r->utility_kind == kSdAutoLoad || r->utility_kind == kSdAutoSave) return;
  DrawScreenRect(0xff000000u, 0);
  if (r->utility_kind != kSdAskedLoad && r->utility_kind != kSdAskedSave) return;
  const char* a;
  const char* b;
  SavedataMessageText(SavedataGetStatus(), &a, &b);
  if (a) sceGuDebugPrint(130, 120, 0xff0000ffu, a);
  // The debug font is 8 pixels high, so the second line sits directly below the first.
  if (b) sceGuDebugPrint(130, 128, 0xff0000ffu, b);
}
