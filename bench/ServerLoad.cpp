// Fifty devices (by default) connect, subscribe and synchronize against one stand-in server over TLS on loopback,
// all at once: an initial download of their own data, an upload of changes, and an incremental synchronization.
// Each device registered and proved its password once before (timed apart, as "first"), so its connect shows the
// device credential it was given, as a device does every day after its first. The devices come from one loopback
// address (a fleet behind one address) or spread over as many of 127/8 as --addresses says. Prints the time of
// each phase; fails on any error or a wrong download. With --device-cores (a list as taskset takes it, "9-11" or
// "9,10") the devices' threads run on those cores only, so the server's cores (the process's own, as taskset gave
// them) are measured without the clients' TLS and JSON work on them.
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/PlacesPerMachine.h"
#include "backend/ProcessAllocator.h"
#include "backend/StoreMemory.h"
#include "backend/SyncStages.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/wire/SyncServiceClient.h"
#include "mobile/sync/wire/WireError.h"

#include <sodium.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace wire = mobile::wire;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    int devices = 50;
    int rows = 200;            // points of sale per user, each with one address
    int shared = 50;           // value-list rows everyone gets
    int uploads = 20;          // changes each device sends
    bool cheapHashes = false;  // the cheapest password hashes: a correctness run, not a figure of the logins
    int addresses = 1;         // loopback addresses the devices connect from, one after the other
    std::string deviceCores;   // cores the devices' threads run on; empty: the process's own
    int places = 0;            // device requests at work at once, and units sharing a commit; 0: the server's own
};

// "9-11,13" as a set of cores; nothing for a list that names none or is not one.
std::optional<cpu_set_t> coreSet(const std::string& list) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        const std::string part = list.substr(at, comma - at);
        const std::size_t dash = part.find('-');
        char* end = nullptr;
        const long first = std::strtol(part.c_str(), &end, 10);
        bool whole = end != part.c_str() && end == part.c_str() + std::min(dash, part.size());
        long last = first;
        if (dash != std::string::npos) {
            const char* from = part.c_str() + dash + 1;
            last = std::strtol(from, &end, 10);
            whole = whole && end != from && *end == '\0';
        }
        if (!whole || first < 0 || last < first || last >= CPU_SETSIZE) return std::nullopt;
        for (long c = first; c <= last; ++c) CPU_SET(static_cast<int>(c), &set);
        at = comma + 1;
    }
    if (CPU_COUNT(&set) == 0) return std::nullopt;
    return set;
}

// The i-th loopback address a device connects from: 127.0.0.1, 127.0.0.2, ... 127.0.0.250, 127.0.1.1, ...
std::string loopbackAddress(int i) { return "127.0." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250); }

std::vector<backend::TableLayout> layouts() {
    backend::TableLayout head;
    head.package = "MIRVO";
    head.entity = "PDV_HEAD";
    head.table = "mirvo_1_0_pdv_head";
    head.group = "SyncGrpPdvData";
    head.columns = {{"PDV_KEY", "varchar(10)", false},
                    {"USERID", "varchar(20)", true},
                    {"NAME", "varchar(40)", true},
                    {"AMOUNT", "decimal(28,8)", true},
                    {"VISIT", "datetime", true}};
    head.keyColumns = {"PDV_KEY"};
    head.userFilter = backend::UserFilter{"USERID", "SyncpUserid"};
    head.changeable = true;
    // The stand-in replays only the operations a layout declares, as the device's model declares them, and with no
    // handler only through the columns each may write.
    using Kind = backend::DeclaredOperation::Kind;
    const std::vector<std::string> headColumns{"PDV_KEY", "NAME", "AMOUNT", "VISIT"};
    head.operations = {
        {"create", Kind::Create, headColumns}, {"update", Kind::Update, headColumns}, {"delete", Kind::Delete, headColumns}};
    backend::TableLayout address;
    address.package = "MIRVO";
    address.entity = "PDV_ADDRESS";
    address.table = "mirvo_1_0_pdv_address";
    address.group = "SyncGrpPdvData";
    address.columns = {{"ADDR_ID", "decimal(20,0)", false}, {"PDV_KEY", "varchar(10)", true}, {"STREET", "varchar(60)", true}};
    address.keyColumns = {"ADDR_ID"};
    address.parent = backend::ParentLink{"PDV_HEAD", {{"PDV_KEY", "PDV_KEY"}}};
    address.changeable = true;
    const std::vector<std::string> addressColumns{"ADDR_ID", "PDV_KEY", "STREET"};
    address.operations = {{"create", Kind::Create, addressColumns},
                          {"update", Kind::Update, addressColumns},
                          {"delete", Kind::Delete, addressColumns}};
    backend::TableLayout fronts;
    fronts.package = "MIRVO";
    fronts.entity = "FRENTE_VENTAS_CUST";
    fronts.table = "mirvo_1_0_frente_ventas_cust";
    fronts.group = "SyncGrpCustData";
    fronts.columns = {{"CODE", "varchar(4)", false}, {"TEXT", "varchar(40)", true}};
    fronts.keyColumns = {"CODE"};
    return {head, address, fronts};
}

