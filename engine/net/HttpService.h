#pragma once
// HTTP GET: one interface, a null twin for tests and headless runs, and libcurl at the edge
// (CurlHttpService.h).
//
// A request never blocks the frame: Get() starts it and returns a handle, and the caller polls the
// handle once a frame (a routine waiting for the next frame) until it reports done. Everything stays on
// the game thread. Every request carries its limits: a connect time-out, a total time-out and a body
// size limit; a transfer that breaks one of them, a network failure, a status other than 2xx or a body
// cut short by the server is a failure with a readable reason, and its partial body is dropped.
//
//   auto request = engine::Http().Get(url, engine::HttpLimits{});
//   while (!request->Poll()) co_await engine::NextFrame{};
//   if (request->Result().ok) Use(request->Result().body);
//
// Only http:// and https:// addresses are fetched; redirects are not followed.

#include "engine/core/ScopedService.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine
{

struct HttpLimits
{
    long connectTimeoutMs = 5000;  ///< milliseconds to establish the connection
    long totalTimeoutMs = 20000;   ///< milliseconds for the whole transfer
    std::size_t maxBytes = 8u << 20; ///< the largest body accepted, bytes
};

struct HttpResult
{
    bool ok = false;
    long status = 0;    ///< the HTTP status, 0 when none was received
    std::string body;   ///< the whole body when ok, else empty
    std::string error;  ///< why it failed, empty when ok
};

class HttpRequest
{
  public:
    virtual ~HttpRequest() = default;
    /// Advances the transfer without blocking; true once it has finished (then Result() is final).
    virtual bool Poll() = 0;
    virtual const HttpResult& Result() const = 0;
};

class HttpService
{
  public:
    virtual ~HttpService() = default;
    /// Starts a GET of `i_Url`. The handle owns the transfer; destroying it cancels the transfer.
    virtual std::unique_ptr<HttpRequest> Get(const std::string& i_Url, const HttpLimits& i_Limits) = 0;
};

/// No network: every request finishes at once with the error "no network".
class NullHttpService final : public HttpService
{
  public:
    std::unique_ptr<HttpRequest> Get(const std::string& i_Url, const HttpLimits& i_Limits) override;
};

/// The installed service, or the null one.
HttpService& Http();
/// Installs `i_Service` (nullptr: back to the null one); returns what was installed before, or nullptr.
HttpService* InstallService(HttpService* i_Service);

} // namespace engine
