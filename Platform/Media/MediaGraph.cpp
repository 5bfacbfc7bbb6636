/*
 * Plays a file through a queue between two threads: one decodes ahead into it, and the sound
 * output's callback empties it. That callback also advances the position, picks the picture that
 * is due and notices the end. The caller loads and renders first; the first `Run` or `Pause` then
 * decodes until something is queued and starts both threads. `decoderMutex` guards the decoder and
 * `mutex` the queue and the play state, so that slow decoding does not hold up the sound.
 */
#include "Platform/Media/MediaGraph.h"

#include "Platform/Media/AudioOutput.h"
#include "Platform/Media/Decoder.h"
#include "Platform/Shell/Messages.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace
{
constexpr size_t SAMPLES_PER_SECOND = size_t{OUTPUT_RATE} * OUTPUT_CHANNELS;

/// Decoding keeps this much ahead of the output, and holds no more than the limits where a file is badly interleaved.
constexpr size_t SAMPLES_AHEAD = SAMPLES_PER_SECOND;
constexpr size_t SAMPLES_LIMIT = 20 * SAMPLES_PER_SECOND;
constexpr size_t FRAMES_AHEAD = 3;
constexpr size_t FRAMES_LIMIT = 40;

/// How early a looping track completes: time for a slow frame of the program to send it back.
constexpr size_t LOOP_LEAD = SAMPLES_PER_SECOND / 2;
} // namespace

/// Three threads meet here: the caller's, the one that decodes, and the output's, whose pace is the clock.
struct CMediaGraph::tagSTATE
{
    // One short stream is enough: with 2 pictures queued, 100,000 samples do not stop decoding,
    // but 40 pictures do, even with no sound queued.
    bool IsHungry() const
    {
        if (bDrained || queue.samples.size() >= SAMPLES_LIMIT || queue.frames.size() >= FRAMES_LIMIT)
            return false;
        return (bHasSound && queue.samples.size() < SAMPLES_AHEAD) ||
               (bHasPicture && queue.frames.size() < FRAMES_AHEAD);
    }

    bool IsEmpty() const { return queue.samples.empty() && queue.frames.empty(); }

    void DecodeNext()
    {
        // Held until the packet is queued; otherwise `SetPositions` could slip in between, and a
        // packet from the old place would land in its new queue.
        const std::scoped_lock decoding(decoderMutex);
        decoded.samples.clear();
        decoded.frames.clear();
        const bool bMore = decoder.DecodeNext(decoded);

        const std::scoped_lock lock(mutex);
        queue.samples.insert(queue.samples.end(), decoded.samples.begin(), decoded.samples.end());
        std::ranges::move(decoded.frames, std::back_inserter(queue.frames));
        bDrained = !bMore;
    }

    void KeepDecoding(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex);
        // The wait returns the condition's value, which can be true on a stop, hence the second
        // test. `DecodeNext` takes `mutex` itself, so it must be released around the call.
        while (hunger.wait(lock, stop, [this] { return IsHungry(); }) && !stop.stop_requested())
        {
            lock.unlock();
            DecodeNext();
            lock.lock();
        }
    }

    void Play(std::span<int16_t> out)
    {
        const std::scoped_lock lock(mutex);
        // The output clears the buffer beforehand, so returning here, or running short of samples
        // below, is heard as silence.
        if (!bRunning)
            return;
        // While decoding lags, the clock waits for it.
        if (!IsEmpty())
            llPosition += DurationOfSamples(out.size());

        // The position has moved by the whole buffer, 23,219 microseconds for 2,048 samples, even
        // if fewer are left, so pictures that outlast the sound still come due.
        const auto heard = queue.samples.begin() + std::min(std::ssize(out), std::ssize(queue.samples));
        std::transform(queue.samples.begin(), heard, out.begin(),
                       [this](int16_t sample) { return static_cast<int16_t>(static_cast<float>(sample) * fGain); });
        queue.samples.erase(queue.samples.begin(), heard);
        // Where several pictures are due, the last one replaces the others.
        for (; !queue.frames.empty() && queue.frames.front().llTime <= llPosition; queue.frames.pop_front())
            pDueFrame = std::move(queue.frames.front().pFrame);

        // `bEnded` keeps this to once until `SetPositions` clears it. Where a loop is expected, up
        // to 44,100 samples are still queued and go on playing.
        if (bDrained && !bEnded && queue.frames.empty() && queue.samples.size() <= (bExpectLoop ? LOOP_LEAD : 0))
            Complete();
        hunger.notify_one();
    }

    void Complete()
    {
        bEnded = true;
        bCompletionWaiting = true;
        if (notifyParam)
            PostWindowMessage(WM_GRAPHNOTIFY, 0, *notifyParam);
    }

    std::mutex decoderMutex; ///< Taken before `mutex`.
    CDecoder decoder;
    tagDECODED decoded; ///< The last packet, kept for its capacity.
    CPictureConverter converter;

    std::mutex mutex; ///< Guards this group.
    std::condition_variable_any hunger;
    tagDECODED queue;
    CMediaHandle<AVFrame> pDueFrame;
    int64_t llPosition = 0;
    float fGain = 1;
    std::optional<intptr_t> notifyParam;
    bool bHasSound = false;
    bool bHasPicture = false;
    bool bExpectLoop = false;
    bool bRunning = false;
    bool bDrained = false;
    bool bEnded = false;
    bool bCompletionWaiting = false;

    // Last, so that both threads end before anything they use.
    std::jthread decodingThread;
    std::optional<CAudioOutput> output;
};

