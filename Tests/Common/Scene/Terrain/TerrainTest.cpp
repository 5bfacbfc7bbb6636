/*
 * Loads small generated maps into pTerrain and compares its answers and pixels with values worked
 * out by hand. Both 16-bit heights and plain grey ones are read, and heights are asked for on,
 * between and far off the samples. A load that fails must leave nothing of the terrain before it.
 * The last test draws two frames, so that state left behind by the first shows in the second.
 */
#include "Common/Scene/Terrain/Terrain.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Device/RenderState.h"
#include "Tests/Support/ImageFiles.h"
#include "Tests/Support/RenderTest.h"

namespace
{
class CTerrainTest : public CRenderTest
{
protected:
    /// 17 samples square, flat at half height, with a peak of full height in the middle.
    static void WriteHill()
    {
        // Two bytes a sample, the high one first: 0x8000 is 32768.
        tagPICTURE hill = MakeSolid(17, 17, {0x80, 0x00});
        // Sample 8 * 17 + 8 = 144 is the middle one and starts at byte 288. Both its bytes become
        // 0xff, which makes 65535.
        hill.samples[2 * (8 * 17 + 8)] = hill.samples[2 * (8 * 17 + 8) + 1] = 0xff;
        WriteTestFile("hill.png", EncodePng(hill, {.iDepth = 16}));
    }
};
} // namespace

TEST_F(CTerrainTest, AnswersHeightsAndNormalsFromItsMaps)
{
    WriteHill();
    WriteTestFile("normals.png", EncodePng(MakeSolid(2, 2, {255, 0, 255})));
    ASSERT_TRUE(pTerrain->Load({"hill.png", "normals.png", {}, 34, 65.535f, 1, 8}));
    // 17 samples in patches of 8 round up to 3 a side.
    EXPECT_EQ(pTerrain->Patches.nCount, 3 * 3);
    EXPECT_EQ(std::pair(pTerrain->fMinHeight, pTerrain->fMaxHeight), std::pair(0.0f, 65535.0f));
    EXPECT_EQ(pTerrain->GetNormal(1, 1), (tagVEC3{1, 1, -1}));
    // Column 2 is outside the map of 2 by 2.
    EXPECT_EQ(pTerrain->GetNormal(2, 0), (tagVEC3{-1, -1, -1}));

    // Samples lie 34 / 17 = 2 apart, so number 8 is at 8 * 2 - 17 = -1, the peak. x = 0 is halfway
    // to its neighbour on the plain, hence the mean. Far outside the height is 0.
    for (const auto& [x, fHeight] : {std::pair(-1.0f, 65.535f), {0.0f, (65.535f + 32.768f) / 2}, {1e30f, 0.0f}})
    {
        tagVEC3 vPoint = {x, 0, -1};
        pTerrain->GetHeight(vPoint);
        EXPECT_NEAR(vPoint.y, fHeight, 1e-3) << x;
    }

    WriteTestFile("grey.png", EncodePng(MakeSolid(4, 4, {200})));
    ASSERT_TRUE(pTerrain->Load({"grey.png"}));
    EXPECT_EQ(pTerrain->GetSample(3, 3), 200);
}

TEST_F(CTerrainTest, AFailedLoadLeavesItEmpty)
{
    WriteHill();
    for (const tagTERRAINDESC& desc : {tagTERRAINDESC{"missing.png"},
                                       {.heightMap = "hill.png", .dwPatchSize = 0},
                                       {.heightMap = "hill.png", .dwPatchSize = 256}})
    {
        // A good load first gives the failing one something to clear, and shows that 255 is still
        // accepted where 256 is not.
        ASSERT_TRUE(pTerrain->Load({.heightMap = "hill.png", .dwPatchSize = 255}));
        EXPECT_FALSE(pTerrain->Load(desc));
        EXPECT_EQ(std::pair(pTerrain->nSize, pTerrain->Patches.nCount), std::pair(0, 0));
    }
}

TEST_F(CTerrainTest, DrawsItsLayersOnThePatchesInViewFrameAfterFrame)
{
    WriteHill();
    WriteSolidPng("yellow.png", 0xff00ffff);
    WriteSolidPng("splat.png", 0x0000ff00);
    WriteSolidPng("cyan.png", 0xffffff00);
    ASSERT_TRUE(pTerrain->Load({"hill.png", "", {"yellow", "", "", "splat", "", "cyan"}, 34, 10, 4, 2}));
    // The eye at 8 is above the plain, at about 5, and below the peak, at 10.
    pCurCamera->vEye = {-1, 8, -16, 1};
    pCurCamera->vTarget = {-1, 8, -1, 1};

    for (int iFrame = 0; iFrame < 2; ++iFrame)
    {
        Draw([&] {
            // Only the first frame sets the matrix, so the second relies on Render having left the
            // identity.
            if (iFrame == 0)
                SetWorldMatrix(mtxIdentity);
            pCameraMgr->Apply();
            pTerrain->Cull();
            pTerrain->Render();
            EXPECT_EQ(mtxWorld, mtxIdentity);
            EXPECT_LT(rsCurrent.dwTris, 9u * 9 * 12);
        });
        EXPECT_THAT(ReadPixel({100, 45}), IsColor(TEST_GREEN)) << "the peak";
        EXPECT_THAT(ReadPixel({60, 45}), IsColor(COLOR_BLACK)) << "the sky beside it";
        EXPECT_THAT(ReadPixel({60, 95}), IsColor(TEST_GREEN)) << "the plain";
    }
}
