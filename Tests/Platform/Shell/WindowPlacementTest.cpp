/*
 * Checks PlaceOnDesktop against a fixed pair of monitors. Each row of a table gives a wanted
 * placement and the rectangle that must come out, and a parameterised test compares the two
 * exactly. A last test passes an empty monitor list.
 */
#include "Platform/Shell/Window.h"

#include <gtest/gtest.h>

namespace
{
/// A wide monitor with a panel along its bottom, and a smaller one to its right.
const tagMONITOR MONITORS[] = {
    {.rcBounds = {0, 0, 1280, 720}, .rcWork = {0, 0, 1280, 690}},
    {.rcBounds = {1280, 0, 2080, 600}, .rcWork = {1280, 0, 2080, 600}},
};
/// Left, top, right and bottom.
constexpr RECT FRAME = {1, 20, 1, 1};

struct tagPLACECASE
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* szName;
    tagPLACEMENT placement;
    RECT rcExpected;
};

// Sizes and expected rectangles leave out the frame, while ptWanted is the frame's outer corner.
// In the first row the framed window is 1138 by 661, so its margins in the 1280 by 720 bounds are
// 71 and 29, and the expected corner is 71 + 1, 29 + 20. Scaling rounds down: 640 * 1278 / 20000
// gives a height of 40.
const tagPLACECASE CASES[] = {
    {"TheDefaultSizeFitsAndIsCentredFrameAndAll", {.size = {1136, 640}, .rcFrame = FRAME}, {72, 49, 1208, 689}},
    {"TooWideIsScaledDownInItsProportions", {.size = {20000, 640}, .rcFrame = FRAME}, {1, 349, 1279, 389}},
    {"TooTallKeepsItsFrameClearOfThePanel", {.size = {1136, 8192}, .rcFrame = FRAME}, {594, 20, 686, 689}},
    {"OnTheSmallerMonitorItFitsThatOne", {.size = {1136, 640}, .rcFrame = FRAME, .iMonitor = 1}, {1281, 85, 2079, 534}},
    {"OffEveryMonitorItMovesOntoTheNearest",
     {.ptWanted = POINT{5000, 100}, .size = {400, 300}, .rcFrame = FRAME},
     {1679, 120, 2079, 420}},
    {"AboveAndLeftOfEveryMonitorItMovesIntoTheCorner",
     {.ptWanted = POINT{-5000, -5000}, .size = {400, 300}, .rcFrame = FRAME},
     {1, 20, 401, 320}},
    {"PartlyOnAMonitorItStaysWhereItWasPut",
     {.ptWanted = POINT{1200, 650}, .size = {400, 300}, .rcFrame = FRAME},
     {1201, 670, 1601, 970}},
    {"PutOnTheSmallerMonitorItFitsThatOne",
     {.ptWanted = POINT{1300, 0}, .size = {1136, 640}, .rcFrame = FRAME},
     {1301, 20, 2099, 469}},
};

class CWindowPlacementTest : public testing::TestWithParam<tagPLACECASE>
{
};

TEST_P(CWindowPlacementTest, KeepsTheWindowOnTheDesktop)
{
    const RECT rc = PlaceOnDesktop(GetParam().placement, MONITORS);
    const RECT& rcExpected = GetParam().rcExpected;
    EXPECT_EQ(rc, rcExpected) << rc.left << ',' << rc.top << " to " << rc.right << ',' << rc.bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, CWindowPlacementTest, testing::ValuesIn(CASES),
                         [](const auto& test) { return test.param.szName; });

TEST(CWindowPlacementTest, WithoutAMonitorTheWindowIsAsAsked)
{
    EXPECT_EQ(PlaceOnDesktop({.ptWanted = POINT{-5000, 7}, .size = {20000, 640}}, {}), (RECT{-5000, 7, 15000, 647}));
}
} // namespace
