/*
 * Ties a component to its owning object and passes its requests on to the engine and the
 * scheduler. Delayed calls and timed sequences are held by the scheduler, and a change of the
 * enabled flag goes through the engine so that the callbacks run. Methods that reach the engine
 * need one to exist, since Engine::current() throws without it; the destructor checks first.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace tf {

Component::Component() : owner_(detail::constructingOwner)
{
    if (!owner_) {
        throw std::logic_error("components are created with GameObject::addComponent");
    }
}

// The scheduler and the type list may still hold this pointer, so both drop it here. After
// markDestroyed the sweep clears the other lists, so just a waiting entry in destroyedSinceSweep_
// is left to remove.
Component::~Component()
{
    if (!Engine::exists()) {
        return;
    }
    Engine& engine = Engine::current();
    engine.scheduler().forget(*this);
    engine.unlistComponent(*this);
    if (!destroyed_) {
        // Dying without the engine's destroy path (a failed build, say): drop our listing.
        engine.forgetListed(*this);
    } else if (!engine.destroyedSinceSweep_.empty()) {
        std::erase(engine.destroyedSinceSweep_, this);
    }
}

Transform& Component::transform() const
{
    return owner_->transform();
}

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled || destroyed_) {
        return;
    }
    enabled_ = enabled;
    Engine& engine = Engine::current();
    // On an inactive object the new flag is only stored; activateComponent reads it when the
    // object becomes active.
    if (!owner_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        engine.activateComponent(*this);
    } else {
        engine.disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const
{
    return enabledCalled_ && !destroyed_;
}

void Component::scheduleInvoke(const InvokeKey& key, InvokeCall call, float delay, float interval)
{
    if (destroyed_) {
        return;
    }
    const double due = Time::timeAsDouble() + std::max(0.0f, delay);
    // A negative interval becomes -1, the value invoke() passes for a single call.
    Engine::current().scheduler().addInvoke(*this, key, call, due,
                                            interval < 0 ? -1.0 : std::max(0.0f, interval));
}

void Component::cancelInvokeKey(const InvokeKey& key)
{
    Engine::current().scheduler().cancelInvoke(*this, &key);
}

void Component::cancelInvoke()
{
    Engine::current().scheduler().cancelInvoke(*this, nullptr);
}

bool Component::isInvokingKey(const InvokeKey& key) const
{
    return Engine::current().scheduler().isInvoking(*this, key);
}

SequenceHandle Component::startSequence(Sequence sequence)
{
    if (destroyed_ || !owner_->activeInHierarchy()) {
        EngineLog::write("[engine] sequence refused: '" + owner_->name() + "' is inactive");
        return {};
    }
    return Engine::current().scheduler().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle)
{
    Engine::current().scheduler().stop(*this, handle);
}

void Component::stopAllSequences()
{
    Engine::current().scheduler().stopAll(*this);
}

} // namespace tf
