/*
 * Worker threads walk the records in index order and leave an object, a tree or an error for each
 * in parsed_, where Take collects it. One mutex guards the marks, results, returned trees and
 * counters, and one condition variable wakes both idle workers and a waiting Take. A record goes
 * from Waiting through Parsing and Ready to Taken, or straight from Waiting to Taken when Take
 * gets there first. Parsing, reading and freeing trees happen outside the lock.
 */
#include "config/service/record_parse_ahead.h"

#include "config/reflection/finite_numbers.h"
#include "config/reflection/yaml_reader.h"
#include "ecs/group.h"
#include "ecs/uid.h"

namespace Kolvent::Configs {

namespace {
std::vector<RecordParseAhead::Record> ParseOnly(std::vector<std::pair<std::string, std::string>> texts) {
    std::vector<RecordParseAhead::Record> records;
    records.reserve(texts.size());
    for (auto& [key, text] : texts) records.push_back({std::move(key), std::move(text), nullptr});
    return records;
}
} // namespace

// A window of 0 becomes 1, because the workers' wait condition could otherwise never let a record
// through.
RecordParseAhead::RecordParseAhead(std::vector<Record> records, std::size_t workers, std::size_t window)
    : records_(std::move(records)), window_(window == 0 ? 1 : window), marks_(records_.size(), Mark::Waiting) {
    // The keys are views into records_, which is const and so never moves its strings. For a
    // repeated key the first index stays.
    for (std::size_t i = 0; i < records_.size(); ++i) indexOf_.emplace(records_[i].Key, i);
    if (records_.empty()) return;
    for (std::size_t i = 0; i < (workers == 0 ? 1 : workers); ++i) workers_.emplace_back([this] { Run(); });
}

RecordParseAhead::RecordParseAhead(std::vector<std::pair<std::string, std::string>> texts, std::size_t workers,
                                   std::size_t window)
    : RecordParseAhead(ParseOnly(std::move(texts)), workers, window) {}

RecordParseAhead::~RecordParseAhead() {
    {
        // Set under the lock so that a worker between testing its condition and going to sleep
        // cannot miss it.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void RecordParseAhead::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The workers stay until the end: trees handed back after the last record still go here.
        changed_.wait(lock, [&] { return stop_ || !drops_.empty() || (next_ < records_.size() && trees_ < window_); });
        // Comes before the stop test, so trees handed back earlier are still freed here during
        // shutdown.
        if (!drops_.empty()) {
            std::vector<YAML::Node> freed;
            // Swapped out so the trees can be destroyed without the lock; Take would otherwise
            // wait for that.
            freed.swap(drops_);
            lock.unlock();
            freed.clear();
            lock.lock();
            continue;
        }
        while (!stop_ && next_ < records_.size() && marks_[next_] != Mark::Waiting) ++next_;
        if (stop_) return;
        if (next_ >= records_.size()) continue;
        const std::size_t index = next_++;
        marks_[index] = Mark::Parsing;
        // Counted from the start of parsing, so several workers together cannot exceed the window.
        ++trees_;
        lock.unlock();
        Parsed parsed;
        try {
            YAML::Node tree = Converting::ParseYaml(records_[index].Text);
            if (records_[index].Read) {
                Converting::OffMainThreadReading offMainThread;
                try {
                    const Converting::FiniteNumbersOnly finiteNumbersOnly;
                    parsed.object = records_[index].Read(tree);
                    parsed.groups = offMainThread.TakeUnnumberedGroups();
                } catch (const Converting::MainThreadOnly&) {
                    // Read on the main thread from the tree.
                } catch (...) {
                    parsed.groupsBeforeError = offMainThread.TakeUnnumberedGroups().size();
                    throw;
                }
            }
            // The tree is kept when there is no reader, when the reader needs the main thread, or
            // when it returned no object.
            if (!parsed.object) parsed.tree.emplace(std::move(tree));
        } catch (...) {
            parsed.error = std::current_exception();
        }
        lock.lock();
        // Objects and errors give their place back at once; a tree keeps it until Take. With a
        // window of 8 and eight trees waiting, the workers pause until one is taken.
        if (!parsed.tree) --trees_;
        marks_[index] = Mark::Ready;
        parsed_.emplace(index, std::move(parsed));
        // Wakes everyone, as a single wake-up could reach an idle worker instead of the Take that
        // waits for this record.
        changed_.notify_all();
    }
}

RecordParseAhead::Taken RecordParseAhead::Take(const std::string& key, std::string_view text) {
    std::optional<Parsed> parsed;
    {
        std::unique_lock lock(mutex_);
        const auto at = indexOf_.find(key);
        // Another text under the key than the one handed to the workers: it is read as it is.
        if (at == indexOf_.end() || records_[at->second].Text != text) {
            lock.unlock();
            return Taken{nullptr, Converting::ParseYaml(text)};
        }
        const std::size_t index = at->second;
        if (marks_[index] == Mark::Parsing)
            changed_.wait(lock, [&] { return marks_[index] != Mark::Parsing; });
        if (marks_[index] == Mark::Ready) {
            auto it = parsed_.find(index);
            parsed.emplace(std::move(it->second));
            parsed_.erase(it);
            if (parsed->tree) --trees_;
        }
        // Makes the workers skip a record they had not begun. A second Take of the same key finds
        // no stored result and parses the text itself.
        marks_[index] = Mark::Taken;
    }
    if (!parsed) return Taken{nullptr, Converting::ParseYaml(text)};
    // Taking a tree may have opened a place in the window.
    changed_.notify_all();
    if (parsed->error) {
        // Uses up the ids the failed read would have drawn: an error after three groups advances
        // the counter by three.
        for (std::size_t i = 0; i < parsed->groupsBeforeError; ++i) OstrumEcs::EcsUidGenerator::GetNewUid();
        std::rethrow_exception(parsed->error);
    }
    if (parsed->object) {
        for (OstrumEcs::GroupComponent* group : parsed->groups) group->GroupId = OstrumEcs::EcsUidGenerator::GetNewUid();
        return Taken{std::move(parsed->object), YAML::Node()};
    }
    return Taken{nullptr, std::move(*parsed->tree)};
}

void RecordParseAhead::Drop(YAML::Node tree) {
    // Without records no worker was started, so the tree is simply freed on return.
    if (workers_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        drops_.push_back(std::move(tree));
    }
    changed_.notify_one();
}

std::size_t RecordParseAhead::ReadyCount() const {
    std::lock_guard lock(mutex_);
    return parsed_.size();
}

} // namespace Kolvent::Configs
