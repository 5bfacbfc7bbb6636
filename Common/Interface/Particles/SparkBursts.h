/// Sparks that fly from a point under gravity and leave fading trails for a second.
#pragma once

#include "Common/Interface/Particles/Emitter.h"
#include "Common/Interface/Particles/Particle.h"

#include <vector>

/// A point of a trail.
struct tagEXPL2
{
    tagVEC4 vPos;
    tagVEC4 cColor;
    tagEXPL2* pPrev = nullptr;
    tagEXPL2* pNext = nullptr;
};

/// It only moves its sparks; showing them is up to its owner.
class CSparkBurst : public CEmitter
{
public:
    void Release() override;
    bool Update() override;
    bool Render(uint32_t&) override { return true; }

    float fSize = 0;
    std::vector<tagEXPLHEAD<tagEXPL2>> aHeads;
    uint32_t dwPoints = 0; ///< In all the trails.
    uint32_t dwBirth = 0;

protected:
    struct tagSPARKSTYLE
    {
        size_t heads = 16;
        tagVEC3 vSpray; ///< For `RandomDirection`.
        float fGravity = -0.1f;
        float fSize = 0.06f;
        uint32_t dwMaxPoints = 1024;
    };

    bool Ignite(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition, const tagSPARKSTYLE& style);

private:
    void Step(tagEXPLHEAD<tagEXPL2>& head);
    void AddPoint(tagEXPLHEAD<tagEXPL2>& head);

    uint32_t dwMaxPoints = 0;
};

/// Sixteen sparks, upward.
class CExpl2 : public CSparkBurst
{
public:
    bool InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition) override;
};

/// Sixteen sparks, all around.
class CExpl3 : public CSparkBurst
{
public:
    bool InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition) override;
};

/// One small spark, toward the current camera.
class CExpl4 : public CSparkBurst
{
public:
    bool InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition) override;
};
