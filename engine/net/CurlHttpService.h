#pragma once
// The HTTP service over libcurl's multi interface: each request is a non-blocking transfer advanced by
// Poll(). The service initialises libcurl for the process while it exists.

#include "engine/net/HttpService.h"

namespace engine
{

class CurlHttpService final : public HttpService
{
  public:
    CurlHttpService();
    ~CurlHttpService() override;
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    std::unique_ptr<HttpRequest> Get(const std::string& i_Url, const HttpLimits& i_Limits) override;
};

} // namespace engine
