/*
 * Plays a conversation from the scenes file over the level, one line at a time. `StartSection`
 * picks the section by level number, shows its first line and sets the state to follow; each tap
 * in `Update` then reads the next entry until there is none. `Render` draws the current and the
 * previous speaker with shares that add up to one, so they cross-fade. Portraits and text panels
 * are both items of the loaded screen, joined by an index that `SeatPersons` stores in each
 * person's `dwItemState`.
 */
#include "Game/Story/Dialog.h"

#include "Game/Screen/Gestures.h"
#include "Game/Screen/ItemNames.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Tuning.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"

std::unique_ptr<CDialog> pDialog;

bool CDialog::Load(uint32_t dwKind, std::string_view path)
{
    if (!CLevel2D::Load(dwKind, path))
        return false;
    // Has to come before `SeatPersons`, which copies the panel indices found here.
    FindPanels();
    pScenesIni = std::make_unique<CIniFile>(CPath::Formatted("Data/Res/Cfg/Scenes%s.ini", OSEnv.szLang.CStr()));
    SeatPersons();
    return true;
}

void CDialog::Update()
{
    // Back goes on as a tap does, and so never reaches the level under the dialogue.
    if (!TakeBackKey() && !GetTap())
        return;
    pSound->Play(sndSelect);
    // The speakers are compared before `ShowLine` overwrites the current one. A speaker who goes
    // on talking gets the new text at once, without a cross-fade.
    if (const auto next = ReadLine(szSection, ++dwLine))
        ShowLine(*next, !EqualsNoCase(next->szSpeaker, szSpeaker));
    else
        FadeOut();
}

void CDialog::Render()
{
    const COverlayScope view;
    const CFontScope font(pFontDialog.get());
    DimScreen(Opacity());
    DrawTextBox(szSpeaker, szText, fCrossFade);
    // At a cross-fade of 0.3 the new line has 0.3 and the old one 0.7. Once it reaches 1 the old
    // share is 0 and `DrawTextBox` returns at once.
    DrawTextBox(szPrevSpeaker, szPrevText, 1 - fCrossFade);
    StepFade();
    fCrossFade = std::min(fCrossFade + GetFadeStep(), 1.0f);
}

void CDialog::Release()
{
    // `ReadLine` checks for this, so starting a conversation after a release just returns false.
    pScenesIni.reset();
    CLevel2D::Release();
}

bool CDialog::StartIntro()
{
    return StartSection("", GAME_STATE_PLAY);
}

bool CDialog::StartOutro()
{
    return StartSection("Won", GAME_STATE_LEVEL_WON);
}

void CDialog::FindPanels()
{
    dwLeftItem = dwRightItem = 0;
    for (uint32_t dwIndex = 0; dwIndex < pItems.size(); ++dwIndex)
    {
        tagLEVELITEM& item = pItems[dwIndex];
        // "leftdummy" also contains "left", so the longer word must be tested first, and likewise
        // on the right. The dummies only mark where the text goes.
        if (item.TextHas("leftdummy"))
            rcLeftText = item.rcItem;
        else if (item.TextHas("left"))
            dwLeftItem = dwIndex;
        else if (item.TextHas("rightdummy"))
            rcRightText = item.rcItem;
        else if (item.TextHas("right"))
            dwRightItem = dwIndex;
        CapitalizeWords(item.szText);
    }
}

void CDialog::SeatPersons()
{
    // Runs until the section has no more entries. Names without a portrait are passed over, and
    // any side but "Left" counts as the right.
    for (size_t index = 0; const auto seat = ReadLine("Persons", index); ++index)
    {
        if (tagLEVELITEM* pPerson = FindPerson(seat->szSpeaker))
            pPerson->dwItemState = EqualsNoCase(seat->szText, "Left") ? dwLeftItem : dwRightItem;
    }
}

tagLEVELITEM* CDialog::FindPerson(std::string_view name)
{
    const auto person = std::ranges::find_if(pItems, [name](auto& item) { return EqualsNoCase(item.szText, name); });
    return person != pItems.end() ? &*person : nullptr;
}

// Empty past the last entry, which is how `Update` and `SeatPersons` find the end without a count.
std::optional<CDialog::tagLINE> CDialog::ReadLine(std::string_view section, size_t index) const
{
    tagLINE line;
    if (!pScenesIni || !pScenesIni->GetEntry(section, index, line.szSpeaker.Buffer(), line.szText.Buffer()))
        return std::nullopt;
    return line;
}

bool CDialog::StartSection(std::string_view suffix, uint32_t dwStateAfter)
{
    if (bShown)
        return false;
    // Level numbers count from 0 and sections from 1: level 0 opens with "01" and closes with
    // "01Won".
    szSection.Format("%02u", OSEnv.dwLvlNo + 1);
    szSection.Append(suffix);
    dwLine = 0;
    const auto first = ReadLine(szSection, dwLine);
    if (!first)
        return false;

    // Nothing is shown and `dwNextState` is not touched until a first line has been found, so a
    // caller that gets false can go on as if it had not asked.
    bShown = true;
    ShowLine(*first, false);
    Appear();
    OSEnv.dwNextState = dwStateAfter;
    return true;
}

void CDialog::ShowLine(const tagLINE& line, bool bCrossFade)
{
    // The old line must be saved before the new one replaces it. Without a cross-fade it is
    // emptied, so no earlier speaker lingers.
    szPrevSpeaker = bCrossFade ? szSpeaker.View() : "";
    szPrevText = bCrossFade ? szText.View() : "";
    szSpeaker = line.szSpeaker;
    szText = line.szText;
    fCrossFade = bCrossFade ? 0 : 1;
}

void CDialog::DrawTextBox(std::string_view speaker, std::string_view text, float fShare)
{
    const tagLEVELITEM* pPerson = FindPerson(speaker);
    // A speaker without a portrait has no panel either, so the text is not drawn, though the line
    // still waits for its tap.
    if (!pPerson || fShare <= 0)
        return;
    // Both fades multiply: half a share at half the dialogue's opacity shows at a quarter.
    const float fShown = fShare * Opacity();
    const uint32_t dwWhite = Faded(COLOR_WHITE, fShown);
    DrawItem(*pPerson, dwWhite);
    DrawItem(pItems[pPerson->dwItemState], dwWhite);

    const bool bLeft = pPerson->dwItemState == dwLeftItem;
    const tagFRECT rcText = ToRectF(bLeft ? rcLeftText : rcRightText);
    PrintLabel(rcText.Center(), Faded(Tuning.Colors.Dialog.dwColor, fShown),
               Wrapped(text, TEXT_WIDTH * rcText.Width()));
    PrintTapToContinue(GetScreenSize().x, bLeft ? 0.75f : 0.25f, dwWhite);
}
