// The linked match's flow on one console with both pads played by the
// module (link_module.cpp says what it plays and prints): the main of the
// test modules damson_link and aspen_link.
#pragma once

int damson_link_main(int argc, char* argv[]);
