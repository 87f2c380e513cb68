#pragma once
// Sending a packet built in a Writer: its bytes move into the connection's queue.
#include <string>
#include <utility>

#include "net/connection.h"
#include "net/packet_writer.h"

namespace r6net {

inline bool SendWritten(Connection& connection, const std::string& name, Writer& w, std::string& error,
                        SecretSpan secret = {}) {
  return connection.Send(name, std::move(w.bytes), error, secret);
}

}  // namespace r6net
