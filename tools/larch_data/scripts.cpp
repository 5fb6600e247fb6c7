// LARCH's stage scripts, ours (titles/larch/data/README.md): the opening,
// the ten stages, the ending and the demonstration. A stage opens as every
// stage does (the controls locked, its tune and music, its introduction,
// the script halted; then a checkpoint and the replay to the first restart
// point), then sections of containers and enemy groups with their
// checkpoints, the play-count bonus near the end, and the boss last, the
// background standing while it lives.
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
Event Restart() { return Event{255, 255}; }

constexpr uint32_t kTunes[10] = {kScrTuneN, kScrTunei, kScrTunen, kScrTunes, kScrTuneN,
                                 kScrTunei, kScrTunen, kScrTunes, kScrTuneN, kScrTunei};

Script Stage(int32_t k) {
  const uint32_t intro = kScrIntro1 + uint32_t(k - 1);
  Script s = {
      Call(1, kScrLock), Call(1, kScrFastForwardOff), Call(1, kTunes[k - 1]), Call(1, kScrSilence),
      Call(1, kScrStageMusic), Task(1, 1, intro), Call(1, kScrHalt), Restart(),
      // The first section: a checkpoint, committed at once.
      Call(1, kScrRestartMusic), Call(1, kScrCheckpointSave), Call(1, kScrUnlock), Call(2, kScrBulletCap1 + uint32_t(k % 4)),
      Call(16, kScrCheckpointCommit), Place(uint8_t(40 + 12 * k), 48, (k + 1) % 16), Call(80, kScrSpawnGroup),
      Call(128, kScrSpawnGroup), Place(uint8_t(180 - 8 * k), 176, 4), Call(208, kScrSpawnGroup), Restart(),
  };
  if (k == 2) {
    // The interlude rides between the sections, the script halted.
    s.push_back(Task(2, 1, kScrInterlude));
    s.push_back(Call(1, kScrHalt));
    s.push_back(Restart());
  }
  const Script more = {
      Call(1, kScrCheckpointSave), Place(uint8_t(60 + 8 * k), 24, (3 * k) % 16), Call(64, kScrSpawnGroup),
      Call(104, kScrSpawnGroup), Place(uint8_t(200 - 10 * k), 140, 6 + k % 3), Call(172, kScrSpawnGroup),
      Task(3, 224, kScrPlayCountBonus), Restart(),
      // The boss, from the last checkpoint; the background stands.
      Call(1, kScrCheckpointCommit), Call(2, kScrClearScroll1 + uint32_t(k - 1)), Call(8, kScrBoss1 + uint32_t(k - 1)),
      Call(9, kScrHalt), Restart(),
  };
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

}  // namespace

std::vector<Script> StageScripts() {
  std::vector<Script> t;
  t.push_back({Task(1, 0, kScrOpening), Call(0, kScrHalt), Restart()});
  for (int32_t k = 1; k <= 10; ++k) t.push_back(Stage(k));
  t.push_back({Task(1, 1, kScrEnding), Call(1, kScrHalt), Restart()});
  // The demonstration: stage 1's ground, groups until the ship is lost.
  Script demo = {Call(1, kScrTuneN), Call(1, kScrStageMusic), Call(1, kScrUnlock), Call(1, kScrRead), Restart()};
  for (int32_t n = 0; n < 16; ++n) {
    const Script section = {Place(uint8_t(50 + 9 * n), 10, 6 + n % 3), Call(40, kScrSpawnGroup),
                            Call(90, kScrSpawnGroup), Call(140, kScrSpawnGroup), Call(190, kScrSpawnGroup), Restart()};
    demo.insert(demo.end(), section.begin(), section.end());
  }
  t.push_back(demo);
  return t;
}

}  // namespace larchdata
