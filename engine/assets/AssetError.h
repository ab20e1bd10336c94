#pragma once
// The one error type of asset loading: a file that is missing, is not JSON, or holds a value of the
// wrong type. The message names the file, the JSON path inside it and what was expected, so an
// author can fix the data without reading code.

#include <stdexcept>
#include <string>

namespace engine
{

class AssetError : public std::runtime_error
{
  public:
    /// `i_File`: the asset path (or source name) of the document; `i_JsonPath`: a JSON pointer such as
    /// "/Levels/2/PlayerNumber" ("" for the whole document); `i_Problem`: what is wrong there.
    AssetError(std::string i_File, std::string i_JsonPath, std::string i_Problem);

    const std::string& File() const { return m_File; }
    const std::string& JsonPath() const { return m_JsonPath; }
    const std::string& Problem() const { return m_Problem; }

  private:
    std::string m_File;
    std::string m_JsonPath;
    std::string m_Problem;
};

} // namespace engine
