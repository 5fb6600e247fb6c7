// The title interfaces of wireless play: DAMSON's keeps copies of all three
// version blocks and the peers' player records, so that a wireless game can
// change the settings and the buttons and everything goes back afterwards.
// Blocks another console sent are checked before they are applied.
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/flow_entry.h"

namespace {

// Offsets in the settings block that goes between consoles: two little-endian 32-bit words at 0
// and 4, then single bytes at 8 and 9. PackFrom, NetSettingsValid and both ApplySettings methods
// must agree on them.
enum : size_t { kOrientation = 0, kSizeMode = 4, kLevel = 8, kTimeLimit = 9 };
constexpr int kOptTimeLimit = 35;
// The option bytes and masks the linked play and the blocks share (12
// pairs of words).
constexpr size_t kSharedOptionBytes = 48;

// Tested before a version is used as an index, because VersionBlock does not refuse a bad number
// but answers with version 2's block.
bool ValidVersion(int32_t v) { return v >= 0 && v <= 2; }

// Clears the block first, so that bytes no setting uses go out as zero and not as leftovers.
void PackFrom(const DamsonSettingsBlock& b, uint8_t* out) {
  std::memset(out, 0, kNetSettingsBytes);
  pf::PutLe32(out + kOrientation, uint32_t(b.head.orientation));
  pf::PutLe32(out + kSizeMode, uint32_t(b.head.size_mode));
  out[kLevel] = b.head.game_level;
  out[kTimeLimit] = b.options.byte(kOptTimeLimit);
}

// The words are read as signed, so 0xFFFFFFFF becomes -1 and is refused by the lower bound.
bool NetSettingsValid(const uint8_t* block) {
  const int32_t orientation = int32_t(pf::Le32(block + kOrientation));
  const int32_t size_mode = int32_t(pf::Le32(block + kSizeMode));
  return orientation >= 0 && orientation <= 3 && size_mode >= 0 && size_mode <= 2 && block[kLevel] <= 2 &&
         block[kTimeLimit] <= 1;
}

bool PlayerBlockValid(const uint8_t* block) {
  TitlePlayerRecord record;
  std::memcpy(&record, block, sizeof record);
  return DamsonPlayerRecordValid(record);
}

// Changes the live block, so callers take their copy before calling it; otherwise the wireless
// values would be what comes back afterwards. Orientation 3 stays, while 1 or 2 becomes 0.
void LeaveForWireless(DamsonSettingsBlock& b) {
  if (b.head.orientation != 3) b.head.orientation = 0;
  b.head.size_mode = 2;
}

}  // namespace

// Builds one side's masks from the player record of the same number, then copies the masks of both
// sides to the live options. Player 2 has a record but no mask row, so side 2 is turned away here.
void ApplyVersionButtons(int32_t side) {
  const int32_t v = module_version();
  if (!ValidVersion(v) || side < 0 || side > 1) return;
  OptionTable& store = settings.versions[v].options;
  BuildActionMasks(store, side, VersionBlock(v).head.players[side]);
  std::memcpy(settings.live.options.masks, store.masks, sizeof store.masks);
}

// ---- What both share ------------------------------------------------------------------------------

CDamsonInfoBase::CDamsonInfoBase() {
  // The allocation can fail and leave settings null, which the Create functions test for. On
  // success the block already passes NetSettingsValid: all zero but for a time limit of 1.
  std::memset(peers, 0, sizeof peers);
  settings = new (std::nothrow) uint8_t[kNetSettingsBytes]();
  if (settings) settings[kTimeLimit] = 1;
}

uint8_t* CDamsonInfoBase::GetPlayerRecord(int32_t n) { return n >= 0 && n < 3 ? peers[n] : nullptr; }
bool CDamsonInfoBase::CheckSettings(const uint8_t* block) { return NetSettingsValid(block); }
bool CDamsonInfoBase::CheckPlayerRecord(const uint8_t* record) { return PlayerBlockValid(record); }

// ---- DAMSON's title interface -----------------------------------------------------------------

CDamsonTitleInfo::CDamsonTitleInfo() {
  std::memset(copies, 0, sizeof copies);
  const int32_t v = module_version();
  if (ValidVersion(v)) copies[v] = VersionBlock(v);
}

uint8_t* CDamsonTitleInfo::PackSettings() {
  if (settings) PackFrom(VersionBlock(2), settings);
  return settings;
}

// Builds the linked options in layers, each over the last, then copies them to version 2's block.
// Nothing changes if the received block is out of range.
void CDamsonTitleInfo::ApplySettings() {
  if (settings == nullptr || !NetSettingsValid(settings)) return;
  OptionTable& linked = ::settings.linked_options;
  const int32_t v = module_version();
  if (ValidVersion(v)) std::memcpy(&linked, &VersionBlock(v).options, kSharedOptionBytes);
  static constexpr uint8_t kLinkedBytes[10] = {3, 0, 0, 1, 4, 0, 0, 2, 0, 0};
  // Bytes 32 to 47 get fixed values here and on the next line, so only the first 32 bytes of the
  // module version's options survive.
  std::memcpy(&linked.byte(32), kLinkedBytes, sizeof kLinkedBytes);
  std::memset(&linked.byte(42), 0, 6);
  DamsonSettingsBlock& d = VersionBlock(2);
  d.head.orientation = int32_t(pf::Le32(settings + kOrientation));
  d.head.size_mode = int32_t(pf::Le32(settings + kSizeMode));
  d.head.game_level = settings[kLevel];
  // Must follow the fixed bytes: byte 35 lies among them and was just set to 1, which the received
  // time limit replaces.
  linked.byte(kOptTimeLimit) = settings[kTimeLimit];
  std::memcpy(&d.options, &linked, kSharedOptionBytes);
}

