/*
 * Checks how actors share, place, animate and draw their models, by writing small model files,
 * loading them through CActor and reading back pixels, counts and positions. Write makes a file
 * and yields the path that the constructor or SetMesh loads, while Show runs a drawing lambda
 * whose result ColorAt and CountColor then read. Tests that query the box, the visibility or
 * attachment points set the placement first and then call Update, which works these out. Actors of
 * one file share one reference-counted model, so a change made through pModel reaches each of
 * them.
 */
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Render/Camera/Camera.h"
#include "Common/Render/Device/RenderState.h"
#include "Common/Scene/Mesh/BatchedModel.h"
#include "Common/Scene/Mesh/MSHModel.h"
#include "Tests/Support/ModelTest.h"

namespace
{
const tagTESTMODEL RED_SQUARE = {.dwFrames = 10, .materials = {{0, "red"}}, .nodes = {MakeSquare({}, 1)}};

using CActorTest = CModelTest;
} // namespace

TEST_F(CActorTest, TheLastActorOfAFileFreesItsModelAndTextures)
{
    const uint32_t dwTextures = GetTextureCount();
    auto pFirst = std::make_unique<CActor>(Write("a.m3s", RED_SQUARE));
    pFirst->htexActor = LoadTexture("Models/Tex/blue");
    // A path that differs only in upper and lower case must find the model already loaded, and the
    // actor takes over the first spelling as its name.
    CActor second("models/A.M3S");
    ASSERT_EQ(second.pModel, pFirst->pModel);
    EXPECT_EQ(second.pModel->dwRefs, 2u);
    EXPECT_EQ(second.szName, "Models/a.m3s");
    EXPECT_EQ(second.fTimeEnd, 10);

    pFirst.reset();
    EXPECT_EQ(llActors.nCount, 1);
    // Two textures above the starting count outlive the first actor because the second still holds
    // the model. FreeModel gives up the last reference, and the count returns to where it began.
    EXPECT_EQ(GetTextureCount(), dwTextures + 2);
    Show([&] { second.Render(); });
    EXPECT_THAT(ColorAt(0, 0), IsColor(TEST_RED));
    second.FreeModel();
    EXPECT_EQ(GetTextureCount(), dwTextures);
}

TEST_F(CActorTest, OnlyAnActorOfTheSameKindWithAModelIsShared)
{
    const CActor holder(Write("a.m2s.m3s", RED_SQUARE));
    // Built before its file exists, this actor ends up without a model. SetMesh must not share
    // from it: it fails while the file is absent and loads the model once the file is written.
    const CActor tooEarly("Models/b.m2s");
    CActor actor;
    for (const char* szPath : {"Models/a", "Models/a.m2s", "Models/b.m2s", "Models/a.msx", "Models/a.mss", ""})
        EXPECT_FALSE(actor.SetMesh(szPath)) << szPath;
    EXPECT_TRUE(actor.SetMesh(Write("b.m2s", RED_SQUARE)));
    EXPECT_EQ(holder.pModel->dwRefs, 1u);
}

TEST_F(CActorTest, CopiesDropTheirOldModelAndDrawTheNewOne)
{
    tagTESTMODEL large = RED_SQUARE;
    large.fUnitScale = 4;
    CActor source(Write("a.m3s", large));
    const CActor other(Write("b.m2s", RED_SQUARE));
    source.vPos.x = 5;
    source.fScale = 2;

    // Four actors start on the model of other. Two of them move to that of source, which leaves 2
    // references here and makes 3 there; copying an actor onto itself must not change the count.
    CActor sharer(other), copy(other), placed(other);
    sharer.Update();
    sharer.ShareModel(source);
    copy.CopyFrom(source);
    copy.CopyFrom(copy);
    placed.CopyPlacement(source);
    EXPECT_EQ(other.pModel->dwRefs, 2u);
    EXPECT_EQ(source.pModel->dwRefs, 3u);
    // The placed actor keeps its own model, so the scale is converted: 2 on a model with a unit
    // scale of 4 becomes 8 here.
    EXPECT_EQ(placed.fScale, 8);

    Show([&] {
        sharer.Render();
        copy.Render();
    });
    // The sharer keeps its own scale of 1 and covers 20 by 20 pixels; the copy takes the scale of
    // 2 and covers 40 by 40. The sum holds only because x = 5 keeps the squares apart.
    EXPECT_EQ(CountColor(TEST_RED), 20u * 20 + 40 * 40);
}

