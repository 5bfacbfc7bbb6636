/// The owner of every live emitter, of the stock particle textures and of the vertex buffer that emitters share.
#pragma once

#include "Common/Core/Lists/List.h"
#include "Common/Interface/Particles/ActorExpl.h"
#include "Common/Interface/Particles/BonusEmitter.h"
#include "Common/Interface/Particles/SingleEmitter.h"
#include "Common/Interface/Particles/SparkBursts.h"
#include "Common/Interface/Particles/SpriteBursts.h"
#include "Common/Interface/Particles/Weather.h"
#include "Common/Render/Textures/Texture.h"

#include <array>

class CEmitterManager : CPinned
{
public:
    static constexpr size_t PARTICLE_TEXTURES = 8;
    static constexpr uint32_t BUFFER_QUADS = 4096;

    CEmitterManager();
    ~CEmitterManager() { DeleteAll(); }

    /// The texture must outlive the emitter. These give null when there is no memory.
    CSnow* NewSnow(tagITEXINFO* pTexture);
    CRain* NewRain(tagITEXINFO* pTexture);
    CFog* NewFog(tagITEXINFO* pTexture);
    CSingleEmitter* NewSingleEmitter(tagITEXINFO* pTexture);
    CBonusEmitter* NewBonusEmitter(tagITEXINFO* pTexture, const tagVEC4& vPosition);
    CExpl1* NewExpl1(tagITEXINFO* pTexture, const tagVEC4& vPosition);
    CExpl2* NewExpl2(tagITEXINFO* pTexture, const tagVEC4& vPosition);
    CExpl3* NewExpl3(tagITEXINFO* pTexture, const tagVEC4& vPosition);
    CExpl4* NewExpl4(tagITEXINFO* pTexture, const tagVEC4& vPosition);
    CActorExpl* NewActorExpl(tagITEXINFO* pTexture, CActor& actor, bool bAllAround);
    CStarRing* NewStarRing(tagITEXINFO* pTexture, const tagVEC4& vCenter, float fRadius);

    /// Ask before touching an emitter that may have finished. The pointer is only compared.
    bool Contains(const CEmitter* pEmitter) const;
    /// These ignore an emitter that is null or already gone.
    void Delete(CEmitter* pEmitter);
    void RenderOne(CEmitter* pEmitter);
    void DeleteAll();

    void Update();
    /// The alpha-blended emitters, then the additive ones, each in the order of their creation.
    void Render();

    /// A texture that did not load is null.
    std::array<CTextureHandle, PARTICLE_TEXTURES> htexParticle;

private:
    template <typename TEmitter, typename TInit, typename... TArguments>
    TEmitter* New(TInit pfnInit, tagITEXINFO* pTexture, TArguments&&... arguments);
    /// Gives the next emitter.
    CEmitter* Destroy(CEmitter& emitter);
    /// An emitter for which the step gives false is done.
    template <typename TStep>
    void StepEach(TStep step);
    template <typename TFilter>
    void RenderIf(TFilter filter);

    CVertexBufferHandle pVB;
    CLL<CEmitter> pEmitters;
    uint32_t dwQuadCursor = 0;
};

extern std::unique_ptr<CEmitterManager> pEmitterManager;
