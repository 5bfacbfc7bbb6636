/// Snow, rain and fog. They run until their owner deletes them.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Interface/Particles/Emitter.h"

/// In screen mode, positions count from the centre of the current 2D view, with y growing downward.
class CWeatherEmitter : public CEmitter
{
public:
    void BuildQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp,
                   uint32_t dwQuadColor) const override;

    uint32_t dwColor = COLOR_WHITE;

protected:
    virtual bool IsOnScreen() const { return dwMode == EMITTER_MODE_SCREEN; }
};

struct tagSNOWFLAKE
{
    float fX = 0;
    float fY = 0;
    float fZ = 0;
    float fScale = 1;
    uint32_t dwBirth = 0; ///< In ticks.
    tagSNOWFLAKE* pPrev = nullptr;
    tagSNOWFLAKE* pNext = nullptr;
};
using tagRAINDROP = tagSNOWFLAKE;

/// Weather that falls. It starts empty, and its particles are born around the current camera's target.
class CPrecipitation : public CWeatherEmitter
{
public:
    static constexpr int32_t MAX_PARTICLES = 1022;

    void Release() override { llParticles.RemoveAll(); }

    CLL<tagSNOWFLAKE> llParticles;

protected:
    bool IsFull() const { return llParticles.nCount >= MAX_PARTICLES; }
    /// Null when there is no memory.
    tagSNOWFLAKE* AddAtTarget(const tagVEC3& vOffset);
};

class CSnow : public CPrecipitation
{
public:
    bool InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage) override;
    bool Update() override;
    bool Render(uint32_t& dwQuadCursor) override;

private:
    void Spawn();
};

/// Falls on the screen in either mode.
class CRain : public CPrecipitation
{
public:
    bool InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage) override;
    bool Update() override;
    bool Render(uint32_t& dwQuadCursor) override;

private:
    bool IsOnScreen() const override { return true; }
};

/// One large veil that drifts to the right, breathing, and comes round again.
class CFog : public CWeatherEmitter
{
public:
    bool InitBuffer(tagVBINFO* pBuffer, tagITEXINFO* pImage) override;
    void Release() override {}
    bool Update() override;
    bool Render(uint32_t& dwQuadCursor) override;

    float fX = 0;
    float fY = 0;
    float fZ = 0;
    float fPhase = 1;

private:
    void StartFromLeft();
};
