/*
 * Bakes small content folders written as strings and checks the files that come out. `Bake` fills
 * the folder, runs the baker into a fresh bakery and returns its messages; `Baked` then hands out
 * one result, and `Decode` passes it through ffmpeg, so that pixels and samples are judged as
 * decoded. The accessors rely on an earlier `Bake` in the same test. Scene tests look at boxes,
 * colours and masks, score tests at pitch, level and length, and the last test pairs broken
 * sources with the complaint each must raise.
 */
#include "Tests/Support/SandboxTest.h"
#include "Tools/Baker/Bake.h"
#include "Tools/Baker/Package.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

const std::string BACKGROUND = R"(<rect id="bkgd" width="1920" height="1080" fill="#00f"/>)";

/// A red ball with its shadow well to the right of it.
const std::string BALL = R"svg(<g id="item-red_ball" transform="translate(600 500)">
    <rect class="shadow" x="50" y="-10" width="70" height="20" opacity=".5"/><circle r="40" fill="#f00"/></g>)svg";

std::string Svg(const std::string& layers)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">)" + layers + "</svg>";
}

/// What the baker writes is read back with the ffmpeg and zip programs.
class CBakerTest : public CSandboxTest
{
protected:
    using Sources = std::map<std::string, std::string>;

    /// Bakes a content folder of these files alone, and returns the complaints.
    std::vector<std::string> Bake(const Sources& sources)
    {
        // Sources of an earlier call would otherwise be baked along, as in the test that bakes
        // case after case.
        std::filesystem::remove_all("Content");
        for (const auto& [name, text] : sources)
            WriteTestFile("Content/" + name, text);
        // Replaces the former bakery, and with it the strings that `Baked` has returned by
        // reference.
        bakery.emplace("Content");
        Baker::BakeContent(*bakery);
        return bakery->Messages();
    }

    // Throws when no such file was baked, which fails the test.
    const std::string& Baked(const std::string& name) const { return bakery->Files().at(name); }

    std::string Decode(const std::string& name, const std::string& options) const
    {
        const std::string file = "baked" + name.substr(name.rfind('.'));
        WriteTestFile(file, Baked(name));
        RunTool("ffmpeg -v error -y -i " + file + " " + options + " decoded.raw");
        return ReadTestFile("decoded.raw");
    }

    /// Red, green, blue and alpha.
    std::vector<int> PixelOf(const std::string& name, int x, int y) const
    {
        // The format filter comes before the crop: in a JPEG with subsampled chroma, ffmpeg would
        // round an odd x or y down to an even one.
        const std::string crop = "crop=1:1:" + std::to_string(x) + ":" + std::to_string(y);
        std::vector<int> pixel;
        // One pixel gives four bytes; they pass through uint8_t because a signed char would turn
        // 255 into -1.
        for (const char byte : Decode(name, "-vf format=rgba," + crop + " -f rawvideo"))
            pixel.push_back(static_cast<uint8_t>(byte));
        return pixel;
    }

    std::vector<float> SamplesOf(const std::string& name) const
    {
        const std::string bytes = Decode(name, "-ac 1 -f f32le");
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        return samples;
    }

    std::optional<Baker::CBakery> bakery;
};

auto Near(int iValue)
{
    // Room for the loss of JPEG compression and for rounding: half opacity is 127.5, and Near(128)
    // takes 122 to 134.
    return AllOf(testing::Ge(iValue - 6), testing::Le(iValue + 6));
}

int CountRisingZeros(std::span<const float> samples)
{
    int iCount = 0;
    // A steady tone whose overtones add no crossings passes zero upwards once in each period, so
    // the count over half a second is half its pitch: 220 for 440 Hz.
    for (size_t i = 1; i < samples.size(); ++i)
        iCount += samples[i - 1] < 0 && samples[i] >= 0;
    return iCount;
}

} // namespace

