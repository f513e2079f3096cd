#include "platform/routine.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"

namespace Platform {
namespace {

using Kind = Routine::Wait::Kind;

// Where a routine waits. Routines that look at every frame (next frame, a predicate) stand in their
// stage's list in start order; routines waiting for an amount of time stand aside, ordered by when
// they fall due, and cost nothing until then.
enum class Place : uint8_t { None, List, Parked, Timers, Counting };

struct Record {
    Routine::Handle handle;
    bool executing = false;
    bool stopped = false;
    Place place = Place::None;
    RoutineStage stage = RoutineStage::Routines;
    std::size_t slot = 0; // its place in its stage's list, while it stands there
    uint64_t id = 0;
    uint64_t hostId = 0;
    uint64_t startFrame = 0;
};

// Game or real time, as one running sum of the frame steps a stage has seen since the clock was last
// set back to 0. A timed wait notes the sum when it begins; what it has waited is the sum now less
// that. The wait's own sum of the same steps would round differently if any addition rounded, so
// the clock is only trusted while no addition can round: every step and every sum is a whole
// multiple of the finest step's lowest bit, and the sum stays within the 53 bits a double holds
// exactly. Then the difference is exactly the wait's own sum, and a wait falls due on the very
// frame it would have counted itself to. Frame steps such as 1/60 s keep this up for years.
struct Clock {
    static constexpr int kNoGrain = INT_MAX;
    double now = 0.0;
    int grain = kNoGrain; // the exponent of the lowest bit any step or sum has

