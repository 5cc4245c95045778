#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "net/protocol.h"
#include "net/wire_bytes.h"
// The input of the dispatch fuzz targets: a stream of datagrams, each with its sender and the
// frames that pass before it arrives. One record is a control byte (low three bits: the sender;
// the rest: frames before), a 16-bit little-endian length and that many bytes. A length past
// the end of the input takes what is left; a datagram longer than a receive buffer is cut to it.

constexpr int kStreamSenders = 8;

struct StreamDatagram {
    int sender = 0;
    int framesBefore = 0;
    ByteSpan bytes;
};

class DatagramStream {
  public:
    explicit DatagramStream(ByteSpan input) : rest_(input) {}

    std::optional<StreamDatagram> Next() {
        constexpr std::size_t kHeaderBytes = 3;
        if (rest_.size() < kHeaderBytes) return std::nullopt;
        StreamDatagram out;
        out.sender = rest_[0] % kStreamSenders;
        out.framesBefore = rest_[0] / kStreamSenders;
        std::size_t length = static_cast<std::size_t>(rest_[1] | rest_[2] << 8);
        rest_ = rest_.subspan(kHeaderBytes);
        length = std::min({length, rest_.size(), std::size_t{kMaxDatagramBytes}});
        out.bytes = rest_.first(length);
        rest_ = rest_.subspan(length);
        return out;
    }

  private:
    ByteSpan rest_;
};

// Appends one record (the seed corpus writer).
inline void AppendToStream(Datagram& stream, int sender, int framesBefore,
                           const Datagram& datagram) {
    stream.push_back(static_cast<std::uint8_t>(framesBefore * kStreamSenders + sender));
    stream.push_back(static_cast<std::uint8_t>(datagram.size() & 0xff));
    stream.push_back(static_cast<std::uint8_t>(datagram.size() >> 8));
    stream.insert(stream.end(), datagram.begin(), datagram.end());
}
