/*
 * Steps particle emitters by hand and checks how many particles live, where they are and what gets
 * drawn. `Run` advances the clock and updates the manager without drawing, while `DrawQuads` draws
 * without advancing the clock, so ageing and drawing can be tested apart. The manager owns the
 * emitters and deletes those that are done, so a plain pointer to one may dangle after any `Run`
 * and is then good only for `Contains` and `Delete`.
 */
#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Interface/Particles/EmitterManager.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/GL.h"
#include "Tests/Support/RenderTest.h"

#include <limits>

namespace
{
constexpr uint32_t YELLOW = 0xff00ffff;
constexpr tagVEC4 ORIGIN = {0, 0, 0, 1};

/// Particles are drawn in a 2D view, where a world unit is a pixel.
class CEmitterTest : public CRenderTest
{
protected:
    void SetUp() override
    {
        StartEngine();
        // Spread and placing are random; a fixed seed gives the same particles on every run.
        SeedRand(1);
        pManager = std::make_unique<CEmitterManager>();
    }

    void TearDown() override
    {
        // The emitters go while the engine that holds their textures is still up.
        pManager.reset();
        StopEngine();
    }

    /// Steps of one reference frame, without drawing.
    void Run(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            OSEnv.fFI = 1;
            pTimer->dwTicks += 2;
            pManager->Update();
        }
    }

    /// Gives the quads drawn.
    uint32_t DrawQuads(const std::function<void()>& draw)
    {
        uint32_t dwTriangles = 0;
        Draw2D([&] {
            ResetGlobalMatrices();
            OSEnv.fFI = 1;
            // The count is taken right around the call, so triangles drawn by anything else in the
            // frame stay out of it.
            const uint32_t dwBefore = rsCurrent.dwTris;
            draw();
            dwTriangles = rsCurrent.dwTris - dwBefore;
        });
        return dwTriangles / 2;
    }

    uint32_t DrawQuads()
    {
        return DrawQuads([this] { pManager->Render(); });
    }

    /// A fountain that stands still, to be given particles by `AddSquare`.
    CSingleEmitter& NewStill()
    {
        CSingleEmitter& emitter = *pManager->NewSingleEmitter(nullptr);
        emitter.dwMode = EMITTER_MODE_SCREEN;
        emitter.bEmit = false;
        // Neither emitting nor holding particles, it already counts as done. It needs particles or
        // `bDeleteWhenDone` off to outlast the next update.
        emitter.bFrozen = true;
        return emitter;
    }

    // The size is the full side of the square: 20 around (100, 50) covers 90 to 110 and 40 to 60.
    static void AddSquare(CSingleEmitter& emitter, tagVEC2 vCenter, float fSize, uint32_t dwColor)
    {
        tagSPARTICLE& particle = *emitter.pParticles.AddNew();
        particle.vPos = {vCenter.x, vCenter.y, 0, 1};
        particle.cColor = UnpackColor(dwColor);
        particle.fSize = fSize;
    }

    std::unique_ptr<CEmitterManager> pManager;
};
} // namespace

TEST_F(CEmitterTest, TheManagerDeletesOnlyWhatIsManagedDoneAndNotKept)
{
    CSingleEmitter* pDone = &NewStill();
    CSingleEmitter* pKept = &NewStill();
    CSingleEmitter* pOwnerStepped = &NewStill();
    pKept->bDeleteWhenDone = false;
    pOwnerStepped->bManaged = false;
    Run(1);
    EXPECT_FALSE(pManager->Contains(pDone));
    EXPECT_TRUE(pManager->Contains(pOwnerStepped));

    // `pDone` is deleted already. The manager may only compare the pointer with those it has, not
    // follow it.
    pManager->Delete(pDone);
    pManager->Delete(pOwnerStepped);
    EXPECT_FALSE(pManager->Contains(pOwnerStepped));
    EXPECT_TRUE(pManager->Contains(pKept));
}