TEST_F(CBakerTest, AnItemIsCutOutWithItsShapeAndMaskWhereItWasDrawn)
{
    ASSERT_THAT(Bake({{"Scenes/07-Test.svg", Svg(BACKGROUND + BALL)}}), ElementsAre());

    // The circle spans 560 to 640 and the shadow 650 to 720, so the ink is 560, 460, 720, 540, and
    // two clear pixels are added on each side.
    EXPECT_EQ(Baked("Data/H07/1080/Level.ini"),
              "[Level]\r\nNumFiles=2\r\nbkgd=0, 0, 1920, 1080, 0, 0, 0, 0, 1, 0, 0, bkgd2plane\r\n"
              "item-red_ball=558, 458, 722, 542, 0, 0, 0, 0, 0, 0, 0, hidden_item_red_ball\r\n");
    // The same box times 640 / 1080, rounded down: 558 becomes 330.67 and then 330.
    EXPECT_THAT(Baked("Data/H07/0640/Level.ini"), HasSubstr("item-red_ball=330, 271, 427, 321,"));
    EXPECT_FALSE(bakery->Files().contains("Data/H07/1080/bkgd_a.jpg")) << "an opaque plane needs no alpha";

    const std::string item = "Data/H07/1080/item-red_ball";
    // Pixels count from the box's corner at 558, 458: 42, 42 is the ball's centre at 600, 500, and
    // 140, 42 lies in the shadow at 698, 500.
    EXPECT_THAT(PixelOf(item + ".png", 42, 42), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(PixelOf(item + ".png", 1, 42), ElementsAre(255, 0, 0, 0)) << "colour is bled under clear pixels";
    EXPECT_THAT(PixelOf(item + ".png", 140, 42), ElementsAre(0, 0, 0, Near(128)));
    EXPECT_THAT(PixelOf("Data/H07/0640/item-red_ball.png", 1, 25), ElementsAre(255, 0, 0, testing::Lt(255)));

    EXPECT_EQ(PixelOf(item + "_b.png", 42, 42)[0], 255);
    EXPECT_EQ(PixelOf(item + "_b.png", 140, 42)[0], 0) << "the shadow is no part of the shape";
    // Column 88 is 646 on the canvas, six pixels right of the ball's edge at 640.
    EXPECT_GT(PixelOf(item + "_a.jpg", 88, 42)[0], 200) << "a tap just beside the item finds it";
    EXPECT_EQ(PixelOf(item + "_a.jpg", 140, 42)[0], 0) << "a tap on its shadow does not";
}

TEST_F(CBakerTest, TheHoleOfARingCanBeTapped)
{
    const std::string ring = R"(<circle id="item-ring" cx="600" cy="500" r="60" fill="none" stroke="#f00"/>)";
    ASSERT_THAT(Bake({{"Scenes/1.svg", Svg(BACKGROUND + ring)}}), ElementsAre());
    // The stroke reaches out to 539.5, so the box starts at 537 and column 63 is the ring's
    // centre, which is not painted.
    EXPECT_GT(PixelOf("Data/H01/1080/item-ring_a.jpg", 63, 63)[0], 200);
}

TEST_F(CBakerTest, PlanesAreNamedAndSizedAsTheGameDrawsThem)
{
    const std::string planes = R"(<g id="far"><rect width="1920" height="1080" fill="#00f"/>
            <rect width="400" height="1080" fill="#0f0"/></g>
        <rect id="bkgd" y="540" width="1920" height="540" fill="#f00"/>
        <path id="near" d="M0 0H100V200H0ZM1800 900H1920V1080H1800Z"/>
        <rect id="shade" width="1920" height="1080" opacity=".5"/>)";
    ASSERT_THAT(Bake({{"Scenes/1.svg", Svg(planes)}}), ElementsAre());

    // The two parts of `near` lie far apart and become two numbered entries, each with its margin
    // cut off at the canvas edge.
    EXPECT_THAT(Baked("Data/H01/1080/Level.ini"),
                HasSubstr("far=0, 0, 1920, 1080, 0, 0, 0, 0, 1, 0, 0, bkgd3plane\r\n"
                          "bkgd=0, 0, 1920, 1080, 0, 0, 0, 0, 1, 0, 0, bkgd2plane\r\n"
                          "near-1=0, 0, 102, 202, 0, 0, 0, 0, 1, 0, 0, near1plane\r\n"
                          "near-2=1798, 898, 1920, 1080, 0, 0, 0, 0, 1, 0, 0, near1plane\r\n"
                          "shade=0, 0, 1920, 1080, 0, 0, 0, 0, 1, 0, 0, darken\r\n"));
    // Drawn 4/3 as large about the middle, an edge at 540 is seen at 400, where it was painted.
    EXPECT_THAT(PixelOf("Data/H01/1080/far.jpg", 520, 0), ElementsAre(Near(0), Near(255), Near(0), 255));
    EXPECT_THAT(PixelOf("Data/H01/1080/far.jpg", 560, 0), ElementsAre(Near(0), Near(0), Near(255), 255));
    // Row 530 is ten above the painted part: clear in the mask, yet red in the picture, because
    // the colour is bled upwards.
    EXPECT_THAT(PixelOf("Data/H01/1080/bkgd.jpg", 900, 530), ElementsAre(Near(255), Near(0), Near(0), 255));
    EXPECT_EQ(PixelOf("Data/H01/1080/bkgd_a.jpg", 900, 530)[0], 0);
}

