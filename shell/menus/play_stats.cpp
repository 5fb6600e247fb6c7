/*
 * Keeps the statistics of the current game and the lasting totals, and turns both into the bonuses
 * of the result. BeginGame clears the game's values and creates the title's score record, the
 * game's reports then raise counts and clear flags, and EndGame ranks the record, computes the
 * bonuses, drops the record and writes the totals to the system data. The score record also marks
 * a running game: without one the timer, button count and EndGame's totals stand still. LoadTotals
 * brings the totals in, while SaveState and LoadState carry an unfinished game through a
 * checkpoint block.
 */
#include "shell/menus/play_stats.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "console/rtc.h"
#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CPlayStats> g_play_stats_user;
StaticSingletonUser<CSystemData> g_system_data_user;

// LoadTotals and EndGame copy the totals as one block, so this stretch of the raw area must be
// exactly as long as PlayStatsTotals.
static_assert(offsetof(SystemDataRawArea, last_play) - offsetof(SystemDataRawArea, best_time) ==
              sizeof(PlayStatsTotals));

// The input bits that count as button presses. The four direction bits, 0x1 to 0x8, and
// kMenuStart, 0x4000, lie outside them.
constexpr uint32_t kPressBits[] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
constexpr uint64_t kTicksPerSecond = 1000000;

// Gives -1 for a title number outside the tables as well as for missing system data, so callers
// test for a negative value before indexing.
int32_t Title() {
  SingletonUse<CSystemData> sd;
  const int32_t t = sd ? sd->GetTitleNumber() : -1;
  return t >= 0 && t < kTitleCount ? t : -1;
}

bool NoGameYet() {
  SingletonUse<CSystemData> sd;
  return !sd || sd->play_state == CSystemData::kNoGame;
}

// A count raised by one, held at the counters' cap.
uint32_t CountUp(uint32_t n) { return n >= CPlayStats::kCountCap ? CPlayStats::kCountCap : n + 1; }
// A negative count starts again at 1; converted to unsigned it would be huge and jump straight to
// the cap.
int32_t CountUp(int32_t n) { return n < 0 ? 1 : int32_t(CountUp(uint32_t(n))); }

// A bonus of count x factor, held at the bonuses' cap whatever the count.
int32_t CappedBonus(uint64_t count, uint64_t factor) {
  const uint64_t v = count * factor;  // both below 2^32: no overflow
  return v > uint64_t(CPlayStats::kBonusCap) ? CPlayStats::kBonusCap : int32_t(v);
}

// A float taken as a whole number, held inside the 32-bit range.
int32_t Truncate(float v) {
  // Written as a negated comparison so that a NaN also gives 0.
  if (!(v >= 0.0f)) return 0;
  // This is the largest float below 2^31. Anything beyond it would not fit the conversion, whose
  // result is then undefined.
  if (v >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}

bool AllSet(const uint8_t (&bytes)[kTitleCount]) {
  return std::all_of(std::begin(bytes), std::end(bytes), [](uint8_t b) { return b != 0; });
}

int32_t ValidPlayer(int32_t p) { return p >= 0 && p < 3 ? p : 0; }

int32_t LocalPlayer() {
  SingletonUse<CSystemData> sd;
  return sd ? sd->local_player : -1;
}
int32_t ValidLevel(int32_t level) { return level >= 0 && level <= 2 ? level : 0; }


}  // namespace

// ---- Score record -------------------------------------------------------------------

CScoreRecord* CreateScoreRecord() {
  return kTitleConfig.create_score_record != nullptr ? kTitleConfig.create_score_record() : nullptr;
}

int32_t GetRankBonus(int32_t rank) {
  switch (rank) {
    case 1: return 1000;
    case 2: return 500;
    case 3: return 300;
    case 4: return 200;
    case 5: return 100;
    default: return 0;
  }
}

// The levels are Normal, Hard and Custom: Hard earns 1000, while Custom earns no more than Normal.
int32_t GetGameLevelBonus(int32_t level) {
  switch (level) {
    case 0: return 100;
    case 1: return 1000;
    case 2: return 100;
    default: return 0;
  }
}

