/// The program's options, as pairs of a name and a value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct tagOPTION
{
    std::string name;
    std::optional<std::string> value; ///< What follows the first '='.

    /// Names compare without regard to case.
    bool Is(std::string_view otherName) const;
    bool operator==(const tagOPTION&) const = default;
};

/// Whoever walks the options in order lets a later one win.
class CCommandLine
{
public:
    /// One argument of the process, which the system has split already.
    void Append(std::string_view argument);
    /// Puts a text's options before all others. White space separates them, except between double quotes.
    void Prepend(std::string_view text);

    std::span<const tagOPTION> GetOptions() const { return options; }
    /// The last option of that name, or null.
    const tagOPTION* Find(std::string_view name) const;

private:
    std::vector<tagOPTION> options;
};

/// A line of the help text.
std::string DescribeOption(std::string_view name, std::string_view value, std::string_view help);
