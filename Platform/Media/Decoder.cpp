/*
 * Opens a media file, picks at most one sound and one picture stream, and decodes them a packet at
 * a time. `Open` comes first, then `Select`, then `DecodeNext` until it returns false; `SetRange`
 * moves to another part in between. Sound leaves as 16-bit stereo, while pictures keep the codec's
 * format until `CPictureConverter` makes one RGBA. A seek may land early, so decoding itself drops
 * what lies before the range's start. Nothing here locks, so callers must keep calls on one
 * decoder apart.
 */
#include "Platform/Media/Decoder.h"

#include "Platform/Media/AudioOutput.h"
#include "Platform/System/Disk.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <mutex>

namespace
{
constexpr AVRational MICROSECONDS = {1, AV_TIME_BASE};

/// The scaler's wide stores may run this far past a picture's last row.
constexpr size_t SCALER_SLACK = 256;

// Stamps in a file may begin anywhere; taking this off makes times count from 0. With a start of
// 1,400,000, a stamp at 1,900,000 becomes 500,000.
int64_t StartOf(const AVFormatContext& format)
{
    return format.start_time == AV_NOPTS_VALUE ? 0 : format.start_time;
}

/// The samples of the output, both channels counted, that fit into a time.
size_t SamplesIn(int64_t llTime, size_t limit)
{
    // Clamping pairs, not samples, keeps the channels together: 10,000 microseconds give 441
    // pairs, so 882 samples. A negative time gives 0.
    return std::clamp<int64_t>(av_rescale(llTime, OUTPUT_RATE, AV_TIME_BASE), 0, limit / OUTPUT_CHANNELS) *
           OUTPUT_CHANNELS;
}
} // namespace

void tagMEDIADELETER::operator()(AVCodecContext* pCodec) const
{
    avcodec_free_context(&pCodec);
}

void tagMEDIADELETER::operator()(AVFormatContext* pFormat) const
{
    avformat_close_input(&pFormat);
}

void tagMEDIADELETER::operator()(AVFrame* pFrame) const
{
    av_frame_free(&pFrame);
}

void tagMEDIADELETER::operator()(AVPacket* pPacket) const
{
    av_packet_free(&pPacket);
}

void tagMEDIADELETER::operator()(SwrContext* pResampler) const
{
    swr_free(&pResampler);
}

void tagMEDIADELETER::operator()(SwsContext* pScaler) const
{
    sws_freeContext(pScaler);
}

const MEDIARESULT CDecoder::NOTHING_TO_PLAY = AVERROR_INVALIDDATA;

MEDIARESULT CDecoder::Open(std::string_view path, EMediaReader reader)
{
    static std::once_flag quieted;
    std::call_once(quieted, av_log_set_level, AV_LOG_QUIET);

    // The prefix keeps a name with a colon from being taken for a protocol.
    const std::string url = "file:" + SpellAsOnDisk(path);
    const AVInputFormat* pForced = reader == EMediaReader::Asf ? av_find_input_format("asf") : nullptr;
    AVFormatContext* pOpened = nullptr;
    MEDIARESULT result = avformat_open_input(&pOpened, url.c_str(), pForced, nullptr);
    pFormat.reset(pOpened);
    if (result >= 0)
        result = avformat_find_stream_info(pOpened, nullptr);
    range = {0, GetDuration()};
    // Success may be a positive number, but callers compare with `MEDIA_OK`.
    return std::min(result, MEDIA_OK);
}

size_t CDecoder::GetStreamCount() const
{
    return pFormat ? pFormat->nb_streams : 0;
}

bool CDecoder::IsSound(size_t stream) const
{
    return pFormat->streams[stream]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
}

bool CDecoder::IsSelected(size_t stream) const
{
    // An unselected track also holds stream number 0, so its codec is checked first.
    return (HasSound() && sound.stream == stream) || (HasPicture() && picture.stream == stream);
}

MEDIARESULT CDecoder::Select(size_t stream)
{
    const AVStream& source = *pFormat->streams[stream];
    tagTRACK& track = IsSound(stream) ? sound : picture;
    if (track.pCodec || (!IsSound(stream) && source.codecpar->codec_type != AVMEDIA_TYPE_VIDEO))
        return MEDIA_OK;

    const AVCodec* pKind = avcodec_find_decoder(source.codecpar->codec_id);
    CMediaHandle<AVCodecContext> pCodec(pKind ? avcodec_alloc_context3(pKind) : nullptr);
    if (!pCodec || avcodec_parameters_to_context(pCodec.get(), source.codecpar) < 0)
        return AVERROR_DECODER_NOT_FOUND;
    pCodec->pkt_timebase = source.time_base;
    if (const MEDIARESULT result = avcodec_open2(pCodec.get(), pKind, nullptr); result < 0)
        return result;
    // Filled only once the codec is open, so a stream that fails leaves the place for a later one.
    track = {stream, std::move(pCodec)};
    return MEDIA_OK;
}

