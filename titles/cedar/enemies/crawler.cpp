// The segmented crawler: an invisible head that takes eight pool-A objects
// and runs them itself (they keep +8 = 0, so the pool's runner passes them
// by). The lead steers (crawler_lead.cpp) and alone can be hurt; each
// follower retraces the direction history of the segment in front of it,
// eight frames late, with a sideways wobble. When the lead's hit points
// run out every segment bursts or vanishes, the lead scores, and the head
// gives all nine objects back.
#include "shell/system/debug_print.h"
#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cd = cedar_crawler_data;

constexpr cedar_group::Group kBody{96, cd::kSegments, kPoolA};
// The head's fields.
constexpr uint32_t kStartDir = 69, kFlashTimer = 70, kKill = 80, kFlash = 81;
// The segments' fields.
constexpr uint32_t kLook = 68, kDir = 69, kTimer = 70, kSubtype = 75, kSeenHits = 80, kBase = 81, kHistAt = 82,
                   kWobble = 84, kLookRoutine = 86, kToggle = 90, kTurnOffset = 92, kHead = 94, kFront = 98,
                   kHistory = 104;
constexpr uint8_t kPlacedSubtypes = 6, kFlashPatterns = 23, kBlankPattern = 52, kLeadBoxes = 138,
                  kFollowBoxes = 137, kFollowBox2 = 106;
constexpr int16_t kRightmost = 1536;

uint32_t Head(uint32_t s) { return rd32(s + kHead); }
uint8_t Number(uint32_t s) { return rd8(s + kObjVariant) / 2; }

void CallAt(uint32_t o, uint32_t field) {
  cedar_cpu.a1 = o;
  cedar_routine_at(rd32(o + field))();
  cedar_cpu.a1 = o;
}

// ---- The head -----------------------------------------------------------------------------------

// A head that cannot hold its eight segments goes back at once. Only a
// head that was counted gives one back: a zone counts its heads as it
// makes them, a placed head (subtype 6 and above) counts itself once it
// holds its segments.
void Drop(uint32_t h) {
  if (rd8(h + kObjVariant) < kPlacedSubtypes) cedar_enemy::CountDown(kCedarCrawlerType);
  cedar_group::Free(h, kBody);
}

void RunSegments(uint32_t h) { cedar_group::RunRoutines(h, kBody); }

void Wake(uint32_t h) {
  if (rd8(h + kObjVariant) >= kPlacedSubtypes) {
    // A placed head waits, looking every 16 frames, until the player is
    // near.
    if ((rd8(cedar_wram(kWrFrameCounter)) & 15) != 0) return;
    if (cs::U16(cs::PlayerCopyX() - cs::X(h) + 96) >= 192) return;
    if (cs::U16(cs::PlayerCopyY() - cs::Y(h) + 128) >= 256) return;
  }
  cs::Next(h);
  uint32_t front = h;
  for (int i = 0; i < cd::kSegments; ++i) {
    const uint32_t s = cedar_group::Child(h, kBody, i);
    wr8(s + kObjVariant, uint8_t(2 * i));
    wr32(s + kHead, h);
    wr32(s + kFront, front);
    wr32(s + kObjRoutine, cedar_routine_addr(i == 0 ? cedar_seg_lead_step : cedar_seg_follow_step));
    wr16(s + kObjRoutineOffset, 0);
    front = s;
  }
  RunSegments(h);
}

void Run(uint32_t h) {
  // After a hit the segments show their flash patterns one frame in four
  // until the timer ends.
  if (rd8(h + kFlash) != 0) {
    wr8(h + kFlash, 0);
    if (!cs::CountDown(h + kFlashTimer)) wr8(h + kFlash, (rd8(cedar_wram(kWrFrameCounter)) & 3) ? 2 : 1);
  }
  RunSegments(h);
  cedar_group::DrawReverse(h, kBody, 0);
}

void End(uint32_t h) {
  cedar_enemy::CountDown(kCedarCrawlerType);
  cedar_group::Free(h, kBody);
}

// ---- What the segments share --------------------------------------------------------------------

