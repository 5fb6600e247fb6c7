// The script engine: loading the four modes' scripts, the interpreter and
// the control commands.
#include <algorithm>
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

using namespace cpu_code;

// The cursor and flags shared by the interpreter's functions, for whichever side is cur_work().
// cpu_script_pc points base, pc and length at the script of the side's current mode; cont tells
// cpu_script_run to read another command, and fault ends the pass. A command can change the mode,
// so the readers refresh the cursor through cpu_script_pc instead of keeping it from one command
// to the next.
CpuEngine cpu_engine{};

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
PlayerWork& Opp(PlayerWork& p) { return *p.opponent.get(); }

uint16_t U16(int32_t v) { return uint16_t(v); }

// The pick table byte i (null or short tables give 0).
uint8_t Pick(const void* table, uint32_t i) {
  return table != nullptr ? static_cast<const uint8_t*>(table)[i] : 0;
}

}  // namespace

const void* cpu_slot(const PlayerWork& p, int slot) {
  return side_routine_slots()[p.side & 1].slots[slot].get();
}

// Stops this side's scripts for good as far as the interpreter goes: cpu_script_run returns at
// once while cpu_halted is set. The function returns normally, so callers must return or test
// fault themselves. The message is printed for the first halt only, whichever side it was.
void cpu_halt(const char* why) {
  PlayerWork& p = Me();
  static bool reported = false;
  if (!reported) {
    FaultPrint("side %d: the computer's script stops (%s) in mode %d at %d\n", int(p.side), why, int(p.script_mode),
               cpu_engine.pc != nullptr ? int(*cpu_engine.pc) : -1);
  }
  reported = true;
  p.cpu_halted = 1;
  cpu_engine.fault = true;
  cpu_engine.cont = 0;
}

// The mask word of the side's level holds 32 equally weighted outcomes, one per bit. A draw of 37
// tests bit 37 & 31 = 5, so a word with 8 bits set passes for 8 of the 32 positions. The draw
// comes before the level test, so a refused level uses up a random number too.
bool cpu_chance(const void* masks) {
  const uint8_t draw = rand8();
  const PlayerWork& p = Me();
  if (p.level < 0 || p.level >= kLevels) {
    static bool reported = false;
    if (!reported) FaultPrint("side %d: computer level %d is outside 0-31\n", int(p.side), int(p.level));
    reported = true;
    return false;
  }
  return (cpu_table_word(masks, uint32_t(p.level)) >> (draw & 31) & 1) != 0;
}

void cpu_pattern_flags_save() {
  PlayerWork& p = Me();
  std::memcpy(p.saved_pattern_flag, p.pattern_flag, sizeof p.pattern_flag);
}

void cpu_pattern_flags_restore() {
  PlayerWork& p = Me();
  for (int i = 0; i < kPatternSlots; ++i) {
    p.pattern_flag[i] = p.saved_pattern_flag[i];
    // A slot whose flag is off keeps no cooldown; commands 31 and 32 hold to the same rule.
    if (p.pattern_flag[i] == 0) p.pattern_cooldown[i] = 0;
  }
}

// Takes the two script tables from the side's slots, which cpu_script_load and cpu_script_reload
// then use as they find them. This has to run before the first cpu_script_step of a side.
void cpu_script_restart() {
  PlayerWork& p = Me();
  p.loaded_script_no = p.cpu_caution;
  p.script_table = cpu_slot(p, kSlotMainScripts);
  p.group_table = cpu_slot(p, kSlotSubGroups);
  cpu_script_load();
}

