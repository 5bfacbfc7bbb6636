/// The players of music and video. They sound apart from `CSoundManager`, with a volume of their own.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/Media/MediaGraph.h"
#include "Platform/System/Geometry.h"

#include <atomic>
#include <mutex>
#include <thread>

constexpr uint32_t MUSIC_CHANNELS = 3;
constexpr uint32_t VIDEO_CHANNEL = 3;

struct tagWMGRAPH
{
    std::unique_ptr<CMediaGraph> pBuilder;
    int64_t llStart = 0;
    int64_t llStop = 0;
    std::thread hThread; ///< The loader.
};

/// Music opens on a loader thread, so that no frame waits for the file; a file that cannot be played leaves the player
/// idle. The operations are the main thread's.
class CWMFile : CPinned
{
public:
    explicit CWMFile(uint32_t dwChannelNumber) : dwChannel(dwChannelNumber) {}
    ~CWMFile() { Stop(); }

    /// Plays "<assets><name>.mp3". The track that is playing already goes on undisturbed.
    void PlayMusic(std::string_view name, bool bLooping);
    /// Loops "Track<number>".
    void PlayTrack(uint32_t dwNumber);
    void Stop();
    void Pause();
    void Resume();
    void Rewind();
    /// From 0 to 1.
    void SetVolume(float fNewVolume);
    void Mute(bool bOn);
    /// Restarts or stops a music track that has ended.
    void HandleEvents();
    /// Returns when the loader has finished, one way or the other.
    void WaitForLoader();

    /// The rectangle is in window pixels; the caller draws `GetPicture` into it.
    bool OpenVideo(std::string_view path, const RECT& rcPicture);
    /// False once the video has ended.
    bool PollEvent();
    /// An empty rectangle means the whole window.
    bool SetVideoRect(const RECT& rcPicture);
    void CloseVideo() { Stop(); }
    const tagVIDEOPICTURE* GetPicture();

    const uint32_t dwChannel;
    std::atomic<bool> bPlaying = false;
    bool bPaused = false;
    bool bLoop = false;
    bool bDone = false; ///< A track that does not loop has ended.
    float fVolume = 1.0f;
    std::atomic<bool> bLoading = false;
    CPath szName;
    CPath szPath;
    RECT rcVideo;

private:
    static void LoaderThreadProc(CWMFile* pPlayer);
    bool BuildGraph();
    MEDIARESULT StartGraph(std::unique_ptr<CMediaGraph> pBuilt);
    void SendVolume() const;

    CMediaSystem system;
    bool bMuted = false;
    /// Guards the volume and the graph while a loader runs; the loader never holds it while the graph starts. Once
    /// `bPlaying` is set the loader only asks the graph for its events.
    std::mutex mutex;
    std::unique_ptr<tagWMGRAPH> pGraph = std::make_unique<tagWMGRAPH>();
};

extern std::array<std::unique_ptr<CWMFile>, MUSIC_CHANNELS> pMusic;
/// Exists while a movie plays.
extern std::unique_ptr<CWMFile> pVideo;

/// Handles `WM_GRAPHNOTIFY`, whose second parameter names the player.
void OnGraphNotify(uintptr_t wParam, intptr_t lParam);

/// Renders every pin that is not connected yet, up to the first that fails.
MEDIARESULT RenderOutputPins(CMediaGraph& graph);
