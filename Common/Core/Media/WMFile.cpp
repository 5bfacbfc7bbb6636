#include "Common/Core/Media/WMFile.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Services/Display.h"
#include "Common/Core/Strings/Strings.h"
#include "Platform/Crash/Fault.h"

#include <chrono>
#include <cmath>

std::array<std::unique_ptr<CWMFile>, MUSIC_CHANNELS> pMusic;
std::unique_ptr<CWMFile> pVideo;

namespace
{
/// Far longer than a loader takes to open a file or to open and close a sound output that answers.
constexpr auto LOADER_PATIENCE = std::chrono::milliseconds(500);

/// Players left to loaders at the sound device. Made once and never destroyed, so that they outlive the loaders.
std::vector<CWMFile*>& LeftPlayers()
{
    static auto* const pLeft = new std::vector<CWMFile*>;
    return *pLeft;
}
} // namespace

CWMFile::~CWMFile()
{
    Stop();
    WaitForLoader();
}

void CWMFile::operator delete(CWMFile* pPlayer, std::destroying_delete_t)
{
    if (!pPlayer->LetLoaderFinish())
        return pPlayer->LeaveToLoader();
    pPlayer->~CWMFile();
    ::operator delete(pPlayer);
}

/// True when the loader has finished, false when it is still at the sound device once the patience has run out. A
/// loader at other work then, such as opening a file, is waited for until it ends or reaches the device.
bool CWMFile::LetLoaderFinish()
{
    std::unique_lock lock(mutex);
    StopLocked();
    const auto bFinished = [this] { return !bLoaderAwake; };
    if (loaderChanged.wait_for(lock, LOADER_PATIENCE, bFinished))
        return true;
    loaderChanged.wait(lock, [this] { return !bLoaderAwake || bLoaderAtDevice; });
    return !bLoaderAwake;
}

/// What the loader still touches is the player's and its own, and the device table of the media layer, which lives on.
void CWMFile::LeaveToLoader()
{
    Log(LOG_NORMAL, "CWMFile(%u) is left to a sound device that does not answer", dwChannel);
    pGraph->hThread.detach();
    LeftPlayers().push_back(this);
}

void CWMFile::PlayMusic(std::string_view name, bool bLooping)
{
    // Under the lock, since the loader may be turning an opening into playing meanwhile.
    const std::scoped_lock lock(mutex);
    if ((bPlaying || bLoading) && EqualsNoCase(szName, name))
        return;
    szName = name;
    StopLocked();

    // The name's folders end at its last '/'. A backslash is kept, and the path turns it into a folder of the assets.
    const std::string_view file = szName;
    szPath = JoinPath(AppInfo.szAssets, file.substr(file.rfind('/') + 1), ".mp3");
    bLoop = bLooping;
    bDone = false;
    bLoading = true;
    pending = tagREQUEST{szPath, bLooping, ++dwRequests};
    WakeLoader();
}

void CWMFile::PlayTrack(uint32_t dwNumber)
{
    PlayMusic(CPath::Formatted("Track%02u", dwNumber), true);
}

void CWMFile::Stop()
{
    const std::scoped_lock lock(mutex);
    StopLocked();
}

/// The stopped graph is silent at once, and closed by the loader: closing may wait for a device that opens.
void CWMFile::StopLocked()
{
    ++dwRequests;
    pending.reset();
    bLoading = false;
    bPlaying = false;
    bPaused = false;
    bLoop = false;
    if (!pGraph->pBuilder)
        return;
    pGraph->pBuilder->Pause();
    retired.push_back(std::move(pGraph->pBuilder));
    WakeLoader();
}

/// With the lock held. A loader that has found nothing more to do is ending, and is not waited for beyond that.
void CWMFile::WakeLoader()
{
    if (std::exchange(bLoaderAwake, true))
        return;
    JoinLoader();
    pGraph->hThread = std::thread(LoaderThreadProc, this);
}

void CWMFile::Pause()
{
    if (!bPlaying)
        return;
    bPaused = true;
    pGraph->pBuilder->Pause();
}

void CWMFile::Resume()
{
    if (bPlaying && std::exchange(bPaused, false))
        pGraph->pBuilder->Run();
}

void CWMFile::Rewind()
{
    if (bPlaying)
        pGraph->pBuilder->SetPositions({pGraph->llStart, pGraph->llStop});
}

void CWMFile::SetVolume(float fNewVolume)
{
    const std::scoped_lock lock(mutex);
    fVolume = fNewVolume;
    SendVolume();
}

void CWMFile::Mute(bool bOn)
{
    const std::scoped_lock lock(mutex);
    bMuted = bOn;
    SendVolume();
}

void CWMFile::HandleEvents()
{
    // While a track opens the player does not play, and an end it hears of is that of the track before.
    if (dwChannel >= MUSIC_CHANNELS || !bPlaying || !pGraph->pBuilder->TakeCompletion())
        return;
    bDone = !bLoop;
    if (bLoop)
        Rewind();
    else
        Stop();
}

void CWMFile::WaitForLoader()
{
    std::unique_lock lock(mutex);
    loaderChanged.wait(lock, [this] { return !bLoaderAwake; });
    lock.unlock();
    JoinLoader();
}

/// Of a loader that has found nothing more to do, and so is ending.
void CWMFile::JoinLoader()
{
    if (pGraph->hThread.joinable())
        pGraph->hThread.join();
}

