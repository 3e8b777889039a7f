/*
 * Runs delayed calls and coroutines for components from two flat lists. Cancelling or stopping
 * only flags an entry, and flagged entries are erased at the end of a pass, so indices held during
 * the pass stay valid even when the called code schedules or cancels more. A sequence runs to its
 * first wait inside start(), then runSequences() resumes it whenever ready() accepts its current
 * wait.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <tuple>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace tf {

// Frees the frames directly rather than through finish(), which would also write to the owners.
Scheduler::~Scheduler()
{
    for (SequenceEntry& e : sequences_) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

void Scheduler::addInvoke(Component& owner, const InvokeKey& key, Component::InvokeCall call,
                          double due, double interval)
{
    invokes_.push_back({&owner, key, call, due, interval, nextOrder_++});
    // Lets forget() skip the scan of delayed calls for a component that never scheduled one.
    owner.everInvoked_ = true;
}

void Scheduler::cancelInvoke(const Component& owner, const InvokeKey* key)
{
    // A null key matches all of the owner's calls. Entries are flagged, not erased, because
    // runInvokes() may be holding their indices.
    for (InvokeEntry& e : invokes_) {
        if (e.owner == &owner && (!key || e.key == *key)) {
            e.cancelled = true;
        }
    }
}

bool Scheduler::isInvoking(const Component& owner, const InvokeKey& key) const
{
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.owner == &owner && !e.cancelled && e.key == key;
    });
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence)
{
    Sequence::Handle h = sequence.release();
    if (!h) {
        return {};
    }
    const std::uint64_t id = nextSequenceId_++;
    sequences_.push_back({&owner, h, id});
    ++owner.sequenceCount_;
    // Runs at once up to the first wait, as a plain call would.
    const std::size_t index = sequences_.size() - 1;
    SequenceEntry copy = sequences_[index];
    const bool alive = resume(copy);
    // The vector may have grown while the sequence ran; find the entry again by id.
    for (SequenceEntry& e : sequences_) {
        if (e.id == id) {
            e.stopped = e.stopped || copy.stopped;
            if (!alive || e.stopped) {
                finish(e);
            }
            break;
        }
    }
    // A sequence that ended without waiting leaves nothing to stop, so the caller gets an empty
    // handle.
    return alive ? SequenceHandle{id} : SequenceHandle{};
}

void Scheduler::stop(const Component& owner, SequenceHandle handle)
{
    for (SequenceEntry& e : sequences_) {
        if (e.id == handle.id && e.owner == &owner && !e.stopped) {
            e.stopped = true;
            sequencesDirty_ = true;
            // A sequence that stops itself, or one that is further up the chain of starts, still
            // has code on the stack. Its frame is destroyed only after resume() returns to start()
            // or runSequences().
            if (!isRunning(e.id)) {
                finish(e);
            }
        }
    }
}

void Scheduler::stopAll(Component& owner)
{
    if (owner.sequenceCount_ == 0) {
        return;
    }
    for (SequenceEntry& e : sequences_) {
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            sequencesDirty_ = true;
            if (!isRunning(e.id)) {
                finish(e);
            }
        }
    }
}

void Scheduler::forget(Component& owner)
{
    stopAll(owner);
    if (!owner.everInvoked_) {
        return;
    }
    cancelInvoke(owner, nullptr);
    // The cancelled entries stay listed until the next runInvokes() erases them, so they must not
    // keep pointing at a dead component.
    for (InvokeEntry& e : invokes_) {
        if (e.owner == &owner) {
            e.owner = nullptr;
        }
    }
}

bool Scheduler::isRunning(std::uint64_t id) const
{
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void Scheduler::finish(SequenceEntry& e)
{
    // The handle is cleared along with the frame, so a second call for the same entry neither
    // destroys it twice nor lowers the owner's count again.
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
        --e.owner->sequenceCount_;
    }
    e.stopped = true;
    sequencesDirty_ = true;
}

bool Scheduler::ready(const Wait& w)
{
    // A sequence suspended in frame 10 resumes in frame 11 at the earliest, even after seconds(0).
    if (Time::frameCount() <= w.frame) {
        return false;
    }
    switch (w.kind) {
    case Wait::Kind::NextFrame:
        return true;
    case Wait::Kind::GameTime:
        return Time::timeAsDouble() >= w.until - Time::waitTolerance;
    case Wait::Kind::RealTime:
        return Time::realtimeAsDouble() >= w.until - Time::waitTolerance;
    case Wait::Kind::Until:
        return !w.predicate || w.predicate();
    }
    return true;
}

// Resumes one sequence; false when it has finished (normally or by an exception).
bool Scheduler::resume(SequenceEntry& e)
{
    running_.push_back(e.id);
    e.handle.resume();
    running_.pop_back();
    // The frame outlives the coroutine's end because final_suspend suspends, so the stored error
    // and done() can still be read here.
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            EngineLog::exception(e.owner, "sequence", ex.what());
        } catch (...) {
            EngineLog::exception(e.owner, "sequence", "unknown exception");
        }
        return false;
    }
    return !e.handle.done();
}

void Scheduler::run()
{
    runInvokes();
    runSequences();
}

void Scheduler::runInvokes()
{
    const double now = Time::timeAsDouble();
    std::vector<std::size_t>& due = due_;
    due.clear();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        const InvokeEntry& e = invokes_[i];
        if (!e.cancelled && e.owner && e.due <= now + Time::waitTolerance) {
            due.push_back(i);
        }
    }
    // Calls due at the same time run in the order they were scheduled.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(invokes_[a].due, invokes_[a].order) <
               std::tie(invokes_[b].due, invokes_[b].order);
    });
    for (std::size_t i : due) {
        // Calls made by earlier calls may have grown the vector or cancelled this one.
        InvokeEntry& e = invokes_[i];
        if (e.cancelled || !e.owner) {
            continue;
        }
        if (e.interval < 0) {
            e.cancelled = true;
        } else {
            // Counts from the planned time, not from now, so repeats don't drift: a call due at
            // 2.0 with interval 0.5 that runs at 2.03 is next due at 2.5. The floor keeps due
            // advancing when the interval is 0.
            e.due += std::max(e.interval, 1e-4);
        }
        // Copied out first, since the call may schedule others and move the vector, leaving e
        // dangling.
        Component* owner = e.owner;
        const Component::InvokeCall call = e.call;
        const InvokeKey key = e.key;
        callGuarded(owner, "invoke", [&] { call(*owner, key); });
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });
}

void Scheduler::runSequences()
{
    // Sequences started during this pass have already run to their first wait in start(), so the
    // fixed count leaves them for the next pass.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (sequences_[i].stopped || !ready(sequences_[i].handle.promise().wait)) {
            continue;
        }
        // Copy: a sequence may start others, which can move the vector.
        SequenceEntry copy = sequences_[i];
        const bool alive = resume(copy);
        SequenceEntry& e = sequences_[i];
        if (!alive || e.stopped) {
            finish(e);
        }
    }
    compactSequences();
}

void Scheduler::compactSequences()
{
    if (sequencesDirty_) {
        std::erase_if(sequences_, [](const SequenceEntry& e) { return e.stopped; });
        sequencesDirty_ = false;
    }
}

} // namespace tf
