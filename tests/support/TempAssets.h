#pragma once
// A private asset root for one test: a fresh folder under the system's temp directory that is the
// asset root while the object lives, and is removed (and the previous root restored) afterwards.

#include "engine/assets/JsonAsset.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace test
{

class TempAssets
{
  public:
    TempAssets() : m_Previous(engine::AssetRoot())
    {
        static std::atomic<int> s_Counter{0};
        m_Root = std::filesystem::temp_directory_path() /
                 ("arena-assets-" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        engine::SetAssetRoot(m_Root);
    }
    ~TempAssets()
    {
        engine::SetAssetRoot(m_Previous);
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes `i_Text` to a file at an asset path, creating its folders.
    void Write(std::string_view i_AssetPath, std::string_view i_Text) const
    {
        const std::filesystem::path file = m_Root / i_AssetPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << i_Text;
        ASSERT_TRUE(out.good()) << "cannot write " << file;
    }

    /// Makes a folder of the shipped assets ("levels") part of this root, for files that name it.
    void LinkShipped(std::string_view i_Folder) const
    {
        std::filesystem::create_directory_symlink(std::filesystem::path(ShippedAssetDir()) / i_Folder, m_Root / i_Folder);
    }

    const std::filesystem::path& Root() const { return m_Root; }

  private:
    std::filesystem::path m_Previous;
    std::filesystem::path m_Root;
};

} // namespace test
