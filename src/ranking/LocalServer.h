// Starts the leaderboard server of this machine when the backend settings point here and nothing
// answers there yet, so the rankings work out of the box.
#pragma once

#include <string>
#include <string_view>

#include "ranking/BackendSettings.h"

namespace LocalServer {

struct HostPort {
    std::string host;
    int port = 0;
};
// "127.0.0.1:47443", "[::1]:47443", "localhost:47443"; port 0 when there is none.
HostPort ParseHostPort(std::string_view text);
// Loopback addresses and "localhost".
bool IsThisMachine(std::string_view host);
// Something accepts TCP connections there.
bool IsListening(const HostPort& where);
// zintra-server next to the running program (or in its server/ folder, as in the build tree);
// empty when there is none.
std::string FindServerProgram();

enum class Outcome { NotLocal, Disabled, AlreadyRunning, Started, NoProgram, Failed, Starting };
const char* OutcomeText(Outcome outcome);

// Looks at the settings and the server's file; when the backend is local and silent, starts the
// server detached (data folder: the folder of the settings' backend file) and returns at once with
// Starting: the server has `readySeconds` to write its file and listen, which Starting() watches.
// `program` (tests) names the server instead of the one next to the game; `startedPid` receives the
// new process.
Outcome StartInBackground(double readySeconds = 5, const std::string& program = {}, int* startedPid = nullptr);
// True while a server started by StartInBackground is on its way up. Each call looks once: when the
// server is up, its file is read again (the rankings then reach it); when it has exited or its time
// is up, the failure is logged and the wait is over (the rankings then show their failure text).
bool Starting();
// The same as StartInBackground, then waits up to `waitSeconds` for the server (tools and tests).
Outcome EnsureRunning(double waitSeconds = 5, const std::string& program = {}, int* startedPid = nullptr);

}  // namespace LocalServer
