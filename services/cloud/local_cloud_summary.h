#pragma once
#include "interfaces/api/cloud_saving.h"

namespace Brevane {

// The summary as the local progress gives it, for when the stored summary cannot be read: the
// user's hard currency (also as the total, the least that was gained), the highest tutorial step of
// the unlocked own heroes, the locations of the user's campaign progress and the unlocked heroes'
// short names. Applying it at start-up changes nothing.
CloudSaveData LocalCloudSummary();

} // namespace Brevane
