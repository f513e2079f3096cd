#pragma once
#include "app/api/cloud_saving.h"

namespace Brevane {

// The summary as the local progress gives it, for when the stored summary cannot be read: the
// user's hard currency (also as the total, the least that was gained), the highest tutorial step of
// the own heroes, the stored unlocked locations and the own heroes' short names. Applying it at
// start-up changes nothing.
CloudSaveData LocalCloudSummary();

} // namespace Brevane
