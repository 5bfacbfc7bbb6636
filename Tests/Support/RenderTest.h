/// The engine in a small window, for tests that draw something and look at the pixels.
#pragma once

#include "Common/Core/Maths/Color.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Shaders/Program.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TestGame.h"

constexpr uint32_t TEST_RED = 0xff0000ff;
constexpr uint32_t TEST_GREEN = 0xff00ff00;
constexpr uint32_t TEST_BLUE = 0xffff0000;

/// What the driver holds for a uniform of floats.
template <typename T>
T ReadUniform(const tagPROGRAMINFO& program, int32_t iLocation)
{
    T value;
    glGetUniformfv(program.dwProgram, iLocation, reinterpret_cast<float*>(&value));
    return value;
}

class CRenderTest : public CEngineTest
{
protected:
    void SetUp() override { StartEngine("-w=200 -h=100"); }

    /// Presents one frame of this drawing.
    void Draw(const std::function<void()>& draw)
    {
        const CScopedValue onRender(testGame.onRender, draw);
        StepFrames();
    }

    /// The same inside a 2D view of the screen.
    void Draw2D(const std::function<void()>& draw)
    {
        Draw([&] {
            const C2DScope view;
            draw();
        });
    }

    CTestGameScope game;
};
