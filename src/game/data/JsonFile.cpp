#include "game/data/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "game/data/DataError.h"
#include "game/data/JsonNode.h"

namespace game {

namespace {

using Json = nlohmann::json;
using Event = Json::parse_event_t;

// Far above any level or environment; a bigger file is a mistake, not data to parse.
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;
// Our documents nest a few levels; millions of brackets would cost gigabytes to hold.
constexpr std::size_t kMaxDepth = 64;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Tracks where the parser is, as a JSON pointer, to name the place of a duplicate key or of
// nesting too deep.
class DuplicateKeyWatch {
public:
    explicit DuplicateKeyWatch(const std::string& file) : file_(file) {}

    void onEvent(Event event, const Json& parsed)
    {
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            if (frames_.size() >= kMaxDepth) {
                throw DataError(file_, pointer(),
                                "nested more than " + std::to_string(kMaxDepth) + " levels deep");
            }
            frames_.push_back({event == Event::array_start, 0, {}, {}});
            break;
        case Event::key: {
            Frame& f = frames_.back();
            f.key = parsed.get<std::string>();
            if (!f.keys.insert(f.key).second) {
                throw DataError(file_, pointer(), "duplicate key \"" + f.key + "\"");
            }
            break;
        }
        case Event::object_end:
        case Event::array_end:
            frames_.pop_back();
            endElement();
            break;
        case Event::value:
            endElement();
            break;
        }
    }

private:
    struct Frame {
        bool isArray;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void endElement()
    {
        if (!frames_.empty() && frames_.back().isArray) {
            ++frames_.back().index;
        }
    }

    std::string pointer() const
    {
        std::string out;
        for (const Frame& f : frames_) {
            out = appendPointer(out, f.isArray ? std::to_string(f.index) : f.key);
        }
        return out;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

std::string withoutLibraryPrefix(const std::string& what)
{
    // "[json.exception.parse_error.101] parse error at line 2, ..." -> "parse error at ..."
    const auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

} // namespace

nlohmann::json parseJsonText(const std::string& text, const std::string& file)
{
    DuplicateKeyWatch watch(file);
    try {
        return Json::parse(text, [&](int, Event event, Json& parsed) {
            watch.onEvent(event, parsed);
            return true;
        });
    } catch (const Json::exception& e) {
        throw DataError(file, "", "not valid JSON: " + quotedValue(withoutLibraryPrefix(e.what())));
    }
}

nlohmann::json readJsonFile(const std::filesystem::path& path, const std::string& file)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw DataError(file, "", path.string() + " is not a regular file");
    }
    // A stream read error looks like the end of the file, so read with stdio to tell them apart.
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        const int error = errno;
        throw DataError(file, "", "cannot open " + path.string() + ": " + std::strerror(error));
    }
    std::string text;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        if (text.size() + got > kMaxFileBytes) {
            throw DataError(file, "",
                            path.string() + " is larger than " +
                                std::to_string(kMaxFileBytes >> 20) +
                                " MiB, the most a data file may hold");
        }
        text.append(chunk, got);
    }
    if (std::ferror(in.get())) {
        const int error = errno;
        throw DataError(file, "", "cannot read " + path.string() + ": " + std::strerror(error));
    }
    return parseJsonText(text, file);
}

} // namespace game
