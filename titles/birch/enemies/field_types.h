// The pool A types outside the enemy frame's model: the drop-in fighter
// (type 25), the bystanders (type 17), the shadow rusher (type 22), the
// item carrier (type 23) and the backward rider (type 24). Each is one
// routine of `BirchObjTypeTable` over its own steps; what they share is
// here.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/enemy_frame.h"

void birch_t17_run();
void birch_t22_run();
void birch_t23_run();
void birch_t24_run();
void birch_t25_run();

namespace birch::en {

// Whether a handle names one of the three player records (whatever its
// state): the only records a type 25 blow can fell, or a type 22 aim at.
bool IsPlayerHandle(uint32_t handle);

// One of these types' tables run on a byte: the entry byte / 2 when the
// byte is even and inside the table, else one report and the object
// released (the frame's check, named by the type).
using FieldStep = void (*)(uint32_t o);
bool RunChecked(uint32_t type, uint32_t o, uint32_t byte, const FieldStep* table, uint32_t count, const char* what);

// A 16-bit count of the object down by one: true on the pass it reaches 0.
bool CountDown16(uint32_t o, uint32_t field);
// The enemies' release of the object.
void Release(uint32_t o);

}  // namespace birch::en
