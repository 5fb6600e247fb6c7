// Stand-in for DAMSON's title screen and main menu, which replaces this file
// and title_screen.cpp: the title's data and images loaded (flow-entry step
// 1), a title caption over the gallery picture that ends after 1800 frames
// or on START (step 3), and the menu's link item.
#pragma once

void gallery_images_load();
void gallery_screen();
void gallery_strips_shift();
