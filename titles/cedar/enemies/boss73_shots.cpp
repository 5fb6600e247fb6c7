// The type-73 boss's volleys and debris: a volley is a muzzle that waits
// and releases three shots, its family (A from the core, B and C from a
// cannon) given by a record; debris bursts at random places of its spot
// until the boss is finished.
#include "titles/cedar/console/controller.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/boss73_common.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_boss {
namespace {

// Drives volley and debris objects, each a state machine on +64. Start makes a muzzle from the
// firing object; after its delay, Release turns it into up to three shots told apart by +variant 0
// to 2. The family record passed along decides placing, speeds, contact turn and slot reports, so
// the three families share one body of code. Offsets are reused by role: +80 is the rank in a
// volley object and the spot's x in debris, and +68 is the aim in a cannon but the cannon's
// address in its muzzle.
constexpr uint32_t kRank = 80, kCannon = 68, kSlot = 72, kReported = 73, kLife = 87, kSpotX = 80, kSpotY = 82,
                   kSpotMask = 84;

// Declared ahead because the family table names these routines and they in turn read the table.
void MuzzleA();
void MuzzleB();
void MuzzleC();
void ShotA();
void ShotB();
void ShotC();

struct Family {
  const Volley& volley;
  CedarRoutine muzzle, shot;
};
const Family kFamilies[3] = {{kVolleyA, MuzzleA, ShotA}, {kVolleyB, MuzzleB, ShotB}, {kVolleyC, MuzzleC, ShotC}};

int32_t ActivePort() { return 16 * int32_t(rd8(cedar_wram(kWrPlayer2Active))); }

// A pool-B object made one of the family's (its routine, the volley type).
bool TakeVolleyObject(CedarRoutine routine) {
  // The new object comes back in a0. It is counted under the volley type here, and RetireToPool is
  // given the same type at the end, so the two must stay paired.
  CedarCpuState& c = cedar_cpu;
  cedar_obj_alloc_b();
  if ((c.d0 & 0xffff) == 0) return false;
  const uint32_t n = c.a0;
  wr8(n + kObjState, kObjActive);
  wr32(n + kObjRoutine, cedar_routine_addr(routine));
  wr16(n + kObjRoutineOffset, 0);
  wr8(n + kObjOwnRoutine, 1);
  wr8(n + kObjCollide, 2);
  wr8(n + kObjType, kVolleyType);
  Count(kVolleyType, 1);
  wr32(n + kObjFrames, Addr(cedar_boss73_shared));
  return true;
}

void Start(const Family& f) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t from = c.a1;
  if (!TakeVolleyObject(f.muzzle)) return;
  const uint32_t m = c.a0;
  if (!f.volley.by_aim) {
    Place(m, X(from), int16_t(Y(from) + 16));
  } else {
    const bool right = rd8(from + kObjVariant) != 0;
    const Offset off = cedar_boss73_muzzle[right][rd8(from + kCannon) & 15];
    Place(m, int16_t(X(from) + off.x), int16_t(Y(from) + off.y));
    // The muzzle keeps the cannon's address, not its aim; the slot is copied now, as the cannon
    // may take another before the shots report.
    wr32(m + kCannon, from);
    wr8(m + kObjVariant, rd8(from + kObjVariant));
    wr8(m + kSlot, rd8(from + kSlot));
  }
  c.a1 = from;
}

void Release(const Family& f, uint32_t m) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t cannon = f.volley.by_aim ? rd32(m + kCannon) : 0;
  // The aim is read at release, so the shots follow the aim the cannon holds after the muzzle's
  // delay.
  const uint8_t aim = cannon != 0 ? uint8_t(rd8(cannon + kCannon) & 15) : 0;
  for (uint8_t k = 0; k < 3; ++k) {
    c.a1 = m;
    // An empty pool cuts the volley short, and the shots already made fly on.
    if (!TakeVolleyObject(f.shot)) break;
    const uint32_t s = c.a0;
    // All three shots take the rank the muzzle stored at set-up, so a rank change during the delay
    // does not split the volley.
    wr16(s + kRank, rd16(m + kRank));
    Place(s, X(m), Y(m));
    wr8(s + kObjVariant, k);
    wr8(s + kSlot, rd8(m + kSlot));
    c.a1 = m;
    cedar_spawn_mark_new();
    if (!f.volley.by_aim) {
      wr16(s + kObjSpeedX, 0);
      wr16(s + kObjSpeedY, uint32_t(cedar_boss73_speed_a[(rd16(m + kRank) / 8) & 15]));
      wr8(s + kObjFlags, 96);
    } else {
      wr16(s + kObjSpeedX, uint32_t(cedar_boss73_speed_aim[aim][k].x));
      wr16(s + kObjSpeedY, uint32_t(cedar_boss73_speed_aim[aim][k].y));
    }
    wr32(s + kObjScript, Addr(cedar_boss73_shot_scripts[k]));
  }
  c.a1 = m;
}

void Muzzle(const Family& f) {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr16(o + kRank, rd16(cedar_game_record(kGrRank)));
      wr8(o + kObjCountdown, f.volley.delay);
      wr8(o + kObjKind, 'A');
      Load(o, cedar_boss73_muzzle_script);
      cedar_snd_req_44();
      return NextState(o);
    case 1:
      if (Tick(o) != 0) return StepAndDraw(o);
      NextState(o);
      // The step has already moved on, so a volley refused here is dropped whole and the muzzle
      // retires on its next call.
      if (f.volley.needs_three && rd8(cedar_wram(kCedarPools[kPoolB].free_count)) < 3) return;
      return Release(f, o);
    default:
      return RetireToPool(o, kVolleyType);
  }
}

