// LARCH's stage scripts, ours (titles/larch/data/README.md): the opening,
// the ten stages, the ending and the demonstration. A stage opens as every
// stage does (the controls locked, its tune and music, its introduction,
// the script halted; then a checkpoint and the replay to the first restart
// point), then sections of containers and riders with their checkpoints
// (stage 6 with two halts, each a spawn schedule while the background
// stands), the play-count bonus near the end, and the boss last with the
// stage's spawn schedule, the background standing while it lives (stage 8
// starts its schedule while the background still moves).
#include "tools/larch_data/motion.h"

namespace larchdata {

namespace {

Event Call(uint8_t trigger, uint32_t routine) { return Event{254, trigger, routine}; }
Event Task(int32_t slot, uint8_t trigger, uint32_t routine) {
  return Event{uint8_t(250 + slot - 1), trigger, routine};
}
Event Place(uint8_t x, uint8_t trigger, int32_t container) {
  return Event{x, trigger, 0, int32_t(kTplContainer1) + container};
}
Event PlaceTemplate(uint8_t x, uint8_t trigger, uint32_t templ) { return Event{x, trigger, 0, int32_t(templ)}; }
Event Restart() { return Event{255, 255}; }

// An event into the section from `from`, after those of its trigger.
void Insert(Script& s, size_t from, const Event& e) {
  size_t at = from;
  while (at < s.size() && s[at].command != 255 && s[at].trigger <= e.trigger) ++at;
  s.insert(s.begin() + long(at), e);
}

constexpr uint32_t kTunes[10] = {kScrTuneN, kScrTunei, kScrTunen, kScrTunes, kScrTuneN,
                                 kScrTunei, kScrTunen, kScrTunes, kScrTuneN, kScrTunei};

// The stage's boss schedule.
constexpr uint32_t kSchedules[10] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11};

Script Stage(int32_t k) {
  const uint32_t intro = kScrIntro1 + uint32_t(k - 1);
  const bool late = k > 5;  // the later stages' riders are of kind 0x21
  const uint32_t top = late ? kScrKind21T2 : kScrKind20T4, left = late ? kScrKind21L5 : kScrKind20L3,
                 right = late ? kScrKind21R4 : kScrKind20R5, variant = late ? kScrKind31L5 : kScrKind30L6,
                 variant_right = late ? kScrKind31R7 : kScrKind30R6;
  const uint32_t schedule = kScrSchedule0 + kSchedules[k - 1];
  Script s = {
      Call(1, kScrLock), Call(1, kScrFastForwardOff), Call(1, kTunes[k - 1]), Call(1, kScrSilence),
      Call(1, kScrStageMusic), Task(1, 1, intro), Call(1, kScrHalt), Restart(),
      // The first section: a checkpoint, committed at once.
      Call(1, kScrRestartMusic), Call(1, kScrCheckpointSave), Call(1, kScrUnlock), Call(2, kScrBulletCap1 + uint32_t(k % 4)),
      Call(16, kScrCheckpointCommit), Place(uint8_t(40 + 12 * k), 48, (k + 1) % 16), Call(80, top),
      Call(128, left), Place(uint8_t(180 - 8 * k), 176, 4), Call(208, variant), Restart(),
  };
  // Stages 4 and 8: the guards patrol the first section's sides.
  if (k == 4 || k == 8) s.insert(s.end() - 3, Call(150, kScrSpawnGuards));
  if (k == 6) {
    // Two halts: a schedule while the background stands, ended by the empty
    // task on its slot.
    const Script halts = {
        Call(1, kScrCheckpointSave), Call(30, right), Task(2, 60, kScrSchedule5), Call(60, kScrWait600),
        Task(2, 61, kScrEmpty), Call(120, top), Task(2, 160, kScrSchedule6), Call(160, kScrWait600),
        Task(2, 161, kScrEmpty), Restart(),
    };
    s.insert(s.end(), halts.begin(), halts.end());
  }
  if (k == 2) {
    // The interlude rides between the sections, the script halted.
    s.push_back(Task(2, 1, kScrInterlude));
    s.push_back(Call(1, kScrHalt));
    s.push_back(Restart());
  }
  const Script more = {
      Call(1, kScrCheckpointSave), Place(uint8_t(60 + 8 * k), 24, (3 * k) % 16), Call(64, top),
      // Turrets on the ground: set 1 in stages 3 and 7, set 2 in 5 and 9;
      // the obstacle in stage 9.
      PlaceTemplate(40, 80, k == 3 || k == 7 ? kTplTurret1 : kTplTurret1 + 2),
      PlaceTemplate(184, 80, k == 3 || k == 7 ? kTplTurret1 + 1 : kTplTurret1 + 3), Call(104, variant_right), Place(uint8_t(200 - 10 * k), 140, 6 + k % 3),
      Call(172, k % 2 != 0 ? kScrKind44X32 + uint32_t(k % 3) : kScrKind26T3 + uint32_t(k % 4)),
      Call(200, right), Task(3, 224, kScrPlayCountBonus), Restart(),
  };
  const size_t turrets = s.size() + 3;
  s.insert(s.end(), more.begin(), more.end());
  if (k != 3 && k != 5 && k != 7 && k != 9) s.erase(s.begin() + long(turrets), s.begin() + long(turrets) + 2);
  const size_t section = turrets - 3;
  if (k == 9) Insert(s, section, Call(120, kScrSpawnObstacle));
  // The big target in stages 2 and 5; window snipers in the ghost town and
  // the fort (stages 6 and 10), at the section's start and past its middle.
  if (k == 2 || k == 5) Insert(s, section, Call(70, k == 2 ? kScrKind4fT3 : kScrKind4fT5));
  if (k == 6 || k == 10) {
    Insert(s, section, Call(30, kScrKind46));
    Insert(s, section, Call(180, kScrKind46Right));
  }
  // The boss, from the last checkpoint; the background stands.
  Script boss = {Call(1, kScrCheckpointCommit), Call(2, kScrClearScroll1 + uint32_t(k - 1)),
                 Task(2, 4, schedule), Call(8, kScrBoss1 + uint32_t(k - 1)), Call(9, kScrHalt), Restart()};
  if (k == 8) {
    // Stage 8's schedule starts in the last section, the background moving.
    s.insert(s.end() - 2, Task(2, 208, schedule));
    boss.erase(boss.begin() + 2);
  }
  s.insert(s.end(), boss.begin(), boss.end());
  return s;
}

}  // namespace

std::vector<Script> StageScripts() {
  std::vector<Script> t;
  t.push_back({Task(1, 0, kScrOpening), Call(0, kScrHalt), Restart()});
  for (int32_t k = 1; k <= 10; ++k) t.push_back(Stage(k));
  t.push_back({Task(1, 1, kScrEnding), Call(1, kScrHalt), Restart()});
  // The demonstration: stage 1's ground, riders and troops until the ship
  // is lost.
  Script demo = {Call(1, kScrTuneN), Call(1, kScrStageMusic), Call(1, kScrUnlock), Call(1, kScrRead), Restart()};
  for (int32_t n = 0; n < 16; ++n) {
    const Script section = {Place(uint8_t(50 + 9 * n), 10, 6 + n % 3), Call(40, kScrKind20T4),
                            Call(90, kScrKind26T3 + uint32_t(n % 4)), Call(140, kScrKind20L3),
                            Call(190, n % 2 != 0 ? kScrKind44X192 : kScrKind21R4), Restart()};
    demo.insert(demo.end(), section.begin(), section.end());
  }
  t.push_back(demo);
  return t;
}

}  // namespace larchdata
