#include "platform/routine.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"

namespace Platform {
namespace {

struct Record {
    uint64_t id = 0;
    uint64_t hostId = 0;
    RoutineStage stage = RoutineStage::Routines;
    Routine::Handle handle;
    uint64_t lastStepFrame = 0;
    bool executing = false;
    bool stopped = false;
    std::size_t slot = 0; // its place in its stage's list
};

struct Table {
    std::map<uint64_t, std::unique_ptr<Record>> records; // by id, which is start order
    // Each stage's routines in start order, so a stage visits its own only and needs no list of its
    // own made each frame. A routine that ends leaves a hole, closed before the stage next runs.
    std::vector<Record*> stages[2];
    bool holes[2] = {false, false};
    // How many routines each host has: stopping the routines of a host without any (every behaviour
    // that is deactivated or dies) looks at nothing else.
    std::unordered_map<uint64_t, std::size_t> perHost;
    uint64_t lastId = 0;
};

std::size_t StageIndex(RoutineStage stage) { return stage == RoutineStage::Scheduler ? 1 : 0; }

// Hosts live in other process-wide holders (the scene tree, the service locator, the dispatcher),
// and the order in which those die at exit is not ours to fix. The table is never destroyed, so a
// host that dies last still finds it; an orderly exit stops every routine first (Engine::Reset).
Table& T() {
    static Table& table = *new Table;
    return table;
}

// Takes the record out of the table before its frame is destroyed: the frame's locals may run code
// that touches the table again.
void Discard(uint64_t id) {
    auto& t = T();
    auto it = t.records.find(id);
    if (it == t.records.end()) return;
    std::unique_ptr<Record> rec = std::move(it->second);
    t.records.erase(it);
    if (auto host = t.perHost.find(rec->hostId); host != t.perHost.end() && --host->second == 0) t.perHost.erase(host);
    const std::size_t stage = StageIndex(rec->stage);
    auto& list = t.stages[stage];
    if (rec->slot < list.size() && list[rec->slot] == rec.get()) {
        list[rec->slot] = nullptr;
        t.holes[stage] = true;
    }
    if (rec->handle) rec->handle.destroy();
}

void LogFailure(const std::exception_ptr& error) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("A routine stopped on an error: " + what);
}

// Runs one step and settles the record: finished, failed or stopped routines leave the table.
void StepRecord(Record& rec) {
    rec.executing = true;
    rec.handle.resume();
    // Nothing discards an executing record (a stop or a reset meanwhile only marks it stopped), so
    // the record is still ours and in place: it is owned through a unique_ptr.
    rec.executing = false;
    rec.lastStepFrame = Time::FrameCount();
    if (rec.handle.done()) {
        if (rec.handle.promise().error) LogFailure(rec.handle.promise().error);
        Discard(rec.id);
    } else if (rec.stopped) {
        Discard(rec.id);
    }
}

bool WaitIsOver(Record& rec) {
    auto& wait = rec.handle.promise().wait;
    switch (wait.kind) {
    case Routine::Wait::Kind::NextFrame: return true;
    case Routine::Wait::Kind::GameSeconds:
        wait.elapsed += static_cast<double>(Time::DeltaTime());
        return !(wait.elapsed < wait.seconds);
    case Routine::Wait::Kind::RealSeconds:
        wait.elapsed += static_cast<double>(Time::RealDeltaTime());
        return !(wait.elapsed < wait.seconds);
    case Routine::Wait::Kind::Until: return !wait.predicate || wait.predicate();
    }
    return true;
}

} // namespace

RoutineHost::RoutineHost() : hostId_(++lastHostId_) {}
RoutineHost::RoutineHost(const RoutineHost&) : hostId_(++lastHostId_) {}
RoutineHost::~RoutineHost() { Routines::StopAllOf(hostId_); }

std::optional<RoutineHandle> RoutineHost::StartRoutine(Routine routine, RoutineStage stage) {
    if (!routine.IsValid()) {
        Log::Error("StartRoutine was given an empty routine");
        return std::nullopt;
    }
    if (!CanRunRoutines()) {
        Log::Error("A routine could not be started: its host is inactive or destroyed");
        return std::nullopt;
    }
    return Routines::Start(hostId_, std::move(routine), stage);
}