void cpu_script_load() {
  PlayerWork& p = Me();
  const uint32_t n = uint32_t(p.loaded_script_no);
  p.watch_flag = 0;
  p.main_script = static_cast<const uint8_t*>(cpu_table_ptr(p.script_table.get(), n));
  // Byte 0 of a script is its header, not a command, which is why the counters start at 1. An
  // empty script gets header 0 without being read.
  p.main_header = cpu_script_length(p.main_script.get()) != 0 ? p.main_script.get()[0] : 0;
  p.main_pc = 1;
  const void* group = cpu_table_ptr(p.group_table.get(), n);
  // Entry 0 of the group is its pick table: 32 bytes for the usual draw and 32 more used while
  // alt_pick is set. A draw of 70 gives 70 & 31 = 6, or 38 with alt_pick.
  const uint8_t pick = Pick(cpu_table_ptr(group, 0), (rand8() & 31) + (p.alt_pick != 0 ? 32 : 0));
  p.sub_pick = int8_t(pick);
  // The scripts follow the pick table in the group, so pick 2 is entry 3.
  p.sub_script = static_cast<const uint8_t*>(cpu_table_ptr(group, 1u + pick));
  p.sub_header = cpu_script_length(p.sub_script.get()) != 0 ? p.sub_script.get()[0] : 0;
  p.sub_pc = 1;
}

void cpu_script_reload() {
  Me().watch_flag = 0;
  cpu_script_load();
  cpu_engine.cont = 1;
}

namespace {

// The script, pick and flag of a reaction or pattern group entry.
struct Loaded {
  const uint8_t* script;
  uint8_t pick;
};
// Groups lie in pairs: kind 3 has its pick table at entry 6 and its scripts at entry 7. The range
// test on k comes before kCpuAltHalfKind is indexed.
Loaded GroupLoad(const void* groups, uint32_t k, bool alt_allowed) {
  PlayerWork& p = Me();
  const void* picks = cpu_table_ptr(groups, 2 * k);
  const void* scripts = cpu_table_ptr(groups, 2 * k + 1);
  uint32_t half = 0;
  // The second half of the picks is taken when a threshold drawn from 16 is at least the side's
  // vitality, so it comes up more readily as vitality falls. The draw is made only for kinds that
  // have such a half, so the number of random draws depends on the kind.
  if (alt_allowed && k < uint32_t(kReactKinds) && kCpuAltHalfKind[k] != 0 &&
      kCpuVitalityPicks[rand8() & 15] >= p.vitality) {
    half = 32;
  }
  const uint8_t pick = Pick(picks, (rand8() & 31) + half);
  return {static_cast<const uint8_t*>(cpu_table_ptr(scripts, pick)), pick};
}

// The flag byte at position 1: the counter starts at 2 and the flag is 1.
void Start(const uint8_t* script, uint8_t& header, int16_t& pc, uint8_t& flag) {
  const uint16_t length = cpu_script_length(script);
  header = length > 0 ? script[0] : 0;
  // Only bit 0 marks a flag byte; otherwise byte 1 is already the first command. A script shorter
  // than two bytes starts at 1, outside its length, and the first read halts the side.
  const bool flagged = length > 1 && (script[1] & 1) != 0;
  pc = flagged ? 2 : 1;
  flag = flagged ? 1 : 0;
}

}  // namespace

void cpu_react_script_load() {
  PlayerWork& p = Me();
  p.watch_flag = 0;
  // The kind goes through uint8_t so that a negative one cannot become a huge 32-bit index: -1
  // turns into 255, which also rules out the alternative half if there are fewer kinds than that.
  const Loaded l = GroupLoad(cpu_slot(p, kSlotReactGroups), uint32_t(uint8_t(p.react_kind)), true);
  p.react_script = l.script;
  p.react_pick = int8_t(l.pick);
  Start(l.script, p.react_header, p.react_pc, p.react_flag);
}

void cpu_pattern_script_load() {
  PlayerWork& p = Me();
  p.watch_flag = 0;
  const Loaded l = GroupLoad(cpu_slot(p, kSlotPatternGroups), uint32_t(uint8_t(p.pattern_slot)), false);
  p.pattern_script = l.script;
  p.pattern_pick = int8_t(l.pick);
  Start(l.script, p.pattern_header, p.pattern_pc, p.pattern_flag_byte);
}