std::string user(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "REP%03d", i);
    return b;
}

std::string pdv(int u, int r) { return "P" + std::to_string(u) + "_" + std::to_string(r); }

struct Counter : wire::SyncStreamHandler {
    void onHeader(const wire::SyncHeader& h) override {
        header = h;
        upserts = deletes = 0;
    }
    void onRows(const wire::RowChunk& c) override {
        upserts += static_cast<long>(c.upserts.size());
        deletes += static_cast<long>(c.deletes.size());
    }
    void onEnd(const wire::SyncEnd&) override {}
    wire::SyncHeader header;
    long upserts = 0;
    long deletes = 0;
};

struct Figures {
    std::vector<double> first, connect, login, initial, upload, incremental;
    std::vector<double> sync;  // every synchronization of every device
    int synchronized = 0;      // devices that ended with all their synchronizations done
};

// The system's load averages over 1, 5 and 15 minutes, as text: the figures depend on what else runs.
std::string loadAverage() {
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return "unknown";
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return "unknown";
    std::string text(line);
    // The first three fields.
    std::size_t end = 0;
    for (int i = 0; i < 3 && end != std::string::npos; ++i) end = text.find(' ', end + (i ? 1 : 0));
    return text.substr(0, end);
}

// A profiler started with its control FIFO named in MIRVODA_PERF_CTL (perf record -D -1 --control fifo:...)
// records the timed phase only, not the set-up and the first sign-ins.
// Under callgrind started with --instr-atstart=no, the same phase is the one instrumented.
void perfControl(const char* command) {
#if __has_include(<valgrind/callgrind.h>)
    if (std::strcmp(command, "enable") == 0) CALLGRIND_START_INSTRUMENTATION;
    if (std::strcmp(command, "disable") == 0) CALLGRIND_STOP_INSTRUMENTATION;
#endif
    const char* fifo = std::getenv("MIRVODA_PERF_CTL");
    if (!fifo || !*fifo) return;
    if (std::FILE* f = std::fopen(fifo, "w")) {
        std::fprintf(f, "%s\n", command);
        std::fclose(f);
    }
}

// A thread's time so far, in ms: on a processor, and runnable but waiting for one (other processes on its cores,
// or the process's own threads crowding them).
struct ThreadTime {
    double processor = 0;
    double waiting = 0;
    ThreadTime& operator+=(const ThreadTime& t) {
        processor += t.processor;
        waiting += t.waiting;
        return *this;
    }
    ThreadTime& operator-=(const ThreadTime& t) {
        processor -= t.processor;
        waiting -= t.waiting;
        return *this;
    }
};

// From a thread's schedstat: nanoseconds on a processor, nanoseconds waiting in a run queue.
ThreadTime readSchedstat(const std::filesystem::path& file) {
    std::ifstream in(file);
    double onProcessor = 0, waiting = 0;
    if (!(in >> onProcessor >> waiting)) return {};
    return {onProcessor / 1e6, waiting / 1e6};
}

// The calling thread's time so far.
ThreadTime thisThreadsTime() { return readSchedstat("/proc/thread-self/schedstat"); }

// The process's threads' time so far, summed by thread name: the server's threads are named after their jobs, the
// devices' keep the process's own name.
std::map<std::string, ThreadTime> threadTimes() {
    std::map<std::string, ThreadTime> times;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name)) continue;  // the thread has ended
        times[name] += readSchedstat(task.path() / "schedstat");
    }
    return times;
}

