// Edge file: HTTP GET over libcurl (multi interface, polled). Limits: http and https only, no
// redirects, no proxy settings beyond libcurl's environment defaults, one transfer per handle.

#include "engine/net/CurlHttpService.h"

#include <curl/curl.h>

namespace engine
{
namespace
{

// One GET that owns its own multi and easy handle. The constructor only sets the transfer up;
// Poll() drives it, during which libcurl calls Write() for body data, and Complete() turns the
// outcome into the result.
class CurlRequest final : public HttpRequest
{
  public:
    CurlRequest(const std::string& i_Url, const HttpLimits& i_Limits) : m_Limits(i_Limits)
    {
        m_Multi = curl_multi_init();
        m_Easy = curl_easy_init();
        // Finish() marks the request done, so Poll() never reaches a null handle; the destructor
        // frees whichever handle was created.
        if (!m_Multi || !m_Easy)
        {
            Finish("the HTTP client could not start");
            return;
        }
        curl_easy_setopt(m_Easy, CURLOPT_URL, i_Url.c_str());
        curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_Easy, CURLOPT_CONNECTTIMEOUT_MS, i_Limits.connectTimeoutMs);
        curl_easy_setopt(m_Easy, CURLOPT_TIMEOUT_MS, i_Limits.totalTimeoutMs);
        // Stops a transfer whose announced length is too large; Write() covers bodies with no
        // announced length.
        curl_easy_setopt(m_Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(i_Limits.maxBytes));
        curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        // libcurl keeps this pointer and the error buffer's address, so the object must stay where
        // it is while the transfer lives.
        curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_Easy, CURLOPT_ERRORBUFFER, m_ErrorText);
        curl_multi_add_handle(m_Multi, m_Easy);
    }

    ~CurlRequest() override
    {
        // The easy handle has to leave the multi handle before either is cleaned up.
        if (m_Multi && m_Easy) curl_multi_remove_handle(m_Multi, m_Easy);
        if (m_Easy) curl_easy_cleanup(m_Easy);
        if (m_Multi) curl_multi_cleanup(m_Multi);
    }

    bool Poll() override
    {
        if (m_Done) return true;
        int running = 0;
        if (curl_multi_perform(m_Multi, &running) != CURLM_OK)
        {
            Finish("the HTTP client failed");
            return true;
        }
        int queued = 0;
        // The transfer's outcome arrives only as a queued message, so the queue is drained after
        // each perform.
        while (CURLMsg* message = curl_multi_info_read(m_Multi, &queued))
            if (message->msg == CURLMSG_DONE) Complete(message->data.result);
        return m_Done;
    }

    const HttpResult& Result() const override { return m_Result; }

  private:
    static size_t Write(char* i_Data, size_t i_Size, size_t i_Count, void* i_Self)
    {
        auto* self = static_cast<CurlRequest*>(i_Self);
        const size_t bytes = i_Size * i_Count;
        // A body without a length header is held to the limit here; returning short aborts the transfer.
        if (self->m_Result.body.size() + bytes > self->m_Limits.maxBytes)
        {
            // The short return reaches Complete() as a general write error; this flag lets it
            // report the size limit instead.
            self->m_TooLarge = true;
            return 0;
        }
        self->m_Result.body.append(i_Data, bytes);
        return bytes;
    }

    // Picks the most specific reason first: size, time-out, other libcurl errors, then the HTTP
    // status. With redirects not followed, a 302 ends here as a failure.
    void Complete(CURLcode i_Code)
    {
        long status = 0;
        curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
        m_Result.status = status;
        if (m_TooLarge || i_Code == CURLE_FILESIZE_EXCEEDED)
            Finish("the body is larger than " + std::to_string(m_Limits.maxBytes) + " bytes");
        else if (i_Code == CURLE_OPERATION_TIMEDOUT)
            Finish("timed out");
        else if (i_Code != CURLE_OK)
            Finish(m_ErrorText[0] ? std::string(m_ErrorText) : std::string(curl_easy_strerror(i_Code)));
        else if (status < 200 || status > 299)
            Finish("HTTP status " + std::to_string(status));
        else
        {
            m_Result.ok = true;
            m_Done = true;
        }
    }

    // Ends the request as failed and drops any partial body. The status is kept, so a 404 still
    // reports 404 beside its error text.
    void Finish(std::string i_Error)
    {
        m_Result.ok = false;
        m_Result.body.clear();
        m_Result.error = std::move(i_Error);
        m_Done = true;
    }

    // A copy, because Write() and Complete() read the limits long after the constructor has
    // returned.
    HttpLimits m_Limits;
    CURLM* m_Multi = nullptr;
    CURL* m_Easy = nullptr;
    HttpResult m_Result;
    bool m_Done = false;
    bool m_TooLarge = false;
    char m_ErrorText[CURL_ERROR_SIZE] = {};
};

} // namespace

// Paired with the cleanup in the destructor, so requests must be destroyed before the service that
// made them.
CurlHttpService::CurlHttpService() { curl_global_init(CURL_GLOBAL_DEFAULT); }
CurlHttpService::~CurlHttpService() { curl_global_cleanup(); }

std::unique_ptr<HttpRequest> CurlHttpService::Get(const std::string& i_Url, const HttpLimits& i_Limits)
{
    return std::make_unique<CurlRequest>(i_Url, i_Limits);
}

} // namespace engine
