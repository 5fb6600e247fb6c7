/*
 * Builds the result pages one item per BuildResultPage() call, adds the earned coins to the
 * balance, then reveals the pages one by one as a cursor moves from label to label. Slots 0 to 18
 * show the bonus of the same index, 19 the earned total and 20 the balance. The last item stores
 * the new balance and calls Complete(), which puts the pages and the cursor into the list that
 * Update() and Draw() run. Update() moves on only when the cursor has arrived and the current page
 * has stopped counting.
 */
#include "shell/menus/result_page_set.h"

#include <algorithm>
#include <new>

#include "shell/graphics/aim.h"
#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/result_pages.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "shell/title/title_numbers.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

// Joins adjacent string literals, so the argument must itself be a literal: RESULT_LABEL("r_mode")
// gives "DATA/RESULT/USA/r_mode.BG".
#define RESULT_LABEL(name) "DATA/RESULT/USA/" name ".BG"

// Updates ShowAllPages may run in one frame: every item page counts in well
// under a hundred.
constexpr int kShowAllBound = 4000;

}  // namespace

// ---- Cursor ----------------------------------------------------------------------------

void CResultCursor::Init(float x_, float y_, int32_t w, int32_t h, int32_t layer_) {
  x = x_, y = y_, z = 0;
  width = w, height = h;
  layer = layer_;
  frames = 0;
}

// A frames value above 0 also tells the page set that the cursor is still under way, which holds
// back the next page.
void CResultCursor::MoveTo(float x_, float y_) {
  targetX = x_, targetY = y_, targetZ = 0;
  frames = 3;
  flags |= kListUpdate;
}

void CResultCursor::SetSize(int32_t w, int32_t h) {
  width = w;
  height = h;
}

// Covers the remaining distance in equal steps by dividing it by the frames left. A move from y 10
// to y 40 gives 25, then 40; the third call brings frames to 0, sets the exact target and clears
// the update flag.
void CResultCursor::Update() {
  if (frames > 0) --frames;
  if (frames > 0) {
    const float f = float(frames);
    x += (targetX - x) / f;
    y += (targetY - y) / f;
    z += (targetZ - z) / f;
    return;
  }
  x = targetX, y = targetY, z = targetZ;
  flags &= ~kListUpdate;
}

void CResultCursor::Draw() {
  MenuPieceWriter out(1, true, -1);
  out.Flat(int(x), int(y), width, height, 0xffbfe5ffu);
  out.Commit(layer);
}

// ---- The set ---------------------------------------------------------------------------

CResultPageSet::~CResultPageSet() {
  delete cursor;
  for (CResultPage*& p : page) {
    delete p;
    p = nullptr;
  }
  if (frameImage >= 0) {
    SingletonUse<CAimManager> aim;
    if (aim) aim->Release(frameImage);
  }
  if (CSpriteMng* sprites = CSpriteMng::Existing()) sprites->ReleaseBg(CSpriteMng::kBgSlots);
}

// The cap is applied after each addition, so a negative bonus that follows is taken off the capped
// sum. The sum may go below 0 on the way and only the result is raised to 0: 500, -800 and 200 add
// up to -100 and return 0.
int32_t CResultPageSet::EarnedTotal(const int32_t (&bonus)[19]) {
  int64_t sum = 0;
  for (int32_t b : bonus) {
    sum += b;
    if (sum >= int64_t(kEarnedCap) + 1) sum = kEarnedCap;
  }
  return int32_t(std::max<int64_t>(sum, 0));
}

// A negative earned amount counts as 0, so the balance never falls below the clamped old one: 100
// stored with -50 earned stays 100. Passing 0 for earned just clamps the stored value.
int64_t CResultPageSet::NewBalance(uint64_t stored, int32_t earned) {
  // The balance is a signed word: one stored below 0 is none.
  const int64_t old = std::clamp<int64_t>(int64_t(stored), 0, kBalanceCap);
  return std::min<int64_t>(old + std::max(earned, 0), kBalanceCap);
}

