#pragma once
// PNG files through libpng: screenshots written compressed, authored sprites read in any colour
// type, bit depth or interlace libpng knows (palette, grey, 16-bit and Adam7 files all come back
// as 8-bit RGBA). Part of the GLES 3 edge: it is the renderer that loads sprites and saves frames,
// and headless runs, which have neither, never reach it.

#include "engine/render/RgbaImage.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// The PNG file of `i_Image` (8-bit RGBA, deflate at libpng's default level); empty with `o_Error`
/// set when the image is empty or libpng refuses it.
std::vector<std::uint8_t> EncodePng(const RgbaImage& i_Image, std::string* o_Error = nullptr);
/// Writes the PNG; false with `o_Error` set when it cannot be encoded or the file cannot be written.
bool WritePng(const std::filesystem::path& i_Path, const RgbaImage& i_Image, std::string* o_Error = nullptr);
/// The picture in a PNG file as 8-bit RGBA, rows top first; an empty image with `o_Error` set (libpng's
/// own message) for anything that is not a readable PNG.
RgbaImage DecodePng(std::span<const std::uint8_t> i_File, std::string* o_Error = nullptr);
/// DecodePng over a file; the message names the file.
RgbaImage ReadPng(const std::filesystem::path& i_Path, std::string* o_Error = nullptr);

} // namespace engine
