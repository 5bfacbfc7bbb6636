/*
 * Plays sequences read from a file or keyed in code and checks where they put the camera, actors
 * and sounds. MakeSequenceFile writes the bytes that Load reads; PlayFrames then advances the
 * sequencer, its actors and the drawing, one step of each per frame. The last test sets keys
 * itself and calls Evaluate to look at single times. Actors are counted in the global list
 * llActors, which must be empty after a failed load.
 */
#include "Common/Scene/Sequencer/Sequencer.h"
#include "Common/Core/Files/MemWriter.h"
#include "Tests/Support/Listening.h"
#include "Tests/Support/ModelTest.h"

namespace
{
class CSequencerTest : public CModelTest
{
protected:
    /// Over 20 frames the camera closes in and a red square moves right; a bell rings at frame 8.
    static CBytes MakeSequenceFile()
    {
        CMemWriter file;
        const auto camera = [&](float z) {
            file.Vec4({0, 0, z, 1}).Vec4(vOrigin[0]).Zeros(32).F32(1).F32(1000).F32(1.5708f).Zeros(52);
        };
        const auto pose = [&](float x, uint32_t dwFlags) {
            file.Vec4({x, 0, 0, 1}).Vec4(vOrigin[0]).F32(1).Vec3({1, 1, 1}).F32(0).U32(dwFlags);
        };
        const auto actorTrack = [&](std::string_view path, uint32_t dwFlags, float fSecondKey) {
            file.U32(SEQTRACK_ACTOR).U32(2).Text(path, 260);
            pose(99, dwFlags);
            file.F32(0);
            pose(0, dwFlags);
            file.F32(fSecondKey);
            pose(10, dwFlags);
        };

        // Each track writes one state before its timed keys. Those states, z = -1 and x = 99, lie
        // off the keyed path and must not show up in playback.
        file.U32(0).U32(4).F32(20).F32(2).U32(SEQTRACK_CAMERA).U32(2);
        camera(-1);
        file.F32(0);
        camera(-29);
        file.F32(20);
        camera(-9);
        // A record of kind 7 without a body is skipped, so four records give three tracks.
        file.U32(7).U32(123);
        actorTrack("Models\\square.m2s", 0, 20);
        actorTrack("bell.wav", ACTF_SOUND, 8);
        return file.bytes;
    }

    void PlayFrames(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
        {
            Draw([] {
                const CLightingScope unlit(false);
                // Time advances before the actors are updated and drawn, so a frame shows the new
                // time.
                pSequencer->Update();
                pSequencer->UpdateActors(0);
                pSequencer->RenderActors(COLOR_WHITE);
            });
        }
    }
};
} // namespace

TEST_F(CSequencerTest, AFileMovesCameraAndActorRingsOnceAndGivesTheCameraBack)
{
    Write("square.m2s", {.materials = {{.texture = "red"}}, .nodes = {MakeSquare({}, 1)}});
    MakeTone("bell.wav", 500, 60);
    WriteTestFile("scene.seq", MakeSequenceFile());
    ASSERT_TRUE(pSequencer->Load("scene.seq"));
    EXPECT_EQ(pSequencer->pTracks.size(), 3u);
    const tagVEC4 vEyeBefore = pCurCamera->vEye;
    // Cleared here so that the check after the end can tell that stopping sets it.
    pCameraMgr->bSnap = false;

    pSequencer->Play(0);
    PlayFrames(3);
    EXPECT_EQ(pSound->nPlaying, 0);
    PlayFrames(2);
    // Five frames at speed 2 reach time 10, halfway from z = -29 to -9. The square is then at x =
    // 5, and with a 90 degree view it appears 100 * 5 / 19, or about 26 pixels, right of the
    // middle.
    EXPECT_THAT(pCurCamera->vEye, IsAt(0, 0, -19));
    EXPECT_THAT(ReadPixel({125, 50}), IsColor(TEST_RED));
    EXPECT_THAT(ReadPixel({100, 50}), IsColor(COLOR_BLACK));
    PlayFrames(4);
    EXPECT_EQ(pSound->nPlaying, 1);

    PlayFrames(3);
    EXPECT_FALSE(pSequencer->bPlaying);
    EXPECT_EQ(pCurCamera->vEye, vEyeBefore);
    EXPECT_TRUE(pCameraMgr->bSnap);
    EXPECT_EQ(pSound->nPlaying, 0);
}

TEST_F(CSequencerTest, ACutOffFileLoadsNothing)
{
    const CBytes file = MakeSequenceFile();
    for (size_t size = 0; size < file.size(); size += 41)
    {
        WriteTestFile("cut.seq", std::span(file).first(size));
        EXPECT_FALSE(pSequencer->Load("cut.seq")) << size;
    }
    EXPECT_EQ(llActors.nCount, 0);
    EXPECT_THAT(ReadLog(), testing::HasSubstr("Could NOT load sequence cut.seq!"));
}

TEST_F(CSequencerTest, KeysBuiltInCodeBlendCutAndHold)
{
    tagSEQTRACK& track = pSequencer->AddActorTrack("");
    CActor& actor = *track.pActor;
    // Keys may come in any order, and the second key at 10 replaces the first. The one at 30 is
    // deleted again below, where fTime selects it.
    for (const auto& [t, fValue] : {std::pair(20.0f, 7.0f), {10.8f, 50}, {10, 3}, {10, 10}, {30, 99}})
    {
        actor.vPos.x = actor.fTime = fValue;
        pSequencer->SetActorKey(track, t);
    }
    pSequencer->fTime = 30;
    pSequencer->DeleteActorKey(track);

    // Before 10 the values blend from 0. Keys 0.8 apart cut instead of blending. At 15.4, halfway
    // from 50 to 7, x is 28.5, but the clock holds 50 because it does not run backwards. After the
    // last key its values stay, and -1 changes nothing, so it must follow 25.
    for (const auto& [t, x, fClock] :
         {std::tuple(2.5f, 2.5f, 2.5f), {10.3f, 10, 10}, {10.6f, 50, 50}, {15.4f, 28.5f, 50}, {25, 7, 7}, {-1, 7, 7}})
    {
        pSequencer->Evaluate(t);
        EXPECT_NEAR(actor.vPos.x, x, 1e-3) << t;
        EXPECT_NEAR(actor.fTime, fClock, 1e-3) << t;
    }

    tagSEQTRACK& cameraTrack = pSequencer->AddCameraTrack();
    pCurCamera->fRoll = 1;
    pSequencer->SetCameraKey(cameraTrack, 40);
    pSequencer->Play(10);
    // A quarter of the way to the key at 40 gives a quarter of its roll, and that key also extends
    // the end.
    EXPECT_EQ(std::pair(pCurCamera->fRoll, pSequencer->fEnd), std::pair(0.25f, 40.0f));

    pSequencer->fTime = 40;
    pSequencer->DeleteCameraKey(cameraTrack);
    EXPECT_EQ(cameraTrack.cameraKeys.size(), 1u);
}