bool CWMFile::OpenVideo(std::string_view path, const RECT& rcPicture)
{
    CloseVideo();
    szPath = JoinPath(path);
    rcVideo = rcPicture;

    auto pBuilt = std::make_unique<CMediaGraph>();
    MEDIARESULT result =
        pBuilt->Load(szPath, EqualsNoCase(ExtensionOf(szPath), ".wmv") ? EMediaReader::Asf : EMediaReader::ByContent);
    if (result == MEDIA_OK)
        result = RenderOutputPins(*pBuilt);
    if (result == MEDIA_OK)
        result = pBuilt->Pause();
    if (result == MEDIA_OK)
    {
        const std::scoped_lock lock(mutex);
        result = StartGraph(std::move(pBuilt));
    }
    if (result != MEDIA_OK)
        Log(LOG_NORMAL, "CWMFile::OpenVideo(%s) failed with 0x%08x!", CPath(path).CStr(),
            static_cast<uint32_t>(result));
    return bPlaying;
}

bool CWMFile::PollEvent()
{
    return bPlaying && !pGraph->pBuilder->TakeCompletion();
}

bool CWMFile::SetVideoRect(const RECT& rcPicture)
{
    if (!bPlaying)
        return false;
    const POINT ptClient = GetClientSize();
    rcVideo = rcPicture.Width() == 0 || rcPicture.Height() == 0 ? RECT{0, 0, ptClient.x, ptClient.y} : rcPicture;
    return true;
}

const tagVIDEOPICTURE* CWMFile::GetPicture()
{
    return bPlaying ? pGraph->pBuilder->GetPicture() : nullptr;
}

void CWMFile::LoaderThreadProc(CWMFile* pPlayer)
{
    const CFaultStack faultStack;
    const CMediaThread mediaThread;
    while (const std::optional<tagREQUEST> request = pPlayer->TakeRequest())
        pPlayer->BuildGraph(*request);
}

/// On the loader: closes the stopped graphs, then gives the track to open next, if any.
std::optional<CWMFile::tagREQUEST> CWMFile::TakeRequest()
{
    std::unique_lock lock(mutex);
    while (!retired.empty())
    {
        std::vector<std::unique_ptr<CMediaGraph>> stopped = std::exchange(retired, {});
        SetLoaderAtDevice(true);
        lock.unlock();
        stopped.clear();
        lock.lock();
        SetLoaderAtDevice(false);
    }
    bLoaderAwake = pending.has_value();
    loaderChanged.notify_all();
    return std::exchange(pending, std::nullopt);
}

/// On the loader. The device opens before the track is known to be still wanted, but the track starts only if it is.
bool CWMFile::BuildGraph(const tagREQUEST& request)
{
    auto pBuilt = std::make_unique<CMediaGraph>();
    if (request.bLoop)
        pBuilt->ExpectLoop();
    bool bCued = pBuilt->RenderFile(request.szPath) == MEDIA_OK;
    if (bCued)
    {
        {
            const std::scoped_lock lock(mutex);
            SetLoaderAtDevice(true);
        }
        bCued = pBuilt->Pause() == MEDIA_OK;
    }

    const std::scoped_lock lock(mutex);
    SetLoaderAtDevice(false);
    if (request.dwNumber == dwRequests)
    {
        bLoading = false;
        if (bCued)
            return StartGraph(std::move(pBuilt)) == MEDIA_OK;
    }
    retired.push_back(std::move(pBuilt));
    return false;
}

/// With the lock held, on the loader.
void CWMFile::SetLoaderAtDevice(bool bAtDevice)
{
    bLoaderAtDevice = bAtDevice;
    loaderChanged.notify_all();
}

/// With the lock held, on a cued graph, which starts at once.
MEDIARESULT CWMFile::StartGraph(std::unique_ptr<CMediaGraph> pCued)
{
    const tagMEDIARANGE range = pCued->GetPositions();
    pGraph->llStart = range.llStart;
    pGraph->llStop = range.llStop;
    pGraph->pBuilder = std::move(pCued);
    SendVolume();

    CMediaGraph& graph = *pGraph->pBuilder;
    const MEDIARESULT result = graph.Run();
    bPlaying = result == MEDIA_OK;
    // Events are asked for only now: an end that came while the graph started is posted at once, and any end handled
    // before this belongs to the track before.
    if (bPlaying)
        graph.SetNotify(reinterpret_cast<intptr_t>(this));
    else
        pGraph->pBuilder.reset();
    return result;
}

void CWMFile::SendVolume() const
{
    if (pGraph->pBuilder)
        pGraph->pBuilder->SetVolume(fVolume > 0 && !bMuted ? TruncToInt(std::log10(fVolume) * 2000) : MEDIA_SILENCE);
}

void OnGraphNotify(uintptr_t, intptr_t lParam)
{
    for (const auto& pPlayer : pMusic)
        if (pPlayer && reinterpret_cast<intptr_t>(pPlayer.get()) == lParam)
            pPlayer->HandleEvents();
}

MEDIARESULT RenderOutputPins(CMediaGraph& graph)
{
    MEDIARESULT result = MEDIA_OK;
    for (size_t pin = 0; result == MEDIA_OK && pin < graph.GetPinCount(); ++pin)
        if (!graph.IsConnected(pin))
            result = graph.Render(pin);
    return result;
}
