/// A player who does anything at any moment. For other games than the usual one, give the test program a
/// --gtest_random_seed; the sanitizers do half of the checking.
#include "Common/Core/Services/Display.h"
#include "Common/Interface/DebugMenu/DebugMenu.h"
#include "Common/Interface/Widgets/ListView.h"
#include "Common/Render/Device/RenderState.h"
#include "Game/Cheats.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/DialogMenus.h"
#include "Game/Menu/HowTo.h"
#include "Game/Profile/ProfileDialog.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Story/Dialog.h"
#include "Tests/Game/Support/PlainGameTest.h"

#include <random>
#include <sstream>

namespace
{
constexpr int ROUNDS = 5;
constexpr int MOST_MOVES_A_ROUND = 200;
constexpr int MOST_STEPS_BACK = 100;
constexpr int FADE_FRAMES = 8;

class CRandomPlayTest : public CPlainGameTest, public testing::WithParamInterface<const char*>
{
protected:
    /// Nobody looks at the pixels, and Mesa's software renderer can leave them out.
    CRandomPlayTest() { setenv("LP_NO_RAST", "1", 1); }
    ~CRandomPlayTest() override { unsetenv("LP_NO_RAST"); }

    /// Quitting is one of the things that the player may have done.
    void KeepRunning()
    {
        if (IsRunning())
            return;
        StopEngine();
        ExpectNothingMissing();
        Launch(GetParam(), "dwM3Freq=1");
    }

    void MakeMove() { Pick(moves)(); }

    /// Whatever the player did, the title found every font, shader and screen that it loaded, and wrote every file. The
    /// data set has no archive, which the log tells as well.
    static void ExpectNothingMissing()
    {
        std::vector<std::string> failures;
        std::istringstream log(ReadLog());
        for (std::string line; std::getline(log, line);)
        {
            const auto says = [&line](const char* szSign) { return line.find(szSign) != std::string::npos; };
            if (says("cannot open") || says("Could NOT load") || says("Could NOT save"))
                failures.push_back(line);
        }
        EXPECT_THAT(failures, testing::IsEmpty());
    }

    /// The sane thing to do about whatever is in front, for one who wants the main menu.
    void StepBack()
    {
        if (OSEnv.bPaused)
            Send(WM_SETFOCUS);
        else if (OSEnv.bDebugMenu)
            PressKey(VK_TAB);
        else if (OSEnv.bMsgBox)
            TapAt(FromFractions({0.6f, 0.6f}));
        else if (pProfileDlg)
            StepOutOfProfiles();
        else if (OSEnv.dwState == GAME_STATE_PAUSE_MENU && FindMenuItem("end"))
            TapMenuItem("end");
        else if (pHowTo->IsShown() && FindMenuItem("close") && OSEnv.dwState != GAME_STATE_PAUSED)
            TapMenuItem("close");
        else if (OSEnv.dwState == GAME_STATE_MAP || (OSEnv.dwState == GAME_STATE_PLAY && !pDialog->bShown))
            PressKey(VK_ESCAPE);
        else if (OSEnv.dwState != GAME_STATE_MAIN_MENU)
            TapAt({1, 1});
        StepFrames(FADE_FRAMES);
    }

    static bool IsAtMainMenu()
    {
        return OSEnv.dwState == GAME_STATE_MAIN_MENU && rsCurrent.dwFade == FADE_NONE && !OSEnv.bPaused &&
               !OSEnv.bModal && !pHowTo->IsShown() && (pMainMenuDlg || FindMenuItem("play"));
    }

    static std::string DescribeState()
    {
        return CPath::Formatted(
                   "state %u: fade %u, menu %u, how-to %d, dialogue %d, profiles %d, question %d, paused %d",
                   OSEnv.dwState, rsCurrent.dwFade, pMenu2D->bShown, pHowTo->IsShown(), pDialog->bShown,
                   pProfileDlg != nullptr, OSEnv.bMsgBox, OSEnv.bPaused)
            .CStr();
    }

    /// From 0 to one less than the count. The standard distributions differ between libraries.
    int32_t Below(size_t count) { return static_cast<int32_t>(random() % count); }

private:
    template <typename TItems>
    const typename TItems::value_type& Pick(const TItems& items)
    {
        return items[Below(items.size())];
    }

    /// Of the window, or a little outside it.
    POINT AnyPoint() { return {Below(GetClientSize().x + 40) - 20, Below(GetClientSize().y + 40) - 20}; }

    static POINT InView(const tagLEVELITEM& item)
    {
        const tagVEC2 v = cv.ToScreen(ToRectF(item.rcItem).Center());
        return {TruncToInt(v.x), TruncToInt(v.y)};
    }

    /// The middles of all that may answer a tap, whether or not it is in front.
    static std::vector<POINT> FindTargets()
    {
        std::vector<POINT> targets = {FromFractions({0.4f, 0.6f}), FromFractions({0.6f, 0.6f})};
        for (CImage* p = OSEnv.pDialogTop ? OSEnv.pDialogTop->GetFirstWidget() : nullptr; p; p = p->pNext)
            targets.push_back(FromFractions(p->rcBox.Center()));
        for (const CMenu2D* pMenu : std::initializer_list<CMenu2D*>{pMenu2D.get(), pHowTo.get()})
            for (size_t i = 0; pMenu->IsShown() && i < pMenu->pItems.size(); ++i)
                targets.push_back(CenterOf(pMenu->pItems[i].rcItem));
        for (const tagLEVELITEM& item : (OSEnv.dwState == GAME_STATE_MAP ? *pMap2D : *pLevel2D).pItems)
            targets.push_back(InView(item));
        if (!pLevel2D->pItems.empty())
            targets.insert(targets.end(), {CenterOf(pLevel2D->Hud.rcMenu), CenterOf(pLevel2D->Hud.rcHints)});
        if (pLevel2D->IsInterlude())
            targets.push_back(CenterOf(pMatch3->rcSkip));
        return targets;
    }

