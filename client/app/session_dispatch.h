#pragma once

#include "net/wire_bytes.h"

// What a joined client does with the server's datagrams. Above the session: the session only
// receives and sends, so the two never call each other in a circle.

// Receives and handles every waiting datagram from the server, counts the traffic and checks the
// time-outs. Once per frame, in every scene.
void Pump();
// Handles one datagram that came from the server's address and port.
void DispatchServerDatagram(ByteSpan datagram);
// Whether a handler takes a server's datagram of this kind (the others are dropped). The answers
// a server gives before joining are the server list's (client/online/server_list.cpp).
bool HandlesServerMessage(int kind);
