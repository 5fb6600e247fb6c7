// LARCH's stage bosses: groups in the fixed group of records 68-71, each
// with a stock of lives shown as icons; when its hits run out it loses one,
// gets its hits back and goes on, and when the stock is gone its final
// program ends and the stage clears. Built so far: the stage 10 boss
// (kind 0x6A), firing fans of five, and the stage 7 boss (kind 0x65), a
// gunslinger firing pairs of bullets, and the stage 5 boss (kind 0x63),
// throwing dynamite and firing shots that lean against the ship's moves,
// and the stage 4 boss (kind 0x64), throwing pairs of knives that turn and
// home on the ship; bosses E (kind 0x66, stage 8) and C (kind 0x62, stage
// 9), walking courses and firing volleys of two; boss D (kind 0x69, stage
// 1), shot-proof until it has fired three volleys; boss F (kind 0x6B,
// stage 6), firing spreads of three; boss A (kind 0x60, stage 2), leaping
// over its shadow and firing led twin shots; boss B (kind 0x68, stage 3),
// pouncing and teleporting, open to shots only after a move.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// The hit reaction every boss shares, with the boss's values: the sound,
// its hits back, a stock less and the icons; shielded, the next phase, or
// the final program when the stock is gone.
int32_t larch_boss_hit(LarchObject& boss, uint8_t hits, const MotionProgram& next, const MotionProgram& final_program,
                       uint8_t sound = 23);

void larch_boss6a_spawn();
int32_t larch_boss6a_fire_a(LarchObject& boss);
int32_t larch_boss6a_fire_b(LarchObject& boss);
int32_t larch_boss6a_hit(LarchObject& boss);
// The fan: five bullets into records 11-15 when all are free.
bool larch_boss6a_fan(LarchObject& boss);

void larch_boss65_spawn();
int32_t larch_boss65_decide(LarchObject& boss);
int32_t larch_boss65_shoot(LarchObject& boss);
int32_t larch_boss65_exit(LarchObject& boss);
int32_t larch_boss65_hit(LarchObject& boss);

void larch_boss63_spawn();
int32_t larch_boss63_decide(LarchObject& boss);
int32_t larch_boss63_attack(LarchObject& boss);
int32_t larch_boss63_turn(LarchObject& boss);
int32_t larch_boss63_fire(LarchObject& boss);
int32_t larch_boss63_throw(LarchObject& boss);
int32_t larch_boss63_hit(LarchObject& boss);
void larch_boss64_spawn();
int32_t larch_boss64_decide(LarchObject& boss);
int32_t larch_boss64_close(LarchObject& boss);
int32_t larch_boss64_throw(LarchObject& boss);
int32_t larch_boss64_hit(LarchObject& boss);
int32_t larch_knife_fly(LarchObject& knife);
int32_t larch_knife_aim(LarchObject& knife);
void larch_spawn_boss_e();
int32_t larch_boss_e_decide(LarchObject& boss);
int32_t larch_boss_e_hit(LarchObject& boss);
void larch_spawn_boss_c();
int32_t larch_boss_c_decide(LarchObject& boss);
int32_t larch_boss_c_hit(LarchObject& boss);
void larch_spawn_boss_d();
int32_t larch_boss_d_decide(LarchObject& boss);
int32_t larch_boss_d_hit(LarchObject& boss);
void larch_spawn_boss_f();
int32_t larch_boss_f_decide(LarchObject& boss);
int32_t larch_boss_f_action(LarchObject& boss);
int32_t larch_boss_f_hit(LarchObject& boss);
void larch_spawn_boss_a();
int32_t larch_boss_a_decide(LarchObject& boss);
int32_t larch_boss_a_volley(LarchObject& boss);
int32_t larch_boss_a_recover(LarchObject& boss);
int32_t larch_boss_a_hit(LarchObject& boss);
void larch_spawn_boss_b();
int32_t larch_boss_b_decide(LarchObject& boss);
int32_t larch_boss_b_vulnerable(LarchObject& boss);
int32_t larch_boss_b_fire_1(LarchObject& boss);
int32_t larch_boss_b_fire_2(LarchObject& boss);
int32_t larch_boss_b_teleport(LarchObject& boss);
int32_t larch_boss_b_hit(LarchObject& boss);
// The aimed shot's lead: the program index 0-8 of the aim clamped to 13-19,
// a step toward a held left (or right), the aim stored corrected.
uint32_t larch_boss_lead(LarchObject& boss);
// Its dynamite's threshold pairs by aim 10-22.
extern const uint8_t kLarchBoss63Thresholds[13][2];
