/// Plays a media file: it streams from disk, its sound goes to the sound device, and its picture is there to be drawn.
#pragma once

#include "Platform/System/Handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

/// 0, or a negative error code of the media library.
using MEDIARESULT = int32_t;
constexpr MEDIARESULT MEDIA_OK = 0;

/// In hundredths of a decibel, from here up to 0.
constexpr int32_t MEDIA_SILENCE = -10000;

enum class EMediaReader
{
    ByContent,
    Asf
};

/// In microseconds.
struct tagMEDIARANGE
{
    int64_t llStart = 0;
    int64_t llStop = 0;
};

struct tagVIDEOPICTURE
{
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    uint32_t dwNumber = 0;       ///< Rises with every new picture.
    std::vector<uint8_t> pixels; ///< RGBA, top row first.
};

/// Keeps the system's sound output ready while any exists; graphs run silently without one. Only the first and the
/// last wait for a device that another thread opens.
class CMediaSystem : CPinned
{
public:
    CMediaSystem();
    ~CMediaSystem();
};

/// Held by any thread but the main one while it works with a graph; gives back what the sound library keeps for it.
class CMediaThread : CPinned
{
public:
    ~CMediaThread();
};

/// `Load` a file, `Render` those of its streams ("pins") that are wanted, then `Run`. One thread at a time may call it,
/// but for `SetVolume` and `SetNotify`, which any thread may call at any time.
class CMediaGraph : CPinned
{
public:
    CMediaGraph();
    ~CMediaGraph();

    MEDIARESULT Load(std::string_view path, EMediaReader reader);
    size_t GetPinCount() const;
    bool IsConnected(size_t pin) const;
    /// The first sound and the first picture stream are played; any other is passed over.
    MEDIARESULT Render(size_t pin);
    /// Loads a file and renders its sound alone.
    MEDIARESULT RenderFile(std::string_view path);

    /// Each completion then posts `WM_GRAPHNOTIFY` with this as its second parameter; one that is waiting already
    /// posts it at once.
    void SetNotify(intptr_t lParam);
    /// For a track that will be sent back to its start: completion comes a moment early, so that no gap is heard.
    void ExpectLoop();
    /// True once for each time the end is reached.
    bool TakeCompletion();

    MEDIARESULT Run();
    /// Before the first `Run` it readies the graph without playing: the sound device, which may be slow to open, is
    /// open once it returns, and `Run` is then at once.
    MEDIARESULT Pause();
    tagMEDIARANGE GetPositions() const;
    void SetPositions(const tagMEDIARANGE& range);
    void SetVolume(int32_t iVolume);

    /// The picture that belongs to the sound being heard, valid until the next call; null before the first.
    const tagVIDEOPICTURE* GetPicture();

private:
    MEDIARESULT SetRunning(bool bRun);

    struct tagSTATE;
    std::unique_ptr<tagSTATE> pState;
};