void cpu_script_step() {
  PlayerWork& p = Me();
  p.script_result = 0;
  p.untouchable_step = 0;
  // A changed cpu_caution swaps the main and sub scripts before anything is read. The mode stays,
  // so a side in mode 2 or 3 goes on in its reaction or pattern script.
  if (p.cpu_caution != p.loaded_script_no) {
    p.loaded_script_no = p.cpu_caution;
    p.resume_main = 0;
    cpu_script_reload();
  }
  cpu_script_run();
}

// Control commands normally leave cont at 1 and the loop reads on; an action command leaves it at
// 0, so a pass ends with one action stored for the side to carry out.
void cpu_script_run() {
  PlayerWork& p = Me();
  if (p.cpu_halted != 0) return;
  cpu_engine.fault = false;
  for (int n = 0;; ++n) {
    // Control commands can jump back to the start, so a script without an action would loop here
    // for ever. Unlike cpu_halt this leaves cpu_halted alone, and a later pass tries again.
    if (n >= kCpuPassCommands) {
      static bool reported = false;
      if (!reported) {
        FaultPrint("side %d: the computer's script reads %d commands in one pass in mode %d at %d; the side stops "
                   "acting this frame\n",
                   int(p.side), n, int(p.script_mode), int(cpu_script_pc()));
      }
      reported = true;
      cpu_engine.frame_stop = true;
      return;
    }
    cpu_engine.cont = 0;
    const uint8_t b = cpu_script_read();
    if (cpu_engine.fault) return;
    if ((b & 0x80) != 0) {
      cpu_control_cmd(b);
    } else {
      cpu_action_cmd(b);
    }
    if (cpu_engine.fault || cpu_engine.cont == 0) return;
  }
}

int16_t cpu_script_pc() {
  PlayerWork& p = Me();
  switch (p.script_mode) {
    case 0: cpu_engine.base = p.main_script.get(); cpu_engine.pc = &p.main_pc; break;
    case 1: cpu_engine.base = p.sub_script.get(); cpu_engine.pc = &p.sub_pc; break;
    case 2: cpu_engine.base = p.react_script.get(); cpu_engine.pc = &p.react_pc; break;
    case 3: cpu_engine.base = p.pattern_script.get(); cpu_engine.pc = &p.pattern_pc; break;
    default:
      cpu_engine.base = nullptr;
      // Cleared before cpu_halt, which reads through pc for its message and prints -1 when it is
      // null.
      cpu_engine.pc = nullptr;
      cpu_engine.length = 0;
      cpu_halt("a mode outside 0-3");
      return 0;
  }
  cpu_engine.length = cpu_script_length(cpu_engine.base);
  return *cpu_engine.pc;
}

// A failed read returns 0, which is also a valid byte, so callers that act on the value test fault
// first.
uint8_t cpu_script_read() {
  const int16_t pc = cpu_script_pc();
  if (cpu_engine.pc == nullptr) return 0;
  if (pc < 0 || pc >= cpu_engine.length) {
    cpu_halt("a read outside the script");
    return 0;
  }
  ++*cpu_engine.pc;
  return cpu_engine.base[pc];
}

// Peeks without moving the counter. The byte is in the low bits and the next position starts at
// bit 16: byte 0x0c at position 5 gives 0x0006000c. A failed peek has byte 0.
uint32_t cpu_script_byte_at(int32_t position) {
  cpu_script_pc();
  if (position < 0 || position >= cpu_engine.length) {
    if (cpu_engine.pc != nullptr) cpu_halt("a read outside the script");
    return uint32_t(position + 1) << 16;
  }
  return cpu_engine.base[position] | uint32_t(position + 1) << 16;
}

