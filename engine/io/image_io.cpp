/*
 * Turns PNG bytes into RGBA pixels and back. stb is built without its own file functions, so both
 * directions pass through memory: ReadFile supplies the whole file to decode, and WriteFileAtomic
 * receives the finished encoding.
 */
#include "engine/io/image_io.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"

// The one place stb's code is compiled: everything else goes through these functions.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so a larger size could not be passed on intact.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so a 2x3 image is 24
    // bytes; channels gets the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<Image> ReadPng(const std::filesystem::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) return std::nullopt;
    auto image = DecodePng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (!image) Log::Warning("{} is not a readable PNG: {}", file.string(), stbi_failure_reason());
    return image;
}

bool WritePng(const std::filesystem::path& file, const Image& image) {
    // Negative sizes become 0 before the cast, which would otherwise wrap to a huge number.
    const std::size_t expected = static_cast<std::size_t>(std::max(image.width, 0)) *
                                 static_cast<std::size_t>(std::max(image.height, 0)) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Error("cannot write {}: the image is {}x{} with {} bytes of pixels", file.string(), image.width,
                   image.height, image.rgba.size());
        return false;
    }
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb expects; the string
    // arrives through context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("cannot encode {} as PNG", file.string());
        return false;
    }
    // Reached only with a complete PNG, so a failed encode leaves the old file alone.
    return WriteFileAtomic(file, png);
}

}  // namespace engine
