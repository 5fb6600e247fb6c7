// The driver's "guardian" and "items" lines (driven_guardian.h,
// driven_items.h), which cedar_driven's steps and the test player's watch
// print, parsed for the whole-module runs.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace cedarrun {

// One line of the driver's "guardian" step.
struct GuardLine {
  int frame = 0, members = 0, core = 0, core_sub = 0, hp = 0, turret = 0, turret_sub = 0, pattern = 0, base = 0,
      base_sub = 0, x = 0, mount = 0, mount_sub = 0, fx = 0, bursts = 0, pieces = 0, flyer = 0;
};
inline std::vector<GuardLine> GuardLines(const std::string& out) {
  std::vector<GuardLine> v;
  for (const std::string& l : testsupport::Lines(out, "guardian")) {
    GuardLine g;
    if (std::sscanf(l.c_str(),
                    "%d members=%d core=%d/%d hp=%d turret=%d/%d pattern=%d base=%d/%d x=%d mount=%d/%d fx=%d "
                    "bursts=%d pieces=%d flyer=%d",
                    &g.frame, &g.members, &g.core, &g.core_sub, &g.hp, &g.turret, &g.turret_sub, &g.pattern, &g.base,
                    &g.base_sub, &g.x, &g.mount, &g.mount_sub, &g.fx, &g.bursts, &g.pieces, &g.flyer) == 17)
      v.push_back(g);
  }
  return v;
}

// The fight's events, each at its first frame (0: not met), from the
// guardian lines: the gathering, the opening's first effect, the fight,
// the base's walk and halt, the first launch, the core's first hit, its
// death, the flying item; the most effects at once, the most bursts from
// the death on, the core's lowest hit points in its fight.
struct GuardEvents {
  int gathered = 0, opening = 0, fight = 0, walked = 0, halted = 0, launched = 0, hit = 0, dying = 0, item = 0;
  int most_fx = 0, most_bursts = 0, low = 22;
};
inline GuardEvents FindGuardEvents(const std::vector<GuardLine>& g) {
  GuardEvents e;
  for (const GuardLine& l : g) {
    if (e.gathered == 0 && l.core == 0 && l.core_sub >= 2) e.gathered = l.frame;
    if (e.opening == 0 && l.fx > 0) e.opening = l.frame;
    if (e.fight == 0 && l.core == 2) e.fight = l.frame;
    if (e.walked == 0 && l.base == 2 && l.base_sub == 2 && l.x < 5234) e.walked = l.frame;
    if (e.halted == 0 && l.base == 2 && l.base_sub == 4) e.halted = l.frame;
    if (e.launched == 0 && l.pieces > 0) e.launched = l.frame;
    if (l.core == 2) e.low = std::min(e.low, l.hp);
    if (e.hit == 0 && l.core == 2 && l.hp < 22) e.hit = l.frame;
    if (e.dying == 0 && l.core >= 4 && e.fight != 0) e.dying = l.frame;
    if (e.item == 0 && l.flyer > 0) e.item = l.frame;
    e.most_fx = std::max(e.most_fx, l.fx);
    if (e.dying != 0) e.most_bursts = std::max(e.most_bursts, l.bursts);
  }
  return e;
}

// One pool-D object of an "items" line.
struct ItemObject {
  int routine = 0, kind = 0, state = 0, sub = 0, sub2 = 0, x = 0, y = 0, pattern = 0, index = 0, carrier = -1;
  bool blinking = false;
};
struct ItemsLine {
  int frame = 0, x = 0, y = 0, mode = 0, counter = 0, taken = 0, game = 0, layer = 0, timer = 0, companions = 0, text = 0;
  unsigned colour = 0;
  std::vector<ItemObject> objects;
  // The object of routine `routine` and subtype `kind`, or null.
  const ItemObject* Find(int routine, int kind) const {
    for (const ItemObject& o : objects)
      if (o.routine == routine && o.kind == kind) return &o;
    return nullptr;
  }
};
inline std::vector<ItemsLine> ItemsLines(const std::string& out) {
  std::vector<ItemsLine> v;
  for (const std::string& line : testsupport::Lines(out, "items")) {
    ItemsLine l;
    std::istringstream in(line);
    in >> l.frame;
    for (std::string w; in >> w;) {
      ItemObject o;
      if (std::sscanf(w.c_str(), "r%d:%d:%d.%d.%d@%d,%d/%d#%d", &o.routine, &o.kind, &o.state, &o.sub, &o.sub2, &o.x, &o.y,
                      &o.pattern, &o.index) == 9) {
        o.blinking = w.back() == '*';
        if (const size_t amp = w.find('&'); amp != std::string::npos) o.carrier = std::atoi(w.c_str() + amp + 1);
        l.objects.push_back(o);
      }
      std::sscanf(w.c_str(), "x=%d", &l.x);
      std::sscanf(w.c_str(), "y=%d", &l.y);
      std::sscanf(w.c_str(), "mode=%d", &l.mode);
      std::sscanf(w.c_str(), "counter=%d", &l.counter);
      std::sscanf(w.c_str(), "taken=%d", &l.taken);
      std::sscanf(w.c_str(), "game=%d", &l.game);
      std::sscanf(w.c_str(), "layer=%d", &l.layer);
      std::sscanf(w.c_str(), "colour=%x", &l.colour);
      std::sscanf(w.c_str(), "timer=%d", &l.timer);
      std::sscanf(w.c_str(), "companions=%d", &l.companions);
      std::sscanf(w.c_str(), "text=%d", &l.text);
    }
    v.push_back(l);
  }
  return v;
}

}  // namespace cedarrun
