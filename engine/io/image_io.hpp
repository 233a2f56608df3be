#pragma once
// PNG in and out. Decoded images are always RGBA, 8 bits a channel, top row first.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/io/resources.hpp"

namespace engine {

// None when the bytes are not an image stb_image understands.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);
std::optional<Image> ReadPng(const std::filesystem::path& file);

// Written atomically (see WriteFileAtomic). False with an error line when the image is malformed
// (no pixels, or a pixel buffer that does not match its size) or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Image& image);

}  // namespace engine
