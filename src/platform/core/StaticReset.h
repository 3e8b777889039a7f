#pragma once

#include <vector>

namespace tf {

// Registry of class-wide state. A class with inline static flags declares
//     inline static StaticReset resetHook{&MyClass::resetStatics};
// and tests call StaticReset::resetAll() between cases.
class StaticReset {
public:
    using Fn = void (*)();
    explicit StaticReset(Fn fn) { registry().push_back(fn); }
    static void resetAll()
    {
        for (Fn fn : registry()) {
            fn();
        }
    }

private:
    static std::vector<Fn>& registry()
    {
        static std::vector<Fn> fns;
        return fns;
    }
};

} // namespace tf
