#include "Tests/Support/Desktop.h"

#include "Tests/Support/SandboxTest.h"

#include <csignal>
#include <cstdlib>

namespace
{
/// The server keeps its picture in this file, which ends with the pixels as blue, green, red and a spare byte.
constexpr const char* SCREEN_FILE = "Xvfb_screen0";
/// A click would miss a window that is still flying back to its place.
constexpr std::string_view MANAGER_SETTINGS =
    "<openbox_config><theme><animateIconify>no</animateIconify></theme></openbox_config>";

std::string SizeText(POINT size)
{
    return std::to_string(size.x) + 'x' + std::to_string(size.y);
}

/// One of the lines "NAME=number" that xdotool prints for a shell.
int32_t ShellValue(const std::string& lines, const std::string& name)
{
    return std::stoi(lines.substr(lines.find(name + '=') + name.size() + 1));
}
/// The numbers of a line that xprop prints, such as "NAME(CARDINAL) = 1, 1, 20, 1".
std::vector<int32_t> PropertyValues(const std::string& line)
{
    std::vector<int32_t> values;
    for (size_t at = line.find('='); at != std::string::npos; at = line.find(',', at))
        values.push_back(std::stoi(line.substr(++at)));
    return values;
}
} // namespace

testing::AssertionResult CDesktop::Start(bool bManaged)
{
    server.emplace("Xvfb -displayfd 3 -screen 0 " + SizeText(DESKTOP_SIZE) +
                   "x24 -fbdir . -nocursor -noreset 3>display.txt");
    if (!WaitUntil([] { return ReadTestFile("display.txt").ends_with('\n'); }))
        return testing::AssertionFailure() << server->Output();
    setenv("DISPLAY", (':' + std::to_string(std::stoi(ReadTestFile("display.txt")))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (!bManaged)
        return testing::AssertionSuccess();

    WriteTestFile("openbox.xml", MANAGER_SETTINGS);
    manager.emplace("env HOME=\"$PWD\" XDG_CONFIG_HOME= XDG_CACHE_HOME= openbox --config-file openbox.xml "
                    "--startup 'echo managing'");
    return testing::AssertionResult(manager->Prints("managing")) << manager->Output();
}

void CDesktop::StopServer()
{
    server->Signal(SIGTERM);
    server->Wait();
}

CImageBuffer CDesktop::ReadScreen()
{
    CImageBuffer screen;
    screen.Create(DESKTOP_SIZE.x, DESKTOP_SIZE.y, 32);
    const std::string file = ReadTestFile(SCREEN_FILE);
    const std::span<uint8_t> bytes = screen.Bytes();
    file.copy(reinterpret_cast<char*>(bytes.data()), bytes.size(), file.size() - bytes.size());
    for (size_t offset = 0; offset < bytes.size(); offset += 4)
        std::swap(bytes[offset], bytes[offset + 2]);
    return screen;
}

tagDESKTOPWINDOW tagDESKTOPWINDOW::Active()
{
    std::string line;
    EXPECT_TRUE(WaitUntil([&] { return !(line = RunTool("xdotool getactivewindow 2>/dev/null || true")).empty(); }));
    return {line.substr(0, line.find('\n'))};
}

std::string tagDESKTOPWINDOW::MouseTo(POINT pt) const
{
    return "mousemove --window " + id + ' ' + std::to_string(pt.x) + ' ' + std::to_string(pt.y);
}

/// The position that xdotool reports for a window counts its frame twice; that of the mouse is right.
RECT tagDESKTOPWINDOW::ClientRect() const
{
    const std::string lines =
        RunTool("xdotool " + MouseTo({0, 0}) + " getmouselocation --shell getwindowgeometry --shell " + id);
    const POINT pt = {ShellValue(lines, "X"), ShellValue(lines, "Y")};
    return {pt.x, pt.y, pt.x + ShellValue(lines, "WIDTH"), pt.y + ShellValue(lines, "HEIGHT")};
}

RECT tagDESKTOPWINDOW::FrameRect() const
{
    // Left, right, top and bottom, where there is a window manager.
    std::vector<int32_t> extents = PropertyValues(RunTool("xprop -id " + id + " _NET_FRAME_EXTENTS"));
    extents.resize(4);
    const RECT rc = ClientRect();
    return {rc.left - extents[0], rc.top - extents[2], rc.right + extents[1], rc.bottom + extents[3]};
}

bool tagDESKTOPWINDOW::GetsSize(POINT size) const
{
    return WaitUntil([&] {
        const RECT rc = ClientRect();
        return POINT{rc.Width(), rc.Height()} == size;
    });
}

bool tagDESKTOPWINDOW::CoversMonitor() const
{
    return WaitUntil([this] { return ClientRect() == RECT{0, 0, DESKTOP_SIZE.x, DESKTOP_SIZE.y}; });
}

bool tagDESKTOPWINDOW::HoldsFocus() const
{
    return WaitUntil([this] { return RunTool("xdotool getwindowfocus 2>/dev/null || true") == id + '\n'; });
}

bool tagDESKTOPWINDOW::Disappears() const
{
    return WaitUntil(
        [this] { return RunTool("xdotool search --onlyvisible --name ''").find(id) == std::string::npos; });
}