void CScoreRecord::UpdateBest() {
  const int32_t p = LocalPlayer();
  if (p >= 0 && p <= 2) bestScore[p] = std::max(bestScore[p], GetScore());
}

void CScoreRecord::UpdateBestProgress() {
  const int32_t p = LocalPlayer();
  if (p >= 0 && p <= 2) bestProgress[p] = std::max(bestProgress[p], GetProgress());
}

// Finds the largest power of ten, from ten million down to one thousand, that divides the own
// player's best score. 3200000 leaves a remainder for 10000000 and 1000000 but not for 100000, so
// it gives 100000. Zero is sorted out first because it would divide evenly by all of them.
uint32_t CScoreRecord::GetRoundScore() {
  CPlayStats* ps = CPlayStats::Create();
  const uint32_t v = ps ? bestScore[ValidPlayer(ps->ownPlayer)] : 0;
  if (v == 0) return 0;
  for (uint32_t m : {10000000u, 1000000u, 100000u, 10000u, 1000u}) {
    if (v % m == 0) return m;
  }
  return 0;
}

int32_t CScoreRecord::GetRoundScoreBonus(uint32_t score) {
  switch (score) {
    case 1000: return 1000;
    case 10000: return 10000;
    case 100000: return 30000;
    case 1000000: return 50000;
    case 10000000: return 100000;
    default: return 0;
  }
}

// Gives the rank, 1 to 5, that the player's best progress reaches in the ranking table of the
// game's level, or 0 below the fifth row. Each level takes 5 rows of 28 bytes, so level 1 starts
// at byte 140. An equal value takes the row's rank.
int32_t CScoreRecord::GetTableRank(int32_t player) {
  if (player < 0 || player > 2) return 0;
  uint8_t tables[kRankingTableBytes] = {};
  GetRankingTable(tables);
  CPlayStats* ps = CPlayStats::Create();
  const uint8_t* table = tables + size_t(ValidLevel(ps ? ps->gameLevel : 0)) * 5 * 28;
  for (int r = 0; r < 5; ++r) {
    uint64_t score = 0;
    // The first eight bytes of a row are decimal digits, highest first: 0 0 1 2 3 4 5 6 reads as
    // 123456.
    for (int k = 0; k < 8; ++k) score = score * 10 + table[r * 28 + k];
    if (bestProgress[player] >= score) return r + 1;
  }
  return 0;
}

void CScoreRecord::GetRanking(CPlayStats& record) {
  const int32_t own = ValidPlayer(record.ownPlayer);
  record.bestScore = bestScore[own];
  record.roundScore = GetRoundScore();
  int32_t t[3];
  for (int32_t i = 0; i < 3; ++i) {
    t[i] = GetTableRank(i);
    // Unranked players get 10, which sorts them behind ranked ones and keeps the final rank above
    // 5.
    if (t[i] == 0) t[i] = 10;
  }
  const int32_t v = t[own];
  int32_t ahead = 0;
  for (int32_t i = 0; i < 3; ++i) {
    // Counts the players placed before the own one: a better table rank, or the same rank with a
    // higher best score. With own rank 2, one rival at 1 and the other at 2 with more points,
    // `ahead` is 2 and the rank becomes 4.
    if (i != own && (t[i] < v || (t[i] == v && bestScore[own] < bestScore[i]))) ++ahead;
  }
  record.rank = v + ahead > 5 ? 0 : v + ahead;
}

// Fills the slots that depend on this game alone; ComputeTotals fills 4, 6 and 10 to 18. It reads
// `rank` and `roundScore`, so GetRanking must have run before.
void CScoreRecord::ComputeResult(int32_t* bonus) {
  CPlayStats* ps = CPlayStats::Create();
  if (ps == nullptr) return;
  bonus[1] = GetRoundScoreBonus(ps->roundScore);
  bonus[2] = GetRankBonus(ps->rank);
  bonus[3] = GetGameLevelBonus(ps->gameLevel);
  bonus[5] = ps->cleared ? 1000 : 0;
  bonus[7] = ps->cleared && ps->noDown ? 100000 : 0;
  bonus[8] = ps->cleared && ps->noDamage ? 500000 : 0;
  // Half a point a press with the fraction dropped: 999 presses give 499.
  const int32_t presses = Truncate(float(ps->buttonPresses) * 0.5f);
  bonus[9] = presses >= 1000000 ? CPlayStats::kBonusCap : presses;
}

