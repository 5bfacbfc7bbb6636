/*
 * Defines the scene layer's shared switches, with the values that they start at.
 */
#include "Common/Scene/SceneSettings.h"

#include "Common/Core/Files/IniFile.h"

bool bCollision = true;
bool bUseCCD = true;
bool bSkipUnmovedActors = true;
uint32_t dwActorPass = ACTOR_PASS_MAIN;
bool bShowHiddenActors = false;

tagACTORSTATS ActorStats;
std::unique_ptr<CIniFile> pSceneIni;
