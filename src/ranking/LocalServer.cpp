/*
 * Starts a server program as a separate process and follows it until it answers. StartInBackground
 * decides from the backend settings whether a start is needed, spawns the program and records the
 * attempt in one process-wide Pending. Starting looks at that record once per call and clears it
 * on success, exit or timeout; nothing here calls it on a timer, so the caller has to keep
 * polling, as EnsureRunning does in its loop. The record has no lock, so these calls belong on one
 * thread.
 */
#include "ranking/LocalServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace LocalServer {

namespace fs = std::filesystem;

// Brackets are handled first because an IPv6 address has colons of its own: "[::1]:47443" gives
// host "::1" and port 47443. Without brackets the last colon splits the text. An opening bracket
// with no closing one gives an empty host and port 0.
HostPort ParseHostPort(std::string_view text) {
    HostPort out;
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return out;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size() && text[close + 1] == ':') port = text.substr(close + 2);
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    out.host = std::string(host);
    int value = 0;
    for (char c : port) {
        // The range test comes before the multiplication, so value is at most 65535 when
        // multiplied and a long run of digits cannot overflow int. "70000" leaves the loop as
        // 70000 and becomes 0 below.
        if (c < '0' || c > '9' || value > 65535) return {out.host, 0};
        value = value * 10 + (c - '0');
    }
    out.port = value <= 65535 ? value : 0;
    return out;
}

bool IsThisMachine(std::string_view host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool IsListening(const HostPort& where) {
    if (where.port <= 0) return false;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(where.host.c_str(), std::to_string(where.port).c_str(), &hints, &found) != 0) return false;
    bool listening = false;
    // A name such as "localhost" can resolve to an IPv6 and an IPv4 address while the server
    // listens on just one of them, so the addresses are tried in turn until one accepts.
    for (addrinfo* a = found; a && !listening; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        listening = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return listening;
}

std::string FindServerProgram() {
    std::error_code ec;
    // The link leads to the running executable itself, so the search does not depend on the
    // working directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const fs::path& candidate : {self.parent_path() / "zintra-server", self.parent_path() / "server" / "zintra-server"})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    return {};
}

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
    case Outcome::NotLocal: return "the backend is not on this machine";
    case Outcome::Disabled: return "starting a local server is switched off";
    case Outcome::AlreadyRunning: return "the local server is running";
    case Outcome::Started: return "started the local server";
    case Outcome::NoProgram: return "no zintra-server next to the game";
    case Outcome::Failed: return "the local server did not start";
    case Outcome::Starting: return "the local server is starting";
    }
    return "";
}

namespace {

// True means only that the process was created. A server that exits straight afterwards, for
// instance because its port is taken, is noticed later by Starting through the pid.
bool Spawn(const std::string& program, const std::string& listen, const fs::path& dataDir, int* startedPid) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    ::chmod(dataDir.c_str(), 0700);
    const std::string log = (dataDir / "server.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: the server outlives the game and no terminal signal reaches it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const std::string data = dataDir.string();
    // The list points into program, listen and data, which therefore have to live until
    // posix_spawn returns, and it must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--listen"),
                            const_cast<char*>(listen.c_str()),  const_cast<char*>("--data"),
                            const_cast<char*>(data.c_str()),    nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0 && startedPid) *startedPid = pid;
    return rc == 0;
}

}  // namespace

namespace {

// The server started by this process that has not yet come up.
struct Pending {
    bool active = false;
    // 0 when the server was already listening and no process was created for it.
    pid_t pid = 0;
    HostPort where;
    // The server counts as up once this file exists and the port accepts connections.
    fs::path file;
    std::string listen;
    std::chrono::steady_clock::time_point giveUp;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

}  // namespace

Outcome StartInBackground(double readySeconds, const std::string& serverProgram, int* startedPid) {
    Pending& pending = ThePending();
    // One attempt at a time: a second call keeps the first one's deadline and leaves startedPid
    // untouched.
    if (pending.active) return Outcome::Starting;
    const BackendSettings& settings = Backend::Settings();
    if (!settings.startLocalServer) return Outcome::Disabled;
    const std::optional<BackendConfig>& config = Backend::Config();
    // With a config the server has to listen on the address the game will call; without one, the
    // address comes from the settings.
    const std::string listen = config ? config->apiHost : settings.localListen;
    const HostPort where = ParseHostPort(listen);
    if (!IsThisMachine(where.host) || where.port <= 0) return Outcome::NotLocal;
    const bool listening = IsListening(where);
    // An open port alone is not enough: without a config the game cannot use the server yet, so
    // that case goes on and waits for the file.
    if (config && listening) return Outcome::AlreadyRunning;
    const std::string program = serverProgram.empty() ? FindServerProgram() : serverProgram;
    if (program.empty()) {
        engine::Log::Warning(std::string("rankings: ") + OutcomeText(Outcome::NoProgram));
        return Outcome::NoProgram;
    }
    const fs::path file = settings.BackendFilePath();
    int pid = 0;
    // Something listens but its file is not there yet: another start of the game is bringing it up.
    if (!listening && !Spawn(program, listen, file.parent_path(), &pid)) {
        engine::Log::Warning(std::string("rankings: ") + OutcomeText(Outcome::Failed) + " (" + program + ")");
        return Outcome::Failed;
    }
    if (startedPid) *startedPid = pid;
    pending = Pending{true, pid, where, file, listen,
                      std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(readySeconds))};
    return Outcome::Starting;
}

bool Starting() {
    Pending& pending = ThePending();
    if (!pending.active) return false;
    std::error_code ec;
    // The file is tested first, which saves a connection attempt while it is missing, and both
    // must hold before Reload, so that the config is read from a server that can already answer.
    if (fs::exists(pending.file, ec) && IsListening(pending.where)) {
        pending.active = false;
        Backend::Reload();
        engine::Log::Info(std::string("rankings: ") + OutcomeText(Outcome::Started) + " on " + pending.listen);
        return false;
    }
    int status = 0;
    // The pid test matters because waitpid with 0 would wait for any child of the process group.
    // WNOHANG makes the call return 0 while the server still runs; once it has exited, the call
    // also reaps it.
    const bool exited = pending.pid > 0 && ::waitpid(pending.pid, &status, WNOHANG) == pending.pid;
    if (exited || std::chrono::steady_clock::now() >= pending.giveUp) {
        pending.active = false;
        engine::Log::Warning(std::string("rankings: ") + OutcomeText(Outcome::Failed) + " (see " +
                             (pending.file.parent_path() / "server.log").string() + ")");
        return false;
    }
    return true;
}

Outcome EnsureRunning(double waitSeconds, const std::string& serverProgram, int* startedPid) {
    const Outcome outcome = StartInBackground(waitSeconds, serverProgram, startedPid);
    if (outcome != Outcome::Starting) return outcome;
    while (Starting()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Starting returns false for success and failure alike, so the result is found by probing
    // again, with the config as it stands after a possible reload.
    const std::optional<BackendConfig>& config = Backend::Config();
    return config && IsListening(ParseHostPort(config->apiHost)) ? Outcome::Started : Outcome::Failed;
}

}  // namespace LocalServer
