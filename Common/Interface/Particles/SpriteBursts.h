/// Billboards that fly apart in the world and fade.
#pragma once

#include "Common/Interface/Particles/BillboardBatch.h"
#include "Common/Interface/Particles/Emitter.h"

#include <vector>

struct tagBURSTSPRITE
{
    tagVEC4 vPos;
    tagVEC4 vDir;
    tagVEC4 cColor = {1, 1, 1, 1};
    uint32_t dwBirth = 0;
};

/// The sprites move as they are drawn, so it is `Render` that reports the end.
class CSpriteBurst : public CEmitter
{
public:
    void Release() override;
    bool Update() override { return true; }
    bool Render(uint32_t& dwQuadCursor) override;

    float fSize = 0;
    std::vector<tagBURSTSPRITE> aSprites;

protected:
    /// The speed is in world units per reference frame.
    CSpriteBurst(float fSpriteSize, float fSpriteSpeed) : fSize(fSpriteSize), fSpeed(fSpriteSpeed) {}

    /// Once the texture is attached and the sprites are added.
    bool CreateBatch();
    void AddSprite(const tagVEC4& vPosition, const tagVEC3& vDirection);

private:
    float fSpeed;
    std::unique_ptr<CBillboardBatch> pBatch;
    std::vector<tagBBOARDINFO*> aRecords;
};

/// A flash of 64 additive sprites.
class CExpl1 : public CSpriteBurst
{
public:
    CExpl1() : CSpriteBurst(45, 5) {}

    bool InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition) override;
};

/// Eight stars that fly out of a ring facing the camera.
class CStarRing : public CSpriteBurst
{
public:
    CStarRing() : CSpriteBurst(200, 7.5f) {}

    virtual bool InitRing(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vCenter, float fRadius);
};
