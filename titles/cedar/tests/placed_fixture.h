// The fixture of the small placed objects' and effects' tests: a work RAM
// with the player's record and box, the camera at the test's place, pools
// B-E taken in order up to a limit the test sets, pool F's slots, and
// logging neighbours (the draw marks the object visible).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/surface.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace placedtest {

inline int16_t S16(uint32_t at) { return int16_t(rd16(at)); }
inline int16_t X(uint32_t o) { return S16(o + kObjX + 2); }
inline int16_t Y(uint32_t o) { return S16(o + kObjY + 2); }
inline uint8_t W8(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
inline void Set8(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }
inline void Set16(uint32_t at, uint32_t v) { wr16(cedar_wram(at), v); }
inline uint32_t RoutineAt(CedarRoutine r) { return cedar_routine_addr(r); }
inline uint32_t PlayerRoutine() { return rd32(cedar_game_record(kGrPlayerRoutine)); }

class Placed : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    // The player's box: 8 to each side, 16 up and down about a point 16
    // above his feet.
    wr8(p_ + 28, 16);
    wr8(p_ + 29, 0);
    wr8(p_ + 30, 16);
    wr8(p_ + 31, 8);
    limit_.clear();
    freed_.clear();
    const char* letters = "ABCDE";
    for (int pool = kPoolA; pool <= kPoolE; ++pool) {
      const char name[] = {'c', 'e', 'd', 'a', 'r', '_', 'o', 'b', 'j', '_', 'a', 'l', 'l', 'o', 'c', '_',
                           char('a' + pool), 0};
      Hook(name, [this, pool] { Take(pool); });
      std::string free_name = "cedar_obj_free_";
      free_name += char('a' + pool);
      Hook(free_name, [this, pool, letters] {
        const uint32_t o = cedar_cpu.a1;
        if (rd8(o + kObjPool) != uint8_t(letters[pool])) return;
        std::memset(Mem(o), 0, kCedarObjectBytes);
        wr8(o + kObjPool, uint8_t(letters[pool]));
        freed_.push_back(o);
      });
    }
    Hook("cedar_obj_draw", [] { wr8(cedar_cpu.a1 + kObjVisible, 1); });
  }
  static void Hook(const std::string& name, std::function<void()> f) { coretest::Hook(name, std::move(f)); }
  // The next record of the pool whose type and state are 0 (none past the
  // test's limit).
  void Take(int pool) {
    int used = 0;
    for (int k = 0; k < kCedarPools[pool].count; ++k)
      if (rd8(cedar_pool_object(pool, k) + kObjType) != 0 || rd8(cedar_pool_object(pool, k) + kObjState) != 0) ++used;
    const auto lim = limit_.find(pool);
    if (lim != limit_.end() && used >= lim->second) return set_w(cedar_cpu.d0, 0);
    for (int k = 0; k < kCedarPools[pool].count; ++k) {
      const uint32_t o = cedar_pool_object(pool, k);
      if (rd8(o + kObjType) != 0 || rd8(o + kObjState) != 0) continue;
      std::memset(Mem(o), 0, kCedarObjectBytes);
      wr8(o + kObjPool, uint8_t("ABCDE"[pool]));
      wr8(o + kObjType, 0xff);  // taken: the routine writes its own type
      cedar_cpu.a0 = o;
      set_w(cedar_cpu.d0, 1);
      return;
    }
    set_w(cedar_cpu.d0, 0);
  }
  // A placed object of the pool at (x, y), its type routine run.
  uint32_t Place(int pool, CedarRoutine start, int16_t x, int16_t y, uint8_t sub = 0) {
    Take(pool);
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kObjType, 0);
    wr16(o + kObjX + 2, uint32_t(x));
    wr16(o + kObjY + 2, uint32_t(y));
    wr8(o + kObjVariant, sub);
    wr8(o + kObjState, kObjSetupPending);  // placed, as the placement leaves it
    cedar_cpu.a1 = o;
    if (start != nullptr) start();
    return o;
  }
  void Player(int16_t x, int16_t y, uint8_t air = 0) {
    wr16(p_ + kObjX + 2, uint32_t(x));
    wr16(p_ + kObjY + 2, uint32_t(y));
    wr8(cedar_wram(kWrPlayerMotion), air);
  }
  static void Camera(int16_t x, int16_t y) {
    Set16(kWrCameraX + 2, uint32_t(x));
    Set16(kWrCameraY + 2, uint32_t(y));
  }
  // The player's copies and the frame counter, as a frame begins.
  void Copy() {
    wr16(cedar_wram(kWrPlayerX), rd16(p_ + kObjX + 2));
    wr16(cedar_wram(kWrPlayerY), rd16(p_ + kObjY + 2));
    Set8(kWrFrameCounter, W8(kWrFrameCounter) + 1u);
  }
  // A frame of one object's routine: the copies, then the routine with
  // a1 the object and d7 the count.
  void Frame(CedarRoutine r, uint32_t o, uint32_t d7 = 0) {
    Copy();
    cedar_cpu.a1 = o;
    cedar_cpu.d7 = d7;
    r();
  }
  // The frame counter set so that the next frame's (counter + d7) has the
  // given low bits.
  static void BeatNext(uint32_t low) { Set8(kWrFrameCounter, (low - 1u) & 0xff); }
  static uint32_t PoolF(int slot, uint8_t sub, int16_t x, int16_t y, uint8_t state = kObjActive) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * uint32_t(slot));
    wr8(f + kObjState, state);
    wr8(f + kObjType, 3);
    wr8(f + kObjVariant, sub);
    wr16(f + kObjX + 2, uint32_t(x));
    wr16(f + kObjY + 2, uint32_t(y));
    Set8(kCedarPoolFUsed, W8(kCedarPoolFUsed) + 1u);
    return f;
  }
  static int CallsTo(const std::string& name) {
    int n = 0;
    for (const std::string& c : coretest::Calls()) n += c == name;
    return n;
  }
  bool Freed(uint32_t o) const {
    for (uint32_t f : freed_)
      if (f == o) return true;
    return false;
  }

  uint32_t p_ = 0;
  std::map<int, int> limit_;
  std::vector<uint32_t> freed_;
};

}  // namespace placedtest
