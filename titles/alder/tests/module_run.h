// Helpers of ALDER's whole-module runs: the title-neutral ones of
// tests/support/whole_runs.h, the tests' disc, and a scratch folder per
// test named for ALDER.
#pragma once

#include <string>

#include "whole_runs.h"

namespace alderrun {

using testsupport::ContactSheet;
using testsupport::DumpedFrames;
using testsupport::FrameHashes;
using testsupport::Frontend;
using testsupport::InRects;
using testsupport::kBin;
using testsupport::kFrameH;
using testsupport::kFrameW;
using testsupport::kTestBin;
using testsupport::Lines;
using testsupport::ReadFrame;
using testsupport::Rect;

// The demo disc with ALDER's coordinate-coded tiles and palettes (the
// demo_disc target makes it), so that exact copies can be checked.
inline const std::string kDisc = kBin + "/../test_disc";
// The demo disc (its look: the pictures people see).
inline const std::string kDemoDisc = kBin + "/../disc";

struct Scratch : testsupport::Scratch {
  Scratch() : testsupport::Scratch("alder") {}
};

}  // namespace alderrun
