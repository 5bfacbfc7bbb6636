/*
 * Ties words in item names to what the menu buttons do, through the table aActions. DoMenuItem
 * enters by mode: set-up matches an item's name against the table and stores the word in szAction,
 * and activation and refresh later find the row again by that word, so set-up has to come first.
 * The handlers act through shared state such as OSEnv, pLevel2D, pHowTo and pMenu2D, and the
 * latter two must exist when an item is activated.
 */
#include "Game/Menu/MenuActions.h"

#include "Common/App/Hooks.h"
#include "Common/Core/Log/Tracking.h"
#include "Game/Menu/HowTo.h"
#include "Game/Menu/Question.h"
#include "Game/Menu/Store.h"
#include "Game/Profile/ProfileDialog.h"
#include "Game/Profile/Progress.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Texts.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"
#include "Game/States/LevelStates.h"

namespace
{
bool IsSoundOff()
{
    return GetSoundVolume() == 0;
}

bool IsMusicOff()
{
    return GetMusicVolume() == 0;
}

bool IsFullscreen()
{
    return OSEnv.bFullscreen;
}

bool CanToggleFullscreen()
{
    return (OSEnv.dwPlatform & PLATFORM_COMMAND_FILE) != 0;
}

bool HasMoreGames()
{
    return HasDipSwitch(DIPSW_MORE_GAMES);
}

bool HasBook()
{
    return HasDipSwitch(DIPSW_BOOK);
}

void WriteWelcome(tagLEVELITEM& item)
{
    item.szText = FillPlaceholder(Translate("Welcome, %s!"), "%s", OSEnv.Slots[OSEnv.dwSlot].szName);
}

/// The store button and the book button are painted on one spot, and step apart when both are there.
void MakeRoomForBook(tagLEVELITEM& item)
{
    // A button 100 wide moves 75 to the left and the book's moves 75 to the right, which leaves 50
    // between them if both are that wide.
    if (HasBook())
        OffsetRect(item.rcItem, -item.rcItem.Width() * 3 / 4, 0);
}

void MakeRoomForStore(tagLEVELITEM& item)
{
    if (HasMoreGames())
        OffsetRect(item.rcItem, item.rcItem.Width() * 3 / 4, 0);
}

void Hide(tagLEVELITEM& item)
{
    // CHowTo::ShowPage later reveals the current page.
    item.bFound = true;
}

void OnPlay()
{
    TrackEvent("MainMenu_Play");
    PlayTune(TUNE_GAME);
    FadeOutTo(GAME_STATE_MAP);
}

void OnQuit()
{
    if (AskQuestion(Translate("Do you really want to quit?")))
        OSEnv.bQuit = true;
}

void OnAuthors()
{
    TrackEvent("MainMenu_Authors");
    FadeOutTo(GAME_STATE_CREDITS);
}

void OnSound()
{
    // Sent before the change, so that it holds the state to come: 1 when the sound is off and is
    // about to be on.
    TrackEvent("MainMenu_Sound", "%d", IsSoundOff());
    SetSoundVolume(IsSoundOff() ? 1 : 0);
}

void OnMusic()
{
    TrackEvent("MainMenu_Music", "%d", IsMusicOff());
    SetMusicVolume(IsMusicOff() ? 1 : 0);
}

void OnReset()
{
    // A fresh profile has level, score and tutorial at 0 and its hints at the maximum; any other
    // value is progress worth a question.
    const bool bHasProgress =
        OSEnv.dwLvlNo != 0 || OSEnv.dwScore != 0 || OSEnv.dwHints != pLevel2D->dwMaxHints || OSEnv.dwTutorial != 0;
    if (!bHasProgress || !AskQuestion(Translate("Do you really want to reset your profile?")))
        return;
    TrackEvent("MainMenu_Reset");
    ResetProgress(pLevel2D->dwType);
}

void OnHowTo()
{
    // Open would put a how-to that is already shown back to page 0.
    if (!pHowTo->IsShown())
        pHowTo->Open(0);
}

void OnMoreGames()
{
    TrackEvent("MainMenu_Upsell");
    OpenStorePage();
}

void OnFullscreen()
{
    TrackEvent("MainMenu_FullScreen", "%d", !IsFullscreen());
    ToggleFullscreen();
}

void OnWelcome()
{
    if (!OpenProfileDialog())
        return;
    CloseProfileDialog();
    // Written anew after the dialog, in which the current slot or its name may have changed.
    for (tagLEVELITEM& item : pMenu2D->pItems)
    {
        if (item.dwItemState == ITEM_STATE_WELCOME)
            WriteWelcome(item);
    }
}

void OnEnd()
{
    dwLevelResult = RESULT_ABORTED;
    GiveUpLevel();
    StartFadeOut();
}

void OnResume()
{
    OSEnv.dwState = GAME_STATE_PLAY;
}

void OnUpsell()
{
    TrackEvent("PauseMenu_Upsell");
    OpenStorePage();
}

void OnBook()
{
    TrackEvent("PauseMenu_Book");
    OpenBookPage();
}

struct tagMENUACTION
{
    std::string_view word; ///< An item has the action when its name holds this after an underscore.
    void (*pfnActivate)() = nullptr;
    std::string_view caption;
    std::optional<uint32_t> dwState; ///< In place of the one from the name's digit.
    uint32_t dwFlags = 0;
    bool (*pfnToggled)() = nullptr;   ///< Makes it a toggle, which shows its second image while this holds.
    bool (*pfnAvailable)() = nullptr; ///< While this fails, the item can be neither seen nor hit.
    void (*pfnSetUp)(tagLEVELITEM& item) = nullptr;
    bool bSharesTap = false; ///< The items behind it get the tap as well.
};

// Rows without pfnActivate, such as settings and picture, let a tap through to the items behind. A
// name that holds several of the words goes through each of their rows in this order, and the last
// available one sets szAction.
constexpr tagMENUACTION aActions[] = {
    {.word = "play", .pfnActivate = OnPlay, .caption = "PLAY"},
    {.word = "quit", .pfnActivate = OnQuit, .caption = "Quit"},
    {.word = "followus", .pfnActivate = OnAuthors, .caption = "Authors"},
    {.word = "settings", .dwState = ITEM_STATE_PLAIN, .dwFlags = MENUF_RIGHT},
    {.word = "sound", .pfnActivate = OnSound, .dwFlags = MENUF_RIGHT, .pfnToggled = IsSoundOff},
    {.word = "music", .pfnActivate = OnMusic, .dwFlags = MENUF_RIGHT, .pfnToggled = IsMusicOff},
    {.word = "reset", .pfnActivate = OnReset, .dwFlags = MENUF_RIGHT},
    {.word = "howto", .pfnActivate = OnHowTo, .dwFlags = MENUF_RIGHT},
    {.word = "moregames", .pfnActivate = OnMoreGames, .dwFlags = MENUF_LEFT, .pfnAvailable = HasMoreGames},
    {.word = "welcome",
     .pfnActivate = OnWelcome,
     .dwState = ITEM_STATE_WELCOME,
     .pfnSetUp = WriteWelcome,
     .bSharesTap = true},
    {.word = "fullscreen",
     .pfnActivate = OnFullscreen,
     .dwFlags = MENUF_LEFT,
     .pfnToggled = IsFullscreen,
     .pfnAvailable = CanToggleFullscreen},
    {.word = "end", .pfnActivate = OnEnd, .caption = "End"},
    {.word = "resume", .pfnActivate = OnResume, .caption = "Resume"},
    {.word = "upsell",
     .pfnActivate = OnUpsell,
     .pfnAvailable = HasMoreGames,
     .pfnSetUp = MakeRoomForBook,
     .bSharesTap = true},
    {.word = "book", .pfnActivate = OnBook, .pfnAvailable = HasBook, .pfnSetUp = MakeRoomForStore, .bSharesTap = true},
    {.word = "left", .pfnActivate = [] { pHowTo->PreviousPage(); }, .dwState = ITEM_STATE_PLAIN},
    {.word = "right", .pfnActivate = [] { pHowTo->NextPage(); }, .dwState = ITEM_STATE_PLAIN},
    {.word = "close", .pfnActivate = [] { pHowTo->FadeOut(); }, .dwState = ITEM_STATE_PLAIN},
    {.word = "picture", .dwState = ITEM_STATE_PICTURE, .pfnSetUp = Hide},
};

tagMENUACTION ActionOf(const tagLEVELITEM& item)
{
    const auto* pAction =
        std::ranges::find_if(aActions, [&](auto& action) { return EqualsNoCase(action.word, item.szAction); });
    // An item without an action gets an empty row, whose null pointers mean that there is nothing
    // to run or to refresh.
    return pAction != std::end(aActions) ? *pAction : tagMENUACTION{};
}

void Reposition(tagLEVELITEM& item)
{
    // Keeps the unsigned subtraction below from wrapping.
    if (dwSceneWidth < dwMenuWidth)
        return;
    // A scene 1200 wide and a menu 1000 wide give 100. The shift is added to the item's present
    // place, so each further call moves it again.
    const auto iCropped = static_cast<int32_t>(dwSceneWidth - dwMenuWidth) / 2;
    if (item.dwAlerts & MENUF_RIGHT)
        OffsetRect(item.rcItem, iCropped, 0);
    else if (item.dwAlerts & MENUF_LEFT)
        OffsetRect(item.rcItem, -iCropped, 0);
}

void Refresh(tagLEVELITEM& item)
{
    // While pfnToggled fails, state 5 shows and state 6 is hidden; while it holds, the reverse.
    if (const auto pfnToggled = ActionOf(item).pfnToggled)
        item.bFound = (item.dwItemState == ITEM_STATE_TOGGLE) == pfnToggled();
}

void Assign(tagLEVELITEM& item, const tagMENUACTION& action)
{
    if (action.pfnAvailable && !action.pfnAvailable())
    {
        // Returns before szAction is set, so this row gives the item no action either.
        item.rcItem = {};
        return;
    }
    item.szAction = action.word;
    if (!action.caption.empty())
        item.szText = Translate(action.caption);
    // dwState is optional because 0, ITEM_STATE_PICTURE, is a value that a row can ask for.
    item.dwItemState = action.dwState.value_or(item.dwItemState);
    if (action.dwFlags != 0)
    {
        item.dwAlerts |= action.dwFlags;
        Reposition(item);
    }
    if (action.pfnToggled)
    {
        // Adds 4: a name with digit 0 ends up in state 5 and one with digit 1 in state 6, beyond
        // the states that ShowButtonImages switches. Refresh needs szAction, set above, to find
        // the row.
        item.dwItemState += ITEM_STATE_TOGGLE - ITEM_STATE_NORMAL;
        Refresh(item);
    }
    if (action.pfnSetUp)
        action.pfnSetUp(item);
}

void SetUp(tagLEVELITEM& item)
{
    for (const tagMENUACTION& action : aActions)
    {
        if (item.NameHas('_' + std::string(action.word)))
            Assign(item, action);
    }
}

bool Activate(const tagMENUACTION& action)
{
    // The test below follows the action, so that it also catches a how-to just opened.
    if (action.pfnActivate)
        action.pfnActivate();
    // These two answer Back themselves, and a press left over must not reach the screen under them.
    if (pMenu2D->bShown == MENU_PAUSE || pHowTo->IsShown())
        OSEnv.dwKeyBack = 0;
    return action.pfnActivate && !action.bSharesTap;
}
} // namespace

bool DoMenuItem(tagLEVELITEM& item, EMenuMode eMode)
{
    switch (eMode)
    {
    case MENU_MODE_SET_UP:
        SetUp(item);
        break;
    case MENU_MODE_ACTIVATE:
        // The row is copied before the action runs, which keeps it valid if the item goes away.
        return Activate(ActionOf(item));
    case MENU_MODE_REFRESH:
        Refresh(item);
        break;
    case MENU_MODE_REPOSITION:
        Reposition(item);
        break;
    }
    return false;
}