// Copies all the blocks before anything is changed, and fills each peer record with the local
// player 0 as a starting value.
void CDamsonTitleInfo::SaveLocalState() {
  for (int32_t i = 0; i < 3; ++i) copies[i] = VersionBlock(i);
  const int32_t v = module_version();
  if (ValidVersion(v)) {
    const DamsonSettingsBlock& b = VersionBlock(v);
    for (auto& peer : peers) std::memcpy(peer, &b.head.players[0], kPlayerBlockBytes);
    SetGameLevel(b.head.game_level);
    // Taken again after SetGameLevel, so that whatever that call changes in this block belongs to
    // the state that is restored.
    copies[2] = VersionBlock(2);
  }
  LeaveForWireless(VersionBlock(2));
}

// Needs an earlier SaveLocalState: the constructor copies just the module version's block, and the
// other copies are zero until then. The blocks go back first because the button masks are built
// from their player records.
void CDamsonTitleInfo::RestoreLocalState() {
  for (int32_t i = 0; i < 3; ++i) VersionBlock(i) = copies[i];
  RestoreTitleSettings();
  ApplyVersionButtons(0);
}

// Puts the peer's record into all three blocks, so it is found whichever version's block is read.
// A record with a button word out of range is dropped and the old one stays.
void CDamsonTitleInfo::ApplyPlayerRecord(int32_t n) {
  if (n < 0 || n >= 3 || !PlayerBlockValid(peers[n])) return;
  for (int32_t i = 0; i < 3; ++i) std::memcpy(&VersionBlock(i).head.players[n], peers[n], kPlayerBlockBytes);
  ApplyVersionButtons(n);
}

// The caller gets either an object with a settings buffer or null, and owns it.
CTitleInfo* CreateDamsonTitleInfo() {
  auto* info = new (std::nothrow) CDamsonTitleInfo();
  if (info && info->settings == nullptr) {
    delete info;
    return nullptr;
  }
  return info;
}

// ---- One version's title interface --------------------------------------------------------------

CVersionTitleInfo::CVersionTitleInfo(int32_t v) : version(ValidVersion(v) ? v : 2) {
  StoreTitleSettings();
  ApplyButtonAssignment(0, 0);
  copy = VersionBlock(version);
}

// A level outside 0 to 2 is stored as 0, since the level later selects one of three ranking
// tables.
void CVersionTitleInfo::ApplyGameLevel() {
  VersionBlock(version).head.game_level = uint8_t(game_level >= 0 && game_level <= 2 ? game_level : 0);
}

uint8_t* CVersionTitleInfo::PackSettings() {
  if (settings) PackFrom(VersionBlock(version), settings);
  return settings;
}

void CVersionTitleInfo::ApplySettings() {
  if (settings == nullptr || !NetSettingsValid(settings)) return;
  DamsonSettingsBlock& b = VersionBlock(version);
  b.head.orientation = int32_t(pf::Le32(settings + kOrientation));
  b.head.size_mode = int32_t(pf::Le32(settings + kSizeMode));
  b.head.game_level = settings[kLevel];
  b.options.byte(kOptTimeLimit) = settings[kTimeLimit];
  RestoreTitleSettings();
}

// The player records are set aside in peers and put back around StoreTitleSettings, so that call
// cannot change them. The copy comes before LeaveForWireless, which keeps the wireless orientation
// and size out of it.
void CVersionTitleInfo::SaveLocalState() {
  DamsonSettingsBlock& b = VersionBlock(version);
  for (int32_t i = 0; i < 3; ++i) std::memcpy(peers[i], &b.head.players[i], kPlayerBlockBytes);
  StoreTitleSettings();
  for (int32_t i = 0; i < 3; ++i) std::memcpy(&b.head.players[i], peers[i], kPlayerBlockBytes);
  ApplyButtonAssignment(0, 0);
  copy = b;
  SetGameLevel(copy.head.game_level);
  LeaveForWireless(b);
}

void CVersionTitleInfo::RestoreLocalState() {
  VersionBlock(version) = copy;
  RestoreTitleSettings();
  ApplyButtonAssignment(0, 0);
}

void CVersionTitleInfo::ApplyPlayerRecord(int32_t n) {
  if (n < 0 || n >= 3 || !PlayerBlockValid(peers[n])) return;
  std::memcpy(&VersionBlock(version).head.players[n], peers[n], kPlayerBlockBytes);
  ApplyButtonAssignment(0, n);
}

namespace {
CTitleInfo* g_version_infos[3] = {};
// Creates the object on first use and hands out the same one later. After a failed allocation the
// entry stays null and the next call tries again. The index is not tested, so callers pass 0 to 2.
CTitleInfo* VersionInfo(int32_t v) {
  if (g_version_infos[v] == nullptr) g_version_infos[v] = new (std::nothrow) CVersionTitleInfo(v);
  return g_version_infos[v];
}
}  // namespace

CTitleInfo* CreateOwnVersionTitleInfo() {
  auto* info = new (std::nothrow) CVersionTitleInfo(ModuleRecord().own_version);
  if (info && info->settings == nullptr) {
    delete info;
    return nullptr;
  }
  return info;
}

CTitleInfo* GetNormalVersionTitleInfo() { return VersionInfo(0); }
CTitleInfo* GetAspenVersionTitleInfo() { return VersionInfo(1); }
CTitleInfo* GetDamsonVersionTitleInfo() { return VersionInfo(2); }
