// The template loader over the game's registered components: the input is one template document
// (scene, UI, pool, level, character or item) parsed as text, nested templates resolved against the
// shipped assets. AssetError is the loader's one documented error; anything else escapes.

#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::SetUpGame();
    // A library per input: nested templates are read fresh, and one input's cache cannot hide
    // another's fault.
    engine::TemplateLibrary library;
    try
    {
        const std::shared_ptr<const engine::Template> loaded =
            library.ParseText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        if (!loaded) fuzz::Broken("ParseText returned no template and threw nothing");
        (void)loaded->Name();
    }
    catch (const engine::AssetError& e)
    {
        // The game logs the message as one line: it names the document (or the nested file at fault).
        if (e.File().empty()) fuzz::Broken("an AssetError naming no file");
        fuzz::CheckOneLineNaming(e.what(), e.File(), e.File());
    }
    return 0;
}
