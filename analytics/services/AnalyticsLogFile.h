#pragma once
// The --analytics-log file: every call that reaches a service, appended as one JSON line, so a person
// can read what the dashboards would receive. Each line is written with one append, so a killed run
// leaves whole lines; a repeat of a line already in the file (a call delivered again after a crash)
// is not written twice.

#include <filesystem>
#include <memory>
#include <string>

namespace TavrinSDKSlim::StandIns
{

class ServiceHub;

class AnalyticsLogFile
{
  public:
    /// Opens `i_File` for appending (creating it and its folders), tells `io_Hub` which calls the file already holds and
    /// attaches itself as the hub's sink. Nothing (with `o_Error` set) when the file cannot be opened.
    static std::unique_ptr<AnalyticsLogFile> Open(const std::filesystem::path& i_File, ServiceHub& io_Hub,
                                                  std::string& o_Error);
    /// Detaches from the hub and closes the file.
    ~AnalyticsLogFile();
    AnalyticsLogFile(const AnalyticsLogFile&) = delete;
    AnalyticsLogFile& operator=(const AnalyticsLogFile&) = delete;

  private:
    AnalyticsLogFile(int i_Fd, ServiceHub& io_Hub) : m_Fd(i_Fd), m_Hub(io_Hub) {}
    int m_Fd;
    ServiceHub& m_Hub;
};

} // namespace TavrinSDKSlim::StandIns
