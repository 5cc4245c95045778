/*
 * Runs the resolver on a detached thread and hands its result over through a shared block, which
 * lives until both sides have let go of it.
 */
#include "client/online/host_lookup.h"

#include <atomic>
#include <thread>

struct HostLookup::Shared {
    std::atomic<bool> done{false};
    bool resolved = false;
    IPDATA address{};
};

HostLookup::HostLookup(HostResolver resolver, const std::string& host)
    : shared_(std::make_shared<Shared>()) {
    std::thread([resolver, host, shared = shared_] {
        IPDATA address{};
        shared->resolved = resolver(host.c_str(), &address) == 0;
        shared->address = address;
        // Stored last, with release order: a reader that sees done through the acquire load also
        // sees resolved and address.
        shared->done.store(true, std::memory_order_release);
    }).detach();
}

bool HostLookup::Done() const {
    return shared_->done.load(std::memory_order_acquire);
}

bool HostLookup::Resolved() const {
    return Done() && shared_->resolved;
}

IPDATA HostLookup::Address() const {
    return shared_->address;
}
