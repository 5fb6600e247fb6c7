// ALDER's settings adapter (see settings_adapter.cpp).
#pragma once

class CTitleSettings;

// Made on the first call and kept; null when it could not be made.
CTitleSettings* GetModuleTitleSettings();
void DeleteModuleTitleSettings();