    // The exponent of the lowest set bit of a finite number above 0.
    static int LowBit(double d) {
        const uint64_t bits = std::bit_cast<uint64_t>(d);
        const int exponent = static_cast<int>((bits >> 52) & 0x7ff);
        uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
        if (exponent == 0) return -1074 + std::countr_zero(mantissa);
        mantissa |= uint64_t{1} << 52;
        return exponent - 1075 + std::countr_zero(mantissa);
    }
    // The exponent of the place value of a finite number's last bit.
    static int LastPlace(double d) {
        const int exponent = static_cast<int>((std::bit_cast<uint64_t>(d) >> 52) & 0x7ff);
        return exponent == 0 ? -1074 : exponent - 1075;
    }
    // Adds a step, or answers false and leaves the clock as it was when the sum could round.
    bool Advance(double step) {
        if (step == 0.0) return true;
        if (!(step > 0.0) || !std::isfinite(step)) return false;
        const int g = std::min(grain, LowBit(step));
        const double sum = now + step;
        // Rounding would need a sum wider than 53 bits above the grain; a rounded sum is then at least
        // as wide, and an exact one is not.
        if (LastPlace(sum) > g) return false;
        now = sum;
        grain = g;
        return true;
    }
};

// A timed wait standing aside.
struct Timer {
    double due;   // no later than the clock reading on which the wait is over
    double start; // the clock reading when the wait began
    double seconds;
    Record* rec;
};

// A routine whose timed wait began on a frame that its stage has not yet counted from.
struct Parked {
    Record* rec;
    uint64_t frame;
};

struct StageTable {
    // The routines that look at every frame, and those whose time is up this frame, in start order.
    // A routine that ends or goes to wait for a time leaves a hole. Holes are closed when woken
    // routines come back, or once they are an eighth of the list; until then a pass steps over them.
    std::vector<Record*> list;
    std::size_t holes = 0;
    std::vector<Parked> parked;
    Clock clocks[2];                  // game, real
    std::vector<Timer> timers[2];     // soonest due last
    std::vector<Record*> counting;    // timed waits counting their own time (see Clock)
    std::vector<Record*> woken;       // reused each frame
    std::vector<Timer> notYet;        // reused each frame
    std::vector<Record*> merged;      // reused each frame
};

struct Table {
    std::map<uint64_t, std::unique_ptr<Record>> records; // by id, which is start order
    StageTable stages[2];
    // How many routines each host has: stopping the routines of a host without any (every behaviour
    // that is deactivated or dies) looks at nothing else.
    std::unordered_map<uint64_t, std::size_t> perHost;
    uint64_t lastId = 0;
    uint64_t resets = 0;
    int stepping = 0; // steps and predicates running now, one inside another when a step starts one
};

std::size_t StageIndex(RoutineStage stage) { return stage == RoutineStage::Scheduler ? 1 : 0; }
bool IsTimed(Kind kind) { return kind == Kind::GameSeconds || kind == Kind::RealSeconds; }
std::size_t ClockIndex(Kind kind) { return kind == Kind::RealSeconds ? 1 : 0; }

// Hosts live in other process-wide holders (the scene tree, the service locator, the dispatcher),
// and the order in which those die at exit is not ours to fix. The table is never destroyed, so a
// host that dies last still finds it; an orderly exit stops every routine first (Engine::Reset).
Table& T() {
    static Table& table = *new Table;
    return table;
}

template <typename Entry>
void EraseRecord(std::vector<Entry>& list, const Record* rec) {
    auto it = std::find_if(list.begin(), list.end(), [rec](const Entry& e) {
        if constexpr (std::is_same_v<Entry, Record*>) return e == rec;
        else return e.rec == rec;
    });
    if (it != list.end()) list.erase(it);
}

// Takes the record out of wherever it waits.
void Unplace(Record& rec) {
    StageTable& s = T().stages[StageIndex(rec.stage)];
    switch (rec.place) {
    case Place::None: break;
    case Place::List:
        if (rec.slot < s.list.size() && s.list[rec.slot] == &rec) {
            s.list[rec.slot] = nullptr;
            ++s.holes;
        }
        break;
    case Place::Parked: EraseRecord(s.parked, &rec); break;
    case Place::Timers:
        for (auto& timers : s.timers) EraseRecord(timers, &rec);
        break;
    case Place::Counting: EraseRecord(s.counting, &rec); break;
    }
    rec.place = Place::None;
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
    Unplace(*rec);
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

void Park(Record& rec);

// Runs one step of a routine standing in its stage's list and settles the record: finished, failed
// or stopped routines leave the table, and one now waiting for a time steps aside.
void StepRecord(Table& t, Record& rec) {
    rec.executing = true;
    ++t.stepping;
    rec.handle.resume();
    --t.stepping;
    // Nothing discards an executing record (a stop or a reset meanwhile only marks it stopped), so
    // the record is still ours: it is owned through a unique_ptr.
    rec.executing = false;
    if (rec.handle.done()) {
        if (rec.handle.promise().error) LogFailure(rec.handle.promise().error);
        Discard(rec.id);
    } else if (rec.stopped) {
        Discard(rec.id);
    } else if (IsTimed(rec.handle.promise().wait.kind)) {
        Park(rec);
    }
}

// Takes a routine that now waits for a time out of its stage's list.
[[gnu::noinline]] void Park(Record& rec) {
    Unplace(rec);
    rec.place = Place::Parked;
    T().stages[StageIndex(rec.stage)].parked.push_back({&rec, Time::FrameCount()});
}

// Asks a predicate wait whether it is over. The record counts as executing meanwhile, so a
// predicate that stops its own routine (or resets the table) does not destroy itself as it runs.
bool PredicateHolds(Table& t, Record& rec) {
    auto& wait = rec.handle.promise().wait;
    if (!wait.predicate) return true;
    bool holds = false;
    bool failed = false;
    rec.executing = true;
    ++t.stepping;
    try {
        holds = wait.predicate();
    } catch (...) {
        LogFailure(std::current_exception());
        failed = true;
    }
    --t.stepping;
    rec.executing = false;
    if (failed || rec.stopped) {
        Discard(rec.id);
        return false;
    }
    return holds;
}

void AddTimer(std::vector<Timer>& timers, const Timer& timer) {
    // Soonest last; among equals the later comes first, which does not matter: what falls due
    // together is put in start order before it runs.
    auto at = std::upper_bound(timers.begin(), timers.end(), timer.due,
                               [](double due, const Timer& t) { return due > t.due; });
    timers.insert(at, timer);
}

// The earliest clock reading at which a wait of these seconds begun at start can be over, rounded
// down so a wait is never found late.
double DueAt(double start, double seconds) {
    if (!(seconds > 0.0)) return -std::numeric_limits<double>::infinity(); // also NaN: over at once
    return std::nextafter(start + seconds, -std::numeric_limits<double>::infinity());
}

// Collects the timed waits of the stage that are over this frame into s.woken.
[[gnu::noinline]] void WakeTimers(StageTable& s, uint64_t frame) {
    s.woken.clear();
    for (std::size_t k = 0; k < 2; ++k)
        if (s.timers[k].empty()) s.clocks[k] = Clock{}; // nothing counts from it: start it again at 0
    // Waits begun before this frame start counting with it.
    if (!s.parked.empty()) {
        std::size_t kept = 0;
        for (const Parked& p : s.parked) {
            if (p.frame < frame) {
                const Routine::Wait& wait = p.rec->handle.promise().wait;
                const std::size_t k = ClockIndex(wait.kind);
                const double start = s.clocks[k].now;
                AddTimer(s.timers[k], Timer{DueAt(start, wait.seconds), start, wait.seconds, p.rec});
                p.rec->place = Place::Timers;
            } else {
                s.parked[kept++] = p;
            }
        }
        s.parked.resize(kept);
    }
    const double steps[2] = {static_cast<double>(Time::DeltaTime()), static_cast<double>(Time::RealDeltaTime())};
    for (std::size_t k = 0; k < 2; ++k) {
        auto& timers = s.timers[k];
        if (timers.empty()) continue;
        Clock& clock = s.clocks[k];
        if (!clock.Advance(steps[k])) {
            // From here these waits count their own time, as each would have, from what they have
            // waited so far (exact, see Clock); the clock starts again for later waits.
            for (const Timer& timer : timers) {
                Routine::Wait& wait = timer.rec->handle.promise().wait;
                wait.elapsed = clock.now - timer.start;
                timer.rec->place = Place::Counting;
                s.counting.push_back(timer.rec);
            }
            timers.clear();
            clock = Clock{};
            continue;
        }
        if (timers.back().due > clock.now) continue; // the soonest is not due yet: nor is any other
        s.notYet.clear();
        while (!timers.empty() && timers.back().due <= clock.now) {
            const Timer timer = timers.back();
            timers.pop_back();
            if (!(clock.now - timer.start < timer.seconds)) s.woken.push_back(timer.rec);
            else s.notYet.push_back(timer);
        }
        for (const Timer& timer : s.notYet) AddTimer(timers, timer);
    }
    if (!s.counting.empty()) {
        std::size_t kept = 0;
        for (Record* rec : s.counting) {
            Routine::Wait& wait = rec->handle.promise().wait;
            wait.elapsed += steps[ClockIndex(wait.kind)];
            if (!(wait.elapsed < wait.seconds)) s.woken.push_back(rec);
            else s.counting[kept++] = rec;
        }
        s.counting.resize(kept);
    }
}

// Closes the list's holes and puts the woken routines in at their places in start order.
[[gnu::noinline]] void Rebuild(StageTable& s) {
    std::sort(s.woken.begin(), s.woken.end(), [](const Record* a, const Record* b) { return a->id < b->id; });
    s.merged.clear();
    s.merged.reserve(s.list.size() + s.woken.size());
    auto next = s.woken.begin();
    for (Record* rec : s.list) {
        if (!rec) continue;
        while (next != s.woken.end() && (*next)->id < rec->id) s.merged.push_back(*next++);
        s.merged.push_back(rec);
    }
    s.merged.insert(s.merged.end(), next, s.woken.end());
    s.list.swap(s.merged);
    for (std::size_t i = 0; i < s.list.size(); ++i) {
        s.list[i]->slot = i;
        s.list[i]->place = Place::List;
    }
    s.holes = 0;
    s.woken.clear();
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
    rec->stage = stage == RoutineStage::Scheduler ? RoutineStage::Scheduler : RoutineStage::Routines;
    rec->handle = routine.Release();
    rec->startFrame = Time::FrameCount();
    Record& ref = *rec;
    const RoutineHandle handle{rec->id};
    // In the list before its first step, so routines it starts stand after it.
    auto& list = t.stages[StageIndex(rec->stage)].list;
    rec->slot = list.size();
    rec->place = Place::List;
    list.push_back(rec.get());
    ++t.perHost[hostId];
    t.records.emplace(rec->id, std::move(rec));
    StepRecord(t, ref);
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
    if (t.stepping > 0) {
        // A routine would be resumed while it, or the one that started it, is running.
        Log::Error("Routines::RunStage was called from inside a routine; ignored");
        return;
    }
    StageTable& s = t.stages[StageIndex(stage)];
    const uint64_t frame = Time::FrameCount();
    // Most frames of a stage without timed waits look at nothing of them.
    if (!s.parked.empty() || !s.timers[0].empty() || !s.timers[1].empty() || !s.counting.empty()) {
        WakeTimers(s, frame);
    }
    if (!s.woken.empty() || s.holes * 8 > s.list.size()) Rebuild(s);
    // Routines started this frame before the pass have stepped already; they are the newest, so they
    // stand at the end. Routines started during the pass go after these and wait as well.
    std::size_t count = s.list.size();
    while (count > 0 && (!s.list[count - 1] || s.list[count - 1]->startFrame >= frame)) --count;
    const uint64_t resets = t.resets;
    // The list may grow (and move) under a step, so entries are read by place; a reset under a step
    // ends the pass, and what was started after it waits for the next frame.
    for (std::size_t i = 0; i < count; ++i) {
        Record* rec = s.list[i];
        if (!rec) continue;
        if (rec->handle.promise().wait.kind == Kind::Until) {
            const bool holds = PredicateHolds(t, *rec);
            if (t.resets != resets) return;
            if (!holds) continue;
        }
        StepRecord(t, *rec);
        if (t.resets != resets) return;
    }
}

void Routines::Reset() {
    auto& t = T();
    ++t.resets;
    for (auto& s : t.stages) {
        s.list.clear();
        s.holes = 0;
        s.parked.clear();
        for (auto& timers : s.timers) timers.clear();
        for (auto& clock : s.clocks) clock = Clock{};
        s.counting.clear();
    }
    for (auto& [id, rec] : t.records) rec->place = Place::None;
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
}

} // namespace Platform