TEST_F(CEmitterTest, AdditiveOnesGoOverBlendedOnesAndManualOnesWaitForTheirOwner)
{
    AddSquare(NewStill(), {100, 50}, 20, TEST_RED);
    CSingleEmitter& blended = NewStill();
    blended.dwLayer = EMITTER_LAYER_ALPHA;
    AddSquare(blended, {100, 50}, 20, TEST_GREEN);
    CSingleEmitter& manual = NewStill();
    manual.bManualRender = true;
    AddSquare(manual, {300, 50}, 20, TEST_BLUE);

    const uint32_t dwQuads = DrawQuads([this] {
        const tagRENDERSTATE before = GetRenderState();
        pManager->Render();
        EXPECT_EQ(rsCurrent.dwBlend, before.dwBlend);
        EXPECT_EQ(rsCurrent.bDepthWrite, before.bDepthWrite);
        EXPECT_EQ(rsCurrent.dwCullFace, before.dwCullFace);
    });
    EXPECT_EQ(dwQuads, 2u);
    // Yellow is red added to green, so the green square was drawn first although it was made
    // second. The other way round green would have covered the red.
    EXPECT_EQ(BoundsOfColor(YELLOW), (RECT{90, 40, 110, 60}));

    EXPECT_EQ(DrawQuads([&] { pManager->RenderOne(&manual); }), 1u);
    EXPECT_EQ(BoundsOfColor(TEST_BLUE), (RECT{290, 40, 310, 60}));
}

TEST_F(CEmitterTest, MoreQuadsThanTheBufferHoldsAreAllDrawn)
{
    // Each is one pixel of a block that is 100 wide.
    int iPixel = 0;
    for (const int iCount : {3000, 2000, 9000})
    {
        CSingleEmitter& emitter = NewStill();
        for (int i = 0; i < iCount; ++i, ++iPixel)
            AddSquare(emitter, {static_cast<float>(iPixel % 100) + 0.5f, static_cast<float>(iPixel / 100) + 0.5f}, 1,
                      TEST_RED);
    }
    EXPECT_EQ(DrawQuads(), 14000u);
    EXPECT_EQ(CountColor(TEST_RED), 14000u);
}

