#pragma once
#include <string>

#include "kit/core/udp.h"
#include "net/wire_bytes.h"
// The real server inside a fuzz target: open once on a free loopback port in a scratch folder,
// on the virtual clock, and brought back to the same state before each input (a new game, the
// default configuration, and the first senders joined) so that a finding repeats from its input
// alone.

// Senders sit on low loopback ports where nothing listens, so the server's replies go nowhere.
constexpr int kFirstSenderPort = 1;
constexpr int kJoinedSenders = 4;

void OpenFuzzServer(const std::string& target);
// Every participant leaves, a new game starts, and senders 0..kJoinedSenders-1 join by name.
void ResetFuzzServer();
void DispatchFrom(int sender, ByteSpan datagram);
void RunServerFrames(int count);