// ---- Play statistics ------------------------------------------------------------------

CPlayStats::CPlayStats() {
  playTimer.start_tick = 0;
  playTimer.accumulated = 0;
  playTimer.stopped = true;
}

CPlayStats::~CPlayStats() { DropScoreRecord(); }

PlayStatsTotals CPlayStats::Totals() const {
  PlayStatsTotals t;
  std::memcpy(t.bestClearTime, bestClearTime, sizeof t.bestClearTime);
  t.totalPlays = totalPlays, t.totalDowns = totalDowns, t.totalClears = totalClears;
  t.totalWirelessPlays = totalWirelessPlays;
  std::memcpy(t.titleTopRank, titleTopRank, sizeof t.titleTopRank);
  std::memcpy(t.titleCleared, titleCleared, sizeof t.titleCleared);
  std::memcpy(t.reserved, reservedPairs, sizeof t.reserved);
  return t;
}

void CPlayStats::SetTotals(const PlayStatsTotals& t) {
  std::memcpy(bestClearTime, t.bestClearTime, sizeof bestClearTime);
  totalPlays = t.totalPlays, totalDowns = t.totalDowns, totalClears = t.totalClears;
  totalWirelessPlays = t.totalWirelessPlays;
  std::memcpy(titleTopRank, t.titleTopRank, sizeof titleTopRank);
  std::memcpy(titleCleared, t.titleCleared, sizeof titleCleared);
  std::memcpy(reservedPairs, t.reserved, sizeof reservedPairs);
}

void CPlayStats::LoadTotals() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  PlayStatsTotals t;
  // Copied through a local object, so the raw bytes need not be read in place as a
  // PlayStatsTotals.
  std::memcpy(&t, reinterpret_cast<const uint8_t*>(&sd->raw) + offsetof(SystemDataRawArea, best_time), sizeof t);
  SetTotals(t);
  const SystemStatsHeader& h = sd->stats_header;
  // The header comes back from hand-over blocks: the relay's count has a
  // cap its bonus relies on.
  relayCount = std::clamp(int32_t(h.first), 0, kRelayCap);
  std::memcpy(titlePlayed, h.title_bytes, sizeof titlePlayed);
  reservedHeader = h.pad;
  lastTitle = int32_t(h.last);
  // Allows one relay step for this load; ComputeTotals uses it up with the first game that ends.
  relayPending = 1;
}

void CPlayStats::StoreHeader() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  SystemStatsHeader& h = sd->stats_header;
  h.first = uint32_t(relayCount);
  std::memcpy(h.title_bytes, titlePlayed, sizeof h.title_bytes);
  // The reserved bytes are carried from LoadTotals back to the header unchanged.
  h.pad = reservedHeader;
  h.last = uint32_t(lastTitle);
}

void CPlayStats::ResetGameValues() {
  bestScore = roundScore = 0;
  rank = 0;
  {
    SingletonUse<CSystemData> sd;
    // The level is fixed here for the whole game, so a later change in the system data affects
    // neither its ranking table nor its bonus.
    gameLevel = ValidLevel(sd ? sd->game_level : 0);
  }
  elapsedTicks = 0;
  cleared = 0;
  // These two start as achieved and can only be lost, through CountPlayerDown and
  // CountPlayerDamage.
  noDown = noDamage = 1;
  playCountB = playCountC = 0;
  buttonPresses = downCount = 0;
  std::fill(std::begin(savedScores), std::end(savedScores), 0u);
  std::fill(std::begin(savedProgress), std::end(savedProgress), 0u);
}

void CPlayStats::BeginGame() {
  std::fill(std::begin(resultBonus), std::end(resultBonus), 0);
  ResetGameValues();
  // A record still held from a game that never ended would be lost.
  DropScoreRecord();
  // A title without a score record leaves this null; EndGame, the timer and the button count then
  // do nothing.
  scoreRecord = CreateScoreRecord();
  if (scoreRecord != nullptr) scoreRecord->Reset();
  playTimer.Set(0);
  timerStopped = 0;
  SingletonUse<CSystemData> sd;
  // The play state may have changed by the time the game ends, so EndGame judges wireless play by
  // this copy.
  startPlayState = sd ? sd->play_state : CSystemData::kNoGame;
  ownPlayer = sd ? sd->local_player : 0;
}

