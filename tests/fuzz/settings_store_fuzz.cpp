// The settings store's opening and value decoding: the input is the settings database file as it
// might be found on a phone (truncated, bit-flipped, another program's database, hostile SQL schema).
// SqliteKeyValueStore::Open must never throw or crash, must hand back a store whatever the file,
// and that store must read every key the game reads and keep what is written to it.

#include "engine/storage/SqliteKeyValueStore.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <system_error>

namespace
{
// The keys the game stores, plus the empty key and one it never writes.
constexpr const char* k_Keys[] = {
    "GameLaunchCount", "IsGDPRConsentGiven", "CurrentLevelAttempts", "TotalAttempts", "TotalGameWins",
    "HighScore", "HighScoreLevel", "IsMusicMuted", "IsSFXMuted", "IsVibrationOn", "TotalVideosWatched",
    "TotalInterstitialsWatched", "ExtendedVariablePersistent", "IsRateUsEnabled", "Coin", "", "NeverWritten"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path folder = fuzz::ScratchFolder() / "store";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored); // the last input's file and whatever was moved aside
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.db";
    fuzz::WriteFile(file, data, size);

    int messages = 0;
    {
        std::unique_ptr<engine::KeyValueStore> store =
            engine::SqliteKeyValueStore::Open(file, [&](std::string_view) { ++messages; });
        if (!store) fuzz::Broken("Open returned no store");
        for (const char* key : k_Keys)
        {
            const bool present = store->HasKey(key);
            const int i = store->GetInt(key, -7);
            const float f = store->GetFloat(key, -7.f);
            const std::string s = store->GetString(key, "default");
            // A key that is absent reads as every default.
            if (!present && (i != -7 || f != -7.f || s != "default")) fuzz::Broken("an absent key read as a value");
            // A value holds one type: at most one typed read may differ from its default (a stored NaN
            // differs from every default too).
            const int typed = (i != -7) + (f != -7.f) + (s != "default");
            if (typed > 1) fuzz::Broken("one key read as two types");
        }
        // Whatever was found, the store the game plays on keeps what it is given.
        store->SetInt("GameLaunchCount", 12345);
        store->SetString("FuzzProbe", std::string("a\0b", 3));
        const bool kept = store->GetInt("GameLaunchCount") == 12345 && store->GetString("FuzzProbe") == std::string("a\0b", 3);
        if (!kept && !fuzz::Suspended("store-writes-read-back"))
            fuzz::Broken("a write to the opened store did not read back (store-writes-read-back)");
        store->DeleteKey("FuzzProbe");
        if (store->HasKey("FuzzProbe")) fuzz::Broken("a deleted key is still there");
    }
    // A second opening sees the first one's write: the file left behind is a usable store.
    {
        std::unique_ptr<engine::KeyValueStore> again =
            engine::SqliteKeyValueStore::Open(file, [&](std::string_view) { ++messages; });
        if (again->GetInt("GameLaunchCount") != 12345 && messages == 0 && !fuzz::Suspended("store-writes-read-back"))
            fuzz::Broken("a write was lost across reopening with no message (store-writes-read-back)");
    }
    return 0;
}
