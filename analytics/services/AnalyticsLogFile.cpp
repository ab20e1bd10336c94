#include "analytics/services/AnalyticsLogFile.h"

#include "analytics/services/ServiceHub.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace TavrinSDKSlim::StandIns
{

std::unique_ptr<AnalyticsLogFile> AnalyticsLogFile::Open(const std::filesystem::path& i_File, ServiceHub& io_Hub,
                                                         std::string& o_Error)
{
    // Like the data folder, a log in a folder that does not exist yet gets its folder.
    std::error_code ec;
    if (i_File.has_parent_path()) std::filesystem::create_directories(i_File.parent_path(), ec);
    const int fd = ::open(i_File.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        o_Error = std::strerror(errno);
        return nullptr;
    }
    // Lines that do not parse (written by hand, or by another program) are left alone and ignored.
    std::ifstream in(i_File);
    for (std::string line; std::getline(in, line);)
    {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded()) continue;
        if (std::optional<ServiceCall> call = FromJson(json)) io_Hub.MarkTaken(call->id);
    }
    std::unique_ptr<AnalyticsLogFile> file(new AnalyticsLogFile(fd, io_Hub));
    io_Hub.SetSink([fd, reported = false](const ServiceCall& i_Call) mutable {
        std::string line = ToJsonLine(i_Call);
        line += '\n';
        // One write per line: with O_APPEND the line lands whole even if the process dies right after.
        const char* data = line.data();
        std::size_t left = line.size();
        while (left > 0)
        {
            const ssize_t written = ::write(fd, data, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0)
            {
                // The call stays in the outbox for a later try; one message per failing stretch.
                if (!reported) std::fprintf(stderr, "arena: --analytics-log: %s; calls wait\n", std::strerror(errno));
                reported = true;
                return false;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        reported = false;
        return true;
    });
    return file;
}

AnalyticsLogFile::~AnalyticsLogFile()
{
    m_Hub.SetSink({});
    ::close(m_Fd);
}

} // namespace TavrinSDKSlim::StandIns