void CResultPageSet::BuildResultPage() {
  if (complete) return;
  SingletonUse<CPlayStats> stats;
  SingletonUse<CSystemData> sd;
  // The item number is not advanced here, so the next call tries the same item again.
  if (!stats || !sd) return;
  const int32_t title = sd->GetTitleNumber();
  // In a versus game items 8 and 9 change their labels, and items 10 and 11 show counts instead of
  // check marks.
  const bool versus = IsDamsonVersion(title) && stats->startPlayState == CSystemData::kNetRunning;
  const int32_t* bonus = stats->resultBonus;
  int32_t h = 0, m = 0, s = 0;
  // The order of building is not the order of showing: item 0 fills slot 2, and slot 0 is filled
  // by item 8. A failed allocation leaves its slot null and the build goes on.
  switch (nextItem) {
    case 0: page[2] = new (std::nothrow) CResultRankPage(RESULT_LABEL("r_highscore"), stats->rank, bonus[2]); break;
    case 1: page[3] = new (std::nothrow) CResultLevelPage(RESULT_LABEL("r_mode"), stats->gameLevel, bonus[3]); break;
    case 2:
      CPlayStats::GetPlayTime(stats->elapsedTicks, h, m, s);
      page[4] = new (std::nothrow) CResultTimePage(RESULT_LABEL("r_playtime"), h, m, s, bonus[4]);
      break;
    case 3: page[5] = new (std::nothrow) CResultCheckPage(RESULT_LABEL("r_gameclear"), stats->cleared, bonus[5]); break;
    case 4:
      // The title number is checked before it indexes the table; one out of range shows a time of
      // 0.
      CPlayStats::GetPlayTime(title >= 0 && title < kTitleCount ? stats->bestClearTime[title] : 0, h, m, s);
      page[6] = new (std::nothrow) CResultTimePage(RESULT_LABEL("r_toptime"), h, m, s, bonus[6]);
      break;
    case 5:
      page[9] = new (std::nothrow)
          CResultNumberPage(RESULT_LABEL("r_botannyuuryokusu"), int32_t(stats->buttonPresses), bonus[9]);
      break;
    case 6: page[10] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_titlerelay"), stats->relayCount, bonus[10]); break;
    case 7:
      page[11] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_mainiti"), int32_t(sd->raw.play_days), bonus[11]);
      break;
    case 8:
      page[0] = new (std::nothrow) CResultNumberPage(versus ? RESULT_LABEL("r_syourisu") : RESULT_LABEL("r_score"),
                                                     int32_t(stats->bestScore), bonus[0]);
      break;
    case 9:
      page[1] = new (std::nothrow) CResultCheckPage(
          versus ? RESULT_LABEL("r_kiribansyourisu") : RESULT_LABEL("r_kiriban"), stats->roundScore != 0, bonus[1]);
      break;
    case 10:
      if (versus) {
        page[7] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_nodown"), stats->playCountB, bonus[7]);
      } else {
        // The noDown flag starts at 1, so it counts only together with cleared; otherwise a game
        // that was not finished would show the mark too. The noDamage flag below works the same
        // way.
        page[7] = new (std::nothrow)
            CResultCheckPage(RESULT_LABEL("r_nocontinue"), stats->cleared && stats->noDown, bonus[7]);
      }
      break;
    case 11:
      if (versus) {
        page[8] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_nodamage"), stats->playCountC, bonus[8]);
      } else {
        page[8] = new (std::nothrow)
            CResultCheckPage(RESULT_LABEL("r_nomiss"), stats->cleared && stats->noDamage, bonus[8]);
      }
      break;
    case 12: {
      static constexpr const char* kBands[3] = {RESULT_LABEL("r_time_01"), RESULT_LABEL("r_time_02"),
                                                RESULT_LABEL("r_time_00")};
      // A band outside 0 to 2 falls back to 2, the value for any other hour, whose label is the
      // last in the table.
      const int32_t band = stats->timeOfDayBand >= 0 && stats->timeOfDayBand < 3 ? stats->timeOfDayBand : 2;
      page[12] = new (std::nothrow) CResultTimeOfDayPage(RESULT_LABEL("r_jikantai"), kBands[band], bonus[12]);
      break;
    }
    case 14: page[13] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_gameplay"), int32_t(stats->totalPlays), bonus[13]); break;
    case 15: page[14] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_continue"), int32_t(stats->totalDowns), bonus[14]); break;
    case 16:
      page[15] = new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_gameclear2"), int32_t(stats->totalClears), bonus[15]);
      break;
    case 17:
      page[16] =
          new (std::nothrow) CResultNumberPage(RESULT_LABEL("r_tusin"), int32_t(stats->totalWirelessPlays), bonus[16]);
      break;
    case 19:
      page[17] = new (std::nothrow) CResultAllRecordPage(
          bonus[17] != 0 ? RESULT_LABEL("r_allhiscore_01") : RESULT_LABEL("r_allhiscore_00"), bonus[17]);
      break;
    case 20:
      page[18] = new (std::nothrow) CResultAllRecordPage(
          bonus[18] != 0 ? RESULT_LABEL("r_allclear_01") : RESULT_LABEL("r_allclear_00"), bonus[18]);
      break;
    case 21:
      page[19] = new (std::nothrow) CResultCoinsEarnedPage(RESULT_LABEL("r_kakutokucoin"), EarnedTotal(stats->resultBonus));
      break;
    case kLastItem: {
      // The new balance is the system data's from now on.
      const int64_t old = NewBalance(sd->raw.total, 0);
      // Both amounts are taken before the stored total is overwritten, because the page counts
      // from the old to the new one. The store happens before any page is shown, so the sum does
      // not depend on how far the display gets. The complete flag then keeps a further call from
      // adding the coins twice.
      const int64_t now = NewBalance(sd->raw.total, EarnedTotal(stats->resultBonus));
      page[20] = new (std::nothrow) CResultCoinsHeldPage(RESULT_LABEL("r_syojicoin"), old, now);
      sd->raw.total = uint64_t(now);
      Complete();
      return;
    }
    default: break;  // 13 and 18 build nothing
  }
  ++nextItem;
}