// The order matters: the counts are raised before the bonuses that use them, GetRanking supplies
// the rank that ComputeTotals needs, and the record is dropped after its last use. The totals are
// copied out at the end because ComputeTotals may still set a best clear time. A second call finds
// no record and changes no totals.
void CPlayStats::EndGame() {
  timerStopped = 1;
  if (scoreRecord == nullptr) return;
  playTimer.Pause();
  elapsedTicks = playTimer.GetTicks();
  timeOfDayBand = GetTimeOfDayBand();
  const int32_t title = Title();
  totalPlays = CountUp(totalPlays);
  // One step for all the game's downs: a count from a checkpoint may be
  // anything.
  totalDowns = uint32_t(std::min<uint64_t>(uint64_t(totalDowns) + downCount, kCountCap));
  if ((startPlayState == 1 || startPlayState == 2) && !IsDamsonVersion(title)) {
    totalWirelessPlays = CountUp(totalWirelessPlays);
  }
  if (cleared) {
    if (title >= 0) titleCleared[title] = 1;
    totalClears = CountUp(totalClears);
  }
  scoreRecord->GetRanking(*this);
  // The rank is fresh from GetRanking; the mark stays set in later games and feeds bonus 17.
  if (rank == 1 && title >= 0) titleTopRank[title] = 1;
  ComputeTotals();
  DropScoreRecord();
  {
    SingletonUse<CSystemData> sd;
    if (sd) {
      const PlayStatsTotals t = Totals();
      std::memcpy(reinterpret_cast<uint8_t*>(&sd->raw) + offsetof(SystemDataRawArea, best_time), &t, sizeof t);
    }
  }
  StoreTitleSettings();
}

void CPlayStats::ComputeTotals() {
  const int32_t title = Title();
  if (scoreRecord != nullptr) scoreRecord->ComputeResult(resultBonus);
  // Half a point for each whole second: 605 seconds give 302.
  resultBonus[4] = Truncate(float(elapsedTicks / kTicksPerSecond) * 0.5f);
  resultBonus[6] = 0;
  // An equal time earns nothing. The comparison comes before the new best is stored, or the game
  // would be compared with itself.
  if (cleared && title >= 0 && elapsedTicks < bestClearTime[title]) {
    resultBonus[6] = 500;
    bestClearTime[title] = elapsedTicks;
  }
  // The relay rewards changing titles between loads. The first game to end after a load uses up
  // the step, even when its title equals the last one and the count stays.
  if (relayPending && relayCount < kRelayCap) {
    relayPending = 0;
    if (lastTitle != title) {
      ++relayCount;
      lastTitle = title;
    }
  }
  bool completed = false;
  if (title >= 0 && titlePlayed[title] == 0) {
    titlePlayed[title] = 1;
    // Tested only when a title is newly marked, so the bonus for having played all titles falls to
    // the single game that completes the set.
    completed = AllSet(titlePlayed);
  }
  // Stored after both updates above, so the header receives the new relay count and title marks.
  StoreHeader();
  int32_t days = 1;
  {
    SingletonUse<CSystemData> sd;
    if (sd) days = int32_t(std::clamp<uint32_t>(sd->raw.play_days, 1, 365));
  }
  resultBonus[10] = relayCount * 50 + (completed ? 10000 : 0);
  // Grows with the square of the days: 10 days give 5000, and the limit of 365 gives 6661250,
  // which still fits the type.
  resultBonus[11] = days * days * 50;
  // Games that end in the hours 5, 6, 22 or 23 earn this; see GetTimeOfDayBand.
  resultBonus[12] = timeOfDayBand != 2 ? 500 : 0;
  // The four counts already include the game that has just ended, because EndGame raised them
  // first.
  resultBonus[13] = CappedBonus(totalPlays, 300);
  resultBonus[14] = CappedBonus(totalDowns, 50);
  resultBonus[15] = CappedBonus(totalClears, 3000);
  resultBonus[16] = CappedBonus(totalWirelessPlays, 200);
  resultBonus[17] = AllSet(titleTopRank) ? 30000 : 0;
  resultBonus[18] = AllSet(titleCleared) ? 100000 : 0;
}