void HistFill(uint32_t s) { cedar_segments::HistoryFill(s, kHistory, 16, rd8(s + kDir)); }
void HistPush(uint32_t s) { cedar_segments::HistoryPush(s, kHistAt, kHistory, 16, rd8(s + kDir)); }

void SpeedTable(uint32_t s) {
  wr32(s + kObjScript, Addr((rd8(s + kSubtype) & 1) ? cd::cedar_seg_speed_slow.data() : cd::cedar_seg_speed_fast.data()));
}

// The displayed place: the path position and the wobble's offset across
// it, its radius swelling and shrinking every other frame.
void Wobble(uint32_t s) {
  if ((rd8(cedar_wram(kWrFrameCounter)) & 1) == 0) {
    const uint16_t w = uint16_t(rd16(s + kWobble) + 2);
    wr16(s + kWobble, w >= 87 ? 0 : w);
  }
  const cd::WobbleStep& step = cd::cedar_seg_wobble_steps[rd16(s + kWobble) / 2];
  const CedarDirVector& d = cd::cedar_seg_wobble_offsets[step.offset / 4][(rd8(s + kDir) + step.delta) & 15];
  wr16(s + kObjX + 2, cs::U16(cs::I16(s + kObjAnchorX + 2) + d[0]));
  wr16(s + kObjY + 2, cs::U16(cs::I16(s + kObjAnchorY + 2) + d[1]));
}

void Move(uint32_t s) {
  HistPush(s);
  cedar_cpu.a1 = s;
  cedar_obj_add_speed();
  Wobble(s);
}

// The look's pattern, or its flash 23 on.
void Pattern(uint32_t s) {
  const uint8_t flash = (rd8(Head(s) + kFlash) & 1) ? kFlashPatterns : 0;
  cs::SetPattern(s, uint8_t(rd8(s + kBase) + flash));
}

void Common(uint32_t s, uint8_t boxes) {
  wr8(s + kObjOwnRoutine, 1);
  wr8(s + kObjType, kCedarSegmentType);
  wr8(s + kObjKind, 'A');
  wr8(s + kObjSize, 17);
  wr8(s + kObjHitBox, boxes);
  wr16(s + kHistAt, 0);
  wr16(s + kWobble, 0);
  wr32(s + kObjFrames, Addr(cd::cedar_seg_sprites));
}

void Die(uint32_t s) {
  cs::SetState(s, 4);
  cs::SetSub(s, 0);
}

void Dead(uint32_t s) {
  cs::SetState(s, 6);
  if (Number(s) == 0) cedar_enemy::AwardKill(8);
}

// Dying, by sub-state: blank, the segment's delay (0: gone at once), the
// burst with sound 106, blank again for 30 frames.
void Dying(uint32_t s) {
  switch (cs::Sub(s)) {
    case 0:
    case 1:
      cs::SetPattern(s, kBlankPattern);
      wr8(s + kTimer, cd::cedar_seg_death_delays[Number(s)]);
      if (rd8(s + kTimer) == 0) return Dead(s);
      cs::SetSub(s, 2);
      return;
    case 2:
    case 3:
      if (!cs::CountDown(s + kTimer)) return;
      cs::SetSub(s, 4);
      wr8(s + kTimer, 30);
      wr8(s + kObjFlags, 96);
      cs::LoadFrames(s, cd::cedar_seg_burst_frames);
      cedar_snd_req_106();
      return;
    case 4:
    case 5:
      cs::TickFrames(s);
      if (!cs::CountDown(s + kTimer)) return;
      cs::SetSub(s, 6);
      wr8(s + kTimer, 30);
      cs::SetPattern(s, kBlankPattern);
      return;
    default:
      if (cs::CountDown(s + kTimer)) Dead(s);
      return;
  }
}

// ---- The lead -----------------------------------------------------------------------------------

void LeadLook(uint32_t s) {
  const uint8_t dir = rd8(s + kDir) & 15;
  wr8(s + kLook, dir);
  wr8(s + kObjFlags, cd::cedar_seg_flags[dir]);
  wr8(s + kBase, uint8_t(cd::cedar_seg_lead_patterns[dir] + rd8(s + kToggle)));
}

