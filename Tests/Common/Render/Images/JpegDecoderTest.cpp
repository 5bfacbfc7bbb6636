/*
 * Compares the decoder with libjpeg, feeds it broken files, and holds its chroma enlargement and
 * colour conversion against plainly written integer formulas. DecodeJpeg returns just a status;
 * the picture is read afterwards through getters without arguments, so its state is shared and a
 * result must be read before the next decode. Random input comes from generators with fixed seeds,
 * which makes a failure repeat.
 */
#include "Common/Render/Images/JpegDecoder.h"

#include "Common/Render/Images/JpegSamples.h"
#include "Tests/Support/ImageFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace
{
/// Where the marker's FF stands.
size_t FindMarker(const CBytes& file, uint8_t marker)
{
    // The first match counts, and a missing marker gives file.size(). Scan data cannot be mistaken
    // for a marker, because an FF data byte is followed by 00 there.
    const CBytes wanted = {0xff, marker};
    return std::search(file.begin(), file.end(), wanted.begin(), wanted.end()) - file.begin();
}

/// The doubling filter, written out plainly.
CBytes Doubled(const CBytes& p)
{
    // Needs at least three samples, as both ends read three. Six edge sums and two for each of the
    // n - 3 inner steps make 2n outputs: 6 for n = 3, 8 for n = 4.
    const size_t n = p.size();
    // The weights of each sum add up to 128, so a flat line keeps its value: 200 gives 25600, and
    // (25600 + 64) >> 7 is 200 again.
    std::vector<int> sums = {139 * p[0] - 11 * p[1], 104 * p[0] + 27 * p[1] - 3 * p[2],
                             28 * p[0] + 109 * p[1] - 9 * p[2]};
    for (size_t i = 1; i + 3 <= n; ++i)
    {
        sums.push_back(-9 * p[i - 1] + 111 * p[i] + 29 * p[i + 1] - 3 * p[i + 2]);
        sums.push_back(-3 * p[i - 1] + 29 * p[i] + 111 * p[i + 1] - 9 * p[i + 2]);
    }
    // The weights of the start, mirrored and in reverse order, so that the output still runs from
    // left to right.
    sums.push_back(28 * p[n - 1] + 109 * p[n - 2] - 9 * p[n - 3]);
    sums.push_back(104 * p[n - 1] + 27 * p[n - 2] - 3 * p[n - 3]);
    sums.push_back(139 * p[n - 1] - 11 * p[n - 2]);
    CBytes out;
    // Negative weights overshoot at steep edges: 0, 255, 255, 0 sums to 35700, which rounds to 279
    // and must be clamped to 255.
    for (const int iSum : sums)
        out.push_back(static_cast<uint8_t>(std::clamp((iSum + 64) >> 7, 0, 255)));
    return out;
}
} // namespace

TEST(JpegDecoder, DecodesCloseToLibjpeg)
{
    const struct
    {
        const char* szName;
        tagPICTURE picture;
        tagJPEGOPTIONS options;
        // Grows with the enlargement: 3 without any, 7 for halved chroma, 16 for 4:1:0. Flat
        // blocks stay at 1 despite halved chroma, since a constant plane looks the same after
        // either filter.
        int iTolerance; ///< The two enlarge chroma with different filters.
    } cases[] = {
        {"grey", MakeWaves(64, 48, 1), {}, 1},
        {"grey, odd size, claiming 2x2", MakeWaves(17, 9, 1), {2, 2}, 1},
        {"one pixel", MakeWaves(1, 1, 3), {}, 3},
        {"flat blocks", MakeSolid(24, 24, {200, 30, 90}), {2, 2}, 1},
        {"4:4:4", MakeWaves(67, 35, 3), {}, 3},
        {"4:2:2", MakeWaves(70, 33, 3), {2, 1}, 7},
        {"4:4:0", MakeWaves(33, 70, 3), {1, 2}, 7},
        {"4:2:0, own tables", MakeWaves(129, 65, 3), {.iLumaX = 2, .iLumaY = 2, .bOptimize = true}, 7},
        {"4:2:0, odd size", MakeWaves(17, 9, 3), {2, 2}, 7},
        {"4:1:0", MakeWaves(61, 40, 3), {4, 2}, 16},
        {"restart markers", MakeWaves(100, 60, 3), {.iLumaX = 2, .iLumaY = 2, .restartInterval = 2}, 7},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.szName);
        const CBytes file = EncodeJpeg(test.picture, test.options);
        const tagPICTURE expected = DecodeWithLibjpeg(file);
        ASSERT_EQ(DecodeJpeg(file), JPEG_OK);
        EXPECT_EQ(GetJpegWidth(), expected.dwWidth);
        EXPECT_EQ(GetJpegHeight(), expected.dwHeight);
        EXPECT_EQ(IsJpegColor(), expected.dwChannels == 3);
        // Must stop the test on a mismatch, because the loop below indexes both pictures by the
        // expected size.
        ASSERT_EQ(GetJpegImage().size(), expected.samples.size());
        int iWorst = 0;
        for (size_t i = 0; i < expected.samples.size(); ++i)
            iWorst = std::max(iWorst, std::abs(GetJpegImage()[i] - expected.samples[i]));
        EXPECT_LE(iWorst, test.iTolerance);
    }
    ReleaseJpeg();
    EXPECT_TRUE(GetJpegImage().empty());
}

