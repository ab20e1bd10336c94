// World-space labels read left to right from whichever side the camera looks at them: the first
// glyph's end of a label lands left of its last on screen, after the canvas's reading turn.

#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/UiScene.h"

#include <gtest/gtest.h>

TEST(WorldLabel, ReadsLeftToRightFromEitherSide)
{
    struct Case
    {
        const char* name;
        float cameraX;   // the camera sits on the x axis looking at the origin
        float cameraYaw; // degrees about y
        float labelYaw;  // the character's turn
    };
    const Case cases[] = {
        {"the game's side camera and a character turned a quarter", 8.0f, -90.0f, 90.0f},
        {"the same camera on the other side", -8.0f, 90.0f, 90.0f},
        {"a label facing the camera unturned", -8.0f, 90.0f, -90.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::UiScene ui(1080, 1920);
        engine::GameObject& camObject = ui.Scene().CreateObject("Camera");
        camObject.GetTransform().SetPositionAndRotation({c.cameraX, 0.0f, 0.0f}, engine::EulerToQuat({0.0f, c.cameraYaw, 0.0f}));
        auto& camera = camObject.AddComponent<engine::Camera>();

        engine::GameObject& character = ui.Scene().CreateObject("Character");
        character.GetTransform().SetRotation(engine::EulerToQuat({0.0f, c.labelYaw, 0.0f}));
        engine::GameObject& labelCanvas = ui.Scene().CreateObject("Label", &character);
        auto& canvas = labelCanvas.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::eRenderMode::WorldSpace);
        labelCanvas.GetTransform().SetLocalPosition({0.0f, 0.75f, 0.0f});
        labelCanvas.GetTransform().SetLocalScale(glm::vec3(0.01f));
        engine::RectTransform& rect =
            ui.MakeRect(canvas, "EnergyPercent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 60.0f}});
        rect.GetGameObject().AddComponent<engine::Text>().SetText("100%");

        const glm::mat4 drawn = canvas.ReadingTurn(camera) * rect.GetTransform().LocalToWorldMatrix();
        const engine::Rect local = rect.LocalRect();
        const auto onScreen = [&](float x) {
            return camera.WorldToScreenPoint(glm::vec3(drawn * glm::vec4(x, 0.0f, 0.0f, 1.0f)));
        };
        const glm::vec3 first = onScreen(local.Min().x), last = onScreen(local.Max().x);
        EXPECT_GT(first.z, 0.0f) << "in front of the camera";
        EXPECT_LT(first.x, last.x);
    }
}