void LeadAnimReset(uint32_t s) {
  wr8(s + kObjTimer, 8);
  wr8(s + kToggle, rd8(s + kToggle) ^ 1u);
  LeadLook(s);
}

void LeadAnim(uint32_t s) {
  if (cs::CountDown(s + kObjTimer)) return LeadAnimReset(s);
  if (rd8(s + kDir) != rd8(s + kLook)) LeadLook(s);
}

void LeadInit(uint32_t s) {
  const uint32_t h = Head(s);
  cs::Next(s);
  Common(s, kLeadBoxes);
  wr8(s + kObjHits, 2);
  wr8(s + kSeenHits, 2);
  wr8(s + kObjCollide, 132);
  wr16(s + kObjX + 2, rd16(h + kObjX + 2));
  wr16(s + kObjY + 2, rd16(h + kObjY + 2));
  wr32(s + kObjAnchorX, uint32_t(rd16(h + kObjX + 2)) << 16);
  wr32(s + kObjAnchorY, uint32_t(rd16(h + kObjY + 2)) << 16);
  wr8(s + kDir, rd8(h + kStartDir));
  wr8(s + kSubtype, rd8(h + kObjVariant));
  SpeedTable(s);
  wr8(s + kToggle, 0);
  LeadAnimReset(s);
  HistFill(s);
}

void Lost(uint32_t s) { cs::SetState(Head(s), 6); }

// A hit flashes the body for 20 frames with sound 103; the last one tells
// the head to kill the crawler.
void Hurt(uint32_t s) {
  const uint32_t h = Head(s);
  wr8(s + kSeenHits, rd8(s + kObjHits));
  if (rd8(s + kObjHits) == 0) wr8(h + kKill, 2);
  wr8(h + kFlash, 1);
  wr8(h + kFlashTimer, 20);
  cedar_snd_req_103();
}

void LeadRun(uint32_t s) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d7 = c.d7;
  cedar_seg_lead_steer();
  Move(s);
  LeadAnim(s);
  Pattern(s);
  if (rd8(Head(s) + kKill) != 0) return Die(s);
  if (cs::Beat(d7 & 0xff, 3) && rd8(s + kObjVisible) != 0) {
    c.a1 = s;
    cedar_obj_damage_by_shots();
    if (rd8(s + kObjHits) != rd8(s + kSeenHits)) return Hurt(s);
    c.a1 = s;
    cedar_obj_touch_player();
  }
  if (cs::U16(cs::X(s) - cs::ScrollX() + 80) >= 544) return Lost(s);
  if (cs::U16(cs::Y(s) - cs::ScrollY() + 80) >= 416) return Lost(s);
  // Only the picture is held back; the path goes on.
  if (cs::X(s) > kRightmost) wr16(s + kObjX + 2, cs::U16(kRightmost));
}

// ---- The followers ------------------------------------------------------------------------------

void FollowInit(uint32_t s) {
  const uint32_t front = rd32(s + kFront);
  cs::SetSub(s, 2);
  Common(s, kFollowBoxes);
  wr8(s + kObjBox, kFollowBox2);
  wr8(s + kTimer, cd::cedar_seg_follow_delays[Number(s)]);
  constexpr CedarRoutine kLooks[3] = {cedar_seg_look_a, cedar_seg_look_b, cedar_seg_look_c};
  wr32(s + kLookRoutine, cedar_routine_addr(kLooks[cd::cedar_seg_look_index[Number(s)]]));
  for (const uint32_t f : {uint32_t(kObjX), uint32_t(kObjY), uint32_t(kObjAnchorX), uint32_t(kObjAnchorY)})
    wr32(s + f, rd32(front + f));
  wr8(s + kSubtype, rd8(front + kSubtype));
  SpeedTable(s);
  wr8(s + kDir, rd8(front + kDir));
  wr8(s + kLook, rd8(front + kDir));
  wr8(s + kTurnOffset, 0);
  cedar_cpu.a1 = s;
  cedar_seg_look_a();
  cs::SetPattern(s, rd8(s + kBase));
  HistFill(s);
}

