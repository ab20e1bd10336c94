// Each manager class runs at its place in the frame: the table of orders as the game relies on it
// (storage before the managers that read it, the rotation animator before ordinary components, the
// camera last).

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/InputManager.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "core/StorageManager.h"
#include "flow/GameManager.h"
#include "gameplay/CameraManager.h"
#include "ui/animators/Rotator.h"
#include "ui/animators/Scaler.h"
#include "ui/menu/MenuManager.h"
#include "ui/menu/MenuScreensRefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace TavrinSDKSlim;

template <class T> int OrderOf() { return std::make_unique<T>()->ExecutionOrder(); }

TEST(ExecutionOrder, EveryManagerRunsAtItsPlace)
{
    struct Case
    {
        const char* name;
        int order;
        int expected;
    };
    const Case cases[] = {
        {"StorageManager", OrderOf<StorageManager>(), -300},
        {"AnalyticsManager", OrderOf<AnalyticsManager>(), -200},
        {"PoolManager", OrderOf<PoolManager>(), -85},
        {"AdsManager", OrderOf<AdsManager>(), -80},
        {"InputManager", OrderOf<InputManager>(), -75},
        {"GameManager", OrderOf<GameManager>(), -70},
        {"MenuManager", OrderOf<MenuManagerV1::MenuManager>(), -60},
        {"MenuScreensRefs", OrderOf<MenuManagerV1::MenuScreensRefs>(), -55},
        {"SoundManager", OrderOf<SoundManagerV1::SoundManager>(), -50},
        {"Rotator", OrderOf<Rotator>(), -10},
        {"Scaler (an ordinary component)", OrderOf<Scaler>(), 0},
        {"CameraManager", OrderOf<CameraManager>(), 101},
    };
    for (const Case& c : cases) EXPECT_EQ(c.order, c.expected) << c.name;
}

} // namespace
