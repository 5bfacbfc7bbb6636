/// A desktop of a test's own: an X server with a window manager, worked with xdotool.
#pragma once

#include "Common/Render/Images/ImageBuffer.h"
#include "Platform/System/Geometry.h"
#include "Tests/Support/ChildProcess.h"

#include <gtest/gtest.h>

constexpr POINT DESKTOP_SIZE = {1280, 720};

/// Its files go into the working folder.
class CDesktop
{
public:
    /// Programs that start after this open their windows here. Without a window manager, the keys go to the window
    /// under the mouse, and no window is told that it has the focus.
    [[nodiscard]] testing::AssertionResult Start(bool bManaged = true);

    /// Ends the X server, as a logout would, and waits for it to go.
    void StopServer();

    /// What the monitor shows, in 32 bits.
    static CImageBuffer ReadScreen();

private:
    std::optional<CChildProcess> server;
    std::optional<CChildProcess> manager;
};

/// Some program's window on that desktop.
struct tagDESKTOPWINDOW
{
    /// The one that has the focus, as soon as one has.
    static tagDESKTOPWINDOW Active();

    /// The xdotool command that puts the mouse on a pixel of the window.
    std::string MouseTo(POINT pt) const;
    /// On the monitor, without the frame. Moves the mouse.
    RECT ClientRect() const;
    /// The same with the window manager's frame.
    RECT FrameRect() const;

    /// These wait for the window manager.
    [[nodiscard]] bool GetsSize(POINT size) const;
    [[nodiscard]] bool CoversMonitor() const;
    [[nodiscard]] bool Disappears() const;
    /// Until the keys go to it.
    [[nodiscard]] bool HoldsFocus() const;

    std::string id;
};
