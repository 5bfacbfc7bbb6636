/// The smallest game that the engine can run, for the engine's own tests, which fill in what it does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct tagTESTGAME
{
    std::optional<std::string> cmdFileLine;
    std::function<void()> onInit;
    std::function<void()> onUpdate;
    std::function<void()> onRender; ///< Draws inside the frame, under the overlays.
    std::function<void()> onRelease;
    std::vector<std::string> calls; ///< The hooks that have run, but for those of every frame.
};

/// Not reset between tests that share a process; `CTestGameScope` does that.
extern tagTESTGAME testGame;

/// As a member of a fixture, leaves the next test a fresh `testGame`.
class CTestGameScope
{
public:
    CTestGameScope() { testGame = {}; }
    ~CTestGameScope() { testGame = {}; }
};
