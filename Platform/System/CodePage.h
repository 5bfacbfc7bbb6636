/// Conversion between text encodings.
#pragma once

#include <span>
#include <string_view>

/// Converts until the input ends or turns invalid or the output is full, and returns the bytes written; 0 for an
/// unknown encoding. A target that ends in "//ignore" drops the characters it cannot hold.
size_t ConvertEncoding(std::string_view input, std::string_view from, std::span<char> output, std::string_view to);
