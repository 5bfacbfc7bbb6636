/// A program that runs beside a test, with its output in a file. It is ended with the object.
#pragma once

#include "Platform/System/Handle.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

class CChildProcess : CPinned
{
public:
    /// The command is one program with its arguments, as a shell would read them.
    explicit CChildProcess(const std::string& command);
    ~CChildProcess();

    void Signal(int iSignal) const;
    /// The exit status; nothing when a signal ended the program, or when it does not end.
    std::optional<int> Wait();
    /// Waits for the text to appear after what the previous call found.
    [[nodiscard]] bool Prints(const std::string& text);
    /// Both streams, so far.
    std::string Output() const;

private:
    std::string outputPath;
    size_t outputSeen = 0;
    pid_t pid = 0;
};

/// Runs the body of the test under way in a fresh copy of the test program, for a library that takes its settings once
/// in a process, on its first use. The test fails where the copy does.
void RunInFreshCopy(const std::function<void()>& body);
