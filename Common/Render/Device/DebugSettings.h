/// The wireframe, texture and fog settings that a scene's ini keeps in its section "Engine".
#pragma once

class CIniFile;

void SaveEngineDebugSettings(CIniFile& sceneIni);
void LoadEngineDebugSettings(const CIniFile& sceneIni);
