// The SDK settings loader, fed the way start-up feeds it: the input is the settings file and
// LoadGameSettings reads it. Only ConfigError is survivable at start-up, so only it is caught.

#include "core/GameSettings.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::SetUpGame();
    static const std::filesystem::path file = fuzz::ScratchFolder() / "GameSettings.json";
    fuzz::WriteFile(file, data, size);
    std::vector<std::string> warnings;
    try
    {
        const std::shared_ptr<TavrinSDKSlim::GameSettings> settings = TavrinSDKSlim::LoadGameSettings(file.string(), &warnings);
        if (!settings) fuzz::Broken("LoadGameSettings returned no settings and threw nothing");
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        // Start-up prints the message as the one line the player sees: it names this file.
        fuzz::CheckOneLineNaming(e.what(), e.File(), file.string());
    }
    return 0;
}
