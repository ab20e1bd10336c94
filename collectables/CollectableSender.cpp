/*
 * Holds an amount, mirrors it into a text, and pays it to the player through the storage manager.
 * SetRefs looks up the text and icon by name; Set must come before Send, which pays whatever was
 * stored last.
 */
#include "collectables/CollectableSender.h"

#include "core/ExtensionMethods.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

#include <string>

namespace TavrinSDKSlim::Collectable
{

void CollectableSender::SetRefs()
{
    m_CollectableText =
        ExtensionMethods::FindDeepChild<engine::TextBase>(GetGameObject(), "Collectable Text");
    m_CollectableIcon =
        ExtensionMethods::FindDeepChild<engine::RectTransform>(GetGameObject(), "Collectable Icon");
}

void CollectableSender::Set(int i_CollectableAmount)
{
    m_CollectableAmount = i_CollectableAmount;
    // Without a text the amount is still stored and can be sent.
    if (engine::TextBase* text = m_CollectableText.Get()) text->SetText(std::to_string(i_CollectableAmount));
}

void CollectableSender::Send(std::function<void()> i_CompleteCallback)
{
    m_SendCompleteCallback = std::move(i_CompleteCallback);
    m_SentCollectableAmount = m_CollectableAmount;
    StorageManager::Instance().AddCollectable(m_CollectableType, m_CollectableAmount);
    m_ReceivedCollectableAmount = m_CollectableAmount;
    // Runs after the payment, from a local, so the callback may itself call Send.
    if (auto done = std::move(m_SendCompleteCallback)) done();
}

void CollectableSender::Reflect(engine::Reflector& r)
{
    r.Field("m_CollectableType", m_CollectableType);
}

} // namespace TavrinSDKSlim::Collectable
