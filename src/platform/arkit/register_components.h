#pragma once

namespace arkit {

// Registers the kit's scene components with the scene loader: ARMainBehaviour,
// TrackableBehaviour, ImageTargetBehaviour (which inherits TrackableBehaviour's
// fields) and DeviceProfileBehaviour; each type's RegisterFields lists its fields.
void RegisterComponents();

}  // namespace arkit
