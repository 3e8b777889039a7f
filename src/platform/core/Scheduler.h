#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace tf {

// Runs the delayed calls and timed sequences of every component (frame step 4).
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void addInvoke(Component& owner, const InvokeKey& key, Component::InvokeCall call, double due,
                   double interval);
    void cancelInvoke(const Component& owner, const InvokeKey* key);
    bool isInvoking(const Component& owner, const InvokeKey& key) const;

    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(const Component& owner, SequenceHandle handle);
    void stopAll(Component& owner);
    // Drops everything a dying component scheduled.
    void forget(Component& owner);

    // Frame step 4: due delayed calls in time order, then sequences whose wait has ended.
    void run();

    std::size_t sequenceCount() const { return sequences_.size(); }

private:
    struct InvokeEntry {
        Component* owner = nullptr;
        InvokeKey key;
        Component::InvokeCall call = nullptr;
        double due = 0;
        double interval = -1; // < 0: once
        std::uint64_t order = 0;
        bool cancelled = false;
    };
    struct SequenceEntry {
        Component* owner = nullptr;
        Sequence::Handle handle;
        std::uint64_t id = 0;
        bool stopped = false;
    };

    bool resume(SequenceEntry& e);
    static bool ready(const Wait& w);
    bool isRunning(std::uint64_t id) const;
    void runInvokes();
    void runSequences();
    void finish(SequenceEntry& e);
    void compactSequences();

    std::vector<InvokeEntry> invokes_;
    std::vector<std::size_t> due_; // scratch of runInvokes, kept with its storage
    std::vector<SequenceEntry> sequences_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t nextSequenceId_ = 1;
    // Sequences resumed and not yet suspended, innermost last: one that starts another may be
    // stopped from inside it, and must not be destroyed while its own code is still running.
    std::vector<std::uint64_t> running_;
    bool sequencesDirty_ = false;
};

} // namespace tf