TEST_F(CActorTest, TheBoxIsScaledByKindAndTestsPoints)
{
    const tagTESTMODEL box = {.nodes = {MakeBox({-1, -1, -1}, {2, 1, 1})}};
    // The overall scale multiplies that of each axis, giving 2, 4 and 6 for x, y and z. The .m2s
    // corner (2, 1, 1) thus becomes (4, 4, 6). The other two kinds swap the x and z scales, which
    // gives (2 * 6, 1 * 4, 1 * 2).
    for (const auto& [szName, vMax] :
         {std::pair("a.m2s", tagVEC3{4, 4, 6}), {"a.m3s", {12, 4, 2}}, {"a.msh", {12, 4, 2}}})
    {
        CActor actor(Write(szName, box));
        actor.vPos.x = 100;
        actor.fScale = actor.fScaleY = 2;
        actor.fScaleZ = 3;
        actor.Update();
        EXPECT_THAT(actor.vBoxMax, IsAt(vMax.x, vMax.y, vMax.z)) << szName;
        EXPECT_NEAR(actor.fRadius, Vec3Length(vMax), 1e-3);

        EXPECT_TRUE(actor.ContainsPoint(actor.vPos + vMax * 0.99f) && actor.bHit);
        // At y = 4.1 the point is just past the limit of 4, and the miss has to clear the bHit
        // that the probe before it set.
        EXPECT_FALSE(actor.ContainsPoint({100, 4.1f, 0}) || actor.bHit);
        actor.dwFlags = ACTF_NO_COLLIDE;
        EXPECT_FALSE(actor.ContainsPoint(actor.vPos));
    }
}

TEST_F(CActorTest, ATurnedActorTestsPointsInItsOwnFrame)
{
    // A long box turned an eighth about y: its long axis runs along x = z.
    const tagTESTMODEL bar = {.nodes = {MakeBox({-4, -1, -1}, {4, 1, 1})}};
    for (const char* szName : {"bar.m2s", "bar.msh"})
    {
        CActor actor(Write(szName, bar));
        actor.vPos = {10, 0, 5, 1};
        actor.vRot.y = PI / 4;
        actor.Update();
        // The offset (2, 0, 2) lies 2.83 along the bar, inside its half length of 4. The offset
        // (3, 0, 0) lies 2.12 to the side, outside its half width of 1, though an unturned bar
        // would contain it. Ignoring the rotation would therefore give wrong answers both ways.
        for (const auto& [vOffset, bInside] : {std::pair(tagVEC3{2, 0, 2}, true),
                                               {{-2.5f, 0.5f, -2.5f}, true},
                                               {{3, 0, 0}, false},
                                               {{-3.5f, 0, 0.5f}, false}})
            EXPECT_EQ(actor.ContainsPoint(actor.vPos + vOffset), bInside) << szName << " " << vOffset.x;
    }
}

TEST_F(CActorTest, AStillActorIsOnlyCulledUnlessItFacesTheCamera)
{
    CActor actor(Write("a.m2s", RED_SQUARE));
    actor.Update();
    EXPECT_EQ(actor.nVisible, VISIBILITY_WHOLE);
    // With the placement unchanged, Update keeps this matrix and only culls again. At x = 10 the
    // square straddles the edge of the view, and the flag leaves the second result whole. The new
    // position further down makes Update rebuild the matrix.
    actor.mWorld = MovedBy({10, 0, 0});
    actor.Update(CALLF_NO_SECOND_CULL);
    EXPECT_EQ(actor.nVisible, VISIBILITY_PARTIAL);
    EXPECT_EQ(actor.nVisible2, VISIBILITY_WHOLE);
    actor.vPos.x = 12;
    actor.Update();
    EXPECT_EQ(actor.nVisible2, VISIBILITY_CULLED);

    actor.dwFlags = ACTF_FACE_CAMERA;
    // Only the camera changes between the rounds, so the second one shows that the rotation is
    // worked out anew in each Update.
    for (const float fYaw : {1.0f, 2.0f})
    {
        pCurCamera->fYaw = fYaw;
        pCurCamera->fPitch = 0.25f;
        actor.Update();
        EXPECT_THAT(actor.vRot, IsAt(0, fYaw + PI / 2, -0.25));
    }
}

