/// The sky around the camera, with its sun or moon, and the frames of the scene's water.
#pragma once

#include "Common/Scene/Sprite/Sprite.h"

class CActor;

constexpr size_t MAX_WATER_TEXTURES = 32;

constexpr float fSkyScale = 45000;
constexpr float fSkyFar = 160000;
/// How far the sky mesh has turned about y.
extern float fSkyAngle;

class CSky : CPinned
{
public:
    CSky();
    ~CSky();

    /// Both read the section "Globals" of the scene ini, and replace what was loaded before.
    bool Load();
    void LoadWater();
    void UnloadWater();
    void Unload();
    /// Whether the actor is one of the sky's meshes, which lie around everything else.
    bool Holds(const CActor& actor) const;

    /// Adds its light to the frame, whatever the depth, and leaves camera, fog and render state as they were.
    void Render();

    std::unique_ptr<CActor> pSpace; ///< The outer mesh, which the sky holds and does not draw.
    std::unique_ptr<CActor> pSkyMesh;
    std::unique_ptr<CSprite> pSun;
    std::unique_ptr<CSprite> pMoon;
    bool bSun = false;
    bool bScrolling = true;
    float fScrollSpeed; ///< Radians for each reference frame.
    std::array<CTextureHandle, MAX_WATER_TEXTURES> htexWater;
    uint32_t nWater = 1; ///< The slots that are filled, but at least 1.

private:
    void RenderDay();
    void RenderNight() const;
};

extern std::unique_ptr<CSky> pSky;

/// Uploads a white light from high above as the main light.
void ApplySkyLight();
