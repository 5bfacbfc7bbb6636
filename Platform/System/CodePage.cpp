#include "Platform/System/CodePage.h"

#include "Platform/System/Handle.h"

#include <algorithm>
#include <iconv.h>
#include <string>
#include <vector>

namespace
{
struct tagCONVERTER
{
    std::string from;
    std::string to;
    CHandle<void, iconv_close> pState;
};

/// Opening a converter loads a module, and text is converted on every frame, so converters stay open.
iconv_t GetConverter(std::string_view from, std::string_view to)
{
    thread_local std::vector<tagCONVERTER> converters;

    const auto found =
        std::ranges::find_if(converters, [&](const tagCONVERTER& open) { return open.from == from && open.to == to; });
    if (found != converters.end())
        return found->pState.get();

    tagCONVERTER converter{std::string(from), std::string(to)};
    if (const iconv_t state = iconv_open(converter.to.c_str(), converter.from.c_str());
        state != reinterpret_cast<iconv_t>(-1))
        converter.pState.reset(state);
    return converters.emplace_back(std::move(converter)).pState.get();
}
} // namespace

size_t ConvertEncoding(std::string_view input, std::string_view from, std::span<char> output, std::string_view to)
{
    const iconv_t converter = GetConverter(from, to);
    if (!converter)
        return 0;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);

    char* pIn = const_cast<char*>(input.data());
    char* pOut = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    // Having dropped a character, iconv may return an error before the input's end; it goes on when called again.
    for (size_t before = 0; inLeft > 0 && outLeft > 0 && inLeft != before;)
    {
        before = inLeft;
        iconv(converter, &pIn, &inLeft, &pOut, &outLeft);
    }
    return output.size() - outLeft;
}
