// The enemies' programs and templates in the builder's tables: the riders
// (riders.cpp), the ground troops (troops.cpp), the thrower and its
// dynamite (throwers.cpp), the turrets, guards and obstacle (turrets.cpp), the big
// target and the window sniper (targets.cpp), the bosses (bosses.cpp).
#pragma once

#include <vector>

#include "tools/larch_data/motion.h"

namespace larchdata {

void AddRiderPrograms(std::vector<Motion>& programs);
void AddRiderTemplates(std::vector<Template>& templates);
void AddTroopPrograms(std::vector<Motion>& programs);
void AddTroopTemplates(std::vector<Template>& templates);
void AddTroop44And26Programs(std::vector<Motion>& programs);
void AddTroop44And26Templates(std::vector<Template>& templates);
void AddTurretPrograms(std::vector<Motion>& programs);
void AddTurretTemplates(std::vector<Template>& templates);
void AddTargetPrograms(std::vector<Motion>& programs);
void AddTargetTemplates(std::vector<Template>& templates);
void AddBossPrograms(std::vector<Motion>& programs);
void AddBossTemplates(std::vector<Template>& templates);
void AddThrowerPrograms(std::vector<Motion>& programs);
void AddThrowerTemplates(std::vector<Template>& templates);

}  // namespace larchdata