TEST(JpegDecoder, TellsWhatIsWrongWithAFile)
{
    // 48 by 32 pixels in units of 16 by 16 make six units. A restart after every second one puts
    // the markers D0 and D1 into the scan, and the restart cases below need D1.
    const CBytes good = EncodeJpeg(MakeWaves(48, 32, 3), {.iLumaX = 2, .iLumaY = 2, .restartInterval = 2});
    // Offsets count from the marker's FF: 2 and 3 hold the segment length, the content starts at
    // 4. In the frame header, C0, 4 is the sample precision, 8 the low byte of the width (48, so
    // clearing it leaves 0) and 11 the sampling factors of the first component, one in each half
    // byte. at() throws if the marker is absent.
    const auto changed = [&](uint8_t marker, size_t offset, uint8_t value) {
        CBytes file = good;
        file.at(FindMarker(good, marker) + offset) = value;
        return file;
    };
    const auto cut = [&](size_t size) { return CBytes(good.begin(), good.begin() + size); };
    // A segment's length includes its own two bytes. The lossless frame of length 4 is therefore
    // complete and merely unsupported, while length 9 runs past the end and length 1 is
    // impossible. "Too many codes" claims three codes of one bit, where two exist. Halved chroma
    // of a picture 4 wide has 2 samples, fewer than the three the doubling filter reads.
    const std::tuple<const char*, CBytes, int32_t> cases[] = {
        {"empty", {}, JPEG_NOT_JPEG},
        {"wrong start", changed(0xd8, 1, 0xd7), JPEG_NOT_JPEG},
        {"progressive", EncodeJpeg(MakeWaves(16, 16, 3), {.bProgressive = true}), JPEG_UNSUPPORTED},
        {"no scan", {0xff, 0xd8, 0xff, 0xd9}, JPEG_UNSUPPORTED},
        {"lossless frame", {0xff, 0xd8, 0xff, 0xc3, 0x00, 0x04, 0x08, 0x00}, JPEG_UNSUPPORTED},
        {"lossless frame longer than the file", {0xff, 0xd8, 0xff, 0xc3, 0x00, 0x09, 0x08, 0x00}, JPEG_SYNTAX_ERROR},
        {"lossless frame of a length below its own", {0xff, 0xd8, 0xff, 0xc3, 0x00, 0x01}, JPEG_SYNTAX_ERROR},
        {"chroma too small to double", EncodeJpeg(MakeWaves(4, 16, 3), {2, 2}), JPEG_UNSUPPORTED},
        {"12 bits", changed(0xc0, 4, 12), JPEG_UNSUPPORTED},
        {"factor 3", changed(0xc0, 11, 0x31), JPEG_UNSUPPORTED},
        {"scan of one component", changed(0xda, 4, 1), JPEG_UNSUPPORTED},
        {"third Huffman table", changed(0xc4, 4, 0x02), JPEG_UNSUPPORTED},
        {"factor 0", changed(0xc0, 11, 0x20), JPEG_SYNTAX_ERROR},
        {"no width", changed(0xc0, 8, 0), JPEG_SYNTAX_ERROR},
        {"16-bit quantizers", changed(0xdb, 4, 0x10), JPEG_SYNTAX_ERROR},
        {"too many codes", changed(0xc4, 5, 3), JPEG_SYNTAX_ERROR},
        {"wrong restart number", changed(0xd1, 1, 0xd2), JPEG_SYNTAX_ERROR},
        {"stray marker", changed(0xd1, 1, 0xe0), JPEG_SYNTAX_ERROR},
        {"cut in a segment", cut(FindMarker(good, 0xc4) + 9), JPEG_SYNTAX_ERROR},
        {"cut in the scan", cut(good.size() - 40), JPEG_SYNTAX_ERROR},
        {"no end marker", cut(good.size() - 2), JPEG_OK},
    };
    for (const auto& [szName, file, iResult] : cases)
    {
        EXPECT_EQ(DecodeJpeg(file), iResult) << szName;
        EXPECT_EQ(GetJpegImage().empty(), iResult != JPEG_OK) << szName;
    }
}

