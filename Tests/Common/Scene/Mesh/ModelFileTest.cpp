/*
 * Writes model files in four formats, whole, cut off or damaged, and checks what the loaders
 * accept, refuse and build from them. MakeSample describes one model that all formats can hold,
 * MakeModelFile turns it into bytes, and Patch overwrites single words of those bytes. Refusals
 * are seen as a CActor without a model and a reason in the log. Accepted files must give turned
 * axes, shared materials, node bounds and collision data, and must draw without allocating.
 */
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Scene/Mesh/MSHModel.h"
#include "Common/Scene/Mesh/RigidModels.h"
#include "Tests/Support/ModelTest.h"

#include <cstring>
#include <random>

using testing::HasSubstr;

namespace
{
constexpr const char* FILE_NAMES[] = {"a.m2s", "a.m3s", "a.m5s", "a.msh"};

/// One textured, animated and skinned square, which every format can hold.
tagTESTMODEL MakeSample(std::string_view name)
{
    // The same flag field means different things in each format, so the name decides which bits
    // are set.
    const uint32_t dwFlags = name.ends_with(".msh") ? NODEF_ANIMATED | NODEF_LOOP | NODEF_SLERP : M5SF_SKINNED;
    return {.dwFrames = 2,
            .materials = {{.texture = "red"}},
            .nodes = {MakeSquare({}, 1, {.dwFlags = dwFlags, .bones = {0}})},
            .boneKeyframes = {mtxIdentity, mtxIdentity},
            .bindMatrices = {mtxIdentity}};
}

/// A negative offset counts from the end.
void Patch(CBytes& file, ptrdiff_t offset, uint32_t dwValue)
{
    // Exactly four bytes are overwritten, so -4 names the last word and no offset may lie closer
    // to the end. Copying bytes also allows offsets that are not aligned.
    std::memcpy(&*(offset < 0 ? file.end() + offset : file.begin() + offset), &dwValue, sizeof(dwValue));
}

using CModelFileTest = CModelTest;
} // namespace

