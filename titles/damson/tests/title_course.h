// DAMSON's module with game task 0 at the title flow as a mode's end leaves
// it (title_course.cpp says the courses and what it prints): the main of the
// test module damson_title_menu and of the benchmark's title menu.
#pragma once

// The course to play ("idle", "arcade", "versus", "exit"); without one the
// module reads DAMSON_TITLE_COURSE.
void damson_title_course(const char* course);
int damson_title_menu_main(int argc, char* argv[]);
