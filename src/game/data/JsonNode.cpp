/*
 * Reads a parsed JSON document through nodes that know their own place in it, so a wrong type,
 * range or field is reported with file and JSON pointer. required, optional and elements step down
 * through child, which extends the path; the typed getters check the value and convert it. Every
 * refusal goes through fail, which throws a DataError, and the code after each check relies on it
 * not returning. A node holds only pointers to the value and the file name, so both must outlive
 * it.
 */
#include "game/data/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <utility>

#include "game/data/DataError.h"

namespace game {

namespace {

std::string formatNumber(double v)
{
    std::ostringstream out;
    // The stream's default of six significant digits applies: 1234567 shows as 1.23457e+06.
    out << v;
    return out.str();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string quotedValue(std::string_view text)
{
    if (text.size() <= quotedLimit) {
        return std::string(text);
    }
    // Cut on a character boundary, so the message stays valid UTF-8.
    std::size_t cut = quotedLimit;
    // Bytes of the form 10xxxxxx continue a character. If text[cut], the first byte dropped, is
    // one, the cut moves back to the character's start and drops it whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

std::string appendPointer(const std::string& path, std::string_view token)
{
    std::string out = path;
    out += '/';
    // A key long enough to flood the message is cut like any quoted value.
    for (char c : token.size() > quotedLimit ? quotedValue(token) : std::string(token)) {
        // JSON pointer escapes, made one character at a time so that no ~ just written is escaped
        // again: a/b~c becomes a~1b~0c.
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

JsonNode::JsonNode(const nlohmann::json& value, std::string path, const std::string& file)
    : value_(&value), path_(std::move(path)), file_(&file)
{
}

void JsonNode::fail(const std::string& reason) const
{
    throw DataError(*file_, path_, reason);
}

JsonNode JsonNode::child(const nlohmann::json& value, std::string_view step) const
{
    return JsonNode(value, appendPointer(path_, step), *file_);
}

std::string JsonNode::typeName() const
{
    return value_->type_name();
}

void JsonNode::expectObject(std::initializer_list<std::string_view> allowed) const
{
    if (!value_->is_object()) {
        fail("expected an object, found " + typeName());
    }
    for (const auto& [key, item] : value_->items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            // Fails on the child, so the path ends in the unknown key instead of stopping at its
            // parent.
            child(item, key).fail("unknown field \"" + quotedValue(key) + "\"");
        }
    }
}

bool JsonNode::has(std::string_view key) const
{
    return value_->is_object() && value_->contains(key);
}

JsonNode JsonNode::required(std::string_view key) const
{
    if (!value_->is_object()) {
        fail("expected an object, found " + typeName());
    }
    const auto it = value_->find(key);
    if (it == value_->end()) {
        fail("missing required field \"" + std::string(key) + "\"");
    }
    return child(*it, key);
}

std::optional<JsonNode> JsonNode::optional(std::string_view key) const
{
    // A key holding null counts as present and then fails in the typed getter. On a node that
    // isn't an object the answer is none, where required would fail.
    if (!has(key)) {
        return std::nullopt;
    }
    return required(key);
}

std::vector<JsonNode> JsonNode::elements(std::size_t minCount, std::size_t maxCount) const
{
    if (!value_->is_array()) {
        fail("expected an array, found " + typeName());
    }
    const std::size_t n = value_->size();
    if (n < minCount || n > maxCount) {
        // The largest size_t stands for no upper limit. An empty array against a minimum of 1
        // reads "expected at least 1 element, found 0", and two items against 3 and 3 read
        // "expected exactly 3 elements, found 2".
        const bool open = maxCount == std::numeric_limits<std::size_t>::max();
        const std::string want = open ? "at least " + std::to_string(minCount)
                                 : minCount == maxCount
                                     ? "exactly " + std::to_string(minCount)
                                     : std::to_string(minCount) + " to " + std::to_string(maxCount);
        const bool one = (open || minCount == maxCount) && minCount == 1;
        fail("expected " + want + (one ? " element" : " elements") + ", found " +
             std::to_string(n));
    }
    std::vector<JsonNode> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(child((*value_)[i], std::to_string(i)));
    }
    return out;
}

double JsonNode::number(double min, double max) const
{
    if (!value_->is_number()) {
        fail("expected a number, found " + typeName());
    }
    const double v = value_->get<double>();
    if (!std::isfinite(v)) {
        fail("expected a finite number");
    }
    if (v < min || v > max) {
        fail(formatNumber(v) + " is outside " + formatNumber(min) + " to " + formatNumber(max));
    }
    return v;
}

float JsonNode::floating(float min, float max) const
{
    // The full double range leaves number only the type and finiteness checks. The limits are
    // applied after narrowing, as 0.1f is slightly above the double 0.1: with min 0.1f, a
    // comparison in double would refuse an authored 0.1.
    const double v = number(-std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::max());
    const auto f = static_cast<float>(v);
    if (!(f >= min && f <= max)) {
        fail(formatNumber(v) + " is outside " + formatNumber(min) + " to " + formatNumber(max));
    }
    return f;
}

int JsonNode::integer(int min, int max) const
{
    // The parser keeps 3.0 as a floating-point number, so it is refused as fractional although its
    // value is whole.
    if (!value_->is_number_integer()) {
        fail("expected an integer, found " +
             (value_->is_number() ? std::string("a fractional number") : typeName()));
    }
    // Unsigned values above the int64 range would wrap in get<int64_t>.
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() > std::uint64_t(max)) {
        fail(std::to_string(value_->get<std::uint64_t>()) + " is outside " + std::to_string(min) +
             " to " + std::to_string(max));
    }
    const std::int64_t v = value_->get<std::int64_t>();
    // Compared as 64-bit, before the narrowing cast could change the value.
    if (v < min || v > max) {
        fail(std::to_string(v) + " is outside " + std::to_string(min) + " to " +
             std::to_string(max));
    }
    return static_cast<int>(v);
}

bool JsonNode::boolean() const
{
    if (!value_->is_boolean()) {
        fail("expected true or false, found " + typeName());
    }
    return value_->get<bool>();
}

std::string JsonNode::text() const
{
    if (!value_->is_string()) {
        fail("expected a string, found " + typeName());
    }
    std::string s = value_->get<std::string>();
    if (s.empty()) {
        fail("expected a non-empty string");
    }
    return s;
}

std::string JsonNode::word(std::initializer_list<std::string_view> choices) const
{
    std::string s = text();
    if (std::find(choices.begin(), choices.end(), s) == choices.end()) {
        std::string list;
        for (std::string_view c : choices) {
            list += (list.empty() ? "" : ", ") + std::string(c);
        }
        fail("\"" + quotedValue(s) + "\" is not one of " + list);
    }
    return s;
}

tf::Vec3 JsonNode::vec3(float min, float max) const
{
    const auto e = elements(3, 3);
    return {e[0].floating(min, max), e[1].floating(min, max), e[2].floating(min, max)};
}

tf::Color JsonNode::colour() const
{
    const std::string s = text();
    // Checked whole before decoding, since channel makes no allowance for hexDigit's -1.
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::all_of(s.begin() + 1, s.end(),
                                     [](char c) { return hexDigit(c) >= 0; });
    if (!shapeOk) {
        fail("\"" + quotedValue(s) + "\" is not a colour of the form #rrggbb or #rrggbbaa");
    }
    auto channel = [&](std::size_t at) {
        // Two digits from position at, counted with the #: in #ff8000 channel(3) reads 80, 8 * 16
        // + 0 = 128, giving about 0.502. Without a fourth pair alpha is 1.
        return float(hexDigit(s[at]) * 16 + hexDigit(s[at + 1])) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
}

bool JsonNode::booleanOr(std::string_view key, bool fallback) const
{
    const auto n = optional(key);
    // The fallback serves a missing key only; a present value of the wrong type still fails.
    return n ? n->boolean() : fallback;
}

float JsonNode::floatingOr(std::string_view key, float min, float max, float fallback) const
{
    const auto n = optional(key);
    return n ? n->floating(min, max) : fallback;
}

std::string JsonNode::textOr(std::string_view key, std::string fallback) const
{
    const auto n = optional(key);
    // The fallback isn't checked, so it may be empty where an authored text may not.
    return n ? n->text() : std::move(fallback);
}

} // namespace game
