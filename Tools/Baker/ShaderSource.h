/// GLSL has no "#include", so the engine gets each shader with its shared parts written out.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Baker
{

/// The source with each line `#include "Name"` replaced by that file of its folder. Nothing when a file is missing, or
/// when the includes nest so deeply that they must go round in a circle.
inline std::optional<std::string> AssembleShader(const std::filesystem::path& file, int iDepthLeft = 8)
{
    constexpr std::string_view DIRECTIVE = "#include \"";
    std::ifstream source(file);
    if (!source || iDepthLeft == 0)
        return std::nullopt;

    std::string text;
    for (std::string line; std::getline(source, line);)
    {
        std::optional<std::string> part = line + "\n";
        if (line.starts_with(DIRECTIVE))
        {
            const std::string name = line.substr(DIRECTIVE.size(), line.rfind('"') - DIRECTIVE.size());
            part = AssembleShader(file.parent_path() / name, iDepthLeft - 1);
        }
        if (!part)
            return std::nullopt;
        text += *part;
    }
    return text;
}

} // namespace Baker
