/*
 * Looks keys up in an ordered map by string view, so only adding a new key builds a std::string. A
 * pointer from find survives changes to other keys, until its own is erased.
 */
#include "platform/store/PrefsUnsaved.h"

#include <utility>

namespace tf {

const PrefValue* PrefsUnsaved::find(std::string_view key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefsUnsaved::put(std::string_view key, PrefValue value)
{
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void PrefsUnsaved::erase(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

} // namespace tf
