/*
 * Simulates sparks that shed trails of points. `Ignite` places the heads at one spot and gives
 * them random directions; `Update` then moves each head, ages its trail and, during the first
 * second, adds a point. The burst lasts until the last point has faded. `dwPoints` must match the
 * sum of all trails, because it both limits new points and decides when the burst is over.
 */
#include "Common/Interface/Particles/SparkBursts.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Render/Camera/Camera.h"

namespace
{
constexpr float SPARK_SPEED = 0.35f;
/// These two are fractions of the head's step.
constexpr float TRAIL_DRIFT = 0.5f;
// A point loses 0.25 * 0.35 = 0.0875 of alpha per reference frame, so it is gone after about
// twelve.
constexpr float TRAIL_FADE = 0.25f;
constexpr float TRAIL_JITTER = 0.125f;

float Jitter()
{
    // Gives either 0 or 0.125, nothing between.
    return static_cast<float>(Rand() % 2) * TRAIL_JITTER;
}
} // namespace

bool CSparkBurst::Ignite(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition, const tagSPARKSTYLE& style)
{
    Attach(pBuffer, pImage, EMITTER_LAYER_ADD);
    fSize = style.fSize;
    dwMaxPoints = style.dwMaxPoints;
    dwPoints = 0;
    dwBirth = pTimer->dwTicks;
    aHeads = std::vector<tagEXPLHEAD<tagEXPL2>>(style.heads);
    for (tagEXPLHEAD<tagEXPL2>& head : aHeads)
    {
        head.vPos = vPosition;
        head.vDir = ToVec4(RandomDirection(style.vSpray));
        head.vGravity = {0, style.fGravity, 0, 1};
    }
    return true;
}

void CSparkBurst::Release()
{
    aHeads.clear();
    dwPoints = 0;
}

bool CSparkBurst::Update()
{
    const bool bBurning = SecondsSince(dwBirth) < 1;
    for (tagEXPLHEAD<tagEXPL2>& head : aHeads)
    {
        Step(head);
        // The limit is shared by all heads, so those early in the list are served first when it is
        // nearly reached. Stepping comes before adding, so a new point starts at the head's new
        // place with full alpha.
        if (bBurning && dwPoints < dwMaxPoints)
            AddPoint(head);
    }
    return dwPoints > 0;
}

void CSparkBurst::Step(tagEXPLHEAD<tagEXPL2>& head)
{
    const float fStep = SPARK_SPEED * OSEnv.fFI;
    // The position uses the old direction; gravity then bends the direction for the next step and
    // for the trail's drift below.
    head.vPos += head.vDir * fStep;
    head.vDir += head.vGravity * fStep;

    const int32_t nBefore = head.llTrail.nCount;
    head.llTrail.RemoveIf([&](tagEXPL2& point) {
        // Points drift backwards, against the head's present direction, at half its pace.
        point.vPos += head.vDir * (-TRAIL_DRIFT * fStep);
        point.cColor.w -= TRAIL_FADE * fStep;
        return point.cColor.w < 0;
    });
    // `RemoveIf` may drop several points, so the total is corrected by the difference in the
    // trail's length.
    dwPoints -= static_cast<uint32_t>(nBefore - head.llTrail.nCount);
}

void CSparkBurst::AddPoint(tagEXPLHEAD<tagEXPL2>& head)
{
    tagEXPL2* pPoint = head.llTrail.AddNew();
    // Without memory the point is skipped and not counted, which keeps the total true.
    if (!pPoint)
        return;
    pPoint->vPos = head.vPos + tagVEC3{Jitter(), Jitter(), Jitter()};
    pPoint->cColor = {1, 1, 1, 1};
    ++dwPoints;
}

bool CExpl2::InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition)
{
    return Ignite(pBuffer, pImage, vPosition, {.vSpray = SPRAY_UPWARD});
}

bool CExpl3::InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition)
{
    return Ignite(pBuffer, pImage, vPosition, {.vSpray = SPRAY_ALL_AROUND});
}

bool CExpl4::InitAt(tagVBINFO* pBuffer, tagITEXINFO* pImage, const tagVEC4& vPosition)
{
    // `RandomDirection` adds 0 to 1 on each axis, so the point aimed at lies from 0.75 below to
    // 0.25 above the eye's coordinate on that axis.
    const tagVEC3 vSpray = pCurCamera->vEye - vPosition - tagVEC3{0.75f, 0.75f, 0.75f};
    return Ignite(pBuffer, pImage, vPosition,
                  {.heads = 1, .vSpray = vSpray, .fGravity = -0.001f, .fSize = 0.015f, .dwMaxPoints = 8});
}