void Shot(const Family& f) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // d7 is kept and put back after the calls below, because the contact test needs the value it had
  // on entry.
  const uint32_t counter = c.d7;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      NextState(o);
      wr8(o + kObjKind, 'A');
      wr8(o + kObjCountdown, cedar_boss73_shot_delays[DelayTable(uint16_t(rd16(o + kRank)))][rd8(o + kObjVariant) % 3]);
      // Release has already stored the script, so a restart is enough here.
      cedar_anim2_restart();
      c.a1 = o;
      return;
    case 1:
      // While its delay runs the shot is drawn in place without moving; the delays by variant set
      // the three apart in time.
      if (rd8(o + 65) == 0) {
        if (Tick(o) == 0) wr8(o + 65, 2);
        cedar_snd_req_45();
        c.a1 = o;
        cedar_obj_draw();
        c.d7 = counter;
        return;
      }
      cedar_obj_move();
      c.a1 = o;
      cedar_obj_draw();
      c.a1 = o;
      c.d7 = counter;
      if (rd8(o + kObjVisible) == 0) {
        NextState(o);
        return RetireToPool(o, kVolleyType);
      }
      // Contact is tested on one frame in four. With frame counter 10 and d7 at 5 the sum is 15,
      // which is turn 3.
      if (((rd8(cedar_wram(kWrFrameCounter)) + counter) & 3) == f.volley.contact_frame) {
        cedar_obj_touch_player();
        c.a1 = o;
        c.d7 = counter;
      }
      // Shots 1 and 2 each report their slot once, on reaching Y 80 or less. Nothing is reported
      // until the left cannon has finished its opening and cleared the flag.
      if (f.volley.reports_slot && rd8(o + kObjVariant) != 0 && rd8(o + kReported) == 0 && Y(o) <= 80 &&
          Block(kWrLeftStarting) == 0) {
        wr8(o + kReported, 1);
        SetBlock(kWrSlotReport, rd8(o + kSlot));
        SetBlock(kWrSlotReport2, 1);
      }
      return;
    default:
      return RetireToPool(o, kVolleyType);
  }
}

void MuzzleA() { Muzzle(kFamilies[0]); }
void MuzzleB() { Muzzle(kFamilies[1]); }
void MuzzleC() { Muzzle(kFamilies[2]); }
void ShotA() { Shot(kFamilies[0]); }
void ShotB() { Shot(kFamilies[1]); }
void ShotC() { Shot(kFamilies[2]); }

uint8_t Random() {
  cedar_rand_next();
  return uint8_t(cedar_cpu.d0);
}

void Burst(uint32_t o) {
  const uint16_t mask = uint16_t(rd16(o + kSpotMask));
  // Each burst starts again from the stored spot, so the random shifts do not add up and drift.
  Place(o, I16(o + kSpotX), I16(o + kSpotY));
  wr8(o + kLife, kLargeLife);
  const uint8_t* script = cedar_boss73_debris_large;
  if (Bit(kSmallDebrisMask, Random())) {
    wr8(o + kLife, kSmallLife);
    script = cedar_boss73_debris_small;
  }
  // The shift is centred on the spot: mask 31 gives 0 to 31 less 16, so -16 to 15, and mask 0
  // gives no shift.
  wr16(o + kObjX + 2, uint32_t(X(o) + (Random() & mask) - (mask + 1) / 2));
  wr16(o + kObjY + 2, uint32_t(Y(o) + (Random() & mask) - (mask + 1) / 2));
  // A random wait of 1 ends in this same call, as the caller falls through to the tick; 0 wraps
  // and lasts 256 calls.
  wr8(o + kObjCountdown, Random());
  Load(o, script);
}

}  // namespace
}  // namespace cedar_boss

namespace cb = cedar_boss;

void cedar_boss73_volley_a() { cb::Start(cb::kFamilies[0]); }
void cedar_boss73_volley_b() { cb::Start(cb::kFamilies[1]); }
void cedar_boss73_volley_c() { cb::Start(cb::kFamilies[2]); }

void cedar_boss73_debris() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      cb::NextState(o);
      wr8(o + kObjKind, 'A');
      wr8(o + kObjSize, 15);
      wr32(o + kObjFrames, Addr(cb::cedar_boss73_shared));
      if (!(rd8(cedar_wram(kWrFrameCounter)) & 0x10)) cedar_pad_set_actuator(cb::ActivePort(), 0, 14, 90);
      return;
    case 1:
      if (cb::Finished()) return cb::NextState(o);
      switch (rd8(o + 65)) {
        case 0:
          wr8(o + 65, 2);
          cb::Burst(o);
          [[fallthrough]];
        case 2:
          if (cb::Tick(o) != 0) return;
          wr8(o + 65, 4);
          cedar_snd_req_87();
          cedar_pad_set_actuator(cb::ActivePort(), 1, 10, 90);
          return;
        default: {
          const uint8_t life = rd8(o + cb::kLife) - 1u;
          wr8(o + cb::kLife, life);
          // The call that brings the life to 0 does not draw, so a life of 20 is drawn 19 times.
          // The next call then bursts anew.
          if (life != 0) return cb::StepAndDraw(o);
          wr8(o + 65, 0);
          return;
        }
      }
    default:
      cb::NextState(o);
      return cb::RetireToPool(o, cb::kDebrisType);
  }
}
