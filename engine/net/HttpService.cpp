/*
 * Holds the process-wide choice of HTTP service and falls back to one whose requests are already
 * failed when handed out.
 */
#include "engine/net/HttpService.h"

namespace engine
{
namespace
{

HttpService* s_Http = nullptr;

class FailedRequest final : public HttpRequest
{
  public:
    explicit FailedRequest(std::string i_Error) { m_Result.error = std::move(i_Error); }
    bool Poll() override { return true; }
    const HttpResult& Result() const override { return m_Result; }

  private:
    HttpResult m_Result;
};

} // namespace

std::unique_ptr<HttpRequest> NullHttpService::Get(const std::string&, const HttpLimits&)
{
    return std::make_unique<FailedRequest>("no network");
}

HttpService& Http()
{
    static NullHttpService s_Null;
    return s_Http ? *s_Http : s_Null;
}

// Ownership stays with the caller, who must uninstall the service before destroying it, since only
// the raw pointer is kept.
HttpService* InstallService(HttpService* i_Service)
{
    HttpService* previous = s_Http;
    s_Http = i_Service;
    return previous;
}

} // namespace engine
