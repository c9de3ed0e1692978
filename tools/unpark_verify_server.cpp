// unpark-verify-server: the local real-name verification service (see
// tools/verify_server/verify_server.h). Make a throw-away CA and certificate with
// scripts/make-verify-certs.sh, then
//   unpark-verify-server --cert DIR/server.pem --key DIR/server.key --port 8443
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/verify_server/verify_server.h"

namespace {
VerifyServer* running = nullptr;
void OnSignal(int) {
  if (running) running->Stop();
}

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "unpark-verify-server: %s\n", problem);
  std::fprintf(stderr,
               "usage: unpark-verify-server --cert FILE --key FILE [--host 127.0.0.1] [--port 8443]\n"
               "         [--reject IDNUMBER]... [--delay SECONDS] [--allow-origin http://127.0.0.1:8000]\n"
               "         [--answer ok|code-text|no-code|not-object|not-json|status:N|oversized|close|redirect-away]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  VerifyServer::Options options;
  options.port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      Usage(nullptr);
      return 0;
    }
    if (!hasValue) return Usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--cert") options.cert = value;
    else if (arg == "--key") options.key = value;
    else if (arg == "--host") options.host = value;
    else if (arg == "--port") options.port = std::atoi(value.c_str());
    else if (arg == "--reject") options.rejected.insert(value);
    else if (arg == "--delay") options.delaySeconds = std::atof(value.c_str());
    else if (arg == "--allow-origin") options.allowOrigin = value;
    else if (arg == "--answer") {
      if (!VerifyServer::ParseAnswer(value, options.answer, options.status))
        return Usage(("unknown answer " + value).c_str());
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  if (options.cert.empty() || options.key.empty()) return Usage("--cert and --key are needed");
  if (options.port <= 0 || options.port > 65535) return Usage("--port must be 1 to 65535");
  VerifyServer server(options);
  running = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  return server.Run() ? 0 : 1;
}