TEST_F(CEmitterTest, TheFountainCarriesOverFractionsOfItsRateAndOutlivesAnAbsurdOne)
{
    CSingleEmitter& fountain = NewStill();
    fountain.bEmit = true;
    // The reference is used throughout, so the manager must not delete the fountain at a moment
    // when it is empty.
    fountain.bDeleteWhenDone = false;
    const auto spawned = [&](float fRate) {
        // Removes the particles but not the fraction carried over, which the next two lines depend
        // on.
        fountain.Release();
        fountain.fRate = fRate;
        Run(1);
        return fountain.pParticles.nCount;
    };
    // The first step rounds 2.5 up to 3 and owes half a particle, so the second gives 2: five in
    // two steps.
    EXPECT_EQ(spawned(2.5f), 3);
    EXPECT_EQ(spawned(2.5f), 2);
    for (const float fRate : {1e30f, std::numeric_limits<float>::infinity()})
    {
        EXPECT_EQ(spawned(fRate), CSingleEmitter::MAX_PARTICLES);
        // After an endless rate the fountain must be back to normal at once, with nothing of it
        // left in the carried fraction.
        EXPECT_EQ(spawned(1), 1);
    }
    EXPECT_EQ(spawned(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(spawned(1), 1);
}

TEST_F(CEmitterTest, AFountainsParticleFliesGlowsAndDiesWithItsEmitter)
{
    CSingleEmitter* pFountain = &NewStill();
    pFountain->vSpread = {};
    pFountain->vAccel = {1, 0, 0, 1};
    OSEnv.fFI = 1;
    pFountain->Emit();
    const tagSPARTICLE& particle = *pFountain->pParticles.pHead;
    // Frozen particles neither move nor age, however long they wait.
    Run(100);
    EXPECT_EQ(particle.vPos, ORIGIN);

    pFountain->bFrozen = false;
    Run(5);
    // The speed grows after each move, so x goes 0 + 1 + 2 + 3 + 4 = 10, while y rises by 1 a
    // step.
    EXPECT_EQ(particle.vPos, (tagVEC4{10, 5, 0, 1}));
    // Age grows by 0.2 a step. After five steps x is 1, where the curve has its peak of 1.
    EXPECT_NEAR(particle.cColor.w, 1, 1e-4);

    // x·e^(1 - x) falls below 1/32 between 6.2 and 6.4.
    Run(26);
    EXPECT_TRUE(pManager->Contains(pFountain));
    Run(1);
    EXPECT_FALSE(pManager->Contains(pFountain));
}

TEST_F(CEmitterTest, SnowOnTheScreenStartsAboveItAndEndsBelowIt)
{
    pCurCamera->vTarget = ORIGIN;
    CSnow& snow = *pManager->NewSnow(nullptr);
    snow.dwMode = EMITTER_MODE_SCREEN;
    Run(20);
    ASSERT_GT(snow.llParticles.nCount, 0);
    EXPECT_EQ(DrawQuads(), static_cast<uint32_t>(snow.llParticles.nCount));
    // The flakes are drawn, as the quads show, but all of them are still above the screen.
    EXPECT_EQ(CountColor(COLOR_BLACK), 1136u * 640);

    Run(2000);
    // `fY` grows downwards, and a flake that has passed the lower edge must be gone.
    for (const tagSNOWFLAKE& flake : snow.llParticles)
        ASSERT_LT(flake.fY, 640);
    DrawQuads();
    EXPECT_LT(CountColor(COLOR_BLACK), 1136u * 640 - 2000);
}

TEST_F(CEmitterTest, RainAndWorldSnowLiveASecondOfGameTimeAndHaveALimit)
{
    const CRain& rain = *pManager->NewRain(nullptr);
    const CSnow& snow = *pManager->NewSnow(nullptr);
    Run(200);
    // Two drops a step, with 61 steps' worth alive at a time.
    EXPECT_EQ(rain.llParticles.nCount, 2 * 61);
    EXPECT_NEAR(snow.llParticles.nCount, 20, 12);
    OSEnv.bSync = true;
    Run(200);
    // With `bSync` set, four drops come in each step.
    EXPECT_EQ(rain.llParticles.nCount, 4 * 61);

    for (int i = 0; i < 2000; ++i)
        pManager->Update();
    EXPECT_EQ(rain.llParticles.nCount, 1022);
    EXPECT_EQ(snow.llParticles.nCount, 1022);
}

TEST_F(CEmitterTest, TheFogHangsFromTheMiddleOfTheViewAndComesRoundAgain)
{
    CFog& fog = *pManager->NewFog(nullptr);
    fog.dwColor = TEST_RED;
    fog.fX = 100;
    fog.fY = 300;
    fog.fPhase = PI / 2;
    DrawQuads();
    EXPECT_EQ(BoundsOfColor(TEST_RED), (RECT{248, 200, 1088, 640}));

    // Half a pixel short of the right edge, so a single step carries the fog over it and back to
    // the left of the screen.
    fog.fX = 1135.5f;
    Run(1);
    EXPECT_GE(fog.fX, -2 * 1136);
    EXPECT_LT(fog.fX, -1136);
}

TEST_F(CEmitterTest, SwirlsAndSparksBurnForASecondAndThenFadeAway)
{
    const CBonusEmitter* pSwirl = pManager->NewBonusEmitter(nullptr, ORIGIN);
    const CExpl2* pUpward = pManager->NewExpl2(nullptr, ORIGIN);
    const CExpl3* pAround = pManager->NewExpl3(nullptr, ORIGIN);
    // Has to be set before `NewExpl4`, which takes the direction to the eye when it is made: from
    // the origin that is straight along -z.
    pCurCamera->vEye = {0, 0, -100, 1};
    const CExpl4* pAtCamera = pManager->NewExpl4(nullptr, ORIGIN);

    const auto sinks = [](const tagEXPLHEAD<tagEXPL2>& head) { return head.vDir.y < 0; };
    EXPECT_TRUE(std::ranges::none_of(pUpward->aHeads, sinks));
    EXPECT_TRUE(std::ranges::any_of(pAround->aHeads, sinks));
    EXPECT_LT(pAtCamera->aHeads.at(0).vDir.z, -0.99);

    // Just short of the 60 steps of a second, so everything still burns; 50 more steps leave time
    // for the fading.
    Run(58);
    EXPECT_NEAR(Vec3Length(pSwirl->pParticles.pTail->vPos), 0.25, 1e-4);
    EXPECT_EQ(pUpward->dwPoints, 16u * 12);
    EXPECT_EQ(pAtCamera->dwPoints, 8u);
    Run(50);
    for (const CEmitter* pEmitter : std::initializer_list<const CEmitter*>{pSwirl, pUpward, pAround, pAtCamera})
        EXPECT_FALSE(pManager->Contains(pEmitter));
}

TEST_F(CEmitterTest, TheFlashAndTheRingEndAsTheyAreDrawn)
{
    const CTextureHandle pTexture = CreateTexture(GL_RGBA, 4, 4);
    ResetGlobalMatrices();
    const CExpl1* pFlash = pManager->NewExpl1(pTexture.get(), ORIGIN);
    const CStarRing* pRing = pManager->NewStarRing(pTexture.get(), ORIGIN, 10);
    // Eight sprites stand in a circle of radius 10, so the fifth is opposite the first, at the
    // bottom, and the third is at the side.
    EXPECT_NEAR(pRing->aSprites.at(4).vPos.y, -10, 1e-3);
    EXPECT_NEAR(AbsF(pRing->aSprites.at(2).vDir.x), 0.5, 1e-3);

    // No update runs in this loop; drawing alone ages them. The flash has 64 quads for 28 frames,
    // the ring 8 for 19.
    for (int iFrame = 1; iFrame <= 29; ++iFrame)
        EXPECT_EQ(DrawQuads(), (iFrame <= 28 ? 64u : 0) + (iFrame <= 19 ? 8u : 0)) << iFrame;
    EXPECT_FALSE(pManager->Contains(pFlash));
    EXPECT_FALSE(pManager->Contains(pRing));
    // Only the handle above still refers to the texture, so both have given theirs back.
    EXPECT_EQ(pTexture->nRefs, 1);
}

TEST_F(CEmitterTest, BillboardsComeFromAFixedPoolAndQueue)
{
    // A user may keep data of its own behind the record. Filling those five bytes must not harm
    // the neighbouring records.
    constexpr size_t RECORD_SIZE = sizeof(tagBBOARDINFO) + 5;
    CBillboardBatch batch(RECORD_SIZE, htexWhite, 1, 1);
    tagBBOARDINFO* pLast = nullptr;
    for (uint32_t i = 0; i < CBillboardBatch::MAX_SPRITES; ++i)
    {
        ASSERT_NE(pLast = batch.NewItem(), nullptr);
        std::fill_n(reinterpret_cast<uint8_t*>(pLast + 1), 5, 0xff);
        batch.Queue(pLast);
        batch.Queue(pLast);
    }
    EXPECT_EQ(batch.NewItem(), nullptr);
    // Each item was queued twice, but no more than `MAX_SPRITES` quads are drawn. Drawing empties
    // the queue, so the next call draws none.
    EXPECT_EQ(DrawQuads([&] { batch.Render(); }), CBillboardBatch::MAX_SPRITES);
    EXPECT_EQ(DrawQuads([&] { batch.Render(); }), 0u);

    pLast->fWidth = 9;
    batch.FreeItem(pLast);
    EXPECT_EQ(batch.NewItem(), pLast);
    // A record used again starts from the defaults, not from what its last user left.
    EXPECT_EQ(pLast->fWidth, 1);
}

TEST_F(CEmitterTest, BillboardsShowTheirCellTurnedAndInTheirPass)
{
    // Four columns and two rows of one texel each; only the sixth cell is white.
    std::array<uint8_t, 4 * 2 * 4> texels{};
    std::fill_n(&texels[5 * 4], 4, 0xff);
    OSEnv.bAnisotropy = false; // It would blur the cells.
    const CTextureHandle pGrid = CreateTexture(GL_RGBA, 4, 2);
    UploadTexture(pGrid.get(), texels);
    SetTextureParameter(pGrid.get(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    CBillboardBatch batch(sizeof(tagBBOARDINFO), pGrid.get(), 4, 2);

    // `fY` counts from the bottom, so 540 is 100 pixels below the top. The quarter turn makes 40 x
    // 20 into 20 wide and 40 high.
    tagBBOARDINFO sprite = {.fX = 100, .fY = 540, .fWidth = 40, .fHeight = 20, .fAngle = PI / 2, .dwFrame = 5};
    for (const auto& [dwPass, dwColor] : {std::pair{BBOARD_PASS_ADD, TEST_RED},
                                          {BBOARD_PASS_ALPHA, TEST_BLUE},
                                          {BBOARD_PASS_ALPHA, TEST_GREEN},
                                          {0, TEST_BLUE}})
    {
        sprite.dwPass = dwPass;
        sprite.dwColor = dwColor;
        batch.Queue(batch.NewItemCopy(sprite));
    }
    const uint32_t dwQuads = DrawQuads([&] {
        // The alpha pass must set its own blending in spite of this one, or the blue under the
        // green would be added in and the result would not be yellow.
        const CBlendScope additive(BLEND_ADD);
        batch.Render();
    });
    // A sprite with pass 0 is in neither pass and is not drawn.
    EXPECT_EQ(dwQuads, 3u);
    EXPECT_EQ(BoundsOfColor(YELLOW), (RECT{90, 80, 110, 120}));
}
