/*
 * Moves and fades a fixed set of sprites and draws them through a billboard batch of their own. An
 * initialiser attaches the texture, adds the sprites and calls `CreateBatch` last, since that
 * sizes the records by the sprites present. `Render` then does all the motion, so a sprite
 * advances once per draw and stands still while it is not drawn.
 */
#include "Common/Interface/Particles/SpriteBursts.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Matrix.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Interface/Particles/Particle.h"

namespace
{
/// Alpha lost for each unit of speed and reference frame.
constexpr float SPRITE_FADE = 0.007f;
constexpr int32_t FLASH_SPRITES = 64;
constexpr int32_t RING_STARS = 8;
/// The ring stands this far off its centre, along the line of sight.
constexpr float RING_DEPTH = 100;
// Scales the stars' directions, so with the ring's sprite speed of 7.5 they move 3.75 units per
// reference frame.
constexpr float RING_SPEED = 0.5f;
} // namespace

void CSpriteBurst::AddSprite(const tagVEC4& vPosition, const tagVEC3& vDirection)
{
    aSprites.push_back({.vPos = vPosition, .vDir = ToVec4(vDirection), .dwBirth = pTimer->dwTicks});
}

bool CSpriteBurst::CreateBatch()
{
    pBatch = std::make_unique<CBillboardBatch>(sizeof(tagBBOARDINFO), pTexture, 1, 1);
    if (!pBatch->IsReady())
    {
        // The manager does not call `Release` on an emitter whose initialiser fails, so the
        // half-built state is dropped here.
        Release();
        return false;
    }
    // One record per sprite is made up front, so `Render` reuses them and cannot run out, however
    // many sprites are visible.
    aRecords.resize(aSprites.size());
    for (tagBBOARDINFO*& pRecord : aRecords)
        pRecord = pBatch->NewItemCopy({.dwFrame = 0});
    return true;
}

void CSpriteBurst::Release()
{
    // The records were obtained from the batch, so the pointers go before the batch does.
    aRecords.clear();
    pBatch.reset();
    aSprites.clear();
}

bool CSpriteBurst::Render(uint32_t&)
{
    const float fStep = fSpeed * OSEnv.fFI;
    size_t shown = 0;
    for (tagBURSTSPRITE& sprite : aSprites)
    {
        sprite.vPos += sprite.vDir * fStep;
        // The fade follows `fSpeed`, not the sprite's own direction length. At speed 5 it takes
        // 0.035 per reference frame, so a sprite lasts about 29; at 7.5 about 20. Clamping to 0
        // makes the exact comparison below reliable.
        sprite.cColor.w = std::max(0.0f, sprite.cColor.w - fStep * SPRITE_FADE);
        if (sprite.cColor.w == 0)
            continue;
        // Visible sprites fill the records from the front, so a sprite may use a different record
        // from frame to frame. Every field that varies is therefore written again.
        tagBBOARDINFO& record = *aRecords[shown++];
        record.fX = sprite.vPos.x;
        record.fY = sprite.vPos.y;
        record.fZ = sprite.vPos.z;
        record.fPosW = sprite.vPos.w;
        record.fWidth = record.fHeight = fSize;
        record.dwColor = PackColor(sprite.cColor);
        record.dwPass = dwLayer;
        pBatch->Queue(&record);
    }
    if (shown > 0)
        pBatch->Render();
    // False once all sprites have faded, which lets the manager delete the burst.
    return shown > 0;
}

bool CExpl1::InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    for (int32_t i = 0; i < FLASH_SPRITES; ++i)
        AddSprite(vPosition, RandomDirection(SPRAY_ALL_AROUND));
    return CreateBatch();
}

bool CStarRing::InitRing(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vCenter, float fRadius)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ALPHA);
    // The cross product of the camera's axes runs along the line of sight. The camera is read
    // once, so the ring does not turn with it later.
    const tagVEC3 vNormal = Vec3Cross(vCamRight, vCamUp) * RING_DEPTH;
    for (int32_t i = 0; i < RING_STARS; ++i)
    {
        tagVEC3 vOffset = {0, fRadius, 0};
        // Eight stars stand 45 degrees apart; star 2, for instance, is turned by 90.
        TransformNormal(vOffset, MatrixRotationAxis(vNormal, static_cast<float>(i) * 2 * PI / RING_STARS));
        // The depth is added to the position but left out of the direction, so the stars fly
        // outward from the ring's axis.
        AddSprite(vCenter + vOffset + vNormal, Vec3Normalized(vOffset) * RING_SPEED);
    }
    return CreateBatch();
}
