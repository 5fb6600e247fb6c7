// LARCH's driver for the tests' modules (driver.cpp: its steps).
#pragma once
#include <vector>

#include "tests/support/module_driver.h"

// Starts the driver on `steps` as a console thread of lower priority, then
// runs the game; returns the game's status.
int larch_drive(const std::vector<moduledriver::Step>& steps, int argc, char* argv[]);
