/*
 * Draws one frame of a sprite sheet flat, cropped and as a billboard, and checks single pixels.
 * MakeSprite writes the sheet and returns a sprite set to frame 3, whose red and green halves show
 * its direction; blue would mean a wrong frame. Flat sprites are placed in pixels, billboards in
 * world units through the camera.
 */
#include "Common/Scene/Sprite/Sprite.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Render/Camera/Camera.h"
#include "Tests/Support/ImageFiles.h"
#include "Tests/Support/RenderTest.h"

namespace
{
class CSpriteTest : public CRenderTest
{
protected:
    /// Frame 3 of two by two is red in its upper half and green in its lower; the others are blue.
    static CSprite MakeSprite(const tagVEC3& vPosition, float fSize)
    {
        // Frame 3 is the quarter with column and row from 32 on. There row / 48 picks the channel:
        // 0, red, for rows 32 to 47 and 1, green, from 48 on.
        tagPICTURE sheet = {64, 64, 3};
        for (int i = 0; i < 64 * 64; ++i)
            for (int iChannel = 0; iChannel < 3; ++iChannel)
                sheet.samples.push_back(iChannel == (i % 64 < 32 || i / 64 < 32 ? 2 : i / 64 / 48) ? 255 : 0);
        WriteTestFile("sheet.png", EncodePng(sheet));

        CSprite sprite("sheet", 2, 2, 0);
        sprite.nFrame = 3;
        sprite.vPos = ToVec4(vPosition);
        sprite.fWidth = sprite.fHeight = fSize;
        return sprite;
    }
};
} // namespace

TEST_F(CSpriteTest, FlatDrawsTurnAndCropTheFrame)
{
    CSprite sprite = MakeSprite({30, 50, 0}, 40);
    sprite.fAngle = PI / 2;
    Draw([&] {
        sprite.RenderUpright(COLOR_WHITE, SPRITEF_NO_TURN);
        sprite.vPos.x = 100;
        sprite.RenderUpright(COLOR_WHITE);
        sprite.vPos.x = 170;
        // Half of 40 is 20 pixels wide and 0.4 is 16 high, kept at the bottom edge from 54 to 70.
        // So (170, 50) and (184, 62) are background, and the quarter turn has no effect here.
        sprite.RenderCropped(COLOR_WHITE, 0.5f, 0.4f);
    });

    for (const auto& [pt, dwColor] : {std::pair(POINT{30, 40}, TEST_RED),
                                      {{30, 60}, TEST_GREEN},
                                      {{90, 50}, TEST_RED},
                                      {{110, 50}, TEST_GREEN},
                                      {{170, 62}, TEST_GREEN},
                                      {{170, 50}, COLOR_BLACK},
                                      {{184, 62}, COLOR_BLACK}})
        EXPECT_THAT(ReadPixel(pt), IsColor(dwColor)) << pt.x << ", " << pt.y;
}

TEST_F(CSpriteTest, ABillboardAppearsWhereItsPositionProjects)
{
    CSprite sprite = MakeSprite({25, 10, 0}, 20);
    // At distance 99 with a 90 degree view, one unit is about one pixel, so (25, 10) lands near
    // pixel (125, 40) and the sprite covers rows 30 to 50.
    pCurCamera->vEye = {0, 0, -99, 1};
    pCurCamera->fFov = PI / 2;
    const auto draw = [&] {
        pCameraMgr->Apply();
        sprite.RenderBillboard(COLOR_WHITE);
    };

    Draw(draw);
    EXPECT_THAT(ReadPixel({125, 35}), IsColor(TEST_RED));
    EXPECT_THAT(ReadPixel({125, 45}), IsColor(TEST_GREEN));
    EXPECT_THAT(ReadPixel({125, 53}), IsColor(COLOR_BLACK));

    // This is behind the eye. Dividing by the negative depth without a check would put the sprite
    // back in the middle of the picture.
    sprite.vPos = {0, 0, -200, 1};
    Draw(draw);
    EXPECT_THAT(ReadPixel({100, 47}), IsColor(COLOR_BLACK));
}

TEST_F(CSpriteTest, ACopyKeepsTheTextureAlive)
{
    CSprite sprite = MakeSprite({100, 50, 0}, 40);
    const CSprite copy(&sprite);
    // The failed load takes the texture from the original, which then draws plain white, while the
    // copy still holds the sheet.
    EXPECT_FALSE(sprite.Load("missing", 4, 4, 0));
    sprite.vPos.x = 30;
    Draw([&] {
        copy.RenderUpright(COLOR_WHITE);
        sprite.RenderUpright(COLOR_WHITE);
    });
    EXPECT_THAT(ReadPixel({100, 40}), IsColor(TEST_RED));
    EXPECT_THAT(ReadPixel({30, 40}), IsColor(COLOR_WHITE));
}