TEST_F(CBakerTest, ASoundHasItsPitchAndLevelAndNoClickAtEitherEnd)
{
    ASSERT_THAT(Bake({{"Sounds/Tone.score", "tempo 60 peak 0.5\nvoice flute 1 0\nA4 Bb5 ; a comment"}}), ElementsAre());
    const std::vector<float> samples = SamplesOf("Data/Res/Sfx/Tone.wav");

    ASSERT_GT(samples.size(), 88200U);
    // Both windows are half a second long and start a quarter second into their note, clear of its
    // start and end.
    EXPECT_NEAR(CountRisingZeros(std::span(samples).subspan(11025, 22050)), 440 / 2.0, 2);
    EXPECT_NEAR(CountRisingZeros(std::span(samples).subspan(55125, 22050)), 932 / 2.0, 2);
    const auto [fLowest, fHighest] = std::ranges::minmax(samples);
    EXPECT_NEAR(std::max(-fLowest, fHighest), 0.5, 0.01);
    EXPECT_NEAR(samples.front(), 0, 0.001);
    EXPECT_NEAR(samples.back(), 0, 0.001);
}

TEST_F(CBakerTest, LoopingMusicDecodesToExactlyItsBarsAndRingsOverTheJoint)
{
    ASSERT_THAT(Bake({{"Music/Tune.score", "tempo 120 bar 4 loop 1\nvoice harp 1 0\n-:3 A3:1 |"}}), ElementsAre());
    const std::vector<float> samples = SamplesOf("QOVA/Assets/Tune.mp3");

    // Four beats at 120 a minute are two seconds, 88200 samples; MP3 padding or a ringing tail
    // would make it longer.
    ASSERT_EQ(samples.size(), 88200U);
    // The bar opens with three beats of rest, so sound this early can only be the harp note of the
    // last beat ringing on from the end.
    EXPECT_GT(std::ranges::max(std::span(samples).first(1000)), 0.05F);
    EXPECT_NEAR(samples.front(), samples.back(), 0.04);
}

TEST_F(CBakerTest, ALanguageIsMarkedAsUtf8AndPackedWithTheRest)
{
    const std::string story = "; a comment\n[Persons]\nInes=Left\n[01]\nInes=One\nInes=Two\n";
    ASSERT_THAT(Bake({{"Languages/en/Texts.ini", "Yes=Aye\n"},
                      {"Languages/en/Names.ini", ""},
                      {"Languages/en/Story.ini", story},
                      {"Languages/en/Credits.txt", "# By\nUs"},
                      {"Files/QOVA/Droid/AndroidManifest.xml", "<manifest/>"}}),
                ElementsAre());
    EXPECT_EQ(Baked("Data/Res/Cfg/Textsen.ini"), "\uFEFF[en]\r\nYes=Aye\r\n");
    // The comment is gone, and both lines of the same key stay in their order.
    EXPECT_EQ(Baked("Data/Res/Cfg/Scenesen.ini"), "\uFEFF[Persons]\r\nInes=Left\r\n[01]\r\nInes=One\r\nInes=Two\r\n");
    EXPECT_EQ(Baked("Data/Res/Cfg/Creditsen.txt"), "\uFEFF\x06\u00FF\u00D9\u008A"
                                                   "By\r\nUs\r\n");

    Baker::WritePackage(*bakery, "out");
    EXPECT_EQ(ReadTestFile("out/QOVA/Droid/AndroidManifest.xml"), "<manifest/>");
    EXPECT_THAT(RunTool("zip -sf out/QOVA/Assets/Data.zip"),
                AllOf(HasSubstr("Data/Res/Cfg/Textsen.ini"), HasSubstr("Total 4 entries")));

    // No folder can be created under the name of an existing file, so writing the package has to
    // fail.
    WriteTestFile("blocked", "a file where the folder should be");
    Baker::WritePackage(*bakery, "blocked");
    EXPECT_TRUE(bakery->Failed());
}