CMediaGraph::CMediaGraph() : pState(std::make_unique<tagSTATE>()) {}

CMediaGraph::~CMediaGraph() = default;

MEDIARESULT CMediaGraph::Load(std::string_view path, EMediaReader reader)
{
    return pState->decoder.Open(path, reader);
}

size_t CMediaGraph::GetPinCount() const
{
    return pState->decoder.GetStreamCount();
}

bool CMediaGraph::IsConnected(size_t pin) const
{
    return pState->decoder.IsSelected(pin);
}

MEDIARESULT CMediaGraph::Render(size_t pin)
{
    return pState->decoder.Select(pin);
}

MEDIARESULT CMediaGraph::RenderFile(std::string_view path)
{
    MEDIARESULT result = Load(path, EMediaReader::ByContent);
    // A file without sound still gives `MEDIA_OK` here; `Run` then answers `NOTHING_TO_PLAY`.
    for (size_t pin = 0; result == MEDIA_OK && pin < GetPinCount(); ++pin)
        if (pState->decoder.IsSound(pin))
            result = Render(pin);
    return result;
}

void CMediaGraph::SetNotify(intptr_t lParam)
{
    const std::scoped_lock lock(pState->mutex);
    pState->notifyParam = lParam;
    if (pState->bCompletionWaiting)
        PostWindowMessage(WM_GRAPHNOTIFY, 0, lParam);
}

void CMediaGraph::ExpectLoop()
{
    const std::scoped_lock lock(pState->mutex);
    pState->bExpectLoop = true;
}

bool CMediaGraph::TakeCompletion()
{
    const std::scoped_lock lock(pState->mutex);
    return std::exchange(pState->bCompletionWaiting, false);
}

MEDIARESULT CMediaGraph::Run()
{
    return SetRunning(true);
}

MEDIARESULT CMediaGraph::Pause()
{
    return SetRunning(false);
}

MEDIARESULT CMediaGraph::SetRunning(bool bRun)
{
    tagSTATE& state = *pState;
    if (!state.output)
    {
        state.bHasSound = state.decoder.HasSound();
        state.bHasPicture = state.decoder.HasPicture();
        while (state.IsEmpty() && !state.bDrained)
            state.DecodeNext();
        if (state.IsEmpty())
            return CDecoder::NOTHING_TO_PLAY;
        state.decodingThread = std::jthread([&state](const std::stop_token& stop) { state.KeepDecoding(stop); });
        // `Play` may be called from here on and finds `bRunning` false. `mutex` is not held, so a
        // device that is slow to open does not block `SetVolume`.
        state.output.emplace([&state](std::span<int16_t> out) { state.Play(out); });
    }
    const std::scoped_lock lock(state.mutex);
    state.bRunning = bRun;
    return MEDIA_OK;
}

tagMEDIARANGE CMediaGraph::GetPositions() const
{
    return pState->decoder.GetRange();
}

void CMediaGraph::SetPositions(const tagMEDIARANGE& range)
{
    tagSTATE& state = *pState;
    const std::scoped_lock decoding(state.decoderMutex);
    state.decoder.SetRange(range);

    const std::scoped_lock lock(state.mutex);
    // After an early completion the track's last moment is still to be heard, and the new start follows it.
    if (!state.bEnded || !state.bRunning)
        state.queue = {};
    // With 44,100 samples left over and a start of 0, the position becomes -500,000 and reaches 0
    // as the new start is heard.
    state.llPosition = range.llStart - DurationOfSamples(state.queue.samples.size());
    state.bDrained = state.bEnded = state.bCompletionWaiting = false;
    state.hunger.notify_one();
}

void CMediaGraph::SetVolume(int32_t iVolume)
{
    const std::scoped_lock lock(pState->mutex);
    // A setting of -2000 gives a gain of 0.1, and -600 about 0.5. Values above 0 count as 0, so
    // the gain stays at most 1 and no scaled sample overflows.
    pState->fGain = iVolume <= MEDIA_SILENCE ? 0 : std::pow(10.0f, static_cast<float>(std::min(iVolume, 0)) / 2000);
}

const tagVIDEOPICTURE* CMediaGraph::GetPicture()
{
    std::unique_lock lock(pState->mutex);
    // Taken out under the lock but converted after it, so that `Play` does not wait for the
    // scaler.
    const CMediaHandle<AVFrame> pFrame = std::move(pState->pDueFrame);
    lock.unlock();
    if (pFrame)
        pState->converter.Convert(*pFrame);
    return pState->converter.GetResult();
}
