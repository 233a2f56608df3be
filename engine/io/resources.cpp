/*
 * Finds named assets under an ordered list of root folders and caches what it loads as text,
 * parsed JSON or decoded images. A load checks its cache, validates the path, tries each extension
 * in each root, reads the file and stores the outcome, failures included. JSON is built on top of
 * the text cache, while images have their own path from bytes to DecodePng. All of it shares one
 * State, whose mutex the public methods take before calling the helpers, which do not lock for
 * themselves.
 */
#include "engine/io/resources.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/io/image_io.hpp"
#include "engine/io/json_reader.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct State {
    std::recursive_mutex mutex;
    bool rootsChosen = false;
    std::vector<fs::path> roots;
    // Misses are cached too, so a missing resource costs one warning, not one per frame.
    std::map<std::string, std::optional<std::string>, std::less<>> text;
    // A null pointer here or in images records a load that failed.
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images;
};
State& S() {
    static State s;
    return s;
}

// Reads the environment once, at first use, unless SetRoots came earlier. Both variables may add a
// root, and their order here is the search order.
const std::vector<fs::path>& Roots() {
    auto& s = S();
    if (!s.rootsChosen) {
        // Tests and tools run without the application: they find the assets the build names.
        for (const char* var : {"SB_ASSETS_DIR", "SB_BUILD_ASSETS_DIR"})
            if (const char* dir = std::getenv(var); dir && *dir) s.roots.emplace_back(dir);
        // Set even when neither variable named a folder, so an empty list is final until SetRoots.
        s.rootsChosen = true;
    }
    return s.roots;
}

// Resource paths are relative and stay inside the roots: a data file naming "../../etc/passwd"
// must not read outside them.
bool Valid(std::string_view path, bool allowEmpty = false) {
    bool ok = allowEmpty || !path.empty();
    // Joining a root with an absolute path would discard the root, and a NUL would cut the name
    // short when it reaches the system.
    if (!path.empty() && (path.front() == '/' || path.find('\0') != std::string_view::npos)) ok = false;
    if (ok)
        for (const auto& part : fs::path(path))
            if (part == "..") ok = false;
    if (!ok) Log::Warning("refused resource path '{}': it must stay inside the assets folders", path);
    return ok;
}