    void TapTarget() { TapAt(Pick(FindTargets())); }

    /// Chance alone would seldom get to the end of a level, let alone of the game.
    void StepOn()
    {
        const auto items = SoughtItems();
        if (OSEnv.bModal || OSEnv.bDebugMenu || pHowTo->IsShown())
            StepBack();
        else if (pMainMenuDlg)
            TapWidget(WIDGET_PLAY);
        else if (const tagLEVELITEM* pItem = FindMenuItem(OSEnv.dwState == GAME_STATE_PAUSE_MENU ? "resume" : "play"))
            TapIn(pItem->rcItem);
        else if (OSEnv.dwState == GAME_STATE_MAP && !pMap2D->pItems.empty())
            TapAt(InView(Pick(pMap2D->pItems)));
        else if (OSEnv.dwState == GAME_STATE_PLAY && !items.empty())
            TapAt(InView(*Pick(items)));
        else
            TapAnywhere();
        StepFrames(FADE_FRAMES);
    }

    void PlayOn()
    {
        for (int i = Below(8); i > 0 && IsRunning(); --i)
            StepOn();
    }

    void DragShortWay()
    {
        const POINT pt = AnyPoint();
        Drag(pt, {pt.x + Below(121) - 60, pt.y + Below(121) - 60}, 2);
    }

    /// Half of a gesture, so that buttons are also held, or let go, while something else happens.
    void SendPointerMessage()
    {
        const uint32_t dwMessage =
            Pick(std::array{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE});
        Send(dwMessage, 0, PackPoint(AnyPoint()));
    }

    /// Some moves fall between the loss of the focus and its return.
    void ChangeFocus()
    {
        Send(WM_KILLFOCUS);
        for (int i = Below(3); i > 0 && IsRunning(); --i)
            MakeMove();
        Send(WM_SETFOCUS);
    }

    void UseDebugMenu()
    {
        if (!pDebugMenu)
            PressKey(VK_TAB);
        if (pDebugMenu)
        {
            const uint32_t dwRow = pDebugMenu->GetItem(Below(pDebugMenu->GetItemCount()))->dwId;
            const uint32_t dwId = Pick(std::array{dwRow, dwRow, dwRow, CHEAT_WIN, CHEAT_FAIL, CHEAT_LANGUAGE});
            TapCheat(dwId, Below(2));
        }
        if (pDebugMenu && Below(4))
            PressKey(VK_TAB);
    }

    /// The dialog stays until somebody has a name.
    void StepOutOfProfiles()
    {
        if (OSEnv.bTextInput)
        {
            TypeText(U"Ada");
            PressKey(VK_RETURN);
        }
        else
        {
            TapWidget(ProfileWidget(0, PROFILE_WIDGET_PICK));
        }
    }

    std::mt19937 random{static_cast<uint32_t>(GTEST_FLAG_GET(random_seed))};
    const std::vector<std::function<void()>> moves = {
        [this] { TapTarget(); },
        [this] { TapTarget(); },
        [this] { TapTarget(); },
        [this] { PlayOn(); },
        [this] { Tap(AnyPoint()); },
        [this] { DragShortWay(); },
        [this] { SendPointerMessage(); },
        [this] { TurnWheel(Below(9) - 4); },
        [this] {
            PressKey(Pick(std::array{VK_ESCAPE, VK_RETURN, VK_BACK}));
        },
        [this] { PressKey(Below(VK_F4)); },
        [this] {
            TypeText(Pick(std::array{U"a", U"%s%n|=[", U"\u00e4\u00df\u20ac\u4e2d\U0001f50d", U"\u20ac\u20ac "}));
        },
        [this] { Below(2) ? ChangeFocus() : Send(WM_SYSKEYDOWN, VK_RETURN, KEY_CONTEXT_ALT); },
        [this] { UseDebugMenu(); },
        [this] { StepFrames(Below(12)); },
    };
};

TEST_P(CRandomPlayTest, WhateverThePlayerDidThereIsAWayBackToTheMainMenu)
{
    for (int iRound = 0; iRound < ROUNDS; ++iRound)
    {
        for (int iMoves = Below(MOST_MOVES_A_ROUND); iMoves > 0; --iMoves)
        {
            KeepRunning();
            MakeMove();
        }

        Send(WM_LBUTTONUP);
        Send(WM_RBUTTONUP);
        for (int iSteps = 0; KeepRunning(), !IsAtMainMenu(); ++iSteps)
        {
            ASSERT_LT(iSteps, MOST_STEPS_BACK) << "round " << iRound << " is stuck in " << DescribeState();
            StepBack();
        }
    }
    StopEngine();
    ExpectNothingMissing();
}

INSTANTIATE_TEST_SUITE_P(Titles, CRandomPlayTest, testing::Values("QOVA", "KETL", "WUPB", "YAMR"),
                         [](const auto& title) { return title.param; });
} // namespace
