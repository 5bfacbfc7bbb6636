/*
 * Checks the lighting stack, the point lights and the material colour through the shared render
 * state and the uniforms of the current program. That state is global, so the tests set the
 * lighting and clear the change counters themselves before they measure.
 */
#include "Common/Render/Lighting/Lights.h"

#include "Common/Render/Device/RenderState.h"
#include "Common/Render/Lighting/Shading.h"
#include "Common/Render/Shaders/Program.h"
#include "Tests/Support/RenderTest.h"

using testing::ElementsAre;

namespace
{
using CLightsTest = CRenderTest;

std::vector<float> LightPositions()
{
    std::vector<float> positions;
    for (const tagLIGHTINFO& light : GetPointLights())
        positions.push_back(light.vPosition.x);
    return positions;
}

// Asks GL for the uniform itself. The array starts at zero, so a query that fails reads as unlit.
bool IsLitInProgram()
{
    std::array<float, 4> control{};
    glGetUniformfv(pCurProgram->dwProgram, pCurProgram->LightCtrl, control.data());
    return control[0] == 1;
}
} // namespace

TEST_F(CLightsTest, TheStackReachesTheProgramAndIgnoresWhatDoesNotFit)
{
    ResetLighting(true);
    rsCurrent.dwLightChanges = 0;
    {
        const CLightingScope unlit(false);
        EXPECT_FALSE(IsLitInProgram());
    }
    EXPECT_TRUE(IsLitInProgram());
    // Starts at 1 because ResetLighting left one entry. The stack is full afterwards, and the next
    // push has no room.
    for (size_t i = 1; i < LIGHTING_STACK_SIZE; ++i)
        PushLighting(true);
    PushLighting(false);
    EXPECT_TRUE(IsLitInProgram());
    // Entering and leaving the unlit scope are the two changes; pushing the value already in force
    // adds none.
    EXPECT_EQ(rsCurrent.dwLightChanges, 2u);

    for (size_t i = 0; i < LIGHTING_STACK_SIZE + 2; ++i)
        PopLighting();
    AddPointLight(0, 0, 0, 1, 0);
    EXPECT_EQ(FindNearestLight({}), nullptr) << "An empty stack is unlit.";
    // The global switch outranks a lit entry on the stack.
    rsCurrent.bLighting = false;
    PushLighting(true);
    EXPECT_FALSE(IsLitInProgram());
}

TEST_F(CLightsTest, AreSortedByTrueDistanceOnlyWhileLit)
{
    for (const float x : {0.9f, -0.5f, 0.5f, 0.1f})
        AddPointLight(x, 0, 0, 10, 0xffffffff);
    EXPECT_EQ(FindNearestLight({-3, 0, 0})->vPosition.x, -0.5f);
    ResetLighting(false);
    SortLights({});
    EXPECT_THAT(LightPositions(), ElementsAre(0.9f, -0.5f, 0.5f, 0.1f));
    ResetLighting(true);
    // The distances are 0.15, 0.25, 0.65 and 0.75. Compared as whole numbers they would all tie.
    SortLights({0.25f, 0, 0});
    EXPECT_THAT(LightPositions(), ElementsAre(0.1f, 0.5f, 0.9f, -0.5f));
}

TEST_F(CLightsTest, APointLightTakesItsIntensityFromAlphaWhileThereIsRoom)
{
    // Adds one light more than fits. The surplus one, at x = 64, is dropped and x = 63 stays last.
    for (size_t i = 0; i <= MAX_POINT_LIGHTS; ++i)
        AddPointLight(static_cast<float>(i), 0, 0, 10, 0x80ff0000);
    ASSERT_EQ(GetPointLights().size(), MAX_POINT_LIGHTS);
    const tagLIGHTINFO& light = GetPointLights().back();
    EXPECT_EQ(light.vPosition.x, 63);
    EXPECT_EQ(light.vDiffuse.x, 0);
    // The colour's bytes run alpha, blue, green, red from the top. Blue is 1 * 128 / 255 =
    // 0.50196, and the ambient part gets half of that.
    EXPECT_NEAR(light.vDiffuse.z, 0.50196, 1e-5);
    EXPECT_NEAR(light.vAmbient.w, 0.25098, 1e-5);
}

TEST_F(CLightsTest, TheSameMaterialColorTwiceIsOneChange)
{
    rsCurrent.dwMatChanges = 0;
    for (uint32_t dwRed = 0; dwRed < 256; ++dwRed)
    {
        SetMaterialColor(0x80000000 | dwRed);
        SetMaterialColor(0x80000000 | dwRed);
    }
    EXPECT_EQ(rsCurrent.dwMatChanges, 256u);
    SetMaterial(nullptr);
    // The same colour as the last one set. It must still be applied, because SetMaterial came in
    // between.
    SetMaterialColor(0x800000ff);
    EXPECT_EQ(vMatDiffuse.y, 0);
}
