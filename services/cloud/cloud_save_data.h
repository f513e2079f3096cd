#pragma once
// The text forms of the cloud summary and the pieces of its two lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/cloud_saving.h"

namespace Brevane::CloudSummary {

// A 64-bit count held at the 32-bit limits the summary keeps.
int32_t Saturated(int64_t value);
// The sum, held at the 32-bit limits.
int32_t SaturatedAdd(int32_t total, int64_t delta);

// The one-line form for the log.
std::string ToLogText(const CloudSaveData& data);
// The stored YAML text of the record.
std::string ToYaml(const CloudSaveData& data);
// The record of a YAML text (keys it lacks are ignored); none, with the reason, when it does not
// read. Empty or blank text reads as none with an empty reason.
std::optional<CloudSaveData> FromYaml(const std::string& text, std::string& problem);
bool IsBlank(const std::string& text);

// The non-empty pieces of a ","-led list.
std::vector<std::string> Pieces(const std::string& list);
// The location numbers of Locs; a piece that is no number is skipped and logged.
std::vector<int32_t> LocationNumbers(const CloudSaveData& data);
// The second "/"-separated segment of a hero's configuration path ("heroes/novice/hero" gives
// novice); the whole path when it has no second segment.
std::string HeroShortName(const std::string& heroPath);

// For each piece of Heroes, the hero configuration paths that contain it, in the order given; a
// piece no hero's path contains is skipped and logged.
std::vector<std::string> HeroPathsOf(const CloudSaveData& data, const std::vector<std::string>& heroPaths);

// Whether the list holds the piece; appends "," and the piece when it does not, answering true.
bool AddPiece(std::string& list, const std::string& piece);

// Keeps a summary text that does not read in the settings store under "<source>.unreadable" (a
// free "-2", "-3"... when taken), so the player's summary can still be recovered by hand; the key
// used.
std::string KeepUnreadable(const std::string& source, const std::string& text);

} // namespace Brevane::CloudSummary
