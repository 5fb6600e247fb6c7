// Stand-in for the HUD banner's game-event call of DAMSON's player control,
// which replaces this file and banner_event.cpp: the events are only noted
// (how many, the last one and its type and work).
#pragma once

#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/standins/work_record.h"

struct BannerEvents {
  int32_t count;
  int32_t event;
  int32_t type;
  pf::Ptr32<WorkRecord> work;
};
extern BannerEvents banner_events;
void hud_banner_event(WorkRecord* work, int32_t event, int32_t type);
