/*
 * Splits option text into names and values and keeps them in one ordered list. A whole text is cut
 * at white space outside quotes and goes to the front, while single arguments go to the back.
 * Arguments of the process thus win over such a text, whichever is added first.
 */
#include "Platform/Shell/CommandLine.h"

#include <algorithm>

#include <strings.h>

namespace
{
tagOPTION SplitOption(std::string_view argument)
{
    const size_t equals = argument.find('=');
    // A bare name has no value at all, whereas "name=" has an empty one. Later signs belong to the
    // value: "a=b=c" gives "a" and "b=c".
    if (equals == std::string_view::npos)
        return {std::string(argument), std::nullopt};
    return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
}

std::vector<tagOPTION> SplitOptions(std::string_view text)
{
    constexpr std::string_view WHITE_SPACE = " \t\r\n";
    std::vector<tagOPTION> options;
    std::string argument;
    // Dropping empty arguments lets white space come in runs and at either end.
    const auto endArgument = [&] {
        if (!argument.empty())
            options.push_back(SplitOption(argument));
        argument.clear();
    };

    bool bQuoted = false;
    for (const char c : text)
    {
        // The quotes themselves are dropped and may open in mid-argument: path="a b" gives the
        // value "a b". An unclosed one runs to the end of the text.
        if (c == '"')
            bQuoted = !bQuoted;
        else if (bQuoted || WHITE_SPACE.find(c) == std::string_view::npos)
            argument += c;
        else
            endArgument();
    }
    endArgument();
    return options;
}
} // namespace

bool tagOPTION::Is(std::string_view otherName) const
{
    return name.size() == otherName.size() && strncasecmp(name.data(), otherName.data(), name.size()) == 0;
}

void CCommandLine::Append(std::string_view argument)
{
    options.push_back(SplitOption(argument));
}

void CCommandLine::Prepend(std::string_view text)
{
    const std::vector<tagOPTION> earlier = SplitOptions(text);
    options.insert(options.begin(), earlier.begin(), earlier.end());
}

const tagOPTION* CCommandLine::Find(std::string_view name) const
{
    // The pointer returned goes into the vector, so adding options may invalidate it.
    const auto found =
        std::find_if(options.rbegin(), options.rend(), [name](const tagOPTION& option) { return option.Is(name); });
    return found == options.rend() ? nullptr : &*found;
}

std::string DescribeOption(std::string_view name, std::string_view value, std::string_view help)
{
    constexpr size_t HELP_COLUMN = 22;
    std::string line = "  " + std::string(name) + (value.empty() ? "" : "=") + std::string(value);
    // A long option still gets one space before its help.
    line.resize(std::max(line.size() + 1, HELP_COLUMN), ' ');
    return line.append(help) + '\n';
}
