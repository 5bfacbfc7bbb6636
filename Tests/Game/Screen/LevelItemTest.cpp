/*
 * Builds level items from names and from small screens written to disk, then compares them with
 * the expected values. The naming test calls its functions directly, while the others launch the
 * engine first and pass a freshly written file to LoadLevelItems. What the loader objects to is
 * looked for in the log.
 */
#include "Game/Screen/LevelItem.h"

#include "Game/Screen/ItemNames.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
using testing::HasSubstr;
using CLevelItemTest = CPlainGameTest;

TEST(ItemNames, DropsUpToTwoPrefixesAndCapitalises)
{
    // Up to two parts before an underscore are cut, and a further underscore becomes a space:
    // "01_shelf_tea_pot" loses "01_" and "shelf_", which leaves "tea pot".
    for (const auto& [szName, szText] :
         {std::pair("Lamp", "lamp"), {"plate_BIG", "big"}, {"01_shelf_tea_pot", "tea pot"}})
    {
        tagLEVELITEM item = {.szName = szName};
        MakeItemDisplayName(item);
        EXPECT_EQ(item.szText.View(), szText);
    }
    // Capitals inside a word are lowered and the spaces at the end go, so this comes out as "Red
    // Apple".
    CPath szWords = "red_aPPLE  ";
    CapitalizeWords(szWords);
    EXPECT_EQ(szWords.View(), "Red Apple");
}

TEST_F(CLevelItemTest, NamesDecidePlanesAndWhatCanBeFound)
{
    Launch();
    const RECT rc = {200, 200, 260, 260};
    const std::string path = WritePlainScreen("Test", {{"a_b_lighting", rc},
                                                       {"first", rc},
                                                       {"lighting_01", rc},
                                                       {"3plane", rc},
                                                       {"darken", rc},
                                                       {"far", rc},
                                                       {"2plane", rc},
                                                       {"lost", rc, 0},
                                                       {"dummy", rc, 0},
                                                       {"1plane", rc},
                                                       {"near", rc}});
    using CRow = std::tuple<std::string, bool, uint32_t, float>;
    std::vector<CRow> rows;
    for (const tagLEVELITEM& item : LoadLevelItems(path, true))
        rows.emplace_back(item.szText.CStr(), item.bFixed, item.dwPlane, item.fParallax);

    // Eleven items went in and ten come out, in the same order: "a_b_lighting" is left out, while
    // "lighting_01" stays as "01". The far planes move at 0.75 and the near ones at 1.25.
    EXPECT_EQ(rows, (std::vector<CRow>{{"first", true, PLANE_OPAQUE, 1},
                                       {"01", false, PLANE_OPAQUE, 1},
                                       {"3plane", true, PLANE_PARALLAX, 0.75f},
                                       {"darken", true, PLANE_TRANSLUCENT, 1},
                                       {"far", true, PLANE_PARALLAX, 0.75f},
                                       {"2plane", false, PLANE_OPAQUE, 1},
                                       {"lost", true, PLANE_NO_IMAGE, 1},
                                       {"dummy", false, PLANE_OPAQUE, 1},
                                       {"1plane", true, PLANE_PARALLAX, 1.25f},
                                       {"near", true, PLANE_PARALLAX, 1.25f}}));
}

TEST_F(CLevelItemTest, WarnsOfUnfairItemsButKeepsThem)
{
    Launch();
    // The safe frame of this 856 by 480 screen runs from 108 to 748. "edge" starts one pixel
    // before it, whereas "rod" fills its width exactly and draws no alert, although it is thinner
    // than "pin".
    const CItems items = LoadLevelItems(WritePlainScreen("Test", {{"bkgd", {0, 0, 856, 480}},
                                                                  {"edge", {107, 0, 200, 50}},
                                                                  {"pin", {200, 0, 220, 11}},
                                                                  {"rod", {108, 0, 748, 5}}}),
                                        true);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].dwAlerts | items[3].dwAlerts, 0u);
    EXPECT_THAT(ReadLog(), HasSubstr("Warning: Data/Test/0480/edge is not in the safe frame!"));
    EXPECT_THAT(ReadLog(), HasSubstr("Warning: Data/Test/0480/pin may be too small!"));
    EXPECT_FALSE(items[1].bFixed || items[2].bFixed);
}

TEST_F(CLevelItemTest, ReadsNoMoreItemsThanAreCountedOrPresent)
{
    Launch();
    // A count beyond the file's end gives just the two items present, and a negative one gives
    // none. The half-filled entries still count as items.
    for (const auto& [szCount, items] : {std::pair("2000000000", 2u), {"1", 1}, {"-1", 0}})
    {
        WriteTestFile("Level.ini", std::string("[Level]\na=1, 2, x\nnumfiles=") + szCount + "\nb=\n");
        EXPECT_EQ(LoadLevelItems("Level.ini", false).size(), items);
    }
}
} // namespace
