/*
 * Turns the content folder into baked files in three stages. Recipes match source folders and name
 * endings to functions, and each matching source becomes a job for a pool of threads. When all
 * jobs have ended, ready-made files are copied in, and the list of levels is checked against the
 * scenes that were baked. The bakery collects the files and faults of every stage, so a fault in
 * one source does not keep the others from being baked.
 */
#include "Tools/Baker/Bake.h"

#include "Tools/Baker/Art/Scenes.h"
#include "Tools/Baker/Art/Screens.h"
#include "Tools/Baker/Audio/AudioFiles.h"
#include "Tools/Baker/ShaderSource.h"
#include "Tools/Baker/Texts/Languages.h"
#include "Tools/Baker/Texts/Table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace Baker
{
namespace
{

/// Copies a folder of sources, with all below it, to the place that `prefix` names.
void CopyTree(CBakery& bakery, const Path& folder, const std::string& prefix)
{
    for (const Path& entry : bakery.List(folder))
    {
        const std::string name = prefix + entry.filename().string();
        // The listing returns paths that already include the content folder, whereas it expects
        // one relative to it, so the recursion builds the relative path anew. "Files/Data/a" ends
        // up as "Data/a".
        if (std::filesystem::is_directory(entry))
            CopyTree(bakery, folder / entry.filename(), name + "/");
        else if (auto bytes = bakery.Read(entry))
            bakery.Add(name, std::move(*bytes));
    }
}

/// Fonts and their licences are taken from the installed packages, so that the repository holds no copy.
void BorrowFonts(CBakery& bakery, const Path& list)
{
    // The key is the baked name, the value the installed file and the section its package. A
    // missing file does not end the loop, so one run reports them all.
    for (const tagENTRY& entry : ReadTable(bakery, list))
    {
        if (!std::filesystem::exists(entry.value))
            bakery.Error(list, entry.key, entry.value + " is missing; install the package " + entry.section);
        else if (auto bytes = bakery.Read(entry.value))
            bakery.Add(entry.key, std::move(*bytes));
    }
}

void BakeShader(CBakery& bakery, const Path& source)
{
    if (std::optional<std::string> text = AssembleShader(source))
        bakery.Add("Data/Shaders/" + source.filename().string(), std::move(*text));
    else
        bakery.Error(source, "", "an included file is missing or includes itself");
}

/// Every level of the tuning's list, which pairs a scene's number with a list type, needs its scene.
void CheckLevels(CBakery& bakery)
{
    for (const Path& tuning : bakery.List("Files/Data/Res/Cfg", ".cfg.txt"))
    {
        const Table table = ReadTable(bakery, tuning);
        std::string levels = FindValue(table, "Levels").value_or("");
        // With commas turned into blanks, "1,0,2,3" reads as the pairs 1 0 and 2 3, which gives
        // scenes 1 and 2.
        std::ranges::replace(levels, ',', ' ');
        std::istringstream pairs(levels);
        // A set, so that a scene used by several levels is reported once.
        std::set<int> scenes;
        for (int iScene = 0, iType = 0; pairs >> iScene >> iType;)
            scenes.insert(iScene);
        for (const int iScene : scenes)
        {
            // Looks among the baked files and not the sources, so the scenes have to be finished.
            // The first resolution stands for all.
            if (!bakery.Files().contains(LevelIniPath(SceneScreenName(iScene), RESOLUTIONS.front())))
                bakery.Error(tuning, "Levels", "there is no scene " + std::to_string(iScene));
        }
    }
}

// The function is called from several threads at once, so whatever it shares with other calls has
// to be guarded, as the bakery is.
struct tagRECIPE
{
    const char* szFolder;
    const char* szSuffix;
    void (*pfnBake)(CBakery&, const Path&);
};

/// The slowest come first, so that the threads end at about the same time.
constexpr std::array RECIPES = {
    tagRECIPE{"Scenes", ".svg", BakeScene},       tagRECIPE{"Music", ".score", BakeMusic},
    tagRECIPE{"Art", ".screen.svg", BakeScreen},  tagRECIPE{"Art", ".sheet.svg", BakeSheet},
    tagRECIPE{"Sounds", ".score", BakeSound},     tagRECIPE{"Languages", "", BakeLanguage},
    tagRECIPE{"Fonts", "Fonts.ini", BorrowFonts}, tagRECIPE{"Shaders", ".gl", BakeShader},
};

void RunAll(const std::vector<std::function<void()>>& jobs)
{
    std::atomic<size_t> next = 0;
    // The count of cores may be given as 0 when it is unknown. The threads are declared after the
    // counter they use and join when they are destroyed, so this function returns only when all
    // jobs are done.
    std::vector<std::jthread> workers(std::max(1U, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers)
    {
        worker = std::jthread([&] {
            // The atomic counter hands out each index once. With 3 jobs and 2 threads, the values
            // 3 and 4 tell the threads to stop.
            for (size_t i = next++; i < jobs.size(); i = next++)
                jobs[i]();
        });
    }
}

} // namespace

void BakeContent(CBakery& bakery)
{
    std::vector<std::function<void()>> jobs;
    for (const tagRECIPE& recipe : RECIPES)
    {
        // The source is copied into the job, as the loop variable is gone by the time the job
        // runs; the recipe is a constant and may be referred to.
        for (const Path& source : bakery.List(recipe.szFolder, recipe.szSuffix))
            jobs.emplace_back([&bakery, &recipe, source] { recipe.pfnBake(bakery, source); });
    }
    RunAll(jobs);

    CopyTree(bakery, "Files", "");
    // After a fault a scene may be absent for that reason alone, and a second complaint would
    // mislead.
    if (!bakery.Failed())
        CheckLevels(bakery);
}

} // namespace Baker
