#pragma once
// Parsing a packed record's YAML text and turning the tree into the record object is all that
// caching it costs, and the caching routine files one record a frame from start-up on, into the
// first battle. These workers do both ahead of the routine, in the routine's order, on threads of
// their own, and free the trees there; the routine (or a reader asking early) then only files the
// finished object on the main thread. Both steps are pure functions of the text: whichever thread
// read a record, the object and any error are the same. A record whose reading would touch the
// game's runtime (see Converting::OffMainThreadReading) is only parsed ahead: its tree goes to the
// main thread, which reads it there and hands the tree back to be freed. The group components the
// workers make get their group ids from the main thread when it takes the record, in making order,
// so the id counter runs as if the main thread had read every record itself.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace OstrumEcs {
class GroupComponent;
}

namespace Kolvent::Configs {

class RecordParseAhead {
public:
    // Makes a record object of a parsed document; raises Converting::ReadError.
    using Reader = std::shared_ptr<void> (*)(const YAML::Node& document);

    struct Record {
        std::string Key;
        std::string Text;
        Reader Read = nullptr; // none: the text is only parsed ahead
    };

    // What the workers made of one record: its object, or else the tree to read it from.
    struct Taken {
        std::shared_ptr<void> Object;
        YAML::Node Tree;
    };

    // The records in the order the caching routine reads them; at most `window` trees wait parsed
    // or in the making at any time (finished objects do not count: the cache keeps them anyway).
    explicit RecordParseAhead(std::vector<Record> records, std::size_t workers = 2, std::size_t window = 8);
    // Records that are only parsed ahead.
    explicit RecordParseAhead(std::vector<std::pair<std::string, std::string>> texts, std::size_t workers = 2,
                              std::size_t window = 8);
    // Stops the workers; records being read are finished first, and handed-back trees freed.
    ~RecordParseAhead();
    RecordParseAhead(const RecordParseAhead&) = delete;
    RecordParseAhead& operator=(const RecordParseAhead&) = delete;

    // What the workers made of the key's text: waited for while a worker reads it; when no worker
    // has come to it, the tree parsed now on the calling thread (and the workers pass the key by).
    // Raises what Converting::ParseYaml or the record's reader raised, on whichever thread. Called
    // on the main thread: it numbers the object's group components.
    Taken Take(const std::string& key, std::string_view text);

    // Frees a tree the caller is done with on a worker.
    void Drop(YAML::Node tree);

    // How many results (objects, trees or errors) wait for the routine now.
    std::size_t ReadyCount() const;

private:
    // A tree is only ever moved or copied whole (a node's assignment would write through to the
    // node it replaces).
    struct Parsed {
        std::shared_ptr<void> object;
        std::optional<YAML::Node> tree;
        std::exception_ptr error;
        // The object's group components, to be numbered on the main thread in this order; for an
        // error, how many were made before it (the main thread would have numbered them too).
        std::vector<OstrumEcs::GroupComponent*> groups;
        std::size_t groupsBeforeError = 0;
    };
    enum class Mark { Waiting, Parsing, Ready, Taken };
    void Run();

    const std::vector<Record> records_;
    const std::size_t window_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string_view, std::size_t, std::less<>> indexOf_; // into records_
    std::vector<Mark> marks_;                                    // by index into records_
    std::map<std::size_t, Parsed> parsed_;                       // Ready ones, by index
    std::vector<YAML::Node> drops_;                              // trees handed back to be freed
    std::size_t next_ = 0;  // the first index no worker has looked at
    std::size_t trees_ = 0; // Parsing ones and Ready ones that hold a tree
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace Kolvent::Configs
