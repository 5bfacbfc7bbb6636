/*
 * Runs the map screen on top of the hidden-object scene's items. Start sorts the markers by the
 * player's progress, using bFound to hide those not reached and bHinted to highlight the newest. A
 * tap then picks a scene, or simply plays on, depending on the title. The map and the game share
 * the global camera, so SaveMapCamera must come before Start and RestoreMapCamera when the map is
 * left.
 */
#include "Game/Map/Map2D.h"

#include "Common/Core/Strings/Scanner.h"
#include "Game/Menu/Question.h"
#include "Game/Screen/Gestures.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Texts.h"
#include "Game/Setup/Title.h"
#include "Game/States/Fade.h"
#include "Game/States/GameState.h"

std::unique_ptr<CMap2D> pMap2D;

namespace
{
constexpr float MAP_ZOOM = 1.5f;
constexpr float MAP_PAN_SPEED = 4;

bool IsMarker(const tagLEVELITEM& item)
{
    // The second test is needed because "not_completed" also contains "completed".
    return item.NameHas("completed") && !item.NameHas("not_completed");
}

/// "map_3_completed" marks scene 3, which is level index 2.
std::optional<uint32_t> SceneOf(const tagLEVELITEM& item)
{
    const std::string_view name = item.szName;
    // find returns npos when there is no match; cutting it to the name's length yields an empty
    // rest, where substr would otherwise throw.
    const std::string_view rest = name.substr(std::min(name.find("map_"), name.size()));
    uint32_t dwScene = 0;
    return IsMarker(item) && CScanner(rest).Expect("map_").Read(dwScene) ? std::optional(dwScene) : std::nullopt;
}

bool AskToReplay(uint32_t dwScene)
{
    return AskQuestion(FillPlaceholder(Translate("Do you want to replay scene %d?"), "%d", NumberText(dwScene)));
}
} // namespace

void CMap2D::Start()
{
    // Everything but the centre goes back to its default, so the pan to the newest marker starts
    // from the current view.
    cv = {.bPan = true, .bZoom = true, .fMaxSpeed = MAP_PAN_SPEED, .vCenter = cv.vCenter};
    cv.SetScale(MAP_ZOOM, GetPictureBottom());
    SetWheelZoom(cv.fScale, cv.fMinScale, cv.fMaxScale);

    for (tagLEVELITEM& item : pItems)
    {
        const auto dwScene = SceneOf(item);
        // Scenes count from 1 and dwLvlMax from 0. With dwLvlMax at 2, scene 3 is highlighted,
        // scene 4 hidden, and scenes 1 and 2 are drawn plainly. An item without a scene number
        // compares as less than any number, so it is neither hidden nor highlighted.
        item.bFound = dwScene > OSEnv.dwLvlMax + 1;
        item.bHinted = dwScene == OSEnv.dwLvlMax + 1;
        item.fHintTime = 0;
        if (item.bHinted)
            LookAt(item);
    }
}

void CMap2D::Update()
{
    UpdateCamera();
    if (const auto tap = GetTap())
    {
        if (GetTitle().bMapTapPlays)
            FadeOutTo(GAME_STATE_LOAD_LEVEL);
        else
            PickScene(*tap);
    }
    if (TakeBackKey())
    {
        pSound->Play(sndClick);
        FadeOutTo(GAME_STATE_MAIN_MENU);
    }
}

void CMap2D::Render()
{
    const CBloomScope bloom;
    const COverlayScope view;
    SetCamera(cv.vCenter, cv.fScale);
    DimScreen(Opacity());
    for (tagLEVELITEM& item : pItems)
    {
        if (item.bFound)
            continue;
        const CBlendScope blend(&item == &pItems.front() ? BLEND_NONE : BLEND_ALPHA);
        DrawItem(item, item.bHinted ? HintColor(item) : Faded(COLOR_WHITE, Opacity()));
        if (item.bHinted)
            StepHint(item);
    }
    StepFade();
}

/// The first view of the map is already there; later ones pan over from where the player left off.
void CMap2D::LookAt(const tagLEVELITEM& marker)
{
    cv.AimAt({marker.rcItem.left, marker.rcItem.top});
    if (std::exchange(bLoaded, true))
        return;
    // Jumps straight to the target and clears it, so that no pan is left to run.
    cv.vCenter = std::exchange(cv.vTarget, {});
    cv.Settle();
}

void CMap2D::PickScene(POINT ptTap) const
{
    const auto marker =
        std::ranges::find_if(pItems, [ptTap](auto& item) { return IsMarker(item) && HitItemRect(ptTap, item); });
    if (marker == pItems.end())
        return;
    pSound->Play(sndSelect);
    const auto dwScene = SceneOf(*marker);
    if (!dwScene)
        return;

    // Scene 0 would wrap round to the largest value, which is above the player's progress and so
    // starts nothing.
    OSEnv.dwMapPick = *dwScene - 1;
    // With dwLvlMax at 4, scene 5 starts at once, scene 3 asks first, and scene 6 does nothing.
    // The hit test also finds hidden markers, so this is what keeps them from being played.
    if (OSEnv.dwMapPick == OSEnv.dwLvlMax || (OSEnv.dwMapPick < OSEnv.dwLvlMax && AskToReplay(*dwScene)))
    {
        OSEnv.dwLvlNo = OSEnv.dwMapPick;
        // The map may show more scenes than the level table has.
        ClampLevelNumber();
        FadeOutTo(GAME_STATE_LOAD_LEVEL);
    }
}

void SaveMapCamera()
{
    // A second call without a restore between them would overwrite the game's camera with the
    // map's.
    pMap2D->cvGame = cv;
    cv = pMap2D->cvMap.value_or(cv);
    pMap2D->bActive = true;
}

void RestoreMapCamera()
{
    pMap2D->cvMap = std::exchange(cv, pMap2D->cvGame);
    // The wheel still has the map's zoom and limits from Start, so it is set again from the game's
    // camera.
    SetWheelZoom(cv.fScale, cv.fMinScale, cv.fMaxScale);
    pMap2D->bActive = false;
}
