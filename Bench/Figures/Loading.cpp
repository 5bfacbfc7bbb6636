/*
 * Compares the engine's JPEG decoder and its level load with reference decoders on the same files.
 * For the level, the files are read into memory beforehand, so the reference side is timed for
 * decoding and upload only, while the game's side is timed for the whole of `LoadLevel`. The
 * reference works in the game's own GL context and must put back the state it changes.
 */
#include "Bench/Bare/Recording.h"
#include "Bench/Figures/Figures.h"
#include "Bench/Support/Measure.h"
#include "Bench/Support/ReferenceImages.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Render/Images/JpegDecoder.h"
#include "Game/Level/Level2D.h"

namespace
{
constexpr std::chrono::seconds JPEG_BUDGET{1};
constexpr std::chrono::seconds LOAD_BUDGET{3};
/// The two decoders round and spread the colour in their own ways.
constexpr double JPEG_TOLERANCE = 2;

/// The files behind one texture.
struct tagIMAGEFILES
{
    bool bJpeg = false;
    CMemBlock image;
    CMemBlock mask; ///< The alpha of a JPEG, or the hit mask of an item. Not every image has one.
};

tagIMAGEFILES ReadImageFiles(const tagITEXINFO& texture)
{
    const bool bJpeg = texture.dwSource == TEXSRC_JPG;
    const std::string_view name = WithoutExtension(texture.szName);
    return {bJpeg, pXFile->ReadAll(JoinPath(name, bJpeg ? ".jpg" : ".png")), pXFile->ReadAll(JoinPath(name, "_a.jpg"))};
}

/// Those that a load adds to the end of the texture list: the scene's, the HUD's and the pause menu's.
std::vector<tagIMAGEFILES> ReadLevelImages(CRunningGame& game)
{
    // Leaving first takes the level's textures off the count. If 40 remain and the load brings the
    // list to 65, the level's are 40 to 64.
    game.LeaveLevel();
    const uint32_t dwFirst = GetTextureCount();
    game.LoadLevel(0);
    std::vector<tagIMAGEFILES> images;
    for (uint32_t i = dwFirst; i < GetTextureCount(); ++i)
        images.push_back(ReadImageFiles(*GetTextureAt(i)));
    return images;
}

tagPIXELS DecodeImage(const tagIMAGEFILES& files)
{
    const auto image = files.image.Bytes();
    tagPIXELS pixels = files.bJpeg ? DecodeReferenceJpeg(image, bool{files.mask}) : DecodeReferencePng(image);
    if (!files.mask)
        return pixels;

    // The mask of a PNG is decoded too, though nothing merges it, so its cost is part of the
    // measured time.
    const tagPIXELS mask = DecodeReferenceJpeg(files.mask.Bytes());
    if (files.bJpeg)
    {
        // Alpha is every fourth byte: 3, 7, 11 and so on. This needs four channels in the picture
        // and one byte per pixel in a mask of the same size.
        uint8_t* pAlpha = &pixels.pBytes[3];
        for (const uint8_t alpha : mask.Bytes())
            *std::exchange(pAlpha, pAlpha + 4) = alpha;
    }
    return pixels;
}

void Upload(GLuint dwName, const tagPIXELS& pixels)
{
    const GLenum format = pixels.dwChannels == 4 ? GL_RGBA : pixels.dwChannels == 3 ? GL_RGB : GL_LUMINANCE;
    glBindTexture(GL_TEXTURE_2D, dwName);
    glTexImage2D(GL_TEXTURE_2D, 0, format, pixels.size.x, pixels.size.y, 0, format, GL_UNSIGNED_BYTE,
                 pixels.pBytes.get());
}

/// Works in the game's context, and leaves that as the engine remembers it.
double TimeReferenceLoad(const std::vector<tagIMAGEFILES>& images)
{
    GLint iBound = 0;
    GLint iAlignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &iAlignment);
    std::vector<GLuint> names(images.size());
    // Runs after the time has been taken, so the clean-up is not measured. Deleting a bound
    // texture resets the binding to 0, which is why the old one is bound afterwards.
    const CScopeExit restore([&] {
        glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
        glBindTexture(GL_TEXTURE_2D, iBound);
        glPixelStorei(GL_UNPACK_ALIGNMENT, iAlignment);
    });

    return WallSeconds([&] {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenTextures(static_cast<GLsizei>(names.size()), names.data());
        for (size_t i = 0; i < images.size(); ++i)
            Upload(names[i], DecodeImage(images[i]));
        // The driver may put uploads off, so the clock runs until they are done.
        glFinish();
    });
}
} // namespace

double MeasureJpeg(const tagBENCH&)
{
    // The block must outlive `file`, which is used to the end of the function.
    const CMemBlock background = ReadImageFiles(*pLevel2D->pItems.front().htexImage).image;
    const auto file = background.Bytes();
    const tagPIXELS expected = DecodeReferenceJpeg(file);
    Require(expected.size == BENCH_WINDOW && IsJpeg420(file), "the background is no 4:2:0 JPEG of the window's size");
    DecodeJpeg(file);
    // Compared before `decode` first runs, since that releases the engine's image.
    Require(MeanDifference(GetJpegImage(), expected.Bytes()) < JPEG_TOLERANCE, "the two decoders disagree");

    const auto decode = [&] {
        DecodeJpeg(file);
        ReleaseJpeg();
    };
    return RatioInTurns(
        JPEG_BUDGET, [&] { return CpuSeconds(decode); },
        [&] { return CpuSeconds([&] { DecodeReferenceJpeg(file); }); });
}

double MeasureLevelLoad(const tagBENCH& bench)
{
    const std::vector<tagIMAGEFILES> images = ReadLevelImages(bench.game);
    const auto timeGame = [&] {
        // Unloading is not part of the figure.
        bench.game.LeaveLevel();
        return WallSeconds([&] { bench.game.LoadLevel(0); });
    };
    const double dRatio = RatioInTurns(LOAD_BUDGET, timeGame, [&] { return TimeReferenceLoad(images); });
    bench.game.Settle();
    return dRatio;
}
