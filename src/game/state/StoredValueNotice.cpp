/*
 * The key is recorded before the line is written, so a later report of it returns early even when
 * its value or reason differs.
 */
#include "game/state/StoredValueNotice.h"

#include <iostream>

namespace game {

void StoredValueNotice::report(std::string_view key, std::string_view value, std::string_view used,
                               std::string_view why)
{
    if (reported_.contains(key)) {
        return;
    }
    reported_.emplace(key);
    std::cerr << "treadfall: stored \"" << key << "\" = " << value << ' ' << why << "; using "
              << used << " until the game writes it again\n";
}

} // namespace game
