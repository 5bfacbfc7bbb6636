/*
 * Hands out consecutive quads of a shared buffer and draws them in one run. `Next` counts quads as
 * pending, and `Flush` draws them and moves the caller's cursor past them, so the next stream
 * continues there.
 */
#include "Common/Interface/Particles/QuadStream.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Textures/Texture.h"

CQuadStream::CQuadStream(tagVBINFO& quadBuffer, tagITEXINFO* pImage, uint32_t& dwQuadCursor, int32_t nExpected)
    : buffer(quadBuffer), pTexture(pImage), dwCursor(dwQuadCursor)
{
    // The quads before the cursor have been drawn, so their room is free.
    if (dwCursor + static_cast<uint32_t>(nExpected) > Capacity())
        dwCursor = 0;
}

CQuad CQuadStream::Next()
{
    // At 4096 quads, a cursor of 4000 with 96 pending is full: those 96 are drawn before the
    // cursor returns to 0, since `Flush` draws from the cursor.
    if (dwCursor + dwPending == Capacity())
    {
        Flush();
        dwCursor = 0;
    }
    return GetQuad(buffer, dwCursor + dwPending++);
}

void CQuadStream::Flush()
{
    if (dwPending == 0)
        return;
    tagRENDERSTATE state = GetRenderState();
    state.dwCullFace = 0;
    const CRenderStateScope twoSided(state);
    const CLightingScope unlit(false);

    SetWorldMatrix(mtxIdentity);
    BindTexture(0, pTexture);
    DrawQuadBuffer(buffer, dwCursor, dwPending);
    // Clearing the pending count keeps a second flush from drawing the same quads again.
    dwCursor += std::exchange(dwPending, 0);
}
