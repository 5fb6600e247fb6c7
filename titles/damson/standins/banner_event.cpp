// Stand-in for the HUD banner's game-event call, which replaces this file.
#include "titles/damson/standins/banner_event.h"

BannerEvents banner_events;

void hud_banner_event(WorkRecord* work, int32_t event, int32_t type) {
  ++banner_events.count;
  banner_events.event = event;
  banner_events.type = type;
  banner_events.work = work;
}
