/// Draws a recorded frame for a while, and prints how much memory that took.
#include "Bench/Bare/BareLoop.h"
#include "Bench/Support/Measure.h"

int main(int argc, char** argv)
{
    constexpr int FRAMES = 10;
    Require(argc == 2, "qova-bench starts this program, with the path of a recording");
    CBareLoop loop(argv[1]);
    const auto context = loop.Enter();
    for (int i = 0; i < FRAMES; ++i)
        loop.DrawFrame();
    PrintPeakMiB();
}