// The first root holding a regular file wins. The extension is appended rather than replaced, so
// ui/v1.2 with .json becomes ui/v1.2.json.
std::optional<fs::path> Find(std::string_view path, std::string_view ext) {
    for (const auto& root : Roots()) {
        fs::path candidate = root / path;
        candidate += ext;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// The extension is the outer loop, so it outranks the root: an exact match for the first extension
// in the last root beats the second extension in the first root.
template <std::size_t N>
std::optional<fs::path> FindAny(std::string_view path, const std::array<std::string_view, N>& exts) {
    for (auto ext : exts)
        if (auto found = Find(path, ext)) return found;
    return std::nullopt;
}

constexpr std::array<std::string_view, 3> kTextExts = {"", ".json", ".txt"};
constexpr std::array<std::string_view, 2> kImageExts = {".png", ""};

// Logs nothing, leaving the caller to name the resource. An empty file yields an empty string,
// since just the input stream's bad state counts as failure.
std::optional<std::string> ReadQuietly(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

// The reference points into the cache. Map entries stay put when others are added, but SetRoots
// and ClearCache destroy them, so callers use it under the lock. Entries are keyed by the path as
// written: a and a.json are cached separately.
const std::optional<std::string>& Text(std::string_view path) {
    auto& s = S();
    if (auto it = s.text.find(path); it != s.text.end()) return it->second;
    std::optional<std::string> result;
    if (Valid(path)) {
        if (auto file = FindAny(path, kTextExts)) {
            result = ReadQuietly(*file);
            if (!result) Log::Warning("resource '{}' could not be read from {}", path, file->string());
        } else {
            Log::Warning("resource '{}' not found", path);
        }
    }
    return s.text.emplace(std::string(path), std::move(result)).first->second;
}

}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) {
    std::lock_guard lock(S().mutex);
    S().roots = std::move(roots);
    S().rootsChosen = true;
    // Cached hits and misses were found under the old roots. JSON and images already handed out
    // live on through their shared pointers.
    S().text.clear();
    S().json.clear();
    S().images.clear();
}

const std::vector<fs::path>& Resources::roots() {
    std::lock_guard lock(S().mutex);
    return Roots();
}

std::optional<fs::path> Resources::Locate(std::string_view path, std::string_view ext) {
    std::lock_guard lock(S().mutex);
    if (!Valid(path)) return std::nullopt;
    return Find(path, ext);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::lock_guard lock(S().mutex);
    // Returned by value, because the cached string may be cleared once the lock is released.
    return Text(path);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    std::lock_guard lock(S().mutex);
    auto& s = S();
    if (auto it = s.json.find(path); it != s.json.end()) return it->second;
    std::shared_ptr<const nlohmann::json> result;
    // Text has already warned when it yields nothing, so there is no second message here.
    if (const auto& text = Text(path)) {
        std::string error;
        if (auto json = JsonReader::Parse(*text, fmt::format("resource '{}'", path), error))
            result = std::make_shared<const nlohmann::json>(std::move(*json));
        else
            Log::Warning("{}", error);
    }
    // Stored even when null, so a broken document is parsed and reported once until the cache is
    // cleared.
    s.json.emplace(std::string(path), result);
    return result;
}

std::shared_ptr<const Image> Resources::LoadImage(std::string_view path) {
    std::lock_guard lock(S().mutex);
    auto& s = S();
    if (auto it = s.images.find(path); it != s.images.end()) return it->second;
    std::shared_ptr<const Image> result;
    if (Valid(path)) {
        if (auto file = FindAny(path, kImageExts)) {
            auto bytes = ReadQuietly(*file);
            std::optional<Image> image;
            // The span borrows from bytes, which outlives the decode. The raw bytes are then
            // dropped and just the decoded image is cached.
            if (bytes) image = DecodePng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
            if (image)
                result = std::make_shared<const Image>(std::move(*image));
            else
                Log::Warning("resource '{}' is not a readable PNG ({})", path, file->string());
        } else {
            Log::Warning("image resource '{}' not found", path);
        }
    }
    s.images.emplace(std::string(path), result);
    return result;
}

// Looks at the disk on each call instead of the caches, so it can disagree with a cached miss
// until ClearCache.
bool Resources::Exists(std::string_view path) {
    std::lock_guard lock(S().mutex);
    if (!Valid(path)) return false;
    return FindAny(path, kTextExts) || Find(path, ".png");
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::lock_guard lock(S().mutex);
    // The set sorts the names and merges repeats across roots and extensions: ui/a.json and
    // ui/a.png are listed once as ui/a.
    std::set<std::string> found;
    // An empty folder is allowed here and means everything under the roots.
    if (!Valid(folder, true)) return {};
    for (const auto& root : Roots()) {
        std::error_code ec;
        fs::path base = root / folder;
        if (!fs::is_directory(base, ec)) continue;
        // Errors go into ec instead of being thrown; one that stops the walk ends it for this
        // root, and the next root is still searched.
        for (auto it = fs::recursive_directory_iterator(base, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // Relative to the root, not the folder, so names listed for ui start with ui/ and can
            // be passed straight to the loaders.
            fs::path rel = it->path().lexically_relative(root);
            auto ext = rel.extension();
            // Listed under the name the loaders take: without the extension they add themselves.
            if (ext == ".json" || ext == ".txt" || ext == ".png") rel.replace_extension();
            found.insert(rel.generic_string());
        }
    }
    return {found.begin(), found.end()};
}

// Keeps the roots. Later loads read the disk again, including for names that were missing before.
void Resources::ClearCache() {
    std::lock_guard lock(S().mutex);
    S().text.clear();
    S().json.clear();
    S().images.clear();
}

}  // namespace engine
