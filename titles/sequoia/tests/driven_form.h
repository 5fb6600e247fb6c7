// The driven form of a module of SEQUOIA's program (driven_form.cpp): the
// settings and the pad form a pass of its frame update begins with.
#pragma once

// The settings the run asks for and the pad form, before the module's own
// frame update.
void sequoia_driven_pass();
