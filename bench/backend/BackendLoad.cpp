// Load on the statistics backend: simulated devices log in, then send statistics updates and read them
// back in a loop, each request to the next instance in turn (as a load balancer would), until a time or
// request bound. Prints requests per second and the latency percentiles, then checks in the database that
// every acknowledged update is there and that no device got two accounts.
//
//   backend_load --urls http://127.0.0.1:P1,http://127.0.0.1:P2 --database postgresql://...
//                [--devices 64] [--seconds 10] [--max-requests 200000] [--label "2 instances"]
//
// Loopback only: it refuses any address but 127.0.0.1.

#include <httplib.h>
#include <libpq-fe.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Instance {
    std::string host;
    int port = 0;
};

struct Device {
    std::string id;
    std::string token;
    std::vector<std::string> playerIds;  // one per login; all equal when no duplicate account was made
    int64_t acknowledged = -1;           // the last value of "Level" the backend answered 200 to
    int64_t attempted = -1;              // the last value sent, answered or not
    int64_t acknowledgedUpdates = 0;
    std::vector<double> latenciesMs;
    int errors = 0;
};

bool ParseUrl(const std::string& url, Instance* out) {
    const std::string prefix = "http://127.0.0.1:";
    if (url.rfind(prefix, 0) != 0) return false;
    out->host = "127.0.0.1";
    out->port = std::atoi(url.c_str() + prefix.size());
    return out->port > 0;
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void RunDevice(Device& device, const std::vector<Instance>& instances, size_t first, Clock::time_point end,
               std::atomic<int64_t>& budget) {
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (const Instance& i : instances) {
        clients.push_back(std::make_unique<httplib::Client>(i.host, i.port));
        clients.back()->set_keep_alive(true);
        // As the game's client (libcurl) does: without it each POST waits for a delayed ACK between its
        // header and body segments, some 40 ms, and the test would measure that instead of the backend.
        clients.back()->set_tcp_nodelay(true);
        clients.back()->set_read_timeout(15, 0);
    }
    size_t next = first;
    auto timed = [&](auto&& call) {
        const auto start = Clock::now();
        auto result = call(*clients[next % clients.size()]);
        device.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++next;
        return result;
    };
    const std::string login = json{
        {"titleId", "ZNDR7"},
        {"deviceId", device.id},
        {"deviceModel", "load"},
        {"os", "load"},
        {"createAccount", true}}.dump();
    // Two logins on two different instances: both must find the same account.
    for (int i = 0; i < 2; ++i) {
        auto r = timed([&](httplib::Client& c) {
            return c.Post("/client/login-with-device", login, "application/json");
        });
        budget--;
        json body = r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
        if (!body.is_object() || !body["sessionToken"].is_string()) {
            device.errors++;
            continue;
        }
        device.token = body["sessionToken"].get<std::string>();
        device.playerIds.push_back(body["playerId"].get<std::string>());
    }
    if (device.token.empty()) return;
    const httplib::Headers auth{{"Authorization", "Bearer " + device.token}};
    for (int64_t value = 1; Clock::now() < end && budget.fetch_sub(1) > 0; ++value) {
        if (value % 4 == 0) {
            auto r = timed([&](httplib::Client& c) { return c.Get("/client/statistics", auth); });
            if (!r || r->status != 200) device.errors++;
            continue;
        }
        const std::string update =
            json{{"statistics",
                  {{{"name", "Level"}, {"value", value}}, {{"name", "PlayTime"}, {"value", value * 3}}}}}
                .dump();
        device.attempted = value;
        auto r = timed([&](httplib::Client& c) {
            return c.Post("/client/statistics", auth, update, "application/json");
        });
        if (r && r->status == 200) {
            device.acknowledged = value;
            device.acknowledgedUpdates++;
        } else
            device.errors++;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string urls;
    std::string database;
    std::string label = "load";
    int devices = 64;
    double seconds = 10;
    int64_t maxRequests = 200000;
    CLI::App cli{"Load on the statistics backend, with a check that nothing acknowledged is lost."};
    cli.add_option("--urls", urls, "the instances, comma-separated, all on http://127.0.0.1:PORT")
        ->required();
    cli.add_option("--database", database, "their PostgreSQL database, for the check afterwards")->required();
    cli.add_option("--devices", devices, "simulated devices")->check(CLI::Range(1, 1000));
    cli.add_option("--seconds", seconds, "how long to load")->check(CLI::Range(0.1, 600.0));
    cli.add_option("--max-requests", maxRequests, "at most this many requests")->check(CLI::PositiveNumber);
    cli.add_option("--label", label, "name of this configuration in the output");
    CLI11_PARSE(cli, argc, argv);

    std::vector<Instance> instances;
    for (size_t start = 0; start <= urls.size();) {
        const size_t comma = std::min(urls.find(',', start), urls.size());
        Instance instance;
        if (!ParseUrl(urls.substr(start, comma - start), &instance)) {
            std::fprintf(stderr, "backend_load: only http://127.0.0.1:PORT addresses, not '%s'\n",
                         urls.substr(start, comma - start).c_str());
            return 2;
        }
        instances.push_back(instance);
        start = comma + 1;
    }

    const std::string run = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    std::vector<Device> all(static_cast<size_t>(devices));
    for (size_t i = 0; i < all.size(); ++i) all[i].id = "load-" + run + "-" + std::to_string(i);
    std::atomic<int64_t> budget{maxRequests};
    const auto begin = Clock::now();
    const auto end =
        begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < all.size(); ++i)
        threads.emplace_back([&, i] { RunDevice(all[i], instances, i, end, budget); });
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();

    std::vector<double> latencies;
    int errors = 0;
    for (Device& d : all) {
        latencies.insert(latencies.end(), d.latenciesMs.begin(), d.latenciesMs.end());
        errors += d.errors;
    }
    const size_t requests = latencies.size();
    const double p50 = Percentile(latencies, 0.50);
    const double p99 = Percentile(latencies, 0.99);

    // The check: every device has one account, and its last acknowledged value is what the database holds
    // (or the one sent after it, when that one's answer was lost).
    PGconn* conn = PQconnectdb(database.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "backend_load: cannot check the database: %s", PQerrorMessage(conn));
        return 1;
    }
    const std::string pattern = "load-" + run + "-%";
    const char* params[] = {pattern.c_str()};
    PGresult* rows =
        PQexecParams(conn,
                     "SELECT p.device_id, count(*) OVER (PARTITION BY p.device_id), s.value"
                     " FROM players p LEFT JOIN statistics s ON s.player_id = p.id AND s.name = 'Level'"
                     " WHERE p.device_id LIKE $1",
                     1, nullptr, params, nullptr, nullptr, 0);
    std::map<std::string, std::pair<int, int64_t>> stored;
    for (int r = 0; r < PQntuples(rows); ++r)
        stored[PQgetvalue(rows, r, 0)] = {std::atoi(PQgetvalue(rows, r, 1)),
                                          PQgetisnull(rows, r, 2) ? -1 : std::atoll(PQgetvalue(rows, r, 2))};
    PQclear(rows);
    PQfinish(conn);
    int lost = 0, duplicates = 0, missingAccounts = 0;
    int64_t acknowledged = 0;
    for (const Device& d : all) {
        for (const std::string& p : d.playerIds)
            if (p != d.playerIds.front()) ++duplicates;
        auto it = stored.find(d.id);
        if (it == stored.end()) {
            ++missingAccounts;
            continue;
        }
        if (it->second.first != 1) ++duplicates;
        acknowledged += d.acknowledgedUpdates;
        const int64_t value = it->second.second;
        if (d.acknowledged > 0 && value != d.acknowledged && value != d.attempted) ++lost;
    }
    std::printf(
        "%-12s devices %4d  requests %7zu in %5.1f s  %8.0f requests/s  p50 %6.2f ms  p99 %6.2f ms  errors "
        "%d  "
        "acknowledged updates %lld  lost %d  duplicate accounts %d  missing accounts %d\n",
        label.c_str(), devices, requests, elapsed, static_cast<double>(requests) / elapsed, p50, p99, errors,
        static_cast<long long>(acknowledged), lost, duplicates, missingAccounts);
    return lost == 0 && duplicates == 0 && missingAccounts == 0 ? 0 : 1;
}
