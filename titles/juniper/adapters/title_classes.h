// JUNIPER's title classes as the module's configuration names them: the
// settings adapter (made on first use).
#pragma once

class CTitleSettings;

CTitleSettings* GetJuniperSettings();
void DeleteJuniperSettings();
