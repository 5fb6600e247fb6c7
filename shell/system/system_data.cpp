#include "shell/system/system_data.h"

#include <algorithm>
#include <cstring>

#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;

// Appends raw bytes through the stream's vector, as the fixed-layout areas
// of the form are written.
void AppendRaw(CByteStream& s, const void* p, size_t n) {
  CByteVector& v = s.GetBuffer();
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) v.PushBack(b[i]);
}

// Takes raw bytes at the read position; refuses (and marks the stream)
// when fewer are left.
bool TakeRaw(CByteStream& s, void* p, size_t n) {
  CByteVector& v = s.GetBuffer();
  uint32_t& pos = s.GetReadPos();
  if (s.ReadFailed() || pos > v.size() || v.size() - pos < n) {
    s.MarkReadFailed();
    return false;
  }
  std::memcpy(p, v.data() + pos, n);
  pos += uint32_t(n);
  return true;
}

int32_t CountSet(const CByteVector& v) {
  int32_t n = 0;
  for (size_t i = 0; i < v.size(); ++i) n += v[i] != 0;
  return n;
}

}  // namespace

CCollectibles::CCollectibles()
    : art(kArtCount), music(kMusicCount), cheats(kCheatCount), switches(kCheatCount), words{1, 0, 0} {
  art[0] = 1;
}

CSystemData::CSystemData() {
  std::memset(&stats_header, 0, sizeof stats_header);
  stats_header.last = kTitleCount;  // no title yet
  std::memset(&raw, 0, sizeof raw);
  for (uint64_t& t : raw.best_time) t = kNoBestTime;
  raw.title_bytes_a[kTitleNutmeg] = 1;
  sceRtcGetCurrentClockLocalTime(&raw.last_play);
  raw.play_days = 1;
  for (auto& rec : title_options) {
    for (int32_t& w : rec) w = -1;
  }
}

CSystemData::~CSystemData() = default;

void CSystemData::Save(CByteStream& stream) {
  AppendRaw(stream, &raw, sizeof raw);
  stream.WriteByteVector(collectibles.art);
  stream.WriteByteVector(collectibles.music);
  stream.WriteByteVector(collectibles.cheats);
  stream.WriteObject(collectibles.switches);
  for (uint32_t& w : collectibles.words) stream.WriteUInt(w);
  AppendRaw(stream, title_options, sizeof title_options);
}

void CSystemData::Load(CByteStream& stream) {
  // Read everything aside first, so that a bad form changes nothing.
  SystemDataRawArea new_raw;
  CCollectibles c;
  int32_t new_options[kTitleCount][7];
  TakeRaw(stream, &new_raw, sizeof new_raw);
  stream.ReadByteVector(c.art);
  stream.ReadByteVector(c.music);
  stream.ReadByteVector(c.cheats);
  stream.ReadObject(c.switches);
  for (uint32_t& w : c.words) stream.ReadUInt(w);
  TakeRaw(stream, new_options, sizeof new_options);
  // Every module indexes these vectors by the same item numbers and hands
  // over forms of one length: other lengths are not ours.
  if (c.art.size() != CCollectibles::kArtCount || c.music.size() != CCollectibles::kMusicCount ||
      c.cheats.size() != CCollectibles::kCheatCount) {
    stream.MarkReadFailed();
  }
  if (stream.ReadFailed()) return;
  // The result screens square the day count and add to the balance: both
  // are held to the ranges the shell keeps them in.
  new_raw.play_days = std::clamp<uint32_t>(new_raw.play_days, 1, 365);
  // The balance is a signed word: one below 0 is none.
  new_raw.total = int64_t(new_raw.total) < 0 ? 0 : std::min<uint64_t>(new_raw.total, kCoinBalanceCap);
  raw = new_raw;
  collectibles = c;
  std::memcpy(title_options, new_options, sizeof title_options);
}

int32_t CSystemData::ResetPlayState() {
  local_player = 0;
  play_state = kNoGame;
  play_word4 = 0;
  game_level = GetTitleGameLevel();
  play_words[0] = play_words[1] = play_words[2] = 0;
  return 0;
}

void CSystemData::UpdatePlayDate() {
  ScePspDateTime before = raw.last_play;
  sceRtcGetCurrentClockLocalTime(&raw.last_play);
  ScePspDateTime midnight = before;
  midnight.hour = midnight.minute = midnight.second = 0;
  midnight.microsecond = 0;
  SceUInt64 t0 = 0, now = 0, day1 = 0, day2 = 0;
  // A stored date that is no date (from outside data) counts as a day missed.
  if (sceRtcGetTick(&midnight, &t0) < 0 || sceRtcGetTick(&raw.last_play, &now) < 0) {
    raw.play_days = 1;
    return;
  }
  sceRtcTickAddDays(&day1, &t0, 1);
  sceRtcTickAddDays(&day2, &t0, 2);
  if (now < t0) {
    raw.play_days = 1;
  } else if (now < day1) {
    // the same day
  } else if (now < day2) {
    if (raw.play_days < 365) raw.play_days += 1;
  } else {
    raw.play_days = 1;
  }
}

void CSystemData::SetScreenMode(int32_t m) { SetScreenOrientation(m); }
int32_t CSystemData::GetScreenMode() { return GetScreenOrientation(); }
void CSystemData::SetScreenSubMode(int32_t m) { SetScreenSizeMode(m); }
int32_t CSystemData::GetScreenSubMode() { return GetScreenSizeMode(); }
int32_t CSystemData::GetTitleNumber() { return TitleNumber(); }
void CSystemData::SetSessionValue(int32_t v) { StubTitleHook(v); }

int32_t CSystemData::CountArtUnlocked() const { return CountSet(collectibles.art); }
int32_t CSystemData::CountMusicUnlocked() const { return CountSet(collectibles.music); }
int32_t CSystemData::CountCheatsUnlocked() const { return CountSet(collectibles.cheats); }

int32_t GetPlayStateWord() {
  SingletonUse<CSystemData> sd;
  return sd ? sd->play_word4 : 0;
}

namespace {
int32_t* SystemDataWord(CSystemData* sd, int32_t i) {
  switch (i) {
    case 0:
    case 1:
    case 2:
      return &sd->play_words[i];
    case 3:
      return &sd->play_state;
    case 4:
      return &sd->play_word4;
    case 5:
      return &sd->game_level;
    case 6:
      return &sd->launched_by_menu;
    default:
      return nullptr;
  }
}

// Words 7-13 go on into the statistics header, which follows the
// launched-by-menu flag in the record.
constexpr int32_t kHeaderFirstWord = 7;
uint8_t* HeaderWord(CSystemData* sd, int32_t i) {
  const int32_t k = i - kHeaderFirstWord;
  if (k < 0 || k >= int32_t(sizeof(SystemStatsHeader) / 4)) return nullptr;
  return reinterpret_cast<uint8_t*>(&sd->stats_header) + 4 * k;
}
}  // namespace

int32_t GetSystemDataWord(int32_t i) {
  SingletonUse<CSystemData> sd;
  if (!sd) return 0;
  if (const uint8_t* h = HeaderWord(sd.get(), i)) {
    int32_t v;
    std::memcpy(&v, h, sizeof v);
    return v;
  }
  int32_t* w = SystemDataWord(sd.get(), i);
  return w ? *w : 0;
}

void SetSystemDataWord(int32_t i, int32_t v) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  if (uint8_t* h = HeaderWord(sd.get(), i)) {
    std::memcpy(h, &v, sizeof v);
    return;
  }
  if (int32_t* w = SystemDataWord(sd.get(), i)) *w = v;
}