TEST_F(CBakerTest, ABadSourceIsReportedWithItsFileAndElement)
{
    const auto scene = [](const std::string& layers) { return Sources{{"Scenes/1.svg", Svg(layers)}}; };
    const auto score = [](const std::string& notes) { return Sources{{"Music/A.score", "voice harp 1 0\n" + notes}}; };
    const std::vector<std::pair<Sources, std::string>> cases = {
        {scene("\n<g>"), "1.svg: error: line 2: "},
        {scene(BACKGROUND + "\n\n<g/>"), "1.svg: error: line 3: a top-level element needs an id"},
        {scene(BACKGROUND + BALL + BALL), "1.svg: error: item-red_ball: this id is used twice"},
        {scene(BALL + BACKGROUND), "1.svg: error: bkgd: the layers of a scene are"},
        {scene(BALL), "the scene has no bkgd"},
        {scene(R"(<rect id="bkgd" width="9" height="9"/>)"), "1.svg: error: bkgd: must cover the whole canvas"},
        {scene(BACKGROUND + R"(<g id="item-air"/>)"), "1.svg: error: item-air: draws nothing"},
        {scene(BACKGROUND + R"(<circle id="item-dummy" r="90"/>)"), "1.svg: error: item-dummy: an item's name"},
        {scene(BACKGROUND + R"(<circle id="item-sun" r="90"/>)"), "1.svg: error: item-sun: reaches under the HUD"},
        {scene(BACKGROUND + R"(<circle id="item-pea" cx="600" cy="500" r="9"/>)"), "error: item-pea: is too small"},
        {{{"Art/Map.screen.svg", Svg(BACKGROUND)}}, "Map.screen.svg: error: bkgd: needs a data-role"},
        {{{"Art/M3.screen.svg", Svg(BACKGROUND)}}, "M3.screen.svg: error: Board: the board needs this layer"},
        {score("C4 H4"), "A.score: error: line 2: H4 is not a note"},
        {score("C4:3 |"), "A.score: error: line 2: the notes before a bar line"},
        {score("tempo 0"), "A.score: error: line 2: tempo takes a number"},
        {{{"Languages/en/Texts.ini", "No=No"}, {"Languages/de/Texts.ini", ""}}, "de/Texts.ini: error: No: is not"},
        {{{"Languages/en/Story.ini", "[01]\nNobody=Hello"}}, "Story.ini: error: [01] Nobody: is not among"},
        {{{"Scenes/1.svg", Svg(BACKGROUND + BALL)}, {"Languages/de/Names.ini", ""}}, "error: red ball: is not"},
        {{{"Files/Data/Res/Cfg/A.cfg.txt", "Levels=3,0"}}, "A.cfg.txt: error: Levels: there is no scene 3"},
        {{{"Fonts/Fonts.ini", "[fonts-x]\nA.ttf=/none.ttf"}},
         "A.ttf: /none.ttf is missing; install the package fonts-x"},
    };
    for (const auto& [sources, complaint] : cases)
    {
        EXPECT_THAT(Bake(sources), Contains(HasSubstr(complaint)));
        EXPECT_TRUE(bakery->Failed()) << complaint;
    }
}
