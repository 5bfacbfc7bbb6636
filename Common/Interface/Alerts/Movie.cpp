/*
 * Plays a video file over the whole window in a loop of its own, which pumps messages, reads input
 * and presents pictures until the video ends, the player skips it or the program quits. The clock
 * is paused for the duration, and the virtual screen is left beforehand and entered again
 * afterwards if it was in use.
 */
#include "Common/Interface/Alerts/Movie.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Clock/FrameTimer.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Input/Input.h"
#include "Common/Core/Media/WMFile.h"
#include "Common/Core/Services/Modal.h"
#include "Common/Render/Device/VirtualScreen.h"
#include "Common/Render/Draw/Quads.h"
#include "Common/Render/Draw/View2D.h"
#include "Common/Render/Frame/Frame.h"
#include "Common/Render/Textures/Texture.h"
#include "Platform/System/Clock.h"

#include <optional>

namespace
{
constexpr uint8_t SKIP_KEYS[] = {DIK_ESCAPE, DIK_RETURN, DIK_SPACE};
constexpr uint32_t SKIP_PAD_BUTTON = 1;
constexpr std::chrono::milliseconds POLL_INTERVAL(1);

RECT GetWholeScreen()
{
    return {0, 0, static_cast<int32_t>(OSEnv.dwWidth), static_cast<int32_t>(OSEnv.dwHeight)};
}

/// Whether the player wants to go on. A key that says so does not reach the game.
bool TakeSkip()
{
    pInput->Update();
    const tagPAD& pad = pInput->Pad;
    bool bSkip =
        pInput->Drag[0].bDown || (pad.dwButtons & SKIP_PAD_BUTTON) || pad.bButtonPressed[0] || pad.bButtonPressed[1];
    // The exchange stands on the right of `|=`, which does not short-circuit, so each skip key is
    // cleared even when an earlier one was down.
    for (const uint8_t key : SKIP_KEYS)
        bSkip |= std::exchange(pInput->bKeys[key], 0) != 0;
    OSEnv.dwKeyBack = 0;
    return bSkip;
}

void PresentPicture(const tagVIDEOPICTURE& picture, tagITEXINFO* pTexture)
{
    // Presenting would advance the clock, which a return of the focus has started again.
    pTimer->Pause();
    UploadTexture(pTexture, picture.pixels, GL_RGBA, picture.dwWidth, picture.dwHeight);
    BeginFrame();
    ApplyWindowViewport();
    // Set again for each picture, so the video follows a change of the window's size.
    pVideo->SetVideoRect(GetWholeScreen());
    {
        const COverlayScope overlay;
        DrawQuad2D(pTexture, ToRectF(pVideo->rcVideo));
    }
    EndFrame();
}

void WatchVideo()
{
    pTimer->Pause();
    const CTextureHandle pTexture = CreateTexture(GL_RGBA, 1, 1);
    ClampTexture(pTexture.get());

    std::optional<uint32_t> shown;
    // Messages are pumped before each test, so a request to quit is seen at once. `TakeSkip` comes
    // last and consumes input only while the video still runs.
    for (PumpMessages(); !OSEnv.bQuit && pVideo->PollEvent() && !TakeSkip(); PumpMessages())
    {
        const tagVIDEOPICTURE* pPicture = pVideo->GetPicture();
        // An empty optional differs from any number, so the first picture is shown even if its
        // number is 0. After that a picture is uploaded only when its number changes; otherwise
        // the loop sleeps briefly.
        if (pPicture && std::exchange(shown, pPicture->dwNumber) != pPicture->dwNumber)
            PresentPicture(*pPicture, pTexture.get());
        else
            SleepFor(POLL_INTERVAL);
    }
    // A program that has lost the focus meanwhile starts its clock when it gets it back.
    if (!OSEnv.bPaused)
        pTimer->Resume();
}
} // namespace

bool PlayMovie(std::string_view name)
{
    const bool bWasEntered = bVirtualEntered;
    LeaveVirtualScreen();
    pVideo = std::make_unique<CWMFile>(VIDEO_CHANNEL);
    const bool bOpened = pVideo->OpenVideo(JoinPath(AppInfo.szAssets, name, ".mp4"), GetWholeScreen());
    if (bOpened)
        WatchVideo();
    // The player goes before the virtual screen returns. Both steps also happen when the file
    // could not be opened.
    pVideo.reset();

    if (bWasEntered)
        EnterVirtualScreen();
    ResetFrameTimer();
    return bOpened;
}
