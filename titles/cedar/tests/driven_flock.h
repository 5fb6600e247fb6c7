// The driver's count of the flyers, thrower pairs, segmented creatures,
// gunners, type-100 blocks and riders (driven_module.cpp's "flock" line
// and its snapon kinds 13-18).
#pragma once

// Prints "flock FRAME flyers=N flyers7=N anchors=N partners=N creatures=N
// segments=N gunners=N bodies=N blocks=N riders=N guards=N lobs=N volleys=N
// pairshots=N gunshots=N passed=P".
void PrintFlock(int frame);
// Whether the snapon kind k (13-18) is due: a first-variant flyer in view
// (13), a second-variant one (14), a thrower pair's partner (15), five
// creature segments (16), a gunner with a shot out (17), a rider riding
// (18), each in view.
bool FlockDue(int kind);