void CDecoder::SetRange(const tagMEDIARANGE& wanted)
{
    range = wanted;
    if (!pFormat)
        return;
    // From the very first packet, where the start is meant: it says how much of the encoder's lead-in to drop.
    const int64_t llTarget =
        range.llStart > 0 ? StartOf(*pFormat) + range.llStart : std::min<int64_t>(StartOf(*pFormat), 0);
    // With a file start of 1,400,000 and a range start of 2,000,000 the target is 3,400,000; a
    // range start of 0 gives 0, ahead of the first stamp.
    av_seek_frame(pFormat.get(), -1, llTarget, AVSEEK_FLAG_BACKWARD);
    for (tagTRACK* pTrack : {&sound, &picture})
    {
        // A drained codec takes no packets until it is flushed, and any other may still hold
        // frames from the old place.
        pTrack->bPastStop = false;
        if (pTrack->pCodec)
            avcodec_flush_buffers(pTrack->pCodec.get());
    }
}

bool CDecoder::DecodeNext(tagDECODED& out)
{
    const CMediaHandle<AVPacket> pPacket(av_packet_alloc());
    const bool bRead = pFormat && pPacket && av_read_frame(pFormat.get(), pPacket.get()) >= 0;
    bool bMore = false;
    for (tagTRACK* pTrack : {&sound, &picture})
    {
        if (!pTrack->pCodec)
            continue;
        // A packet of an unselected stream adds nothing to `out`, yet decoding goes on. After the
        // last packet both codecs are drained.
        if (!bRead || pTrack->stream == static_cast<size_t>(pPacket->stream_index))
            Decode(*pTrack, bRead ? pPacket.get() : nullptr, out);
        bMore = bMore || !pTrack->bPastStop;
    }
    return bRead && bMore;
}

int64_t CDecoder::GetDuration() const
{
    return pFormat && pFormat->duration > 0 ? pFormat->duration : INT64_MAX;
}

/// No packet drains the codec.
void CDecoder::Decode(tagTRACK& track, const AVPacket* pPacket, tagDECODED& out)
{
    avcodec_send_packet(track.pCodec.get(), pPacket);
    for (CMediaHandle<AVFrame> pFrame(av_frame_alloc());
         pFrame && avcodec_receive_frame(track.pCodec.get(), pFrame.get()) >= 0; pFrame.reset(av_frame_alloc()))
    {
        const int64_t llStamp = pFrame->best_effort_timestamp;
        // A stamp of 90,000 in units of 1/90,000 second is 1,000,000 microseconds, less the file's
        // start. A frame without a stamp counts as lying at the range's start, so it is not
        // dropped as early.
        const int64_t llTime =
            llStamp == AV_NOPTS_VALUE
                ? range.llStart
                : av_sat_sub64(av_rescale_q(llStamp, track.pCodec->pkt_timebase, MICROSECONDS), StartOf(*pFormat));
        // A file's stated duration may be a guess, so a stop there means its real end.
        track.bPastStop = range.llStop < GetDuration() && llTime >= range.llStop;
        // The loop goes on, since frames left in the codec could block the next packet.
        if (track.bPastStop)
            continue;
        if (&track == &sound)
            Resample(*pFrame, llTime, out.samples);
        else if (llTime >= range.llStart)
            out.frames.push_back({llTime, std::move(pFrame)});
    }
}

void CDecoder::Resample(const AVFrame& frame, int64_t llTime, std::vector<int16_t>& out)
{
    const CMediaHandle<AVFrame> pOutput(av_frame_alloc());
    if (!pResampler)
        pResampler.reset(swr_alloc());
    if (!pOutput || !pResampler)
        return;
    av_channel_layout_default(&pOutput->ch_layout, OUTPUT_CHANNELS);
    pOutput->sample_rate = OUTPUT_RATE;
    pOutput->format = AV_SAMPLE_FMT_S16;
    // A fresh resampler takes its settings from the two frames, and the output frame, having no
    // buffer yet, is given one that fits.
    if (swr_convert_frame(pResampler.get(), pOutput.get(), &frame) < 0)
    {
        // The stream has changed its format; the next frame sets the resampler up anew.
        pResampler.reset();
        return;
    }

    const std::span samples(reinterpret_cast<const int16_t*>(pOutput->data[0]),
                            size_t{OUTPUT_CHANNELS} * pOutput->nb_samples);
    // With a start of 2,000,000 and a frame at 1,990,000, the first 882 samples go. A frame wholly
    // before the start loses all of them.
    const size_t early = range.llStart > 0 ? SamplesIn(av_sat_sub64(range.llStart, llTime), samples.size()) : 0;
    out.insert(out.end(), samples.begin() + early, samples.end());
}

void CPictureConverter::Convert(const AVFrame& frame)
{
    // The call reuses the old context if nothing has changed and frees it otherwise, so the handle
    // must give it up first.
    pScaler.reset(sws_getCachedContext(pScaler.release(), frame.width, frame.height,
                                       static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!pScaler)
        return;

    const std::array<int, 4> strides = {frame.width * 4};
    const size_t size = static_cast<size_t>(strides[0]) * frame.height;
    picture.pixels.resize(size + SCALER_SLACK);
    const std::array<uint8_t*, 4> planes = {picture.pixels.data()};
    sws_scale(pScaler.get(), frame.data, frame.linesize, 0, frame.height, planes.data(), strides.data());
    picture.pixels.resize(size);
    picture.dwWidth = frame.width;
    picture.dwHeight = frame.height;
    ++picture.dwNumber;
}