// What the given cores have spent busy so far, in ms, by every process on the machine: user, system and interrupt
// time, and time the machine's host gave their processors to others. Beside the server's own processor time, it
// tells what else ran on the server's cores, which a load average cannot.
double coresBusyMs(const cpu_set_t& cores) {
    std::ifstream in("/proc/stat");
    const double tick = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    double busy = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[3]))) continue;
        std::istringstream fields(line.substr(3));
        int core = -1;
        double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        if (!(fields >> core >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal)) continue;
        if (core >= 0 && core < CPU_SETSIZE && CPU_ISSET(core, &cores))
            busy += (user + nice + system + irq + softirq + steal) * tick;
    }
    return busy;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void printPhase(const char* name, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
    std::printf("  %-12s p50 %8.1f ms   p95 %8.1f ms   p99 %8.1f ms   max %8.1f ms\n", name, at(0.5), at(0.95), at(0.99),
                v.back());
}

// Each stage of the synchronizations the server answered in the timed phase, and their whole time there; then how
// the serving thread spent the time the request held its place.
void printStages(const std::vector<backend::SyncStages::Record>& records) {
    if (records.empty()) return;
    std::printf("  on the server, by stage, of %zu synchronizations:\n", records.size());
    std::vector<double> total(records.size(), 0.0), held(records.size(), 0.0);
    for (std::size_t s = 0; s < backend::kSyncStages; ++s) {
        std::vector<double> v;
        for (std::size_t r = 0; r < records.size(); ++r) {
            v.push_back(ms(records[r].spent[s]));
            total[r] += v.back();
            if (s > static_cast<std::size_t>(backend::SyncStage::Place)) held[r] += v.back();
        }
        printPhase((std::string("  ") + backend::kSyncStageNames[s]).c_str(), std::move(v));
    }
    printPhase("  server", std::move(total));
    std::vector<double> onProcessor, runnable, blocked;
    for (std::size_t r = 0; r < records.size(); ++r) {
        onProcessor.push_back(ms(records[r].held.onProcessor));
        runnable.push_back(ms(records[r].held.runnable));
        blocked.push_back(held[r] - onProcessor.back() - runnable.back());
    }
    std::printf("  while a place is held, its thread is:\n");
    printPhase("  held", std::move(held));
    printPhase("  computing", std::move(onProcessor));
    printPhase("  runnable", std::move(runnable));
    printPhase("  blocked", std::move(blocked));
}

}  // namespace

