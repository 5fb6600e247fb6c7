// LARCH's stage bosses built so far (titles/larch/data/README.md): the
// stage 10 boss (kind 0x6A), the fort's cannon wagon, and its fan bullets;
// moves and lengths ours where the game names the programs by role.
#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

constexpr Step kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

// The fan's three rows (aim up to 14, 15-17, above 17): five directions
// each, a pixel or two a frame.
constexpr int8_t kFans[3][5][2] = {
    {{2, -1}, {2, -2}, {1, -2}, {0, -2}, {-1, -2}},
    {{1, -2}, {1, -1}, {0, -2}, {-1, -1}, {-1, -2}},
    {{1, -2}, {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}},
};

}  // namespace

void AddBossPrograms(std::vector<Motion>& p) {
  Motion* b = &p[kProgBoss6a];
  constexpr uint8_t kLook = 98, kColour = 15;
  b[kBoss6aEntry] = {{{40, kLook, kColour, 0, -2}, kCall, kEnd}, kRoutineBoss6aFireA};
  b[kBoss6aF1] = {{{30, kLook, kColour, 1, 0}, {30, kLook, kColour, 1, -1}, kCall, kEnd}, kRoutineBoss6aFireB};
  b[kBoss6aF2] = {{{30, kLook, kColour, -1, 0}, {30, kLook, kColour, -1, 1}, kCall, kEnd}, kRoutineBoss6aFireB};
  b[kBoss6aG1] = {{{40, kLook, uint8_t(kColour - 1), 1, 1}, kCall, kEnd}, kRoutineBoss6aFireA};
  b[kBoss6aG2] = {{{40, kLook, uint8_t(kColour - 1), -1, 0}, kCall, kEnd}, kRoutineBoss6aFireA};
  Motion& fin = b[kBoss6aFinal];
  fin.steps = {{10, 176, kColour, 0, 0}, {10, 178, kColour, 0, 1}, {10, 180, kColour, 0, 0}};
  for (int n = 0; n < 4; ++n) {
    fin.steps.push_back({3, 0, kColour, 0, 0});
    fin.steps.push_back({3, 182, kColour, 0, 0});
  }
  fin.steps.push_back({40, 182, kColour, 0, 0});
  fin.steps.push_back(kEnd);
  b[kBoss6aDeath] = {{kCall, kEnd}, kRoutineBoss6aHit};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 5; ++k) {
      const uint32_t n = kBoss6aFan + uint32_t(5 * row + k);
      b[n] = {{{200, 212, 2, kFans[row][k][0], kFans[row][k][1]}, kChain}, kProgBoss6a + n};
    }
  }
}

void AddBossTemplates(std::vector<Template>& t) {
  Template& b = t[kTplBoss6a];
  b.kind = 0x6A;
  b.hits = 3;
  b.counter_a = 4;
  b.x = 120;
  b.y = 255;
  b.score_index = 120;
  b.bank_request = 4;
  b.shot_half_w = b.shot_half_h = 14;
  b.body_half_w = b.body_half_h = 12;
  b.state = 128;
  b.step_timer = 1;
  b.program = kProgBoss6a + kBoss6aEntry;
  b.death = kProgBoss6a + kBoss6aDeath;
  Template& f = t[kTplBoss6aFan];
  f.kind = 114;
  f.hits = 1;
  f.shot_half_w = f.shot_half_h = 6;
  f.body_half_w = f.body_half_h = 6;
  f.state = 128;
  f.step_timer = 1;
  f.program = kProgBoss6a + kBoss6aFan;
  f.death = kProgEnd;
}

}  // namespace larchdata
