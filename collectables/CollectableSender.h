#pragma once
// A collectable sender on a UI element (the level-completed screen's decline button, the claim
// button): its owner sets the amount, which its own text shows, and sends it to the player.
//
// The flight of items to the HUD counter arrives with the collectable animations. Until then Send pays
// the whole amount at once through the storage manager (which raises the coin events the HUD counter
// follows) and calls the completion callback in the same call, as if every item had landed.
//
// Parts: "Collectable Text" (the amount) and "Collectable Icon" (where the items would start), found
// among the descendants when the component is created.

#include "core/CollectableType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "core/SceneRefs.h"

#include <functional>

namespace engine
{
class RectTransform;
class TextBase;
} // namespace engine

namespace TavrinSDKSlim::Collectable
{

class CollectableSender : public engine::Component, public ISceneRefs
{
  public:
    engine::Ref<engine::TextBase> m_CollectableText;
    engine::Ref<engine::RectTransform> m_CollectableIcon;
    eCollectableType m_CollectableType = eCollectableType::Coin;

    /// Stores the amount and writes it into the text in plain decimal digits.
    void Set(int i_CollectableAmount);
    /// Pays the amount and calls `i_CompleteCallback` (may be empty) once it has all arrived.
    void Send(std::function<void()> i_CompleteCallback);
    int Amount() const { return m_CollectableAmount; }
    virtual eCollectableType CollectableType() const { return m_CollectableType; }

    void SetRefs() override;
    void Awake() override { SetRefs(); }
    /// Field: "m_CollectableType" (by name).
    void Reflect(engine::Reflector& r) override;

  private:
    int m_CollectableAmount = 0;
    int m_ReceivedCollectableAmount = 0;
    int m_SentCollectableAmount = 0;
    std::function<void()> m_SendCompleteCallback;
};

} // namespace TavrinSDKSlim::Collectable
