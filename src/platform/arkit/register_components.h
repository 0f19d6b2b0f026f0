#pragma once

namespace arkit {

// Registers the kit's scene components and their fields with the scene loader:
// ARMainBehaviour, TrackableBehaviour (trackableName), ImageTargetBehaviour
// (trackableName, refuseExtendedTracking) and DeviceProfileBehaviour.
void RegisterComponents();

}  // namespace arkit