// Walks forward command by command from the counter, stepping over operands, so an operand that
// happens to equal the target is not taken for it. The counter moves only when the target is
// found, to the byte after it.
void cpu_script_skip_to(uint8_t target) {
  int32_t at = cpu_script_pc();
  if (cpu_engine.pc == nullptr) return;
  const int32_t length = cpu_engine.length;
  while (true) {
    if (at < 0 || at >= length) {
      cpu_halt("a skip outside the script");
      return;
    }
    const uint8_t c = cpu_engine.base[at];
    if (c == target) {
      *cpu_engine.pc = int16_t(at + 1);
      return;
    }
    if (c >= 0x80 && c <= 0x87) {
      cpu_halt("a skip meets a restart or sub-script command");
      return;
    }
    if (c >= 0x80 ? CommandOf(c) >= kCommands : ActionOf(c) >= kActions) {
      cpu_halt("a byte that is no command");
      return;
    }
    // The byte after the command is handed over because a command's length can depend on it, as
    // with action 7 in cpu_action_cmd. At the script's end 0 stands in, and the test at the top of
    // the loop catches an overrun.
    at += 1 + SkipOperands(c, at + 1 < length ? cpu_engine.base[at + 1] : 0);
  }
}

// Passes `n` bytes over unread (a dropped command).
static void Drop(int32_t n) {
  const int16_t pc = cpu_script_pc();
  if (cpu_engine.pc == nullptr) return;
  // Landing exactly on the end is allowed: counter 20 plus 5 in a script of 25 bytes passes, and
  // only a further read would halt.
  if (pc + n > cpu_engine.length) {
    cpu_halt("a skip outside the script");
    return;
  }
  *cpu_engine.pc = int16_t(pc + n);
}

void cpu_action_cmd(uint8_t byte) {
  PlayerWork& p = Me();
  const uint8_t a = ActionOf(byte);
  if (a >= kActions) {
    cpu_halt("a byte that is no command");
    return;
  }
  p.action = int8_t(a);
  const int count = kActionInfo[a].operands;
  for (int i = 0; i < count && !cpu_engine.fault; ++i) p.operand[i] = cpu_script_read();
  // A first operand from 0xc0 to 0xcf brings a second one. Left unread, it would be taken for the
  // next command.
  if (a == 7 && (p.operand[0] & 0xf0) == 0xc0 && !cpu_engine.fault) p.operand[1] = cpu_script_read();
}

namespace {

void SubReturn(PlayerWork& p) {
  if (p.script_mode == 1) {
    p.subcall_armed = 0;
    p.subcall_delay = p.subcall_cooldown = 0;
    p.script_mode = 0;
    p.mode_step = p.action_step = 0;
    p.script_result = 1;
    if (p.resume_main == 0) p.main_pc = 1;
    p.resume_main = 0;
    cpu_sub_trigger();
    cpu_pattern_flags_restore();
  } else if (p.script_mode == 0) {
    p.main_pc = 1;
  }
}

void SubNext(PlayerWork& p) {
  if (p.script_mode == 0) {
    cpu_enter_sub();
  } else if (p.script_mode == 1) {
    // Moves to a freshly drawn sub-script without leaving mode 1. The flags go back to those saved
    // when the side left the main script; no new save is made, so changes by one sub-script do not
    // carry into the next.
    cpu_pattern_flags_restore();
    cpu_script_reload();
  }
}

bool Airborne(const PlayerWork& o) { return o.air_state != 0; }

}  // namespace

void cpu_enter_sub() {
  PlayerWork& p = Me();
  p.script_mode = 1;
  p.mode_step = p.action_step = 0;
  // Saved before the sub-script can run commands 31 or 32, since SubReturn and SubNext put these
  // values back.
  cpu_pattern_flags_save();
  p.script_result = 1;
  cpu_script_reload();
}

