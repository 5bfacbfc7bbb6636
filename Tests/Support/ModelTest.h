/// A flat view along +z for the tests of models and actors: ten pixels a unit, with the origin in the middle.
#pragma once

#include "Common/Render/Device/Matrices.h"
#include "Common/Render/Lighting/Lights.h"
#include "Common/Scene/Actor/Actor.h"
#include "Common/Scene/SceneSettings.h"
#include "Tests/Support/ModelFiles.h"
#include "Tests/Support/RenderTest.h"

class CModelTest : public CRenderTest
{
protected:
    /// Models in "Models" find the textures "red", "green" and "blue".
    void SetUp() override
    {
        CRenderTest::SetUp();
        WriteSolidPng("Models/Tex/red.png", TEST_RED);
        WriteSolidPng("Models/Tex/green.png", TEST_GREEN);
        WriteSolidPng("Models/Tex/blue.png", TEST_BLUE);
        SetFlatView();
    }

    static void SetFlatView()
    {
        SetViewMatrix(mtxIdentity);
        SetProjectionMatrix(MatrixCompose({0, 0, 0.5f}, {}, {0.1f, 0.2f, 0.01f}));
    }

    /// Presents one frame of this drawing, unlit.
    void Show(const std::function<void()>& draw)
    {
        Draw([&] {
            SetFlatView();
            const CLightingScope unlit(false);
            draw();
        });
        SetFlatView();
    }

    static uint32_t ColorAt(float x, float y)
    {
        return ReadPixel({static_cast<int32_t>(100 + 10 * x), static_cast<int32_t>(50 - 10 * y)});
    }

    /// Writes the file and gives its path.
    static std::string Write(std::string_view name, const tagTESTMODEL& model)
    {
        std::string path = "Models/" + std::string(name);
        WriteModelFile(path, name.ends_with(".msh") ? InMSHAxes(model) : model);
        return path;
    }
};

MATCHER_P3(IsAt, x, y, z, "")
{
    *result_listener << "it is at " << arg.x << ", " << arg.y << ", " << arg.z;
    return Vec3Length(tagVEC3(arg) - tagVEC3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) <
           1e-3f;
}
