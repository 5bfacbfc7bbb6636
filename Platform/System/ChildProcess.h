/// Running another program to its end.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

/// Runs the program that the first argument names, in a folder and without a shell. `onOutput` receives what it prints
/// on either stream; while it is silent, it receives an empty text several times a second. Returns the exit code (128
/// plus the number of a signal that ended it), or nothing when it cannot start.
std::optional<int> RunProcess(std::span<const std::string> arguments, const std::string& folder,
                              const std::function<void(std::string_view output)>& onOutput);
