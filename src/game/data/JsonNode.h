#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace game {

// A value inside a parsed document together with its JSON pointer, so that every check can
// fail with one DataError naming the file, the place and the reason. The document and the
// file name must outlive the node.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path, const std::string& file);

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }

    // Throws the DataError for this place.
    [[noreturn]] void fail(const std::string& reason) const;

    // Object access. The node must be an object; keys outside `allowed` are rejected so that
    // a misspelt optional field does not pass unnoticed.
    void expectObject(std::initializer_list<std::string_view> allowed) const;
    JsonNode required(std::string_view key) const;
    std::optional<JsonNode> optional(std::string_view key) const;
    bool has(std::string_view key) const;

    // Array access: the elements, with a count check.
    std::vector<JsonNode>
    elements(std::size_t minCount = 0,
             std::size_t maxCount = std::numeric_limits<std::size_t>::max()) const;

    // Scalars. Numbers must be finite and within [min, max]; floating() compares the value as
    // the float it becomes, so a value written as the stated minimum passes.
    double number(double min, double max) const;
    float floating(float min, float max) const;
    int integer(int min, int max) const;
    bool boolean() const;
    // A string that is not empty.
    std::string text() const;
    // One of the given words.
    std::string word(std::initializer_list<std::string_view> choices) const;
    // [x, y, z], each within [min, max].
    tf::Vec3 vec3(float min, float max) const;
    // "#rrggbb" or "#rrggbbaa".
    tf::Color colour() const;

    // Shorthands for optional fields with a default.
    bool booleanOr(std::string_view key, bool fallback) const;
    float floatingOr(std::string_view key, float min, float max, float fallback) const;
    std::string textOr(std::string_view key, std::string fallback) const;

private:
    JsonNode child(const nlohmann::json& value, std::string_view step) const;
    std::string typeName() const;

    const nlohmann::json* value_;
    std::string path_;
    const std::string* file_;
};

// A value from a data file as an error quotes it: at most quotedLimit characters.
inline constexpr std::size_t quotedLimit = 200;
std::string quotedValue(std::string_view text);

// Appends one reference token to a JSON pointer, escaping "~" and "/".
std::string appendPointer(const std::string& path, std::string_view token);

} // namespace game
