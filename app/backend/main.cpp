// zandor-backend: the statistics backend of the game as a service. Stateless between requests, so any
// number of instances on one PostgreSQL database can serve behind a load balancer.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/backend/BackendOptions.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/BackendStore.h"

namespace {

void WriteLine(const std::string& line) {
    // One write per line, so lines from the worker threads never interleave.
    const std::string text = line + "\n";
    ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
}

}  // namespace

int main(int argc, char** argv) {
    app::backend::BackendOptions options;
    bool exitNow = false;
    const int parsed = app::backend::ParseBackendOptions(argc, argv, options, &exitNow);
    if (exitNow) return parsed;

    // The workers are started with these signals blocked; only the main thread takes them, below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto store = platform::backend::OpenBackendStore(options.database, &error, options.connections);
    if (!store) {
        std::fprintf(stderr, "zandor-backend: %s\n", error.c_str());
        return 1;
    }
    const std::string described = store->Describe();
    if (!options.quiet) options.server.requestLog = WriteLine;
    auto server = platform::backend::BackendServer::Start(std::move(store), options.server, &error);
    if (!server) {
        std::fprintf(stderr, "zandor-backend: %s\n", error.c_str());
        return 1;
    }
    WriteLine("zandor-backend listening on " + server->url() + " with " + described);

    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    WriteLine(std::string("zandor-backend stopping on ") + (signalNumber == SIGTERM ? "SIGTERM" : "SIGINT") +
              ": finishing the requests under way");
    server->Stop(std::chrono::milliseconds(static_cast<int64_t>(options.graceSeconds * 1000)));
    WriteLine("zandor-backend stopped");
    return 0;
}
