/*
 * Times the game's frame against the bare loop's replay of the same frame, and counts the
 * allocations of the game's frames. Both live in one process with a context each, so whatever the
 * bare loop does happens within the scope of `Enter()`. The pictures are compared before any
 * timing.
 */
#include "Bench/Bare/BareLoop.h"
#include "Bench/Figures/Figures.h"
#include "Bench/Support/Measure.h"
#include "Bench/Support/ReferenceImages.h"
#include "Common/Core/Environment/OSEnv.h"

namespace
{
constexpr std::chrono::seconds BUDGET{8};
constexpr int COUNTED_FRAMES = 30;
/// The two work out their corners in different ways, which may round a few pixels apart.
constexpr double PICTURE_TOLERANCE = 0.01;

tagPIXELS ReadWindow()
{
    tagPIXELS pixels(BENCH_WINDOW.x, BENCH_WINDOW.y, 4);
    glReadPixels(0, 0, BENCH_WINDOW.x, BENCH_WINDOW.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pBytes.get());
    return pixels;
}

void RequireSamePicture(CRunningGame& game, CBareLoop& bare)
{
    game.DrawFrame();
    const tagPIXELS picture = ReadWindow();
    // Held to the end of the function, so the second `ReadWindow` reads the bare loop's picture.
    const auto context = bare.Enter();
    bare.DrawFrame();
    Require(MeanDifference(picture.Bytes(), ReadWindow().Bytes()) < PICTURE_TOLERANCE,
            "the bare loop does not draw what the game does");
}
} // namespace

double MeasureFrame(const tagBENCH& bench)
{
    CBareLoop bare(bench.recordingPath);
    RequireSamePicture(bench.game, bare);
    const auto timeGame = [&] { return WallSeconds([&] { bench.game.DrawFrame(); }); };
    const auto timeBare = [&] {
        // Switching contexts stays off the clock, and the game's is back before its next turn.
        const auto context = bare.Enter();
        return WallSeconds([&] { bare.DrawFrame(); });
    };
    return RatioInTurns(BUDGET, timeGame, timeBare);
}

double MeasureFrameAllocs(const tagBENCH& bench)
{
    // The worst frame counts, so a single one that allocates is enough to show.
    uint32_t dwMost = 0;
    for (int i = 0; i < COUNTED_FRAMES; ++i)
    {
        bench.game.DrawFrame();
        dwMost = std::max<uint32_t>(dwMost, OSEnv.dwAllocs);
    }
    return dwMost;
}
