/// The base of every particle effect: it steps its particles once a frame and draws them as textured quads.
#pragma once

#include "Common/Core/Maths/Vector.h"
#include "Common/Interface/Particles/QuadStream.h"

class CActor;

constexpr uint32_t EMITTER_MODE_WORLD = 0;
constexpr uint32_t EMITTER_MODE_SCREEN = 1; ///< Positions lie in the current 2D view; each emitter says how.

/// The drawing passes, in their order.
constexpr uint32_t EMITTER_LAYER_ALPHA = 1;
constexpr uint32_t EMITTER_LAYER_ADD = 2;

/// Emitters are made and owned by the `CEmitterManager`. They borrow its vertex buffer and their creator's texture.
class CEmitter : CPinned
{
public:
    virtual ~CEmitter() = default;

    /// An emitter overrides the one initialiser that suits it.
    virtual bool InitActor(tagVBINFO*, tagITEXINFO*, CActor&, bool) { return true; }
    virtual bool InitParams(const tagVEC4&) { return true; }
    virtual bool InitAt(tagVBINFO*, tagITEXINFO*, const tagVEC4&) { return true; }
    virtual bool InitBuffer(tagVBINFO*, tagITEXINFO*) { return true; }

    /// Frees the particles and whatever else the emitter owns.
    virtual void Release() = 0;
    /// False when the effect is over.
    virtual bool Update() = 0;
    /// Draws from the buffer's next free quad on, and moves the cursor. False when nothing is left to draw.
    virtual bool Render(uint32_t& dwQuadCursor) = 0;
    /// `FillQuad`, in whichever space the emitter works.
    virtual void BuildQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp,
                           uint32_t dwQuadColor) const;

    bool bManaged = true;        ///< The manager steps it; otherwise its owner does.
    bool bDeleteWhenDone = true; ///< The manager deletes it once `Update` or `Render` gives false.
    uint32_t dwMode = EMITTER_MODE_WORLD;
    bool bManualRender = false; ///< Drawn only by `CEmitterManager::RenderOne`.
    uint32_t dwLayer = 0;
    CEmitter* pPrev = nullptr;
    CEmitter* pNext = nullptr;

protected:
    void Attach(tagVBINFO* pBuffer, tagITEXINFO* pImage, uint32_t dwPass);
    /// Adds a quad that faces the camera.
    void AddParticle(CQuadStream& stream, const tagVEC3& vCenter, tagVEC2 vHalfSize, uint32_t dwQuadColor) const;

    tagVBINFO* pVB = nullptr;
    tagITEXINFO* pTexture = nullptr;
};

/// Seconds of game time since a tick count. At 1 exactly, a second's ticks have passed.
float SecondsSince(uint32_t dwTicks);
