#pragma once
// Each command kind's packet: the session builder it calls and the arguments it passes.
#include <string>

#include "net/client/client_command.h"
#include "net/client/send_pacer.h"
#include "net/session.h"

namespace r6m {

// Sends `command` through its builder. kRefused (logged, nothing sent) for an amount or a
// text length its packet cannot carry; kFailed with the builder's error.
PacerSink::Result SendCommand(r6net::Session& session, const ClientCommand& command, std::string& error);

// The pacer's sink on a live session.
class SessionSink : public PacerSink {
 public:
  explicit SessionSink(r6net::Session& session) : session_(session) {}
  Result Send(const ClientCommand& command, std::string& error) override {
    return SendCommand(session_, command, error);
  }
  bool SendSyncs(const std::vector<r6net::Session::SyncElement>& batch, std::string& error) override {
    return session_.SendSyncPositions(batch, error);
  }

 private:
  r6net::Session& session_;
};

}  // namespace r6m
