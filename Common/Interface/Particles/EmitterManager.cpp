/*
 * Creates, steps, draws and destroys emitters. The public makers go through `New`, which links an
 * emitter into the list once its initialiser has succeeded. `Update` and both render calls walk
 * that list through `StepEach`, where a false result ends an emitter unless it is to be kept.
 * Because drawing can also end an emitter, a pointer kept by a caller may go stale in either walk
 * and needs `Contains` first.
 */
#include "Common/Interface/Particles/EmitterManager.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"

#include <functional>

std::unique_ptr<CEmitterManager> pEmitterManager;

CEmitterManager::CEmitterManager() : pVB(CreateQuadBuffer(BUFFER_QUADS))
{
    // File numbers start at 1, so element 0 loads `particle01`.
    for (size_t i = 0; i < htexParticle.size(); ++i)
        htexParticle[i] = LoadTexture(CPath::Formatted("data/res/tex/particle%02zu", i + 1), TEXF_ALPHA_PASS);
}

template <typename TEmitter, typename TInit, typename... TArguments>
TEmitter* CEmitterManager::New(TInit pfnInit, tagITEXINFO* pTexture, TArguments&&... arguments)
{
    std::unique_ptr<TEmitter> pEmitter(new (std::nothrow) TEmitter());
    // The order of the tests matters: the initialiser runs on a real emitter and a real buffer. If
    // it fails, the unique pointer deletes the emitter without calling `Release`, so an
    // initialiser must leave nothing behind that the destructor does not free.
    if (!pVB || !pEmitter || !std::invoke(pfnInit, *pEmitter, pVB.get(), pTexture, arguments...))
        return nullptr;
    return static_cast<TEmitter*>(pEmitters.AddTail(std::move(pEmitter)));
}

CSnow* CEmitterManager::NewSnow(tagITEXINFO* pTexture)
{
    return New<CSnow>(&CEmitter::InitBuffer, pTexture);
}

CRain* CEmitterManager::NewRain(tagITEXINFO* pTexture)
{
    return New<CRain>(&CEmitter::InitBuffer, pTexture);
}

CFog* CEmitterManager::NewFog(tagITEXINFO* pTexture)
{
    return New<CFog>(&CEmitter::InitBuffer, pTexture);
}

CSingleEmitter* CEmitterManager::NewSingleEmitter(tagITEXINFO* pTexture)
{
    return New<CSingleEmitter>(&CEmitter::InitBuffer, pTexture);
}

CBonusEmitter* CEmitterManager::NewBonusEmitter(tagITEXINFO* pTexture, const tagVEC4& vPosition)
{
    return New<CBonusEmitter>(&CEmitter::InitAt, pTexture, vPosition);
}

CExpl1* CEmitterManager::NewExpl1(tagITEXINFO* pTexture, const tagVEC4& vPosition)
{
    return New<CExpl1>(&CEmitter::InitAt, pTexture, vPosition);
}

CExpl2* CEmitterManager::NewExpl2(tagITEXINFO* pTexture, const tagVEC4& vPosition)
{
    return New<CExpl2>(&CEmitter::InitAt, pTexture, vPosition);
}

CExpl3* CEmitterManager::NewExpl3(tagITEXINFO* pTexture, const tagVEC4& vPosition)
{
    return New<CExpl3>(&CEmitter::InitAt, pTexture, vPosition);
}

CExpl4* CEmitterManager::NewExpl4(tagITEXINFO* pTexture, const tagVEC4& vPosition)
{
    return New<CExpl4>(&CEmitter::InitAt, pTexture, vPosition);
}

CActorExpl* CEmitterManager::NewActorExpl(tagITEXINFO* pTexture, CActor& actor, bool bAllAround)
{
    return New<CActorExpl>(&CEmitter::InitActor, pTexture, actor, bAllAround);
}

CStarRing* CEmitterManager::NewStarRing(tagITEXINFO* pTexture, const tagVEC4& vCenter, float fRadius)
{
    return New<CStarRing>(&CStarRing::InitRing, pTexture, vCenter, fRadius);
}

bool CEmitterManager::Contains(const CEmitter* pEmitter) const
{
    // Compares addresses without reading through the argument, so a stale pointer can be asked
    // about.
    return pEmitters.FindIf([pEmitter](const CEmitter& emitter) { return &emitter == pEmitter; }) != nullptr;
}

void CEmitterManager::Delete(CEmitter* pEmitter)
{
    if (Contains(pEmitter))
        Destroy(*pEmitter);
}

void CEmitterManager::DeleteAll()
{
    // `Destroy` unlinks the head, so the loop reads a new head each time until the list is empty.
    while (pEmitters.pHead)
        Destroy(*pEmitters.pHead);
}

CEmitter* CEmitterManager::Destroy(CEmitter& emitter)
{
    // `Release` has to run while the emitter is still in the list, since `Remove` gives it up and
    // returns its successor.
    emitter.Release();
    return pEmitters.Remove(&emitter);
}

template <typename TStep>
void CEmitterManager::StepEach(TStep step)
{
    // The successor is read after the step, so an emitter added to the tail meanwhile is visited
    // too. A step must not delete its own emitter, as its fields are read right afterwards.
    for (CEmitter* pEmitter = pEmitters.pHead; pEmitter;)
        pEmitter = !step(*pEmitter) && pEmitter->bDeleteWhenDone ? Destroy(*pEmitter) : pEmitter->pNext;
}

void CEmitterManager::Update()
{
    // An emitter that its owner steps counts as alive here; a false from `Render` can still end
    // it.
    StepEach([](CEmitter& emitter) { return !emitter.bManaged || emitter.Update(); });
}

template <typename TFilter>
void CEmitterManager::RenderIf(TFilter filter)
{
    SetWorldMatrix(mtxIdentity);
    // Each render call fills the buffer from its start, and both passes then share the cursor.
    dwQuadCursor = 0;
    for (const uint32_t dwLayer : {EMITTER_LAYER_ALPHA, EMITTER_LAYER_ADD})
    {
        tagRENDERSTATE state = GetRenderState();
        state.dwBlend = dwLayer == EMITTER_LAYER_ADD ? BLEND_ADD : BLEND_ALPHA;
        state.bDepthWrite = false;
        const CRenderStateScope stateScope(state);
        StepEach([&](CEmitter& emitter) {
            // An emitter that belongs to the other pass or is filtered out gives true, so being
            // skipped never ends it. One whose layer is still 0 matches neither pass and is not
            // drawn.
            return emitter.dwLayer != dwLayer || !filter(emitter) || emitter.Render(dwQuadCursor);
        });
    }
}

void CEmitterManager::Render()
{
    RenderIf([](const CEmitter& emitter) { return !emitter.bManualRender; });
}

void CEmitterManager::RenderOne(CEmitter* pEmitter)
{
    // A null or stale pointer matches no emitter, so nothing is drawn for it.
    RenderIf([pEmitter](const CEmitter& emitter) { return &emitter == pEmitter; });
}