int main(int argc, char** argv) {
    // As the server's own executable does, before anything opens a store.
    if (!backend::installStoreMemory()) std::fprintf(stderr, "SQLite keeps the C allocator's memory\n");
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--devices")
            o.devices = v;
        else if (a == "--rows")
            o.rows = v;
        else if (a == "--uploads")
            o.uploads = v;
        else if (a == "--shared")
            o.shared = v;
        else if (a == "--addresses")
            o.addresses = std::max(1, v);
        else if (a == "--hashes")
            o.cheapHashes = std::string(argv[i + 1]) == "minimal";
        else if (a == "--device-cores")
            o.deviceCores = argv[i + 1];
        else if (a == "--places")
            o.places = v;
    }
    std::optional<cpu_set_t> deviceCores;
    if (!o.deviceCores.empty() && !(deviceCores = coreSet(o.deviceCores))) {
        std::fprintf(stderr, "--device-cores: not a list of cores: %s\n", o.deviceCores.c_str());
        return 2;
    }
    // A device's thread moves to the devices' cores before it does anything.
    auto onDeviceCores = [&deviceCores] {
        if (deviceCores && pthread_setaffinity_np(pthread_self(), sizeof(cpu_set_t), &*deviceCores) != 0)
            std::fprintf(stderr, "cannot move a device's thread to its cores\n");
    };
    // The server's cores: the process's own, less the devices'.
    cpu_set_t serverCores;
    CPU_ZERO(&serverCores);
    if (sched_getaffinity(0, sizeof serverCores, &serverCores) != 0) CPU_ZERO(&serverCores);
    if (deviceCores)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &*deviceCores)) CPU_CLR(c, &serverCores);
    if (sodium_init() < 0) return 1;
    mobile::Logger::shared().setLevel(mobile::LogLevel::Warn);

    const char* tmp = std::getenv("MIRVODA_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("server-load-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);

    int status = 0;
    {
        backend::BackendConfig config;
        config.dataDir = dir;
        config.maxConcurrentHashes = 4;  // interactive-cost hashes, as in production
        if (o.cheapHashes) {
            config.hashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
            config.hashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        }
        if (o.places > 0) config.unitsPerCommit = static_cast<std::size_t>(o.places);
        backend::Backend server(config);
        for (const auto& l : layouts()) server.registerLayout(l);

        // Users and data (not timed).
        auto setupStart = Clock::now();
        {
            std::vector<std::thread> t;
            std::atomic<int> next{1};
            for (int k = 0; k < 4; ++k)
                t.emplace_back([&] {
                    for (int u; (u = next++) <= o.devices;) server.addUser(user(u), "pw-" + user(u), "code-" + user(u));
                });
            for (auto& th : t) th.join();
        }
        std::vector<json> heads, addresses, fronts;
        long addrId = 1;
        for (int u = 1; u <= o.devices; ++u)
            for (int r = 0; r < o.rows; ++r) {
                heads.push_back({{"PDV_KEY", pdv(u, r)},
                                 {"USERID", user(u)},
                                 {"NAME", "Punto de venta " + std::to_string(r)},
                                 {"AMOUNT", std::to_string(r) + ".25"},
                                 {"VISIT", "2024-03-01 09:30:00"}});
                addresses.push_back({{"ADDR_ID", addrId++}, {"PDV_KEY", pdv(u, r)}, {"STREET", "Calle " + std::to_string(r)}});
            }
        for (int f = 0; f < o.shared; ++f) fronts.push_back({{"CODE", "F" + std::to_string(f)}, {"TEXT", "Frente"}});
        server.upsertRows("MIRVO", "PDV_HEAD", heads);
        server.upsertRows("MIRVO", "PDV_ADDRESS", addresses);
        server.upsertRows("MIRVO", "FRENTE_VENTAS_CUST", fronts);
        const double setupMs = ms(Clock::now() - setupStart);

        backend::ServiceOptions options;
        options.threads = std::max(64, o.devices + 8);
        if (o.places > 0) options.maxActiveRequests = o.places;
        backend::HttpService service(server, options);
        service.start();
        const auto endpoint = mobile::net::Endpoint::parse(service.url());
        const mobile::net::TlsConfig trust{service.caFile()};

        Figures figures;
        std::mutex figuresMutex;
        std::atomic<int> errors{0};
        ThreadTime devicesTime;  // of the devices' threads over the timed phase
        std::barrier start(o.devices + 1);
        std::vector<std::thread> devices;
        auto fail = [&](int u, const std::string& what) {
            ++errors;
            std::fprintf(stderr, "device %d: %s\n", u, what.c_str());
        };
        // Registered, proved and subscribed once, all at once (each costs two password hashes: not in the figures
        // below).
        struct Enrolled {
            std::string deviceId;
            std::string credential;
        };
        std::vector<Enrolled> enrolled(static_cast<std::size_t>(o.devices) + 1);
        std::atomic<int> firstRetries{0};
        auto optionsOf = [&](int u) {
            // Logins queue for the few hashing slots: a device waits for its turn instead of giving up.
            mobile::net::HttpOptions patient;
            patient.readTimeout = std::chrono::minutes(10);
            patient.localAddress = loopbackAddress((u - 1) % o.addresses);
            return patient;
        };
        {
            std::vector<std::thread> first;
            for (int u = 1; u <= o.devices; ++u) {
                first.emplace_back([&, u] {
                    onDeviceCores();
                    try {
                        wire::SyncServiceClient client(endpoint, trust, optionsOf(u));
                        auto t0 = Clock::now();
                        wire::RegisterRequest reg;
                        reg.user = user(u);
                        reg.activationCode.value = "code-" + user(u);
                        // Many first sign-ins at once from one address are told to come back (429 or 503 with
                        // Retry-After) past the address's count; a device's start-up tries its registration again.
                        // The fleet's first sign-ins queue behind each other's hashes, so a device keeps trying for as
                        // long as the whole fleet may take, not for a number of tries.
                        auto patiently = [&](auto call) {
                            const auto giveUp = Clock::now() + std::chrono::minutes(10);
                            for (;;) {
                                try {
                                    return call();
                                } catch (const wire::ServerError& e) {
                                    const bool later = e.httpStatus() == 429 || e.httpStatus() == 503;
                                    if (!later || Clock::now() >= giveUp) throw;
                                    firstRetries.fetch_add(1);
                                    std::this_thread::sleep_for(std::chrono::seconds(std::max(1, e.retryAfterSeconds())));
                                }
                            }
                        };
                        auto device = patiently([&] { return client.registerDevice(reg); });
                        auto login = patiently([&] { return client.login({device.deviceId, user(u), {"pw-" + user(u)}}); });
                        if (login.credential.value.empty()) fail(u, "no device credential after the first login");
                        client.subscribe("MIRVO");
                        enrolled[static_cast<std::size_t>(u)] = {device.deviceId, login.credential.value};
                        std::lock_guard lock(figuresMutex);
                        figures.first.push_back(ms(Clock::now() - t0));
                    } catch (const std::exception& e) {
                        fail(u, std::string("first connect: ") + e.what());
                    }
                });
            }
            for (auto& t : first) t.join();
        }
        const std::int64_t checksBefore = server.secretChecks();
        const std::int64_t tablesBefore = server.tablesRead(), wholeBefore = server.tablesReadWhole();
        const std::int64_t readersBefore = server.storeReadersOpened();
        const backend::HttpService::Handshakes handshakesBefore = service.tlsHandshakes();
        const std::int64_t frontBusyBefore = service.requestsAnsweredBusyByTheFront();
        for (int u = 1; u <= o.devices; ++u) {
            devices.emplace_back([&, u] {
                onDeviceCores();
                start.arrive_and_wait();
                // A device's thread ends before the phase's times are read: it adds its own.
                struct AddsItsTime {
                    ThreadTime& total;
                    std::mutex& mutex;
                    const ThreadTime start = thisThreadsTime();
                    ~AddsItsTime() {
                        ThreadTime spent = thisThreadsTime();
                        spent -= start;
                        std::lock_guard lock(mutex);
                        total += spent;
                    }
                } addsItsTime{devicesTime, figuresMutex};
                try {
                    wire::SyncServiceClient client(endpoint, trust, optionsOf(u));
                    auto t0 = Clock::now();
                    const Enrolled& me = enrolled[static_cast<std::size_t>(u)];
                    if (me.deviceId.empty()) return;  // its failure is counted
                    wire::LoginRequest login{me.deviceId, user(u), {"pw-" + user(u)}};
                    login.credential.value = me.credential;
                    client.login(login);
                    const auto loggedIn = Clock::now();
                    client.subscribe("MIRVO");
                    auto t1 = Clock::now();

                    Counter counter;
                    wire::SyncRequest req;
                    req.package = "MIRVO";
                    req.groups = {"SyncGrpPdvData", "SyncGrpCustData", "system"};
                    req.reset = true;
                    req.personalization = {{"PK_USERID", user(u)}};
                    req.keyRequests = {{1}, {2}};
                    client.synchronize(req, counter);
                    auto t2 = Clock::now();
                    if (counter.upserts != 2L * o.rows + o.shared)
                        fail(u, "initial download of " + std::to_string(counter.upserts) + " rows");

                    req.reset = false;
                    req.keyRequests.clear();
                    req.ack = counter.header.token;
                    for (int i = 0; i < o.uploads; ++i) {
                        wire::ReplayRecord r;
                        r.requestId = 1000 + i;
                        r.component = "MIRVO.PDV_HEAD_rs";
                        r.entityKey = std::to_string(i);
                        r.operation = "update";
                        r.parameters = {{"entity", {{"PDV_KEY", pdv(u, i % o.rows)}, {"AMOUNT", "99.99"}}}};
                        req.replay.push_back(r);
                    }
                    client.synchronize(req, counter);
                    auto t3 = Clock::now();
                    for (const auto& r : counter.header.replay)
                        if (r.exception) fail(u, "replay refused: " + r.exception->message);
                    if (counter.header.replay.size() != static_cast<std::size_t>(o.uploads)) fail(u, "replay outcomes missing");

                    req.replay.clear();
                    req.ack = counter.header.token;
                    client.synchronize(req, counter);
                    client.acknowledge("MIRVO", counter.header.token);
                    auto t4 = Clock::now();
                    if (counter.upserts != 0 || counter.deletes != 0)
                        fail(u, "incremental download of " + std::to_string(counter.upserts) + " rows");

                    std::lock_guard lock(figuresMutex);
                    figures.connect.push_back(ms(t1 - t0));
                    figures.login.push_back(ms(loggedIn - t0));
                    figures.initial.push_back(ms(t2 - t1));
                    figures.upload.push_back(ms(t3 - t2));
                    figures.incremental.push_back(ms(t4 - t3));
                    for (double d : {ms(t2 - t1), ms(t3 - t2), ms(t4 - t3)}) figures.sync.push_back(d);
                    ++figures.synchronized;
                } catch (const std::exception& e) {
                    fail(u, e.what());
                }
            });
        }
        // The writers' processor time over the timed phase: the data store's one, and the device stores'.
        auto writersTime = [&server] {
            std::vector<double> t{ms(server.synchronization().writerProcessorTime())};
            for (const auto& store : server.synchronization().deviceStores().all()) t.push_back(ms(store->writerProcessorTime()));
            return t;
        };
        const std::vector<double> writersBefore = writersTime();
        // Commits that found their log past its ceiling, by the data store and by the device stores.
        auto writerCheckpoints = [&server] {
            std::pair<std::int64_t, std::int64_t> n{server.synchronization().writerCheckpoints(), 0};
            for (const auto& store : server.synchronization().deviceStores().all()) n.second += store->writerCheckpoints();
            return n;
        };
        const auto checkpointsBefore = writerCheckpoints();
        const std::map<std::string, ThreadTime> threadsBefore = threadTimes();
        const std::string loadBefore = loadAverage();
        const double serverCoresBefore = coresBusyMs(serverCores);
        perfControl("enable");
        backend::SyncStages::timeFromNowOn(true);
        auto wallStart = Clock::now();
        start.arrive_and_wait();
        for (auto& t : devices) t.join();
        perfControl("disable");
        const double serverCoresBusy = coresBusyMs(serverCores) - serverCoresBefore;
        std::map<std::string, ThreadTime> threads = threadTimes();
        for (const auto& [name, before] : threadsBefore) threads[name] -= before;
        backend::SyncStages::timeFromNowOn(false);
        const std::vector<backend::SyncStages::Record> stages = backend::SyncStages::takeKept();
        const double wallMs = ms(Clock::now() - wallStart);
        std::vector<double> writers = writersTime();
        for (std::size_t i = 0; i < writers.size(); ++i) writers[i] -= writersBefore[i];
        const std::int64_t turnedAway = service.requestsTurnedAway();
        const std::int64_t busyAtTheFront = service.requestsAnsweredBusyByTheFront() - frontBusyBefore;
        const std::int64_t connectChecks = server.secretChecks() - checksBefore;
        const backend::HttpService::Handshakes handshakes = service.tlsHandshakes();
        const auto checkpointsAfter = writerCheckpoints();
        // A log file is reused from its start once it can start over, so its length is the longest it has been
        // since the store was made (the set-up's bulk load included), not how far this burst took it.
        std::string logs;
        for (const auto& f : std::filesystem::directory_iterator(dir))
            if (f.path().filename().string().ends_with("-wal"))
                logs += " " + f.path().filename().string() + " " + std::to_string(f.file_size() >> 20) + " MiB";
        service.stop();

        const long rowsDown = static_cast<long>(o.devices) * (2L * o.rows + o.shared + o.uploads);
        std::printf(
            "server load: %d devices at once over TLS on loopback from %d address%s, %d own rows + %d shared each, "
            "%d uploads each\n",
            o.devices, o.addresses, o.addresses == 1 ? "" : "es", 2 * o.rows, o.shared, o.uploads);
        std::printf("  the devices' threads on %s\n",
                    deviceCores ? ("cores " + o.deviceCores + ", apart from the server's").c_str() : "the server's cores");
        std::printf("  set-up (users, %ld rows, not timed below): %.0f ms\n",
                    static_cast<long>(heads.size() + addresses.size() + fronts.size()), setupMs);
        std::printf("  all devices done in %.0f ms (%.0f rows/s downloaded), errors: %d\n", wallMs,
                    static_cast<double>(rowsDown) / (wallMs / 1000.0), errors.load());
        // Each busy answer costs its device a pause of a second or more before it tries again.
        std::printf("  devices synchronized: %d of %d; requests turned away busy: %lld by the places, %lld by the front\n",
                    figures.synchronized, o.devices, static_cast<long long>(turnedAway), static_cast<long long>(busyAtTheFront));
        // A download of changes reads a table whole only where rows may have come into or left a device's data.
        std::printf("  tables read row by row: %lld, %lld of them whole\n",
                    static_cast<long long>(server.tablesRead() - tablesBefore),
                    static_cast<long long>(server.tablesReadWhole() - wholeBefore));
        // Past those the store keeps, a reader is opened anew each time it is needed.
        std::printf("  read connections of the data store opened: %lld\n",
                    static_cast<long long>(server.storeReadersOpened() - readersBefore));
        std::printf("  password hashes checked by the connects: %lld; first sign-ins told to come back: %d\n",
                    static_cast<long long>(connectChecks), firstRetries.load());
        // A device that connects anew shakes hands once more: in full, or resuming the session it had.
        std::printf("  TLS handshakes: %lld (%lld of them resumed) for %d synchronizations\n",
                    static_cast<long long>(handshakes.completed - handshakesBefore.completed),
                    static_cast<long long>(handshakes.resumed - handshakesBefore.resumed), 3 * o.devices);
        std::printf("  request places: %d, units sharing a commit at most: %zu (the server may run on %d processors)\n",
                    options.maxActiveRequests, config.unitsPerCommit, backend::processorsThisProcessMayUse());
        // The devices' threads allocate in this process too: on the C library's allocator they spent twice their
        // processor time in some runs, and the synchronizations they time grew with it.
        std::printf("  memory from %s, the server's and the devices' alike\n", backend::processAllocator().c_str());
        std::printf(
            "  write-ahead log files (their longest so far):%s; commits that found their log past its ceiling: %lld of the "
            "data store, %lld of the device stores\n",
            logs.c_str(), static_cast<long long>(checkpointsAfter.first - checkpointsBefore.first),
            static_cast<long long>(checkpointsAfter.second - checkpointsBefore.second));
        std::printf("  load average: %s at the start, %s at the end\n", loadBefore.c_str(), loadAverage().c_str());
        double deviceWriters = 0, busiest = 0;
        for (std::size_t i = 1; i < writers.size(); ++i) {
            deviceWriters += writers[i];
            busiest = std::max(busiest, writers[i]);
        }
        std::printf("  processor time of the data writer %.0f ms, of the %zu device writers %.0f ms (the busiest %.0f ms)\n",
                    writers[0], writers.size() - 1, deviceWriters, busiest);
        std::string serverThreads;
        ThreadTime serverTime;
        const std::string devicesName = std::filesystem::path(argv[0]).filename().string().substr(0, 15);
        for (const auto& [name, spent] : threads) {
            if (name == devicesName) continue;
            serverThreads += " " + name + " " + std::to_string(static_cast<long>(spent.processor)) + "/" +
                             std::to_string(static_cast<long>(spent.waiting));
            serverTime += spent;
        }
        // Runnable but off the processors: time a thread lost to others on its cores, not time it waited for work.
        std::printf(
            "  the server's threads: %.0f ms on the processors, %.0f ms runnable waiting for one; by name (ms on/waiting):%s\n",
            serverTime.processor, serverTime.waiting, serverThreads.c_str());
        // What ran on the server's cores beside the server: the share of the load average that was in its way.
        const int serverCoreCount = CPU_COUNT(&serverCores);
        if (serverCoreCount > 0 && deviceCores) {
            const double others = std::max(0.0, serverCoresBusy - serverTime.processor);
            std::printf(
                "  the server's %d cores: busy %.0f ms over the phase, the server's own %.0f ms; other work on them "
                "%.0f ms (%.0f %% of their time)\n",
                serverCoreCount, serverCoresBusy, serverTime.processor, others, 100.0 * others / (wallMs * serverCoreCount));
        }
        // Near all of the devices' cores' time says the devices, not the server, set the pace.
        const int deviceCoreCount = deviceCores ? CPU_COUNT(&*deviceCores) : 0;
        std::printf("  the devices' threads: %.0f ms on the processors", devicesTime.processor);
        if (deviceCoreCount > 0)
            std::printf(" (%.0f %% of their %d cores over the phase)", 100.0 * devicesTime.processor / (wallMs * deviceCoreCount),
                        deviceCoreCount);
        std::printf(", %.0f ms runnable waiting for one\n", devicesTime.waiting);
        printPhase("first", figures.first);
        printPhase("connect", figures.connect);
        printPhase("  login", figures.login);
        printPhase("initial", figures.initial);
        printPhase("upload", figures.upload);
        printPhase("incremental", figures.incremental);
        printPhase("sync", figures.sync);
        printStages(stages);
        // A connect by credential costs no hash: one that did shows the credential was not taken.
        status = errors.load() == 0 && connectChecks == 0 ? 0 : 1;
    }
    std::filesystem::remove_all(dir);
    return status;
}