TEST_F(CModelFileTest, ModelsAreTurnedIntoTheEnginesAxesOnce)
{
    // vCorner is where the box corner (1, 2, 3) must end up. A file marked as turned is left
    // alone, even by its unit scale of 2. Otherwise the corner is first scaled to (2, 4, 6): Y-up
    // then gives (-z, y, x) = (-6, 4, 2), and no flag gives (-y, z, -x) = (-4, 6, -2).
    const struct
    {
        uint32_t dwFlags;
        tagVEC3 vCorner, vMin, vMax;
    } cases[] = {{MODELF_TURNED, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
                 {MODELF_Y_UP, {-6, 4, 2}, {-6, 0, 0}, {0, 4, 2}},
                 {0, {-4, 6, -2}, {-4, 0, -2}, {0, 6, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dwFlags);
        const tagTESTMODEL file = {.dwFlags = c.dwFlags, .fUnitScale = 2, .nodes = {MakeBox({}, {1, 2, 3})}};
        const auto pStatic = LoadM2SModel(Write("a.m2s", file));
        const auto pMoving = LoadM3SModel(Write("a.m3s", file));
        ASSERT_TRUE(pStatic && pMoving);

        const auto isTurned = IsAt(c.vCorner.x, c.vCorner.y, c.vCorner.z);
        EXPECT_THAT(pStatic->aCollisionVertices[4], isTurned);
        // For the moving model the vertex counts together with its first keyframe; only their
        // product has to be turned, and only once.
        EXPECT_THAT(TransformPoint(pMoving->aCollisionVertices[4], pMoving->aNodes[0].aKeyframes[0]), isTurned);
        EXPECT_THAT(pStatic->vBoxMin, IsAt(c.vMin.x, c.vMin.y, c.vMin.z));
        EXPECT_THAT(pMoving->corners[4], IsAt(c.vMax.x, c.vMax.y, c.vMax.z));
        // The flag is set on the loaded model whatever the file said, which marks the turn as
        // done.
        EXPECT_TRUE(pStatic->dwFlags & MODELF_TURNED);
    }
}

TEST_F(CModelFileTest, TexturesComeFromTheFolderBesideTheModel)
{
    const tagTESTMODEL file = {.materials = {{0, "red"}, {MATF_ALPHA_TEST, "red"}, {0, ""}, {0, "missing"}}};
    const auto pModel = LoadM2SModel(Write("a.m2s", file));
    ASSERT_TRUE(pModel && pModel->aMaterials[0].htexDiffuse);
    EXPECT_EQ(GetTextureFlags(pModel->aMaterials[0].htexDiffuse.get()), 0u);
    // The same picture is loaded with other flags for the alpha-tested material, so the two
    // materials cannot share one texture. An empty or missing name leaves a null texture but does
    // not refuse the model.
    EXPECT_EQ(GetTextureFlags(pModel->aMaterials[1].htexDiffuse.get()), TEXF_ALPHA_PASS);
    EXPECT_FALSE(pModel->aMaterials[2].htexDiffuse || pModel->aMaterials[3].htexDiffuse);
}

TEST_F(CModelFileTest, EqualMSHMaterialsBecomeTheLastOfThem)
{
    const auto pModel = LoadMSHModel(
        Write("a.msh", {.materials = {{0, "red", 1}, {MATF_BLENDED, "red", 2}, {0, "RED", 3}, {0, "blue", 4}},
                        .nodes = {MakeSquare({}, 1, {.dwMaterial = 2}), MakeSquare({}, 1, {.dwMaterial = 3})}}));
    ASSERT_TRUE(pModel);
    ASSERT_EQ(pModel->aMaterials.size(), 3u);
    // The power tells which material survived. The first and third are equal because the case of
    // the name and the power do not count; the third is kept, and the node that used it must
    // follow it to its new index. The blended one differs by its flags and stays.
    EXPECT_EQ(pModel->aMaterials[pModel->aSubmeshes[0].dwMaterial].Colors.fPower, 3);
    EXPECT_EQ(pModel->aMaterials[pModel->aSubmeshes[1].dwMaterial].Colors.fPower, 4);
    EXPECT_THAT(ReadLog(), HasSubstr("  Models/a.msh: Remapped materials 4 -> 3 (saved 160 bytes)"));
    EXPECT_THAT(ReadLog(), HasSubstr("  Models/a.msh: Allocated 48 bytes for render queues"));
}

TEST_F(CModelFileTest, MSHNodesGetTheirPlacesAndThoseWithGeometryTheirTrees)
{
    const std::string path =
        Write("a.msh", {.nodes = {{.dwFlags = NODEF_DUMMY, .keyframes = {MovedBy({1, 2, 3})}},
                                  {.vertices = {{}, {1, 0, 0}, {0, 1, 0}}, .indices = {0, 1, 2}},
                                  MakeBox({0, 0, 0}, {2, 4, 4}, {.keyframes = {MovedBy({9, 9, 9})}})}});
    {
        // The load without collision comes first, so that no earlier load can have left an a.ccd
        // file behind.
        const CScopedValue off(bCollision, false);
        const auto pModel = LoadMSHModel(path);
        ASSERT_TRUE(pModel);
        EXPECT_TRUE(pModel->aCollisionVertices.empty() && pModel->aCollisionNodes.empty() && !pModel->pCDMesh);
        EXPECT_FALSE(std::filesystem::exists("Models/a.ccd"));
    }
    const auto pModel = LoadMSHModel(path);
    ASSERT_TRUE(pModel);
    tagMSHNODE& box = pModel->aNodes[2];
    // A node without geometry takes its centre from its key. The box is not animated, so its key
    // of (9, 9, 9) does not move it: its centre is half of (2, 4, 4), and its radius is the length
    // of (1, 2, 2), which is 3.
    EXPECT_THAT(pModel->aNodes[0].vCenter, IsAt(1, 2, 3));
    EXPECT_THAT(box.vCenter, IsAt(1, 2, 2));
    EXPECT_NEAR(box.fRadius, 3, 1e-4);
    EXPECT_THAT(TransformPoint(box.collisionVertices[4], box.mWorld), IsAt(2, 4, 4));
    // The lone triangle has geometry too, but it is not listed among the collision nodes.
    EXPECT_THAT(pModel->aCollisionNodes, testing::ElementsAre(&box));
}

TEST_F(CModelFileTest, FilesThatAreCutOffAreRefusedAndLeaveNothing)
{
    const uint32_t dwTextures = GetTextureCount();
    for (const std::string path : FILE_NAMES)
    {
        const CBytes file = MakeModelFile(path, MakeSample(path));
        // 23 is not a multiple of 4, so the cuts fall at every position within a word, not only
        // between fields.
        for (ptrdiff_t size = std::ssize(file) - 1; size > 0; size -= 23)
        {
            WriteTestFile("Models/" + path, std::span(file).first(size));
            ASSERT_FALSE(CActor("Models/" + path).pModel) << path << " at " << size;
        }
        EXPECT_THAT(ReadLog(), HasSubstr(path + ": Model refused, the file is too short"));
    }
    // Each actor is a temporary that is gone after its check, so a texture still counted here
    // would have been left by a refused load.
    EXPECT_EQ(GetTextureCount(), dwTextures);
}

TEST_F(CModelFileTest, FilesThatPointOutsideTheirDataAreRefused)
{
    // The offsets hold for the exact bytes made from MakeSample; a change to the sample or to the
    // writer moves them. Several values are so large that 32-bit sums wrap: 0x55555556 * 3 leaves
    // 2, and 0xfffffffd + 3 leaves 0. A range check done without widening could take such numbers
    // for small ones.
    const struct
    {
        const char* szName;
        ptrdiff_t offset;
        uint32_t dwValue;
        const char* szReason;
    } cases[] = {
        {"a.m2s", 320, 0xffffffff, "the file is too short"},
        {"a.m2s", 524, 1, "a batch's material does not exist"},
        {"a.m2s", 540, 0xfffffffd, "a batch's indices do not exist"},
        {"a.m2s", -4, 4, "an index names no vertex"},
        {"a.m3s", 344, 3, "it has fewer keyframes than frames"},
        {"a.m3s", -220, 1, "a node's batches do not exist"},
        {"a.m5s", 620, 5, "a submesh has too many bones"},
        {"a.m5s", 636, 1, "a submesh's bone does not exist"},
        {"a.m5s", 636, 0xfffffffe, "a submesh's bone does not exist"},
        {"a.msh", 204, 0x7fffffff, "the file is too short"},
        {"a.msh", 220, 5, "a node's collision indices do not exist"},
        {"a.msh", 232, 0, "its vertex stride is neither 24 nor 32"},
        {"a.msh", 428, 1, "a submesh's material does not exist"},
        {"a.msh", 432, 0x55555556, "a submesh's indices do not exist"},
        {"a.msh", 440, 1, "a submesh is neither a list nor a strip"},
        {"a.msh", 604, 5, "a node's vertices do not exist"},
        {"a.msh", 612, 1, "a node's submeshes do not exist"},
        {"a.msh", -76, 4, "an index names no vertex"},
        {"a.msh", -4, 4, "a collision index names no vertex"},
    };
    for (const auto& c : cases)
    {
        CBytes file = MakeModelFile(c.szName, MakeSample(c.szName));
        Patch(file, c.offset, c.dwValue);
        // The case's index makes each path unique, so the log line of an earlier case cannot
        // satisfy a later one.
        const std::string path = "Models/" + std::to_string(&c - cases) + c.szName;
        WriteTestFile(path, file);
        EXPECT_FALSE(CActor(path).pModel) << path;
        EXPECT_THAT(ReadLog(), HasSubstr(path + ": Model refused, " + c.szReason));
    }
}

TEST_F(CModelFileTest, ModelsWithoutATimeStepOrWithoutFramesStandStill)
{
    for (const char* szName : FILE_NAMES)
    {
        for (const bool bNoFrames : {false, true})
        {
            tagTESTMODEL file = MakeSample(szName);
            if (bNoFrames)
                file.boneKeyframes.resize(file.dwFrames = 0);
            else
                file.fTimeStep = 0;
            CActor actor(Write(szName, file));
            actor.fTime = 5;
            Show([&] { actor.Render(COLOR_WHITE, CALLF_FORWARD); });
            EXPECT_THAT(ColorAt(0, 0), IsColor(TEST_RED)) << szName << " " << bNoFrames;
        }
    }
}

TEST_F(CModelFileTest, WhateverLoadsFromADamagedFileCanBeUsed)
{
    constexpr uint32_t NASTY_WORDS[] = {0, 1, 7, 0xffffffff, 0x7f800000, 0x7fc00000, 0x80000000, 0x00f70000};
    // The default seed gives the same sequence in each run, so a failure can be repeated.
    std::minstd_rand random;
    for (const std::string name : FILE_NAMES)
    {
        const CBytes sound = MakeModelFile(name, MakeSample(name));
        int iLoaded = 0;
        Show([&] {
            // One word is damaged at a time, always in a fresh copy. As floats, 0x7f800000 is
            // infinity and 0x7fc00000 is not a number; as a signed integer, 0x80000000 is the
            // lowest value.
            for (ptrdiff_t offset = 0; offset + 4 <= std::ssize(sound); offset += 4)
            {
                CBytes file = sound;
                Patch(file, offset, NASTY_WORDS[random() % std::size(NASTY_WORDS)]);
                WriteTestFile("Models/" + name, file);
                CActor actor("Models/" + name);
                iLoaded += actor.pModel != nullptr;
                // The three ways to draw are also tried when the file was refused and the actor
                // has no model.
                actor.Render(COLOR_WHITE, CALLF_FORWARD);
                actor.Render();
                actor.RenderPass();
            }
        });
        // Without this the test would also pass if the loader refused everything.
        EXPECT_GT(iLoaded, 100) << name;
    }
}

TEST_F(CModelFileTest, UpdatingAndDrawingAllocateNothing)
{
    for (const char* szName : FILE_NAMES)
    {
        CActor actor(Write(szName, MakeSample(szName)));
        uint32_t dwAllocs = 0;
        const auto drawAndCount = [&] {
            const uint32_t dwBefore = OSEnv.dwAllocs;
            actor.Render(COLOR_WHITE, CALLF_FORWARD);
            actor.RenderPass();
            // The count is assigned, not added up, so the second frame replaces what the first one
            // counted.
            dwAllocs = OSEnv.dwAllocs - dwBefore;
        };
        // The driver compiles its shaders in the first frame, with our allocator.
        Show(drawAndCount);
        Show(drawAndCount);
        EXPECT_EQ(dwAllocs, 0u) << szName;
        EXPECT_THAT(ColorAt(0, 0), IsColor(TEST_RED)) << szName;
    }
}
