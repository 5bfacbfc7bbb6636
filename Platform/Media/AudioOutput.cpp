#include "Platform/Media/AudioOutput.h"

#include "Platform/Media/MediaGraph.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>

namespace
{
constexpr uint16_t BUFFER_FRAMES = 1024;

/// The library's table of open devices has no lock, and loader threads open devices.
std::mutex deviceTableMutex;

struct tagOPENHOLD
{
    std::mutex mutex;
    std::condition_variable released;
    uint32_t dwHolds = 0;
    uint32_t dwWaiting = 0;
};

tagOPENHOLD openHold;

void WaitWhileOpeningIsHeld()
{
    std::unique_lock lock(openHold.mutex);
    ++openHold.dwWaiting;
    openHold.released.wait(lock, [] { return openHold.dwHolds == 0; });
    --openHold.dwWaiting;
}
} // namespace

CAudioOpenHold::CAudioOpenHold()
{
    const std::scoped_lock lock(openHold.mutex);
    ++openHold.dwHolds;
}

CAudioOpenHold::~CAudioOpenHold()
{
    const std::scoped_lock lock(openHold.mutex);
    if (--openHold.dwHolds == 0)
        openHold.released.notify_all();
}

uint32_t CAudioOpenHold::Waiting()
{
    const std::scoped_lock lock(openHold.mutex);
    return openHold.dwWaiting;
}

CMediaSystem::CMediaSystem()
{
    const std::scoped_lock lock(deviceTableMutex);
    bStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

CMediaSystem::~CMediaSystem()
{
    const std::scoped_lock lock(deviceTableMutex);
    if (bStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

CMediaThread::~CMediaThread()
{
    SDL_TLSCleanup();
}

CAudioOutput::CAudioOutput(CFiller filler) : fill(std::move(filler))
{
    const SDL_AudioSpec wanted = {.freq = OUTPUT_RATE,
                                  .format = AUDIO_S16SYS,
                                  .channels = OUTPUT_CHANNELS,
                                  .samples = BUFFER_FRAMES,
                                  .callback = OnDeviceHungry,
                                  .userdata = this};
    WaitWhileOpeningIsHeld();
    const std::scoped_lock lock(deviceTableMutex);
    dwDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (dwDevice)
        SDL_PauseAudioDevice(dwDevice, 0);
    else
        standIn = std::jthread([this](const std::stop_token& stop) { PlayToNobody(stop); });
}

CAudioOutput::~CAudioOutput()
{
    const std::scoped_lock lock(deviceTableMutex);
    if (dwDevice)
        SDL_CloseAudioDevice(dwDevice);
}

void CAudioOutput::OnDeviceHungry(void* pOutput, uint8_t* pBytes, int iSize)
{
    const std::span samples(reinterpret_cast<int16_t*>(pBytes), iSize / sizeof(int16_t));
    std::ranges::fill(samples, 0);
    static_cast<CAudioOutput*>(pOutput)->fill(samples);
}

void CAudioOutput::PlayToNobody(const std::stop_token& stop) const
{
    for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); std::this_thread::sleep_until(due))
    {
        std::array<int16_t, size_t{BUFFER_FRAMES} * OUTPUT_CHANNELS> samples{};
        fill(samples);
        due += std::chrono::microseconds(DurationOfSamples(samples.size()));
    }
}
