/// libFuzzer's way into the parsers: `parser-fuzzer PARSER [option, corpus folder or input file]...`, with absolute
/// paths. Without arguments it lists the parsers. Tools/fuzz.sh is the handy way to run it.
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Strings/Strings.h"
#include "Tests/Fuzz/Parsers.h"
#include "Tests/Game/Support/PlainGameTest.h"

#include <ctime>
#include <fstream>

namespace
{
/// The plain game at its main menu, so that a parser finds the device, the fonts and the files that it refers to.
class CFuzzedGame : public CPlainGameTest
{
public:
    explicit CFuzzedGame(const tagPARSER& fuzzed) : parser(fuzzed)
    {
        // Mesa's software renderer then does everything but fill pixels, and on this thread.
        setenv("LP_NO_RAST", "1", 1);
        setenv("LP_NUM_THREADS", "0", 1);
        Launch();
        ReachMainMenu();
        HoldPictures();
    }

    /// Returns the option that names them.
    std::string WriteSeeds() const
    {
        std::string option = "-seed_inputs=";
        for (int iSeed = 0; const CBytes& seed : parser.pfnSeeds(parser.szPath))
        {
            const std::string path = "Seeds/" + std::to_string(iSeed);
            WriteTestFile(path, seed);
            WriteTestFile(parser.szPath, seed);
            option += (iSeed++ > 0 ? "," : "") + path;
        }
        return option;
    }

    void Feed(std::span<const uint8_t> input) const
    {
        // In place: emptying the file first would make the file system flush it.
        std::fstream(parser.szPath) << AsText(input);
        std::filesystem::resize_file(parser.szPath, input.size());
        parser.pfnRun(parser.szPath);
        std::filesystem::resize_file(szLogPath.View(), 0);
    }

private:
    void TestBody() override {}

    /// Or most of a screen's time would go into loading them again for every input.
    void HoldPictures()
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator("Data"))
            if (entry.path().extension() == ".png")
                pictures.push_back(LoadTexture(WithoutExtension(entry.path().native())));
    }

    const tagPARSER& parser;
    std::vector<CTextureHandle> pictures;
};

const CFuzzedGame* pGame = nullptr;

const tagPARSER& FindParser(std::string_view name)
{
    const auto parsers = GetParsers();
    if (const auto found = std::ranges::find(parsers, name, &tagPARSER::szName); found != parsers.end())
        return *found;
    for (const tagPARSER& parser : parsers)
        std::fprintf(name.empty() ? stdout : stderr, "%s\n", parser.szName);
    std::exit(name.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}
} // namespace

/// Stops the time of day, far ahead. The file layer keeps a folder's listing only once the folder is some seconds old,
/// and a difference in coverage between two runs would lead them to different inputs.
extern "C" time_t time(time_t* pResult) noexcept
{
    constexpr time_t FAR_AHEAD = time_t{1} << 33;
    return pResult ? *pResult = FAR_AHEAD : FAR_AHEAD;
}

/// The seeds take the place of the parser's name among the arguments.
extern "C" int LLVMFuzzerInitialize(int* pCount, char*** pArguments)
{
    char** arguments = *pArguments;
    static CFuzzedGame game(FindParser(*pCount > 1 ? arguments[1] : ""));
    static std::string seedOption = game.WriteSeeds();
    arguments[1] = seedOption.data();
    pGame = &game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t size)
{
    pGame->Feed({pData, size});
    return 0;
}
