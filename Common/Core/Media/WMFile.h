/// The players of music and video. They sound apart from `CSoundManager`, with a volume of their own.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/Media/MediaGraph.h"
#include "Platform/System/Geometry.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

constexpr uint32_t MUSIC_CHANNELS = 3;
constexpr uint32_t VIDEO_CHANNEL = 3;

struct tagWMGRAPH
{
    std::unique_ptr<CMediaGraph> pBuilder; ///< The graph that plays.
    int64_t llStart = 0;
    int64_t llStop = 0;
    std::thread hThread; ///< The loader.
};

/// Music opens on a loader thread, so that no frame waits for the file or the sound device; a file that cannot be
/// played leaves the player idle. The operations are the main thread's, and none of them waits for the loader: a
/// track asked for while another opens is opened next, and the one asked for last is the one that plays.
class CWMFile final : CPinned
{
public:
    explicit CWMFile(uint32_t dwChannelNumber) : dwChannel(dwChannelNumber) {}
    /// Waits for the loader however long the sound device takes, since a thread cannot be ended from outside safely.
    ~CWMFile();
    /// Stops the player and gives its loader a moment to finish. A loader that is still at the sound device then may
    /// never come back from it, so it is left to the end of the process, and the player with it: stopped, never
    /// destroyed, not even by the static destructors of the exit, which may run while the loader is still at work.
    static void operator delete(CWMFile* pPlayer, std::destroying_delete_t);

    /// Plays "<assets><name>.mp3". The track that is playing or opening already goes on undisturbed.
    void PlayMusic(std::string_view name, bool bLooping);
    /// Loops "Track<number>".
    void PlayTrack(uint32_t dwNumber);
    /// Also drops a track that is still opening.
    void Stop();
    void Pause();
    void Resume();
    void Rewind();
    /// From 0 to 1.
    void SetVolume(float fNewVolume);
    void Mute(bool bOn);
    /// Restarts or stops a music track that has ended.
    void HandleEvents();
    /// Returns when the loader has finished all it was given, also for a player that has been left to it.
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
    std::atomic<bool> bLoading = false; ///< The track asked for last is on its way.
    CPath szName;
    CPath szPath;
    RECT rcVideo;

private:
    /// Each request, and each stop, takes the next number, so that the loader can tell a track it opened that is no
    /// longer wanted.
    struct tagREQUEST
    {
        CPath szPath;
        bool bLoop = false;
        uint32_t dwNumber = 0;
    };

    static void LoaderThreadProc(CWMFile* pPlayer);
    std::optional<tagREQUEST> TakeRequest();
    bool BuildGraph(const tagREQUEST& request);
    MEDIARESULT StartGraph(std::unique_ptr<CMediaGraph> pCued);
    void StopLocked();
    void WakeLoader();
    void JoinLoader();
    void SetLoaderAtDevice(bool bAtDevice);
    bool LetLoaderFinish();
    void LeaveToLoader();
    void SendVolume() const;

    CMediaSystem system;
    bool bMuted = false;
    /// Guards the volume, the graph and the requests. The loader never holds it while it opens a graph or closes one,
    /// since either may wait for the sound device. The main thread uses a playing graph without it: the loader puts in
    /// a graph only for a track asked for since the last stop, and so only while `bPlaying` is clear.
    std::mutex mutex;
    std::unique_ptr<tagWMGRAPH> pGraph = std::make_unique<tagWMGRAPH>();
    uint32_t dwRequests = 0;
    std::optional<tagREQUEST> pending; ///< Not taken up by the loader yet.
    /// Stopped graphs and those that were not wanted, which the loader closes.
    std::vector<std::unique_ptr<CMediaGraph>> retired;
    bool bLoaderAwake = false;
    /// The loader opens or closes a sound output, which may take as long as the device likes.
    bool bLoaderAtDevice = false;
    std::condition_variable loaderChanged;
};

extern std::array<std::unique_ptr<CWMFile>, MUSIC_CHANNELS> pMusic;
/// Exists while a movie plays.
extern std::unique_ptr<CWMFile> pVideo;

/// Handles `WM_GRAPHNOTIFY`, whose second parameter names the player.
void OnGraphNotify(uintptr_t wParam, intptr_t lParam);

/// Renders every pin that is not connected yet, up to the first that fails.
MEDIARESULT RenderOutputPins(CMediaGraph& graph);
