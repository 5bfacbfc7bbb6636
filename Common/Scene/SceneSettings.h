/// The switches that the whole scene layer reads, and the ini that describes the scene.
#pragma once

#include <cstdint>
#include <memory>

class CIniFile;

constexpr uint32_t ACTOR_PASS_MAIN = 0;
constexpr uint32_t ACTOR_PASS_BLENDED = 1;
constexpr uint32_t ACTOR_PASS_SPECIAL = 2; ///< Alpha-tested materials; of a ".msh" model, only the water.

/// Without it no model registers with the collision world, and no query finds anything.
extern bool bCollision;
/// Collision trees are kept in a ".ccd" file beside their mesh.
extern bool bUseCCD;
/// An actor that has not changed since its last update is only culled again.
extern bool bSkipUnmovedActors;
/// Set by the scene's owner around each scene-wide draw, and `ACTOR_PASS_MAIN` otherwise.
extern uint32_t dwActorPass;
/// Hidden actors are culled like any other, and drawn half transparent.
extern bool bShowHiddenActors;

struct tagACTORSTATS
{
    uint32_t dwConsidered = 0;
    uint32_t dwDrawn = 0;
};

/// Of this frame.
extern tagACTORSTATS ActorStats;

/// Starts empty. The game loads it before it sets up the sky ("Globals"), the cameras ("Cameras") or actors
/// ("Actor0000" and so on).
extern std::unique_ptr<CIniFile> pSceneIni;
