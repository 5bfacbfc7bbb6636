/*
 * Runs at most one weather emitter over the scene. StartWeather looks a kind up in a table of
 * creators and colours, RenderWeather draws the result at the point in the frame that its caller
 * chooses, and StopWeather deletes it.
 */
#include "Game/Level/Weather.h"

#include "Common/Interface/Particles/EmitterManager.h"
#include "Game/Setup/Audio.h"

CEmitter* pWeather = nullptr;

namespace
{
/// Among the emitter manager's textures.
constexpr size_t FLAKE_TEXTURE = 0;
constexpr size_t DROP_TEXTURE = 6;
constexpr size_t VEIL_TEXTURE = 1;

// Taking the factory method and texture as template arguments gives every weather the same plain
// function type, which lets the table hold them.
template <auto NewEmitter, size_t texture>
CEmitter* Create(uint32_t dwColor)
{
    auto* pEmitter = (*pEmitterManager.*NewEmitter)(pEmitterManager->htexParticle[texture].get());
    if (pEmitter)
    {
        pEmitter->dwMode = EMITTER_MODE_SCREEN;
        // Leaves the drawing to RenderWeather, so that the weather lands between the scene and
        // what goes on top.
        pEmitter->bManualRender = true;
        pEmitter->dwColor = dwColor;
    }
    return pEmitter;
}

constexpr auto SNOW = Create<&CEmitterManager::NewSnow, FLAKE_TEXTURE>;
constexpr auto RAIN = Create<&CEmitterManager::NewRain, DROP_TEXTURE>;
constexpr auto FOG = Create<&CEmitterManager::NewFog, VEIL_TEXTURE>;

struct tagWEATHER
{
    CEmitter* (*pfnCreate)(uint32_t dwColor);
    uint32_t dwColor;
    float fRainGain = 0;
};

// The kind is the index, so reordering rows changes the weather of existing levels.
constexpr tagWEATHER aWeathers[] = {
    {SNOW, 0x40ffffff},        {SNOW, 0x80ffffff}, {SNOW, 0xffffffff}, {RAIN, 0xff808080, 0.125f},
    {RAIN, 0xffffffff, 0.25f}, {FOG, 0xc0ffffff},  {FOG, 0xc0202020},
};
} // namespace

void StartWeather(uint32_t dwKind)
{
    if (dwKind >= std::size(aWeathers))
        return;
    const tagWEATHER& weather = aWeathers[dwKind];
    // Replaces the pointer without deleting an earlier emitter, so StopWeather has to come first.
    pWeather = weather.pfnCreate(weather.dwColor);
    if (weather.fRainGain > 0)
        pSound->SetGain(pSound->Play(sndRain, SNDF_LOOP), weather.fRainGain);
}

void StopWeather()
{
    // The pointer is cleared as it is handed over, so a later RenderWeather cannot reach the
    // deleted emitter.
    pEmitterManager->Delete(std::exchange(pWeather, nullptr));
}

void RenderWeather()
{
    pEmitterManager->RenderOne(pWeather);
}
