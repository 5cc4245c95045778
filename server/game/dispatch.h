#pragma once
#include "kit/core/udp.h"
#include "net/wire_bytes.h"
#include "server/files/address_text.h"
// The server's end of the wire: drains the socket once per frame and handles each datagram.

constexpr int kBandsPerSecond = 30;
// More than a real burst, few enough that a flood cannot hold a frame forever.
constexpr int kMaxDatagramsPerFrame = 2048;

void ReceiveAll();
// One datagram of any length and content from address:port.
void Dispatch(IPDATA address, int port, ByteSpan datagram);
// Whether a handler acts on a client's message of this kind (the others are dropped).
bool HandlesClientMessage(int kind);
