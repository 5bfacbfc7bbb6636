#include "Common/Interface/Particles/QuadStream.h"

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Render/Textures/Texture.h"

void FillQuad(CQuad quad, const tagVEC3& vCenter, const tagVEC3& vRight, const tagVEC3& vUp, uint32_t dwColor,
              const tagFRECT& rcUV)
{
    quad[0] = {vCenter - vRight + vUp, dwColor, {rcUV.left, rcUV.top}};
    quad[1] = {vCenter + vRight + vUp, dwColor, {rcUV.right, rcUV.top}};
    quad[2] = {vCenter + vRight - vUp, dwColor, {rcUV.right, rcUV.bottom}};
    quad[3] = {vCenter - vRight - vUp, dwColor, {rcUV.left, rcUV.bottom}};
}

void HangQuadFrom(CQuad quad, tagVEC2 vAnchor)
{
    for (tagQUADVERTEX& vertex : quad)
    {
        vertex.vPosition.x += vAnchor.x;
        vertex.vPosition.y = vAnchor.y - vertex.vPosition.y;
    }
}

CQuadStream::CQuadStream(tagVBINFO& quadBuffer, tagITEXINFO* pImage, uint32_t& dwQuadCursor, int32_t nExpected)
    : buffer(quadBuffer), pTexture(pImage), dwCursor(dwQuadCursor)
{
    // The quads before the cursor have been drawn, so their room is free.
    if (dwCursor + static_cast<uint32_t>(nExpected) > Capacity())
        dwCursor = 0;
}

CQuad CQuadStream::Next()
{
    if (dwCursor + dwPending == Capacity())
    {
        Flush();
        dwCursor = 0;
    }
    const uint32_t dwQuad = dwCursor + dwPending++;
    return buffer.Vertices<tagQUADVERTEX>().subspan(dwQuad * VERTICES_PER_QUAD).first<VERTICES_PER_QUAD>();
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
    dwCursor += std::exchange(dwPending, 0);
}
