/*
 * Works the dialog in which players are chosen, created and deleted, with the taps and keys a
 * player would use. The fixture starts at the main menu, where the welcome item opens the dialog,
 * and its helpers tap the widgets of a slot. The tests then check the greeting, the slots and the
 * progress in OSEnv, often after a restart. pProfileDlg is null while no dialog is open, which is
 * how the helpers notice that it has closed.
 */
#include "Game/Profile/ProfileDialog.h"

#include "Common/Interface/Alerts/Notice.h"
#include "Game/Cheats.h"
#include "Game/Menu/HowTo.h"
#include "Tests/Game/Support/PlainGameTest.h"

namespace
{
class CProfileTest : public CPlainGameTest
{
protected:
    void SetUp() override
    {
        Launch();
        ReachMainMenu();
    }

    void OpenDialog()
    {
        TapMenuItem("welcome");
        ASSERT_TRUE(pProfileDlg);
        // Gives the dialog time to arrive before its widgets are tapped.
        WaitSeconds(0.5);
    }

    // Steps until the dialog is gone or the limit is reached, so a false answer also proves that
    // it stayed open.
    bool DialogCloses()
    {
        return StepUntil([] { return !pProfileDlg; }, 30);
    }

    void Pick(uint32_t dwSlot) { TapWidget(ProfileWidget(dwSlot, PROFILE_WIDGET_PICK)); }

    // Meant for an empty slot, where picking opens the entry of a name. Picking a slot that has a
    // player switches to that player instead.
    void Create(uint32_t dwSlot, std::u32string_view name)
    {
        Pick(dwSlot);
        TypeText(name);
        PressKey(VK_RETURN);
        ASSERT_TRUE(DialogCloses());
    }

    void Delete(uint32_t dwSlot, bool bSure = true)
    {
        TapWidget(ProfileWidget(dwSlot, PROFILE_WIDGET_DELETE));
        Answer(bSure);
    }

    // Goes back from the map to the main menu, so that the welcome and reset items are within
    // reach again.
    void WinALevel()
    {
        PlayLevel();
        ASSERT_TRUE(WaitForState(GAME_STATE_MAP));
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitForState(GAME_STATE_MAIN_MENU));
    }

    static std::string Welcome() { return FindMenuItem("welcome")->szText.CStr(); }
    static auto Progress() { return std::tuple(OSEnv.dwLvlNo, OSEnv.dwLvlMax, OSEnv.dwScore, OSEnv.dwHints); }

    // What a new player has, in the order of Progress: level, highest level and score at 0, and 5
    // hints.
    static constexpr auto FRESH = std::tuple(0u, 0u, 0u, 5u);
};

TEST_F(CProfileTest, EachPlayerHasTheirOwnProgressAlsoAfterARestart)
{
    EXPECT_EQ(Welcome(), "Welcome, Player!");
    WinALevel();
    const auto firstProgress = Progress();
    EXPECT_EQ(OSEnv.dwLvlMax, 1u);

    OpenDialog();
    // The field stops after 15 letters, the last of them a space. The %s must come out as typed,
    // so the name cannot be used as a format.
    Create(2, U"Zoë %s and far too long");
    EXPECT_EQ(Progress(), FRESH);
    Restart();
    EXPECT_EQ(Welcome(), "Welcome, Zoë %s and far !");
    EXPECT_EQ(Progress(), FRESH);
    // The save is encrypted, so a player's name must not be found in it as plain text.
    EXPECT_THAT(ReadTestFile("user/QXR/QOVA/QOVA.sav"), testing::Not(testing::HasSubstr("Player")));

    OSEnv.dwTutorialExt = 1;
    OpenDialog();
    Pick(0);
    ASSERT_TRUE(DialogCloses());
    EXPECT_EQ(Welcome(), "Welcome, Player!");
    EXPECT_EQ(Progress(), firstProgress);
    EXPECT_EQ(OSEnv.dwTutorialExt, 0u) << "that mark was the other player's";
}

TEST_F(CProfileTest, EscapeOrAnEmptyNameCancelsOnlyTheEntry)
{
    OpenDialog();
    Pick(1);
    TypeText(U"Nobody");
    PressKey(VK_ESCAPE);
    // Escape ends the entry and leaves the dialog open, so the next Pick still finds its widget.
    EXPECT_FALSE(DialogCloses());
    Pick(1);
    PressKey(VK_RETURN);
    EXPECT_FALSE(DialogCloses());
    EXPECT_TRUE(OSEnv.Slots[1].szName.Empty());

    Create(1, U"Ada");
    EXPECT_EQ(Welcome(), "Welcome, Ada!");
}