TEST_F(CActorTest, TheClockWrapsOrStopsInsideItsRange)
{
    // Each step is fFI, 0.5. Going forward, the overshoot carries over: 7.75 + 0.5 = 8.25 is 0.25
    // past the end and lands on 4.25. Going backward it is dropped: 4.25 - 0.5 = 3.75 lands on 8.
    // Forward wins if both are asked for, and an empty range stays put. Quarters are exact in
    // binary, so the floats can be compared with EXPECT_EQ.
    const struct
    {
        float fStart, fEnd, fTime;
        uint32_t dwCallFlags;
        float fExpected;
    } cases[] = {{0, 10, 9.75f, CALLF_FORWARD, 0.25f},
                 {4, 8, 7.75f, CALLF_FORWARD | CALLF_BACKWARD, 4.25f},
                 {0, 10, 9.75f, CALLF_FORWARD | CALLF_STOP_AT_END, 10},
                 {4, 8, 4.25f, CALLF_BACKWARD, 8},
                 {4, 8, 4.25f, CALLF_BACKWARD | CALLF_STOP_AT_END, 4},
                 {3, 3, 3, CALLF_FORWARD, 3},
                 {0, 10, 5, 0, 5}};
    CActor actor(Write("a.m3s", RED_SQUARE));
    OSEnv.fFI = 0.5f;
    for (const auto& c : cases)
    {
        actor.fTimeStart = c.fStart;
        actor.fTimeEnd = c.fEnd;
        actor.fTime = c.fTime;
        actor.StepAnimation(c.dwCallFlags);
        EXPECT_EQ(actor.fTime, c.fExpected) << "case " << &c - cases;
    }

    // The node has a clock of its own in the model, so pausing the actor holds fTime at 0 while
    // the node still moves on by 0.5.
    CActor paused(Write("a.msh", {.dwFrames = 4, .nodes = {{.dwFlags = NODEF_ANIMATED | NODEF_LOOP}}}));
    paused.dwFlags = ACTF_PAUSED;
    paused.StepAnimation(CALLF_FORWARD);
    EXPECT_EQ(paused.fTime, 0);
    EXPECT_EQ(paused.GetModel<tagMSHMODEL>()->aNodes[0].fClock, 0.5f);
}