void CPlayStats::PauseTimer() {
  if (scoreRecord == nullptr) return;
  // The flag also stops CountButtonPresses, so presses made while the timer is paused are not
  // counted.
  timerStopped = 1;
  playTimer.Pause();
}

void CPlayStats::ResumeTimer() {
  if (scoreRecord == nullptr) return;
  timerStopped = 0;
  playTimer.Restart();
}

void CPlayStats::DropScoreRecord() {
  delete scoreRecord;
  scoreRecord = nullptr;
}

void CPlayStats::UpdateBestScore(int32_t player) { UpdateFor(player, &CScoreRecord::UpdateBest); }

void CPlayStats::UpdateBestProgress(int32_t player) { UpdateFor(player, &CScoreRecord::UpdateBestProgress); }

// The record reads the local player's values: the player stands in as the
// local one for the call.
void CPlayStats::UpdateFor(int32_t player, void (CScoreRecord::*update)()) {
  // NoGameYet is also true when the system data is missing, which is why `sd` is used below
  // without a test.
  if (scoreRecord == nullptr || NoGameYet()) return;
  SingletonUse<CSystemData> sd;
  const int32_t own = sd->local_player;
  sd->local_player = player;
  (scoreRecord->*update)();
  // Must be put back, since other code, CountPlayerDown among it, tells the own player by this
  // field.
  sd->local_player = own;
}

// Adds one for each listed bit that is newly pressed, so two buttons in the same frame count
// twice. It has to run once per input update, or the same press would be counted again.
void CPlayStats::CountButtonPresses() {
  if (scoreRecord == nullptr || timerStopped) return;
  const uint32_t pressed = PlayerInput(0).pressed;
  uint64_t n = buttonPresses;
  for (uint32_t bit : kPressBits) n += (pressed & bit) != 0;
  buttonPresses = uint32_t(std::min<uint64_t>(n, kCountCap));
}

// Writes 72 bytes at fixed little-endian offsets that LoadState reads back, so the two must change
// together. Bytes 26, 27 and 33 to 35 are not written and keep what the caller had there.
void CPlayStats::SaveState(uint8_t* block) {
  pf::PutLe32(block + 0, bestScore);
  pf::PutLe32(block + 4, roundScore);
  pf::PutLe32(block + 8, uint32_t(rank));
  pf::PutLe32(block + 12, uint32_t(gameLevel));
  pf::PutLe64(block + 16, playTimer.GetTicks());
  block[24] = cleared;
  block[25] = noDown;
  pf::PutLe32(block + 28, uint32_t(playCountB));
  block[32] = noDamage;
  pf::PutLe32(block + 36, uint32_t(playCountC));
  pf::PutLe32(block + 40, buttonPresses);
  pf::PutLe32(block + 44, downCount);
  // Without a live record the values from the last LoadState are written, so a loaded checkpoint
  // can be saved again without losing its scores.
  const uint32_t* scores = scoreRecord ? scoreRecord->bestScore : savedScores;
  const uint32_t* progress = scoreRecord ? scoreRecord->bestProgress : savedProgress;
  for (int i = 0; i < 3; ++i) {
    pf::PutLe32(block + 48 + 4 * i, scores[i]);
    pf::PutLe32(block + 60 + 4 * i, progress[i]);
  }
}

