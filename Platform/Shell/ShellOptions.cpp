/// The shell's own options, and the file that adds to them.
#include "Platform/Shell/Shell.h"
#include "Platform/System/Debug.h"
#include "Platform/System/Disk.h"
#include "Platform/System/Process.h"

#include <charconv>

namespace
{
constexpr const char* OPTION_FILE = "PVRShellCL.txt";

// Reads the number that the text starts with and ignores what follows it, so "10-20" gives 10.
// Empty text, a leading space or plus sign, and a value too large for the type give nothing.
template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

/// A value that is no number leaves the target as it is.
template <typename T, typename TTarget>
void SetNumber(TTarget& target, std::string_view text)
{
    if (const std::optional<T> value = ParseNumber<T>(text))
        target = *value;
}

// Without the separator the result is empty, which `ParseNumber` takes as no number.
std::string_view TextAfter(std::string_view text, char separator)
{
    const size_t position = text.find(separator);
    return position == std::string_view::npos ? "" : text.substr(position + 1);
}

void SetScreenshots(tagSHELLPREFS& prefs, std::string_view text)
{
    // "5-9" asks for frames 5 to 9, and "5" for frame 5 alone.
    if (const auto dwFirst = ParseNumber<uint32_t>(text))
        prefs.screenshots = tagFRAMERANGE{*dwFirst, ParseNumber<uint32_t>(TextAfter(text, '-')).value_or(*dwFirst)};
}

void SetPosition(tagSHELLPREFS& prefs, std::string_view text)
{
    // Both coordinates must be numbers from -32768 to 32767, or the position stays as it was:
    // "100" and "40000,0" change nothing, while "-200,50" is taken.
    const auto x = ParseNumber<int16_t>(text);
    const auto y = ParseNumber<int16_t>(TextAfter(text, ','));
    if (x && y)
        prefs.window.ptPosition = POINT{*x, *y};
}

struct tagSHELLOPTION
{
    std::string_view name;
    std::string_view value;
    std::string_view help;
    void (*pfnApply)(tagSHELLPREFS& prefs, std::string_view text);
};

// Both the parsing and the help text go through this table, so a new row serves both. A bare
// "-fps" arrives as empty text and turns the print on; only "0" turns it off. A depth above 255
// does not fit its type and is ignored.
constexpr tagSHELLOPTION SHELL_OPTIONS[] = {
    {"-pos", "X,Y", "the window's position (default: centred)", SetPosition},
    {"-depth", "BITS", "depth-buffer bits (default 24)",
     [](tagSHELLPREFS& prefs, std::string_view text) { SetNumber<uint8_t>(prefs.window.dwDepthBits, text); }},
    {"-fps", "", "print the frame rate every second",
     [](tagSHELLPREFS& prefs, std::string_view text) { prefs.bPrintFPS = text != "0"; }},
    {"-frames", "N", "quit after N frames",
     [](tagSHELLPREFS& prefs, std::string_view text) { SetNumber<uint32_t>(prefs.dwQuitAfterFrames, text); }},
    {"-seconds", "S", "quit after S seconds",
     [](tagSHELLPREFS& prefs, std::string_view text) { SetNumber<float>(prefs.fQuitAfterSeconds, text); }},
    {"-screenshot", "A-B", "save frames A to B in the current folder, as Frame0000.png and so on", SetScreenshots},
};
} // namespace

void PVRShell::LoadOptionFile()
{
    for (const std::string& folder : {GetExecutableFolder(), writeFolder})
    {
        if (const std::optional<std::string> text = ReadDiskFile(folder + OPTION_FILE))
        {
            // Call this before `ApplyOptions`. Coming first, the file's options give way to the
            // same ones on the command line.
            commandLine.Prepend(*text);
            WriteDebugOutput("Loaded command-line options from " + folder + OPTION_FILE + ".\n");
            return;
        }
    }
}

void PVRShell::ApplyOptions()
{
    // Options are applied in their order, so the last of several equal ones wins. One that the
    // table does not know is passed over without a message.
    for (const tagOPTION& option : commandLine.GetOptions())
        for (const tagSHELLOPTION& known : SHELL_OPTIONS)
            if (option.Is(known.name))
                known.pfnApply(prefs, option.value.value_or(""));
}

std::string PVRShell::DescribeOptions()
{
    std::string text;
    for (const tagSHELLOPTION& option : SHELL_OPTIONS)
        text += DescribeOption(option.name, option.value, option.help);
    return text;
}