void cpu_control_cmd(uint8_t byte) {
  PlayerWork& p = Me();
  const uint8_t k = CommandOf(byte);
  if (k >= kCommands) {
    cpu_halt("a byte that is no command");
    return;
  }
  // Refused commands end the pass with result -1, since cont is still 0 here. In mode 3 the
  // pattern is also marked as not started and blocked.
  if (kCommandInfo[k].refused && (p.script_mode == 2 || p.script_mode == 3)) {
    p.script_result = -1;
    if (p.script_mode == 3) {
      p.pattern_started = 0;
      p.pattern_block = 1;
    }
    return;
  }
  PlayerWork& o = Opp(p);
  // As unsigned 16-bit, a negative value becomes large: -1 is 65535 and fails every "below" test.
  const uint16_t gap = U16(p.opp_distance), height = U16(p.opp_height);
  cpu_engine.cont = 1;
  switch (k) {
    case 0:
      if (p.script_mode == 1) p.sub_pc = 1;
      else p.main_pc = 1;
      break;
    case 1: SubNext(p); break;
    case 2: SubReturn(p); break;
    case 3:
      if (cpu_chance(cpu_slot(p, kSlotSubMasks))) SubNext(p);
      else SubReturn(p);
      break;
    case 4: p.untouchable_step = 1; break;
    // The operand of commands 5 to 7 is not used, but must be read so that the counter reaches the
    // next command.
    case 5: cpu_script_read(); p.react_policy = 1; break;
    case 6: cpu_script_read(); p.react_policy = 0; break;
    case 7: cpu_script_read(); p.react_policy = 2; break;
    // A prefix: the byte after it is carried out in the same pass. cont is cleared first, so an
    // action still ends the pass, while a nested control command sets cont for itself.
    case 8: {
      const uint8_t next = cpu_script_read();
      if (cpu_engine.fault) return;
      cpu_engine.cont = 0;
      if ((next & 0x80) != 0) {
        cpu_control_cmd(next);
      } else {
        if (next == 8) p.jump_prefix = 1;
        cpu_action_cmd(next);
      }
      return;
    }
    case 9:
      if (o.dizzy == 0 && o.stun_due == 0) cpu_script_skip_to(0x94);
      break;
    case 11: p.watch_flag = 1; break;
    case 12:
      // The mode is tested first, so no random number is drawn outside the main script.
      if (p.script_mode == 0 && cpu_chance(cpu_slot(p, kSlotSubMasks))) cpu_enter_sub();
      break;
    case 13:
      if (p.script_mode == 0) {
        p.resume_main = 1;
        cpu_enter_sub();
      }
      break;
    case 14:
      if (p.script_mode == 0 && cpu_chance(cpu_slot(p, kSlotSubMasks))) {
        p.resume_main = 1;
        cpu_enter_sub();
      }
      break;
    case 15:
      // The commands up to 0xa0 run only below the operand: with 40, a gap of 39 runs them and 40
      // skips them.
      if (gap >= cpu_script_read()) cpu_script_skip_to(0xa0);
      break;
    case 17: {
      const uint8_t v = cpu_script_read();
      if (!(height < v && Airborne(o) && p.opp_rise < 0)) cpu_script_skip_to(0xa4);
      break;
    }
    case 19:
      // The opposite of command 15, also strict: with 40, a gap of 41 runs the commands up to 0xa8
      // and 40 skips them.
      if (cpu_script_read() >= gap) cpu_script_skip_to(0xa8);
      break;
    case 21: {
      const uint8_t v = cpu_script_read();
      if (!(height > v && Airborne(o) && p.opp_rise >= 0)) cpu_script_skip_to(0xac);
      break;
    }
    case 23: cpu_cmd_test(); break;
    case 24: cpu_script_skip_to(0xb2); break;
    case 26: p.untouchable_timer = cpu_script_read(); break;
    case 27:
      if (o.idle_flag == 0) cpu_script_skip_to(0xb8);
      break;
    case 29: {
      const uint8_t a = cpu_script_read(), b = cpu_script_read();
      if (!(gap < a || (!Airborne(o) && p.opp_rise < 0 && height < b))) cpu_script_skip_to(0xbc);
      break;
    }
    case 31: {
      const uint8_t n = cpu_script_read() & 15, v = cpu_script_read();
      p.pattern_flag[n] = v;
      if (v == 0) p.pattern_cooldown[n] = 0;
      break;
    }
    case 32: {
      // Only bit 0 counts, so an operand of 2 switches the five slots off.
      const uint8_t m = cpu_script_read() & 1;
      for (int i = 0; i < 5; ++i) {
        p.pattern_flag[i] = m;
        if (m == 0) p.pattern_cooldown[i] = 0;
      }
      break;
    }
    case 33: {
      const uint8_t v = cpu_script_read();
      if (p.script_mode == 2) p.react_flag = v;
      else if (p.script_mode == 3) p.pattern_flag_byte = v;
      break;
    }
    case 34:
      // When the throw test fails, the five bytes after this command are passed over; otherwise
      // they are read as the next commands.
      if (cpu_throw_check(11) == 0) Drop(5);
      break;
    // Looks at the next two bytes without consuming them, because they are the command to run if
    // the throw test passes. With c = 12 and v = 6 the column is 6 / 2 + 4 = 7; any other c gives
    // 3. A column past 7 leaves box at -1, which drops the command as a failed test does.
    case 35: {
      const int16_t pc = cpu_script_pc();
      const uint8_t c = uint8_t(cpu_script_byte_at(pc));
      const uint8_t v = uint8_t(cpu_script_byte_at(pc + 1));
      if (cpu_engine.fault) return;
      const uint32_t column = (v & 15u) / 2 + (c == 12 ? 4 : 0);
      int8_t box = -1;
      if (column < 8) {
        // Characters above 8 share row 8.
        box = kCpuThrowBoxes[std::min<int>(p.character, 8)][column];
      } else {
        static bool reported = false;
        if (!reported) FaultPrint("side %d: throw-box column %u is outside the table\n", int(p.side), column);
        reported = true;
      }
      if (box < 0 || cpu_throw_check(box) == 0) Drop(c == 12 ? 3 : 5);
      break;
    }
    default: break;  // the markers
  }
}

