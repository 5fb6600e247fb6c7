// ILEX's title classes as the module's configuration names them: the
// settings adapter (made on first use) and the score record of the result
// screens.
#pragma once

class CTitleSettings;
class CScoreRecord;

CTitleSettings* GetIlexSettings();
void DeleteIlexSettings();
CScoreRecord* CreateIlexScoreRecord();
