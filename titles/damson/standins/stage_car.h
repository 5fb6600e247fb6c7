// Stand-in until DAMSON's round flow, objects and effects replace it and
// stage_car.cpp (the bonus stages' objects): a car of three body boxes (front,
// middle, rear) in the general pool on a bonus stage, which the fighters break
// and whose pieces fly on the stage's main layer.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

// The general work's routine: a breakable object.
inline constexpr uint8_t kStageCarRoutine = 6;
// The main layer's scroll on the bonus stages (their start scroll).
inline constexpr int16_t kBonusStageView = 256;

// At a round's start: on a bonus stage the car stands in the middle of the
// floor, on the main layer.
void stage_car_start();
// The car's routine (one frame): the fighters tested against it.
void stage_car_routine();
