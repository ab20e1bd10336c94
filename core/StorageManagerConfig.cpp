/*
 * Gives every collectable type an initial amount of 0.
 */
#include "core/StorageManager.h"

namespace TavrinSDKSlim
{

int InitialCollectableValue(Collectable::eCollectableType) { return 0; }

} // namespace TavrinSDKSlim