TEST_F(CActorTest, UnseenActorsAreNotDrawnAndOnlyThoseWithoutSizeStandStill)
{
    // A scale of 0 ends the call before the clock steps. Zero alpha or a hidden actor skips only
    // the drawing, so the animation runs on unseen.
    const struct
    {
        float fScale;
        uint32_t dwColor, dwFlags;
        bool bShowHidden, bDrawn, bStepped;
    } cases[] = {{0, COLOR_WHITE, 0, false, false, false},
                 {1, 0x00ffffff, 0, false, false, true},
                 {1, COLOR_WHITE, ACTF_HIDDEN, false, false, true},
                 {1, COLOR_WHITE, ACTF_HIDDEN, true, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        const CScopedValue show(bShowHiddenActors, c.bShowHidden);
        CActor actor(Write("a.m3s", RED_SQUARE));
        actor.fScale = c.fScale;
        actor.dwFlags = c.dwFlags;
        Show([&] { actor.Render(c.dwColor, CALLF_FORWARD); });
        EXPECT_EQ(CountColor(COLOR_BLACK) < 200u * 100, c.bDrawn);
        EXPECT_EQ(ActorStats.dwConsidered, 1u);
        EXPECT_EQ(ActorStats.dwDrawn, c.bDrawn);
        EXPECT_EQ(actor.fTime > 0, c.bStepped);
    }
}

TEST_F(CActorTest, HiddenActorsThatAreShownAreHalfTransparent)
{
    const CScopedValue show(bShowHiddenActors, true);
    for (const char* szName : {"a.m2s", "a.m3s", "a.m5s", "a.msh"})
    {
        CActor hidden(Write(szName, RED_SQUARE));
        // Drawn right after the hidden actor, this one must come out in full green, which shows
        // that the half transparency does not leak into the next draw.
        CActor next(Write("b.m2s", {.materials = {{0, "green"}}, .nodes = {MakeSquare({5, 0, 0}, 1)}}));
        hidden.dwFlags = ACTF_HIDDEN;
        for (const bool bInPass : {false, true})
        {
            Show([&] {
                bInPass ? hidden.RenderPass() : hidden.Render();
                next.Render();
            });
            EXPECT_THAT(ColorAt(0, 0), IsColor(0xff000080)) << szName;
            EXPECT_THAT(ColorAt(5, 0), IsColor(TEST_GREEN)) << szName;
        }
    }
}

TEST_F(CActorTest, ActorsAreLitUnlessTheCallSaysOtherwise)
{
    for (const char* szName : {"a.m2s", "a.m5s"})
    {
        CActor actor(Write(szName, {.nodes = {MakeSquare({}, 1, {.vNormal = {0, -1, 0}})}}));
        for (const auto& [dwCallFlags, dwColor] : {std::pair(0u, 0xff404040), {CALLF_UNLIT, COLOR_WHITE}})
        {
            Show([&, dwFlags = dwCallFlags] {
                // Lighting is on in both cases, so CALLF_UNLIT has to keep it off this actor by
                // itself to give full white.
                const CLightingScope lit(true);
                UploadMainLight();
                actor.Render(COLOR_WHITE, dwFlags);
            });
            EXPECT_THAT(ColorAt(0, 0), IsColor(dwColor)) << szName;
        }
    }
}

TEST_F(CActorTest, TheScenePassTintsAndFadesWithDistance)
{
    CActor actor(Write("a.m2s", {.nodes = {MakeSquare({}, 1)}}));
    tagRENDERSTATE translucent = GetRenderState();
    ApplyStatePreset2(translucent);
    pCurCamera->fFar = 100;
    // With the far distance at 100, an opaque actor is half faded at 87.5 and gone at 150. A
    // colour that is already translucent is not faded: alpha 0xc0 still gives 0xc0 of green at
    // 150, which also shows that the actor is not culled there.
    const struct
    {
        float fDistance;
        uint32_t dwColor, dwCallFlags, dwExpected;
    } cases[] = {{10, TEST_GREEN, 0, TEST_GREEN},
                 {10, TEST_GREEN, CALLF_KEEP_MATERIAL, COLOR_WHITE},
                 {87.5f, TEST_GREEN, 0, 0xff008000},
                 {150, TEST_GREEN, 0, COLOR_BLACK},
                 {150, 0xc000ff00, 0, 0xff00c000}};
    for (const auto& c : cases)
    {
        pCurCamera->vEye = {0, 0, -c.fDistance, 1};
        actor.Update();
        Show([&] { actor.RenderPass(c.dwColor, c.dwCallFlags); });
        EXPECT_THAT(ColorAt(0, 0), IsColor(c.dwExpected)) << "case " << &c - cases;
    }
}

TEST_F(CActorTest, LaterPassesNeedTheModelsFlagAndTheActorsConsent)
{
    CActor actor(Write("a.m2s", {.materials = {{MATF_BLENDED | MATF_ALPHA_TEST}}, .nodes = {MakeSquare({}, 1)}}));
    actor.Update();
    // Each call sets the flags of both model and actor, so no case depends on the one before it.
    const auto isDrawn = [&](uint32_t dwPass, uint32_t dwModelFlags, uint32_t dwActorFlags) {
        const CScopedValue pass(dwActorPass, dwPass);
        actor.pModel->dwFlags = dwModelFlags;
        actor.dwFlags = dwActorFlags;
        Show([&] { actor.RenderPass(); });
        return CountColor(COLOR_WHITE) > 0;
    };
    EXPECT_TRUE(isDrawn(ACTOR_PASS_BLENDED, MODELF_BLENDED, ACTF_NO_SPECIAL));
    EXPECT_FALSE(isDrawn(ACTOR_PASS_BLENDED, MODELF_BLENDED, ACTF_NO_BLENDED));
    EXPECT_FALSE(isDrawn(ACTOR_PASS_BLENDED, MODELF_SPECIAL, 0));
    EXPECT_TRUE(isDrawn(ACTOR_PASS_SPECIAL, MODELF_SPECIAL, ACTF_NO_BLENDED));
    EXPECT_FALSE(isDrawn(ACTOR_PASS_SPECIAL, MODELF_SPECIAL, ACTF_NO_SPECIAL));
    EXPECT_FALSE(isDrawn(ACTOR_PASS_SPECIAL, MODELF_BLENDED, 0));
}

TEST_F(CActorTest, TheBlendedOnlyDrawFollowsTheSecondCull)
{
    CActor actor(Write("a.msh", {.materials = {{MATF_BLENDED}}, .nodes = {MakeSquare({}, 1)}}));
    actor.Update();
    const auto countDrawn = [&] {
        Show([&] { actor.RenderBlendedOnly(COLOR_WHITE, 0); });
        return ActorStats.dwDrawn;
    };
    EXPECT_EQ(countDrawn(), 1u);
    // The matrix now lies far outside the view. With the flag, the second cull still lets the
    // actor through and it counts as drawn; the plain call then rejects it.
    actor.mWorld = MovedBy({100, 0, 0});
    actor.CullSecond(CALLF_NO_SECOND_CULL);
    EXPECT_EQ(countDrawn(), 1u);
    actor.CullSecond(0);
    EXPECT_EQ(countDrawn(), 0u);
}

TEST_F(CActorTest, PlacementsGoThroughTheSceneIni)
{
    pSceneIni->Parse("[Actor0007]\nActor=oak 1 2 3 0.1 0.2 0.3 2 4 5 6 512\n[Short]\nActor=elm 7 8 9\n");
    CActor actor;
    EXPECT_FALSE(actor.LoadIni(8));
    EXPECT_TRUE(actor.LoadIni(7));
    EXPECT_EQ(actor.GetScale(), (tagVEC3{8, 10, 12}));
    // This line ends after the position. The fields it lacks keep what the load before it set, so
    // the elm is saved with the oak's scales and its 512.
    EXPECT_TRUE(actor.LoadIni("Short"));
    actor.SaveIni(12);
    EXPECT_EQ(pSceneIni->GetValue("Actor0012", "Actor"),
              "elm 7.0000 8.0000 9.0000 0.1000 0.2000 0.3000 2.0000 4.0000 5.0000 6.0000 512");

    // Spaces part the fields, so one inside the name could shift the numbers behind it. The
    // position read back shows that it does not.
    actor.szName = "old elm";
    actor.SaveIni("Spaced");
    CActor again;
    again.LoadIni("Spaced");
    EXPECT_THAT(again.vPos, IsAt(7, 8, 9));
}

TEST_F(CActorTest, AttachmentPointsAreFlaggedLocatorsAtTheActorsClock)
{
    const auto locator = [](const char* szName, const tagMATRIX& mSecondKey, uint32_t dwFlags = M3SF_LOCATOR) {
        return tagTESTNODE{.name = szName, .dwFlags = dwFlags, .keyframes = {mtxIdentity, mSecondKey}};
    };
    const tagTESTMODEL file = {.dwFrames = 2,
                               .nodes = {locator("muzzle01", mtxIdentity), locator("Muzzle02", MovedBy({1, 0, 0})),
                                         locator("muzzle03", mtxIdentity, 0), locator("nozzle01", MovedBy({0, 1, 0})),
                                         locator("palm01", MatrixCompose({0, 0, 1}, {0, PI / 2, 0}, {1, 1, 1}))}};
    for (const char* szName : {"a.m3s", "a.m5s"})
    {
        CActor actor(Write(szName, file));
        actor.vPos.x = 10;
        actor.fScale = 2;
        // Time 3 wraps in a range of 2 frames to frame 1, the second key. Muzzle02 is at x = 1
        // there, which the scale of 2 and the position of 10 turn into 12.
        actor.fTime = 3;
        actor.Update();
        EXPECT_EQ(actor.CountMuzzles(), 2u);
        EXPECT_EQ(actor.CountNozzles(), 1u);
        EXPECT_TRUE(actor.HasPalm());
        EXPECT_THAT(actor.GetMuzzle(1), IsAt(12, 0, 0));
        // The unflagged muzzle03 is not counted, so index 2 is out of range and yields the plain
        // origin.
        EXPECT_THAT(actor.GetMuzzle(2), IsAt(0, 0, 0));
        EXPECT_THAT(actor.GetNozzle(0), IsAt(10, 2, 0));

        tagPALMPOSE pose;
        actor.GetPalmPose(pose, 0);
        actor.GetPalmPose(pose, 1);
        EXPECT_THAT(pose.vPos, IsAt(10, 0, 2));
        EXPECT_THAT(pose.vAngles, IsAt(0, -PI / 2, 0));
        EXPECT_THAT(actor.GetPalm(0), IsAt(10, 0, 2));
    }
}

TEST_F(CActorTest, AnyMSHNodeCanBeAMuzzleButNoneAPalm)
{
    CActor actor(
        Write("a.msh",
              {.nodes = {MakeSquare({1, 2, 3}, 1, {.name = "muzzle01"}),
                         MakeSquare({2, 0, 0}, 1,
                                    {.name = "MUZZLE02", .dwFlags = NODEF_ANIMATED, .keyframes = {MovedBy({0, 0, 1})}}),
                         {.name = "palm01"}}}));
    actor.vPos.y = 5;
    actor.Update();
    EXPECT_EQ(actor.CountMuzzles(), 2u);
    // A still node stays where the file puts it, without the actor's y of 5. The animated one adds
    // up its centre, its key and the actor's position: (2, 0 + 5, 1).
    EXPECT_THAT(actor.GetMuzzle(0), IsAt(1, 2, 3));
    EXPECT_THAT(actor.GetMuzzle(1), IsAt(2, 5, 1));
    EXPECT_FALSE(actor.HasPalm());
}
