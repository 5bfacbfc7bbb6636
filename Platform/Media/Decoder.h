/// Turns a media file into samples for `CAudioOutput` and into pictures, a packet at a time.
#pragma once

#include "Platform/Media/MediaGraph.h"

#include <deque>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

struct tagMEDIADELETER
{
    void operator()(AVCodecContext* pCodec) const;
    void operator()(AVFormatContext* pFormat) const;
    void operator()(AVFrame* pFrame) const;
    void operator()(AVPacket* pPacket) const;
    void operator()(SwrContext* pResampler) const;
    void operator()(SwsContext* pScaler) const;
};

template <typename T>
using CMediaHandle = std::unique_ptr<T, tagMEDIADELETER>;

/// A picture in its codec's own colours, and when it is due, in microseconds.
struct tagTIMEDFRAME
{
    int64_t llTime = 0;
    CMediaHandle<AVFrame> pFrame;
};

struct tagDECODED
{
    std::vector<int16_t> samples; ///< Not a deque, which would allocate all the while that music plays.
    std::deque<tagTIMEDFRAME> frames;
};

class CDecoder
{
public:
    /// What a file without anything to play is refused with.
    static const MEDIARESULT NOTHING_TO_PLAY;

    MEDIARESULT Open(std::string_view path, EMediaReader reader);
    size_t GetStreamCount() const;
    bool IsSound(size_t stream) const;
    bool IsSelected(size_t stream) const;
    /// Does nothing for a stream that is neither the first sound nor the first picture.
    MEDIARESULT Select(size_t stream);
    bool HasSound() const { return sound.pCodec != nullptr; }
    bool HasPicture() const { return picture.pCodec != nullptr; }

    const tagMEDIARANGE& GetRange() const { return range; }
    /// Goes to the range's start; decoding ends at its stop.
    void SetRange(const tagMEDIARANGE& wanted);

    /// Adds what the next packet holds; false when that was the last. Damage ends the file or loses a packet.
    bool DecodeNext(tagDECODED& out);

private:
    struct tagTRACK
    {
        size_t stream = 0;
        CMediaHandle<AVCodecContext> pCodec;
        bool bPastStop = false;
    };

    int64_t GetDuration() const;
    void Decode(tagTRACK& track, const AVPacket* pPacket, tagDECODED& out);
    void Resample(const AVFrame& frame, int64_t llTime, std::vector<int16_t>& out);

    CMediaHandle<AVFormatContext> pFormat;
    CMediaHandle<SwrContext> pResampler;
    tagTRACK sound;
    tagTRACK picture;
    tagMEDIARANGE range;
};

class CPictureConverter
{
public:
    /// The result is this object's, and so is overwritten by the next.
    void Convert(const AVFrame& frame);
    const tagVIDEOPICTURE* GetResult() const { return picture.dwNumber ? &picture : nullptr; }

private:
    CMediaHandle<SwsContext> pScaler;
    tagVIDEOPICTURE picture;
};
