#pragma once
#include <memory>
#include <string>

#include "kit/core/udp.h"
// A host name looked up on a helper thread, so that a slow or unreachable name server never stops
// the frame. The thread owns a share of the lookup: a lookup given up on (a new attempt, leaving)
// is simply dropped and the thread finishes on its own.

using HostResolver = int (*)(const char* host, IPDATA* out);

class HostLookup {
  public:
    // Starts resolver(host) on its own thread.
    HostLookup(HostResolver resolver, const std::string& host);
    // True once the resolver has returned.
    bool Done() const;
    // After Done: whether the name resolved, and to what.
    bool Resolved() const;
    IPDATA Address() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
