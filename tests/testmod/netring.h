// The test module's wireless modes (netring.cpp).
#pragma once

int NetRing(int records);
int NetPing(int rounds);
