/*
 * Keeps one shared list of enabled scopes in enabling order. Enabling a listed scope again keeps
 * its place; disabling and enabling it moves it to the end.
 */
#include "platform/ui/NavScope.h"

#include <algorithm>

namespace tf {

namespace {

std::vector<NavScope*>& scopes()
{
    static std::vector<NavScope*> list;
    return list;
}

} // namespace

NavScope::~NavScope()
{
    // Erasing a scope that has already left does nothing.
    std::erase(scopes(), this);
}

void NavScope::onEnable()
{
    if (std::find(scopes().begin(), scopes().end(), this) == scopes().end()) {
        scopes().push_back(this);
    }
}

void NavScope::onDisable()
{
    std::erase(scopes(), this);
}

void NavScope::onDestroy()
{
    std::erase(scopes(), this);
}

const std::vector<NavScope*>& NavScope::active()
{
    return scopes();
}

} // namespace tf
