#include "game/state/StoredValueNotice.h"

#include <iostream>

namespace game {

void StoredValueNotice::report(std::string_view key, std::string_view value, std::string_view used)
{
    if (reported_.contains(key)) {
        return;
    }
    reported_.emplace(key);
    std::cerr << "treadfall: stored \"" << key << "\" = " << value
              << " is not a value the game uses; using " << used
              << " until the game writes it again\n";
}

} // namespace game