namespace {

// The gap the tests compare: in mode 2, for a projectile kind while the
// opponent's projectile exists, the side's distance in x to it when that is
// not larger.
uint16_t EffectiveGap(PlayerWork& p) {
  const uint16_t gap = U16(p.opp_distance);
  if (p.script_mode != 2 || uint8_t(p.react_kind) >= kReactKinds || kCpuProjectileKind[uint8_t(p.react_kind)] == 0) {
    return gap;
  }
  const WorkRecord* shot = Opp(p).shot.get();
  if (shot == nullptr || shot->active == 0) return gap;
  // With the opponent 200 away, a projectile at 80 gives 80, while one at 250 leaves 200.
  const int32_t dx = std::abs(shot->x_int() - p.work.x_int());
  return dx <= gap ? uint16_t(dx) : gap;
}

}  // namespace

void cpu_cmd_test() {
  PlayerWork& p = Me();
  const PlayerWork& o = Opp(p);
  const uint8_t t = cpu_script_read();
  uint32_t v = cpu_script_read();
  // Test 8 has two limits, packed as gap in the high half and height in the low half; either one
  // is enough to pass.
  if (t == 8) v = v << 16 | cpu_script_read();
  if (cpu_engine.fault) return;
  const uint16_t height = U16(p.opp_height);
  const bool air = o.air_state != 0;
  bool pass = false;
  switch (t / 2) {
    case 0: pass = EffectiveGap(p) < v; break;
    case 1: pass = v < U16(p.opp_distance); break;
    case 2: pass = air && p.opp_rise < 0 && height < v; break;
    case 3: pass = air && p.opp_rise >= 0 && v < height; break;
    case 4: pass = EffectiveGap(p) < (v >> 16) || (air && p.opp_rise < 0 && height < (v & 0xffff)); break;
    case 5:
      // The target is brought up to date first, so that cpu_at_target is asked about the current
      // one.
      cpu_target_update();
      pass = cpu_at_target() == 0;
      break;
    default:
      cpu_halt("a test outside the table");
      return;
  }
  // A passed test simply reads on; a failed one continues after the next 0xb0. That skip can
  // itself halt the side, so cont is set from fault afterwards.
  if (!pass) cpu_script_skip_to(0xb0);
  cpu_engine.cont = cpu_engine.fault ? 0 : 1;
}
