// PNG encode and decode over libpng's simplified API (png_image), which converts any stored format
// to the one asked for and reports failures as a message instead of a longjmp into our frames.

#include "engine/gles3/PngFile.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace engine
{

namespace
{

// Returning false lets a bool function report and leave in one statement; a null o_Error just
// drops the message.
bool Fail(std::string* o_Error, const std::string& i_Message)
{
    if (o_Error) *o_Error = i_Message;
    return false;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& i_Image, std::string* o_Error)
{
    std::vector<std::uint8_t> file;
    if (i_Image.Empty())
    {
        Fail(o_Error, "an empty image has no PNG file");
        return file;
    }
    png_image image{};
    // libpng checks this field and refuses the image if it does not match the library's structure
    // version.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(i_Image.width);
    image.height = static_cast<png_uint_32>(i_Image.height);
    image.format = PNG_FORMAT_RGBA;
    // The simplified API counts the stride in components, not bytes; with 8-bit RGBA the two
    // agree, so a 100 pixel row is 400. A positive stride means the top row comes first.
    const png_int_32 stride = i_Image.width * 4;
    // The first call measures, the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, i_Image.pixels.data(), stride, nullptr))
    {
        file.resize(size);
        if (png_image_write_to_memory(&image, file.data(), &size, 0, i_Image.pixels.data(), stride, nullptr))
        {
            // The write stores the byte count it really used in size, so the buffer is cut to
            // that.
            file.resize(size);
            return file;
        }
    }
    Fail(o_Error, std::string("PNG encoding failed: ") + image.message);
    png_image_free(&image);
    // The buffer may already have its measured size when the write fails. It must be emptied,
    // because callers such as WritePng take an empty result as the failure signal.
    file.clear();
    return file;
}

bool WritePng(const std::filesystem::path& i_Path, const RgbaImage& i_Image, std::string* o_Error)
{
    // Encoding comes before the file is opened, since opening truncates it: a picture that cannot
    // be encoded leaves an existing file untouched, with the message already set by EncodePng.
    const std::vector<std::uint8_t> bytes = EncodePng(i_Image, o_Error);
    if (bytes.empty()) return false;
    std::ofstream out(i_Path, std::ios::binary);
    if (!out) return Fail(o_Error, "cannot write " + i_Path.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return Fail(o_Error, "cannot write " + i_Path.string());
    return true;
}

RgbaImage DecodePng(std::span<const std::uint8_t> i_File, std::string* o_Error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, i_File.data(), i_File.size()))
    {
        Fail(o_Error, std::string("not a readable PNG: ") + image.message);
        return {};
    }
    // The begin call fills in the size and the file's own format, so the wanted format must be set
    // after it and before the finish call, which does the conversion. libpng still reads from
    // i_File there, so those bytes must stay alive until then.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), static_cast<png_int_32>(out.width * 4), nullptr))
    {
        Fail(o_Error, std::string("not a readable PNG: ") + image.message);
        png_image_free(&image);
        return {};
    }
    return out;
}

RgbaImage ReadPng(const std::filesystem::path& i_Path, std::string* o_Error)
{
    std::ifstream in(i_Path, std::ios::binary);
    if (!in)
    {
        Fail(o_Error, "cannot read " + i_Path.string());
        return {};
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The decoder's message is caught locally so that the path can be put in front of it.
    std::string error;
    RgbaImage image = DecodePng(bytes, &error);
    if (image.Empty()) Fail(o_Error, i_Path.string() + ": " + error);
    return image;
}

} // namespace engine