void RoutineHost::StopRoutine(RoutineHandle handle) { Routines::Stop(hostId_, handle); }
void RoutineHost::StopAllRoutines() { Routines::StopAllOf(hostId_); }

bool RoutineHost::IsRoutineRunning(RoutineHandle handle) const {
    auto& t = T();
    auto it = t.records.find(handle.id);
    return it != t.records.end() && it->second->hostId == hostId_ && !it->second->stopped;
}

std::optional<RoutineHandle> Routines::Start(uint64_t hostId, Routine routine, RoutineStage stage) {
    auto& t = T();
    auto rec = std::make_unique<Record>();
    rec->id = ++t.lastId;
    rec->hostId = hostId;
    rec->stage = stage;
    rec->handle = routine.Release();
    rec->lastStepFrame = Time::FrameCount();
    Record& ref = *rec;
    const RoutineHandle handle{rec->id};
    auto& list = t.stages[StageIndex(stage)];
    rec->slot = list.size();
    list.push_back(rec.get());
    ++t.perHost[hostId];
    t.records.emplace(rec->id, std::move(rec));
    StepRecord(ref);
    return handle;
}

void Routines::Stop(uint64_t hostId, RoutineHandle handle) {
    auto& t = T();
    auto it = t.records.find(handle.id);
    if (it == t.records.end() || it->second->hostId != hostId) return;
    if (it->second->executing) {
        it->second->stopped = true;
        return;
    }
    Discard(handle.id);
}

void Routines::StopAllOf(uint64_t hostId) {
    if (!T().perHost.contains(hostId)) return;
    std::vector<uint64_t> ids;
    for (const auto& [id, rec] : T().records)
        if (rec->hostId == hostId) ids.push_back(id);
    for (uint64_t id : ids) Stop(hostId, RoutineHandle{id});
}

bool Routines::IsRunning(RoutineHandle handle) {
    auto& t = T();
    auto it = t.records.find(handle.id);
    return it != t.records.end() && !it->second->stopped;
}

std::size_t Routines::Count() {
    std::size_t n = 0;
    for (const auto& [id, rec] : T().records)
        if (!rec->stopped) ++n;
    return n;
}

std::size_t Routines::CountOfHost(uint64_t hostId) {
    std::size_t n = 0;
    for (const auto& [id, rec] : T().records)
        if (rec->hostId == hostId && !rec->stopped) ++n;
    return n;
}

void Routines::RunStage(RoutineStage stage) {
    auto& t = T();
    const std::size_t index = StageIndex(stage);
    auto& list = t.stages[index];
    if (t.holes[index]) {
        std::size_t kept = 0;
        for (Record* rec : list)
            if (rec) {
                rec->slot = kept;
                list[kept++] = rec;
            }
        list.resize(kept);
        t.holes[index] = false;
    }
    const uint64_t frame = Time::FrameCount();
    // Routines started during the pass go after these and have stepped this frame already; the list
    // may grow (and move) under a step, so entries are read by place.
    // A reset under a step empties the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Record* rec = list[i];
        if (!rec || rec->stopped || rec->executing || rec->lastStepFrame >= frame) continue;
        bool over = false;
        try {
            over = WaitIsOver(*rec);
        } catch (...) {
            LogFailure(std::current_exception());
            Discard(rec->id);
            continue;
        }
        if (over) StepRecord(*rec);
    }
}

void Routines::Reset() {
    auto& t = T();
    // A routine that resets from inside its own step is only marked: its frame is running, and its
    // step ends it on return.
    // A frame's locals may start routines as they go: those go too.
    while (true) {
        auto it = t.records.begin();
        while (it != t.records.end() && it->second->executing) {
            it->second->stopped = true;
            ++it;
        }
        if (it == t.records.end()) break;
        Discard(it->first);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        t.stages[i].clear();
        t.holes[i] = false;
    }
}

} // namespace Platform