// The direction the segment in front had eight frames before its latest;
// a change sets the turn offset of looks A and B by its sense.
void FollowTurn(uint32_t s) {
  const uint32_t front = rd32(s + kFront);
  const uint8_t old = rd8(s + kDir);
  const uint8_t now = rd8(front + kHistory + ((rd16(front + kHistAt) - 9u) & 15));
  wr8(s + kLook, now);
  wr8(s + kDir, now);
  if (now != old) wr8(s + kTurnOffset, ((now - old) & 8) ? 16 : 0);
}

void FollowRun(uint32_t s) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d7 = c.d7;
  FollowTurn(s);
  Move(s);
  CallAt(s, kLookRoutine);
  Pattern(s);
  if (rd8(Head(s) + kKill) != 0) return Die(s);
  if (!cs::Beat(d7 & 0xff, 3)) return;
  c.a1 = s;
  cedar_obj_hit_by_shots();
  c.a1 = s;
  cedar_obj_touch_player();
}

void Looks(const uint8_t* patterns, bool turned) {
  const uint32_t s = cedar_cpu.a1;
  const uint8_t dir = rd8(s + kLook) & 15;
  wr8(s + kBase, patterns[dir]);
  wr8(s + kObjFlags, turned ? cd::cedar_seg_flags_turn[(dir + rd8(s + kTurnOffset)) & 31] : cd::cedar_seg_flags[dir]);
}

}  // namespace

void cedar_crawler_start() {
  const uint32_t h = cedar_cpu.a1;
  // All eight or none: a take that fails part-way gives back what it took.
  if (!cedar_group::Take(h, kBody, cd::kSegments)) return Drop(h);
  cs::CommonStart(h, cedar_crawler_step);
  wr8(h + kObjCollide, 128);
  wr16(h + kKill, 0);
  wr8(h + kObjHits, 2);
  wr8(h + kObjType, kCedarCrawlerType);
  if (rd8(h + kObjVariant) < kPlacedSubtypes) return;
  cedar_enemy::CountUp(kCedarCrawlerType);
  wr8(h + kStartDir, cedar_segments::Drawn(0x2109) ? 12 : 4);
  if (rd8(h + kObjVariant) == 8) {
    wr8(h + kObjVariant, 0);
    wr8(h + kStartDir, 12);
  }
  cedar_cpu.a1 = h;
}

void cedar_crawler_step() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t h = c.a1;
  const uint32_t d7 = c.d7;
  // The eight segments count among the pool's used objects but the runner
  // never finds them active. A count too small for them means the pool's
  // counts are wrong: the frame is skipped.
  if (cedar_group::Lower(kBody) < 0) {
    DebugPrint("cedar: the crawler head at 0x%08x found the runner's count %d below its eight segments; it skips "
               "the frame\n",
               unsigned(h), int(int16_t(d7)));
    c.d7 = d7;
    return;
  }
  switch (cs::State(h) >> 1) {
    case 0: return Wake(h);
    case 1: return Run(h);
    default: return End(h);
  }
}

void cedar_seg_lead_step() {
  const uint32_t s = cedar_cpu.a1;
  switch (cs::State(s) >> 1) {
    case 0: return LeadInit(s);
    case 1: return LeadRun(s);
    case 2: return Dying(s);
    case 3: return Lost(s);
    default: return;
  }
}

void cedar_seg_follow_step() {
  const uint32_t s = cedar_cpu.a1;
  switch (cs::State(s) >> 1) {
    case 0:
      if (cs::Sub(s) < 2) return FollowInit(s);
      // Until its delay ends the follower stays where it was set up.
      if (cs::CountDown(s + kTimer)) {
        cs::Next(s);
        cs::SetSub(s, 0);
      }
      return;
    case 1: return FollowRun(s);
    case 2: return Dying(s);
    default: return;
  }
}

void cedar_seg_look_a() { Looks(cd::cedar_seg_look_a, true); }
void cedar_seg_look_b() { Looks(cd::cedar_seg_look_b, true); }
void cedar_seg_look_c() { Looks(cd::cedar_seg_look_c, false); }