// The block comes from the memory stick: values that index tables or feed
// capped bonuses are brought into their ranges.
void CPlayStats::LoadState(const uint8_t* block) {
  bestScore = pf::Le32(block + 0);
  roundScore = pf::Le32(block + 4);
  rank = int32_t(pf::Le32(block + 8));
  gameLevel = ValidLevel(int32_t(pf::Le32(block + 12)));
  cleared = block[24];
  noDown = block[25];
  playCountB = int32_t(std::min(pf::Le32(block + 28), kCountCap));
  noDamage = block[32];
  playCountC = int32_t(std::min(pf::Le32(block + 36), kCountCap));
  buttonPresses = std::min(pf::Le32(block + 40), kCountCap);
  // Taken without a cap, because EndGame adds it in 64 bits and caps the sum.
  downCount = pf::Le32(block + 44);
  for (int i = 0; i < 3; ++i) {
    savedScores[i] = pf::Le32(block + 48 + 4 * i);
    savedProgress[i] = pf::Le32(block + 60 + 4 * i);
  }
  // A live record takes over the scores at once. BeginGame clears the saved copies and makes a new
  // record, so a checkpoint has to be loaded after it.
  if (scoreRecord != nullptr) {
    std::memcpy(scoreRecord->bestScore, savedScores, sizeof savedScores);
    std::memcpy(scoreRecord->bestProgress, savedProgress, sizeof savedProgress);
  }
  playTimer.Pause();
  playTimer.Set(pf::Le64(block + 16));
}

// Drops the part of a second: 3725000000 ticks are 3725 seconds, or 1 hour, 2 minutes and 5
// seconds.
void CPlayStats::GetPlayTime(uint64_t ticks, int32_t& hours, int32_t& minutes, int32_t& seconds) {
  const uint32_t s = uint32_t(ticks / kTicksPerSecond);
  hours = int32_t(s / 3600);
  minutes = int32_t(s / 60 % 60);
  seconds = int32_t(s % 60);
}

// ---- The game program's reports --------------------------------------------------------

void RecordPlayerScore(int32_t player) {
  if (CPlayStats* ps = CPlayStats::Create()) ps->UpdateBestScore(player);
}

int32_t ScoreLocalPlayer() {
  int32_t local;
  {
    SingletonUse<CSystemData> sd;
    local = sd ? sd->local_player : -1;
  }
  // Only players 0 and 1 pass; 2, which the score arrays have room for, is reported and gives -1
  // like missing system data.
  if (local == 0 || local == 1) return local;
  DebugPrint("parse_score() Error!!");
  return -1;
}

void RecordPlayerProgress(int32_t player) {
  if (CPlayStats* ps = CPlayStats::Create()) ps->UpdateBestProgress(player);
}

void MarkGameCleared() {
  if (NoGameYet()) return;
  if (CPlayStats* ps = CPlayStats::Create()) ps->cleared = 1;
}

void CountPlayerDown(int32_t player) {
  {
    SingletonUse<CSystemData> sd;
    if (!sd || player != sd->local_player || sd->play_state == CSystemData::kNoGame) return;
  }
  CPlayStats* ps = CPlayStats::Create();
  if (ps == nullptr) return;
  // A down after the clear no longer costs the bonus, but it still counts among the downs.
  if (!ps->cleared) ps->noDown = 0;
  ++ps->downCount;
}

void CountPlayerDamage() {
  if (NoGameYet()) return;
  CPlayStats* ps = CPlayStats::Create();
  // As with downs, damage taken after the clear does not matter.
  if (ps != nullptr && !ps->cleared) ps->noDamage = 0;
}

void AddPlayCountA() {
  // Raises a lasting total, which the next completed EndGame writes out; the B and C counts belong
  // to one game and are cleared by ResetGameValues.
  if (CPlayStats* ps = CPlayStats::Create()) ps->totalWirelessPlays = CountUp(ps->totalWirelessPlays);
}

void AddPlayCountB() {
  if (CPlayStats* ps = CPlayStats::Create()) ps->playCountB = CountUp(ps->playCountB);
}

void AddPlayCountC() {
  if (CPlayStats* ps = CPlayStats::Create()) ps->playCountC = CountUp(ps->playCountC);
}

// Sorts the local hour into band 0 (5:00 to 6:59), band 1 (22:00 to 23:59) or band 2 for the rest
// of the day. The time starts zeroed, so a clock call that fills in nothing gives band 2, which
// earns no bonus.
int32_t GetTimeOfDayBand() {
  ScePspDateTime t{};
  sceRtcGetCurrentClockLocalTime(&t);
  if (t.hour == 5 || t.hour == 6) return 0;
  if (t.hour == 22 || t.hour == 23) return 1;
  return 2;
}
