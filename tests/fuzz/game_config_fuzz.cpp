// The game configuration loader, fed the way start-up feeds it: the input is the configuration file
// and LoadGameConfig reads it. Start-up survives only a ConfigError (it prints the line and exits 2),
// so that is the one exception caught here; any other reaches std::terminate, as in the game.

#include "core/GameConfig.h"
#include "fuzz/FuzzSupport.h"

#include <limits>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::SetUpGame();
    static const std::filesystem::path file = fuzz::ScratchFolder() / "GameConfig.json";
    fuzz::WriteFile(file, data, size);
    std::vector<std::string> warnings;
    try
    {
        const std::shared_ptr<GameConfig> config = LoadGameConfig(file.string(), &warnings);
        if (!config) fuzz::Broken("LoadGameConfig returned no configuration and threw nothing");
        // A configuration that passed its checks serves every level the game can reach: the lists read
        // by level number answer for the first level, the last one and past the end without throwing
        // (during play a throw would end the game).
        for (const int level : {0, 1, 2, 7, 1000, std::numeric_limits<int>::max()})
        {
            (void)config->Levels.GetPlayerNumber(level);
            (void)config->Levels.GetLevelTemplate(level);
            (void)config->Player.Energy.GetEnergyInitialNumber(level);
        }
    }
    catch (const TavrinSDKSlim::ConfigError& e)
    {
        // Start-up prints the message as the one line the player sees: it names this file.
        fuzz::CheckOneLineNaming(e.what(), e.File(), file.string());
    }
    return 0;
}
