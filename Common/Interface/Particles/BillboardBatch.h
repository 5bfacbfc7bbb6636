/// Many camera-facing sprites from one texture, in at most two draw calls and without allocating.
///
/// Take records from the pool once, and on each frame fill them, queue those to be shown, and call `Render`.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Core/Maths/Color.h"
#include "Common/Core/Memory/Memory.h"
#include "Common/Interface/Particles/QuadStream.h"
#include "Common/Render/Textures/Texture.h"

#include <array>

constexpr uint32_t BBOARD_PASS_ALPHA = 1;
constexpr uint32_t BBOARD_PASS_ADD = 2;

struct tagBBOARDINFO
{
    float fX = 0; ///< The centre, in the world.
    float fY = 0;
    float fZ = 0;
    float fPosW = 0; ///< Carried, but not drawn with.
    float fWidth = 1;
    float fHeight = 1;
    float fAngle = 0; ///< About the line of sight.
    uint32_t dwColor = COLOR_WHITE;
    uint32_t dwFrame = 1;                ///< A cell of the texture's grid, row by row from 0.
    uint32_t dwPass = BBOARD_PASS_ALPHA; ///< A sprite of no known pass is not drawn.
    tagBBOARDINFO* pPrev = nullptr;
    tagBBOARDINFO* pNext = nullptr;
};

class CBillboardBatch : CPinned
{
public:
    static constexpr uint32_t MAX_SPRITES = 1024;

    /// A record size above that of `tagBBOARDINFO` leaves the caller room behind each record.
    CBillboardBatch(size_t recordSize, std::string_view texturePath, uint32_t dwColumns, uint32_t dwLines,
                    uint32_t dwLoadFlags);
    /// Takes a reference of its own on the texture.
    CBillboardBatch(size_t recordSize, tagITEXINFO* pImage, uint32_t dwColumns, uint32_t dwLines);

    /// False when memory ran out in the constructor; the batch then hands out and draws nothing.
    bool IsReady() const { return bReady; }
    /// The cells of the texture's grid.
    uint32_t GetFrameCount() const { return dwFrames; }

    /// These give null when every record is out.
    tagBBOARDINFO* NewItem();
    tagBBOARDINFO* NewItemCopy(const tagBBOARDINFO& source);
    void FreeItem(tagBBOARDINFO* pItem);

    /// What a full queue cannot take is dropped.
    void Queue(const tagBBOARDINFO* pItem);
    /// Draws and empties the queue. The records stay handed out.
    void Render();

private:
    /// Its records live in the pool, so it lets go of them in place of deleting them.
    class CPoolList : public CLL<tagBBOARDINFO>
    {
    public:
        ~CPoolList() override { Reset(); }
        void Reset();
    };

    CBillboardBatch(size_t recordSize, CTextureHandle pImage, uint32_t dwColumns, uint32_t dwLines);

    void RenderPass(uint32_t dwPass, uint32_t& dwQuadCursor) const;
    void BuildQuad(CQuad quad, const tagBBOARDINFO& item) const;

    bool bReady = false;
    size_t dwRecordSize;
    CTextureHandle pTexture;
    uint32_t dwCols;
    uint32_t dwRows;
    uint32_t dwFrames;
    float fFrameU;
    float fFrameV;
    CMemBlock pPool;
    std::array<const tagBBOARDINFO*, MAX_SPRITES> ppQueue{};
    uint32_t dwQueued = 0;
    CVertexBufferHandle pVB;
    CPoolList llFree;
    CPoolList llUsed;
};