void CResultPageSet::Complete() {
  {
    SingletonUse<CAimManager> aim;
    if (aim) {
      frameImage = aim->Load("DATA/RESULT/WAKU.AIM");
      if (frameImage >= 0) aim->FixToEdram(frameImage);
    }
  }
  // With current at 0 and the cursor placed on the first label with no move pending, the first
  // Update() can start on slot 0 at once.
  current = 0;
  cursor = new (std::nothrow) CResultCursor();
  if (page[0] != nullptr) page[0]->shown = 1;
  if (cursor != nullptr) cursor->Init(0, float((page[0] != nullptr ? page[0]->LabelY() : 0) - 4), 272, 18, 2);
  // The cursor is appended without the update flag, unlike the pages; MoveTo() raises it when
  // there is somewhere to go.
  for (CResultPage* p : page) {
    if (p == nullptr) continue;
    p->flags |= kListUpdate | kListDraw | kListActive;
    pages.Append(p);
  }
  if (cursor != nullptr) {
    cursor->flags |= kListDraw | kListActive;
    pages.Append(cursor);
  }
  flags |= kListUpdate | kListDraw;
  complete = 1;
}

CResultCoinsEarnedPage* CResultPageSet::Earned() const { return static_cast<CResultCoinsEarnedPage*>(page[19]); }
CResultCoinsHeldPage* CResultPageSet::Held() const { return static_cast<CResultCoinsHeldPage*>(page[20]); }

void CResultPageSet::Update() {
  pages.UpdateAll();
  // After the last slot current equals kSlots, which must not be used as an index into the pages.
  if (cursor != nullptr && cursor->frames == 0 && current != kSlots) {
    CResultPage* p = page[current];
    if (p != nullptr) p->shown = 1;
    // A null page counts as finished, so a failed allocation does not stall the sequence.
    if (p == nullptr || p->IsCounting() == 0) {
      const int32_t finished = current++;
      if (finished != kSlots - 1) {
        const CResultPage* next = page[current];
        float y = float(next != nullptr ? next->LabelY() : 0);
        // The offset lifts the bar above the label by an amount that depends on the slot: a
        // LabelY() of 200 puts it at 196 for the early slots, 198 for 17 and 18, 192 for 19 and
        // 194 for 20.
        if (current == 17 || current == 18) {
          cursor->SetSize(272, 18);
          y -= 2;
        } else if (current == 19) {
          cursor->SetSize(272, 21);
          y -= 8;
        } else if (current == 20) {
          cursor->SetSize(272, 18);
          y -= 6;
          // The earned total counts down while the balance counts up.
          if (CResultCoinsEarnedPage* earned = Earned()) earned->counter.Set(30, 0.0);
        } else {
          y -= 4;
        }
        cursor->MoveTo(0, y);
        PlayMenuSound(18, 2);
      }
    }
  } else if (CResultCoinsHeldPage* held = Held(); held != nullptr && (held->flags & kListUpdate) == 0) {
    // Once the held page's update flag is clear, the set calls its Update() from here; while the
    // flag is set this call is skipped, so the page is not stepped twice in one frame.
    held->Update();
  }
}

void CResultPageSet::Draw() {
  pages.DrawAll();
  MenuPieceWriter out(1, true, -1);
  // The pages are laid out in an upright space, 272 across and 480 down, which the frame fills.
  out.Piece(frameImage, 0, 0, 0, 0, 272, 480);
  out.Commit(3);
}

// Runs Update() repeatedly within one call. Each cursor move in it asks for a sound, hence the
// block around the loop, which is lifted again on the way out.
void CResultPageSet::ShowAllPages() {
  SingletonUse<CMenuSound> sound;
  if (sound) sound->blocked[1] = 1;
  int n = 0;
  // Stops at slot 19, so the earned total and the balance still count at normal speed. The bound
  // ends the loop when current cannot advance, as when there is no cursor.
  while (current < 19 && n < kShowAllBound) {
    Update();
    ++n;
  }
  if (current < 19) DebugPrint("CResultPageSet::ShowAllPages() stopped after %d updates\n", n);
  if (sound) sound->blocked[1] = 0;
}

// A missing balance page counts as settled, so a caller waiting for it is not held up.
bool CResultPageSet::IsBalanceSettled() const {
  const CResultCoinsHeldPage* held = Held();
  return held == nullptr || (held->flags & kListUpdate) == 0;
}

void CResultPageSet::StartBalanceExit() {
  if (CResultCoinsHeldPage* held = Held()) held->StartExit();
}

void CResultPageSet::FadeOutBalance() {
  if (CResultCoinsHeldPage* held = Held()) held->FadeOut();
}
