#include "Platform/Media/AudioOutput.h"

#include "Platform/Media/MediaGraph.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <type_traits>

namespace
{
constexpr uint16_t BUFFER_FRAMES = 1024;

/// The library's table of open devices has no lock, and loader threads open devices. An opening may hold it for
/// seconds, so the main thread takes it only to start and stop the library.
std::mutex deviceTableMutex;
// A loader that a device keeps waiting may outlive the static destructors: what it touches here must not have one.
static_assert(std::is_trivially_destructible_v<std::mutex>, "the device table's lock outlives the exit");

/// The library runs from the first media system to the last.
struct tagSYSTEMS
{
    std::mutex mutex; ///< Taken before `deviceTableMutex`.
    uint32_t dwCount = 0;
    bool bStarted = false;
};

tagSYSTEMS systems;

struct tagOPENHOLD
{
    std::mutex mutex;
    std::condition_variable released;
    uint32_t dwHolds = 0;
    uint32_t dwWaiting = 0;
    uint32_t dwOpenings = 0;
};

/// Never destroyed, since a loader may still wait here when the exit runs.
tagOPENHOLD& openHold = *new tagOPENHOLD;

/// Counts an output as waiting from here, where a hold keeps it, until its device has answered.
void BeginOpening()
{
    std::unique_lock lock(openHold.mutex);
    ++openHold.dwWaiting;
    openHold.released.wait(lock, [] { return openHold.dwHolds == 0; });
}

void EndOpening()
{
    const std::scoped_lock lock(openHold.mutex);
    --openHold.dwWaiting;
    ++openHold.dwOpenings;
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

uint32_t CAudioOpenHold::Openings()
{
    const std::scoped_lock lock(openHold.mutex);
    return openHold.dwOpenings;
}

CMediaSystem::CMediaSystem()
{
    const std::scoped_lock lock(systems.mutex);
    if (systems.dwCount++ > 0)
        return;
    const std::scoped_lock starting(deviceTableMutex);
    systems.bStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

CMediaSystem::~CMediaSystem()
{
    const std::scoped_lock lock(systems.mutex);
    if (--systems.dwCount > 0 || !std::exchange(systems.bStarted, false))
        return;
    const std::scoped_lock stopping(deviceTableMutex);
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
    const std::scoped_lock lock(deviceTableMutex);
    BeginOpening();
    dwDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    EndOpening();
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