TEST_F(CProfileTest, TheFieldTakesNoLetterThatTheNameHasNoRoomFor)
{
    // Each euro sign is one byte of the code page but three of the name.
    const auto euros = [](size_t count) {
        std::string text;
        while (count-- > 0)
            text += "\xE2\x82\xAC";
        return text;
    };
    OpenDialog();
    Pick(1);
    TypeText(std::u32string(15, U'\u20AC'));
    // Ten of the 15 fit: they take 30 bytes, and an eleventh would need 33.
    EXPECT_EQ(pProfileDlg->FindWidget(ProfileWidget(1, PROFILE_WIDGET_NAME))->szText.View(), euros(10));
    // Takes off one whole letter of three bytes. Had the five refused letters been kept unseen,
    // this would remove one of those and ten would remain.
    PressKey(VK_BACK);
    PressKey(VK_RETURN);
    ASSERT_TRUE(DialogCloses());
    EXPECT_EQ(Welcome(), "Welcome, " + euros(9) + "!") << "Backspace takes back the last letter shown";
}

TEST_F(CProfileTest, BackAnswersNoToDeletingAndAPressWhileTheDialogGoesIsStillItsOwn)
{
    OpenDialog();
    TapWidget(ProfileWidget(0, PROFILE_WIDGET_DELETE));
    WaitSeconds(0.5);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(StepUntil([] { return !OSEnv.bMsgBox; }, 30));
    WaitSeconds(0.5);
    EXPECT_EQ(OSEnv.Slots[0].szName.View(), "Player");
    ASSERT_TRUE(pProfileDlg) << "the dialog under the box saw the press";

    // The main menu shows a notice on Back, so clearing it here makes the later check speak for
    // the press below alone.
    bNotice = false;
    TapWidget(PROFILE_WIDGET_CLOSE);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(DialogCloses());
    StepFrames(2);
    EXPECT_FALSE(bNotice) << "the press went on to the menu";
}

TEST_F(CProfileTest, DeletingHandsOverToAnotherPlayerAndSomebodyMustRemain)
{
    WinALevel();
    OpenDialog();
    Create(1, U"Ada");
    OpenDialog();
    Delete(1, false);
    // Creating a player makes that slot the active one, and No leaves it so.
    EXPECT_EQ(OSEnv.dwSlot, 1u);
    Delete(1);
    EXPECT_EQ(OSEnv.dwSlot, 0u);
    // The first player's level is back, as slot 0 has become the active one.
    EXPECT_EQ(OSEnv.dwLvlNo, 1u);

    Delete(0);
    // With no player left, neither Close nor Escape may shut the dialog. Creating somebody does.
    TapWidget(PROFILE_WIDGET_CLOSE);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(DialogCloses());
    Create(0, U"Tom");
    Restart();
    EXPECT_EQ(Welcome(), "Welcome, Tom!");
    EXPECT_EQ(Progress(), FRESH);
    EXPECT_TRUE(OSEnv.Slots[1].szName.Empty());
}

TEST_F(CProfileTest, AResetAsksOnlyWhenThereIsProgressAndBringsBackTheTutorial)
{
    // At a fresh start there is nothing to lose, so no question comes up.
    TapMenuItem("reset");
    EXPECT_FALSE(OSEnv.bMsgBox);
    WinALevel();
    TapMenuItem("reset");
    Answer(false);
    EXPECT_NE(Progress(), FRESH);
    TapMenuItem("reset");
    Answer(true);

    Restart();
    EXPECT_EQ(Progress(), FRESH);
    EnterLevel();
    ReadDialogue();
    EXPECT_TRUE(pHowTo->IsShown());
}

TEST_F(CProfileTest, TheLanguageCanChangeUnderTheDialogAndItsQuestion)
{
    OpenDialog();
    TapWidget(ProfileWidget(0, PROFILE_WIDGET_DELETE));
    // The language changes while the dialog and its question are both open, and the answer must
    // still reach the question.
    TapCheat(CHEAT_LANGUAGE);
    PressKey(VK_TAB);
    Answer(false);
    EXPECT_EQ(pProfileDlg->FindWidget(PROFILE_WIDGET_DELETE)->szText.View(), "Löschen");
    TapWidget(PROFILE_WIDGET_CLOSE);
    ASSERT_TRUE(DialogCloses());
    EXPECT_EQ(FindMenuItem("play")->szText.View(), "SPIELEN");
}
} // namespace