TEST(JpegDecoder, SurvivesRandomDamage)
{
    const CBytes good = EncodeJpeg(MakeWaves(40, 24, 3), {.iLumaX = 2, .iLumaY = 2, .restartInterval = 3});
    std::mt19937 random(1);
    for (int i = 0; i < 3000; ++i)
    {
        CBytes file = good;
        // One to four changes, as i % 4 runs from 0 to 3.
        for (int iChange = 0; iChange <= i % 4; ++iChange)
            file[random() % file.size()] = static_cast<uint8_t>(random());
        const int32_t iResult = DecodeJpeg(file);
        // Damage may hit the size fields and still decode, so the picture is measured against the
        // size the decoder reports, not against 40 by 24.
        ASSERT_EQ(GetJpegImage().size(), iResult == JPEG_OK ? GetJpegImageSize() : 0);
    }
    ReleaseJpeg();
}

TEST(JpegDecoder, DoublesChromaWithTheExactFilter)
{
    std::mt19937 random(2);
    // A line of 3 consists of edge sums alone, and 4 adds the first inner pair.
    for (const uint32_t n : {3, 4, 77})
    {
        // Extremes, where the filter overshoots.
        CBytes line(n);
        std::ranges::generate(line, [&] { return random() % 3 ? random() % 2 * 255 : random() % 256; });
        // Fourfold enlargement is two doublings, each rounded and clamped to bytes. Carrying full
        // precision from the first into the second could give other values.
        const CBytes expected = Doubled(Doubled(line));

        CJpegEnlarger wide;
        // The same samples serve as a single row here and as a single column below, so both
        // directions must yield the same 4n values.
        ASSERT_TRUE(wide.Open({n, 1, n, CMemBlock::CopyOf(line)}, 4 * n, 1));
        EXPECT_EQ(CBytes(wide.Row(0), wide.Row(0) + 4 * n), expected);
        CJpegEnlarger tall;
        ASSERT_TRUE(tall.Open({1, n, 1, CMemBlock::CopyOf(line)}, 1, 4 * n));
        for (uint32_t y = 0; y < 4 * n; ++y)
            ASSERT_EQ(*tall.Row(y), expected[y]) << y;
    }
}

TEST(JpegDecoder, ConvertsEveryChromaExactly)
{
    // The factors are in 256ths. With Y = 100 and Cr = 138, red is 25600 + 359 * 10 = 29190, and
    // (29190 + 128) >> 8 is 114.
    const auto byte = [](int iValue) { return static_cast<uint8_t>(std::clamp((iValue + 128) >> 8, 0, 255)); };
    std::mt19937 random(3);
    CBytes y, cb, cr, expected;
    // The low byte of i is Cb and the high byte Cr, so 65536 steps meet each pair once.
    for (int i = 0; i < 0x10000; ++i)
    {
        // emplace_back returns the stored byte, so the sum uses the truncated value and not the
        // whole random number.
        const int iY = y.emplace_back(random()) * 256;
        const int iCb = cb.emplace_back(i & 255) - 128;
        const int iCr = cr.emplace_back(i >> 8) - 128;
        expected.insert(expected.end(), {byte(iY + 359 * iCr), byte(iY - 88 * iCb - 183 * iCr), byte(iY + 454 * iCb)});
    }
    CBytes rgb(expected.size());
    ConvertToRgb(y.data(), cb.data(), cr.data(), y.size(), rgb.data());
    EXPECT_EQ(rgb, expected);
}
