#include "Common/Core/Media/WMFile.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Services/Display.h"
#include "Common/Core/Strings/Strings.h"
#include "Platform/Crash/Fault.h"

#include <cmath>

std::array<std::unique_ptr<CWMFile>, MUSIC_CHANNELS> pMusic;
std::unique_ptr<CWMFile> pVideo;

void CWMFile::PlayMusic(std::string_view name, bool bLooping)
{
    WaitForLoader();
    if (bPlaying && EqualsNoCase(szName, name))
        return;
    szName = name;
    Stop();

    szPath = JoinPath(AppInfo.szAssets, FileNameOf(szName), ".mp3");
    bLoop = bLooping;
    bDone = false;
    bLoading = true;
    pGraph->hThread = std::thread(LoaderThreadProc, this);
}

void CWMFile::PlayTrack(uint32_t dwNumber)
{
    PlayMusic(CPath::Formatted("Track%02u", dwNumber), true);
}

void CWMFile::Stop()
{
    WaitForLoader();
    bPlaying = false;
    bPaused = false;
    bLoop = false;
    pGraph->pBuilder.reset();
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
        result = StartGraph(std::move(pBuilt));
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
    pPlayer->BuildGraph();
    pPlayer->bLoading = false;
}

bool CWMFile::BuildGraph()
{
    auto pBuilt = std::make_unique<CMediaGraph>();
    if (bLoop)
        pBuilt->ExpectLoop();
    return pBuilt->RenderFile(szPath) == MEDIA_OK && StartGraph(std::move(pBuilt)) == MEDIA_OK;
}

MEDIARESULT CWMFile::StartGraph(std::unique_ptr<CMediaGraph> pBuilt)
{
    const tagMEDIARANGE range = pBuilt->GetPositions();
    CMediaGraph& graph = *pBuilt;
    {
        const std::scoped_lock lock(mutex);
        pGraph->llStart = range.llStart;
        pGraph->llStop = range.llStop;
        pGraph->pBuilder = std::move(pBuilt);
        SendVolume();
    }

    // Opening the sound device can take a while, and the volume may change meanwhile without waiting for it.
    const MEDIARESULT result = graph.Run();
    const std::scoped_lock lock(mutex);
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
