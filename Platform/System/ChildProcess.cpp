/*
 * Runs a child on the calling thread, alternating between a check for its exit and a short wait
 * for its output, then turns its wait status into one number.
 */
#include "Platform/System/ChildProcess.h"

#include "Platform/System/Handle.h"
#include "Platform/System/Process.h"

#include <array>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int POLL_MILLISECONDS = 20;

/// Empty when nothing comes in time.
std::string_view ReadSome(int iFile, std::span<char> buffer, int iMilliseconds)
{
    pollfd request = {.fd = iFile, .events = POLLIN};
    const ssize_t count = poll(&request, 1, iMilliseconds) > 0 ? read(iFile, buffer.data(), buffer.size()) : 0;
    return {buffer.data(), count > 0 ? static_cast<size_t>(count) : 0};
}
} // namespace

std::optional<int> RunProcess(std::span<const std::string> arguments, const std::string& folder,
                              const std::function<void(std::string_view output)>& onOutput)
{
    std::array<int, 2> ends{};
    if (arguments.empty() || pipe2(ends.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    const CScopeExit closePipe([&] {
        close(ends[0]);
        close(ends[1]);
    });
    const std::optional<int> child = SpawnProcess(arguments, {.folder = folder, .iOutput = ends[1]});
    if (!child)
        return std::nullopt;

    std::array<char, 1024> buffer;
    int iStatus = 0;
    // `waitpid` returns 0 at once while the child runs, so the wait of up to 20 ms in `ReadSome`
    // keeps this loop from spinning.
    while (waitpid(*child, &iStatus, WNOHANG) == 0)
        onOutput(ReadSome(ends[0], buffer, POLL_MILLISECONDS));
    // Output can outlast the child in the pipe. The write end is still open here, so the zero
    // timeout, not an end of file, ends the loop.
    for (std::string_view rest; !(rest = ReadSome(ends[0], buffer, 0)).empty();)
        onOutput(rest);
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(iStatus) ? 128 + WTERMSIG(iStatus) : WEXITSTATUS(iStatus);
}
