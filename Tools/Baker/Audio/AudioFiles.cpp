/*
 * Plays a score into stereo samples and encodes them in memory, as a mono WAV for a sound or a
 * stereo MP3 for music. The WAV is put together by hand from nested chunks. EncodeMp3 opens the
 * encoder, then a file that takes over its parameters, sends the samples frame by frame, drains
 * the encoder and writes the trailer, in that order. FFmpeg's objects are held in AvPtr, so a
 * return at any step frees them.
 */
#include "Tools/Baker/Audio/AudioFiles.h"

#include "Tools/Baker/Audio/Mixer.h"
#include "Tools/Baker/Package.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Baker
{
namespace
{

constexpr int MP3_BIT_RATE = 128'000;
constexpr int MP3_EFFORT = 7; ///< from 0, slow, to 9, quick

// The lowest byte comes first: 300 in two bytes is 0x2C, 0x01. A negative sample arrives as a huge
// size_t whose low bytes are still its two's complement, so -2 gives 0xFE, 0xFF.
std::string LittleEndian(size_t value, int iBytes)
{
    std::string bytes;
    for (int i = 0; i < iBytes; ++i)
        bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// The size counts the payload without the eight bytes of id and size. For 100 samples the data
// chunk says 200, and the RIFF chunk around it 4 + 24 + 208 = 236.
std::string Chunk(const char* szId, const std::string& payload)
{
    return szId + LittleEndian(payload.size(), 4) + payload;
}

std::string EncodeWav(const Stereo& sound)
{
    constexpr size_t PCM = 1;
    constexpr size_t CHANNELS = 1;
    constexpr size_t SAMPLE_BYTES = 2;
    const std::string format = LittleEndian(PCM, 2) + LittleEndian(CHANNELS, 2) + LittleEndian(SAMPLE_RATE, 4) +
                               LittleEndian(SAMPLE_RATE * SAMPLE_BYTES, 4) + LittleEndian(SAMPLE_BYTES, 2) +
                               LittleEndian(8 * SAMPLE_BYTES, 2);
    std::string data;
    for (size_t i = 0; i < sound[0].size(); ++i)
        data += LittleEndian(std::lround((sound[0][i] + sound[1][i]) / 2 * INT16_MAX), SAMPLE_BYTES);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

struct tagAVFREE
{
    void operator()(AVCodecContext* pEncoder) const { avcodec_free_context(&pEncoder); }
    void operator()(AVFrame* pFrame) const { av_frame_free(&pFrame); }
    void operator()(AVPacket* pPacket) const { av_packet_free(&pPacket); }
    void operator()(AVFormatContext* pFile) const
    {
        // Closing the buffer passes its memory to the caller, to be freed apart from the context.
        // It comes first because pb is reached through the context.
        uint8_t* pBytes = nullptr;
        avio_close_dyn_buf(pFile->pb, &pBytes);
        av_free(pBytes);
        avformat_free_context(pFile);
    }
};

template <class T>
using AvPtr = std::unique_ptr<T, tagAVFREE>;

AvPtr<AVCodecContext> OpenMp3Encoder()
{
    const AVCodec* pCodec = avcodec_find_encoder_by_name("libmp3lame");
    AvPtr<AVCodecContext> encoder(pCodec ? avcodec_alloc_context3(pCodec) : nullptr);
    if (!encoder)
        return nullptr;
    // Planar floats keep each side in a plane of its own, so MakeFrame copies the samples without
    // converting them. With the time base below, a timestamp is simply a sample's index.
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = SAMPLE_RATE;
    encoder->time_base = {1, SAMPLE_RATE};
    encoder->bit_rate = MP3_BIT_RATE;
    encoder->compression_level = MP3_EFFORT;
    av_channel_layout_default(&encoder->ch_layout, 2);
    return avcodec_open2(encoder.get(), pCodec, nullptr) == 0 ? std::move(encoder) : nullptr;
}

/// An MP3 file in memory, with its header written.
AvPtr<AVFormatContext> OpenMp3File(const AVCodecContext& encoder)
{
    AVFormatContext* pFile = nullptr;
    if (avformat_alloc_output_context2(&pFile, nullptr, "mp3", nullptr) < 0)
        return nullptr;
    AvPtr<AVFormatContext> file(pFile);
    AVStream* pStream = avformat_new_stream(pFile, nullptr);
    const bool bOpen = pStream && avcodec_parameters_from_context(pStream->codecpar, &encoder) >= 0 &&
                       avio_open_dyn_buf(&pFile->pb) >= 0 && avformat_write_header(pFile, nullptr) >= 0;
    return bOpen ? std::move(file) : nullptr;
}

AvPtr<AVFrame> MakeFrame(const AVCodecContext& encoder, const Stereo& music, size_t start)
{
    AvPtr<AVFrame> frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = encoder.sample_fmt;
    frame->pts = static_cast<int64_t>(start);
    // The encoder wants full frames except for the last. With a frame_size of 1152, 3000 samples
    // make frames of 1152, 1152 and 696.
    frame->nb_samples = static_cast<int>(std::min<size_t>(encoder.frame_size, music[0].size() - start));
    // The buffer is sized from the format, sample count and channel layout, so all three must be
    // set before it is requested.
    if (av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    for (size_t side = 0; side < music.size(); ++side)
        std::copy_n(&music[side][start], frame->nb_samples, reinterpret_cast<float*>(frame->data[side]));
    return frame;
}

/// A null frame ends the stream.
bool WriteFrame(AVCodecContext& encoder, AVFormatContext& file, const AVFrame* pFrame)
{
    const AvPtr<AVPacket> packet(av_packet_alloc());
    if (!packet || avcodec_send_frame(&encoder, pFrame) < 0)
        return false;
    // The encoder holds samples back, so one frame may yield no packet or several. After the null
    // frame this loop collects what is left.
    while (avcodec_receive_packet(&encoder, packet.get()) == 0)
    {
        if (av_write_frame(&file, packet.get()) < 0)
            return false;
    }
    return true;
}

std::optional<std::string> EncodeMp3(const Stereo& music)
{
    const AvPtr<AVCodecContext> encoder = OpenMp3Encoder();
    const AvPtr<AVFormatContext> file = encoder ? OpenMp3File(*encoder) : nullptr;
    if (!file)
        return std::nullopt;

    for (size_t start = 0; start < music[0].size(); start += encoder->frame_size)
    {
        const AvPtr<AVFrame> frame = MakeFrame(*encoder, music, start);
        if (!frame || !WriteFrame(*encoder, *file, frame.get()))
            return std::nullopt;
    }
    if (!WriteFrame(*encoder, *file, nullptr) || av_write_trailer(file.get()) < 0)
        return std::nullopt;

    uint8_t* pBytes = nullptr;
    // The buffer still belongs to the file, whose deleter frees it on return, so the bytes are
    // copied into the string first.
    const int iSize = avio_get_dyn_buf(file->pb, &pBytes);
    return std::string(pBytes, pBytes + iSize);
}

} // namespace

void BakeSound(CBakery& bakery, const Path& file)
{
    if (const std::optional<tagSCORE> score = ReadScore(bakery, file))
        bakery.Add("Data/Res/Sfx/" + file.stem().string() + ".wav", EncodeWav(PlayScore(*score)));
}

void BakeMusic(CBakery& bakery, const Path& file)
{
    const std::optional<tagSCORE> score = ReadScore(bakery, file);
    if (!score)
        return;
    if (std::optional<std::string> mp3 = EncodeMp3(PlayScore(*score)))
        bakery.Add(ASSET_FOLDER + file.stem().string() + ".mp3", std::move(*mp3));
    else
        bakery.Error(file, "", "FFmpeg could not encode it as MP3");
}

} // namespace Baker
