#include "engine/http/curl_transfer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>

#include "engine/http/network_reason.h"

namespace tarnwick {

namespace {

// What one read of a site's socket may take: a page of the usual sizes in one or two reads,
// each of which libcurl follows with a look at the socket for more.
constexpr long kSiteReadBuffer = 64 * 1024;

// A body the crawl does not read (an error page, a redirect's) is drained up to this size to
// keep the connection, and the transfer is stopped beyond it.
constexpr std::size_t kDrainLimit = 64 * 1024;

std::string HeaderValue(CURL* easy, const char* name) {
    curl_header* header = nullptr;
    if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
    return header->value;
}

// Retry-After as seconds, or as an HTTP date; -1 when the answer has none that reads.
long RetryAfterSeconds(CURL* easy) {
    const std::string value = HeaderValue(easy, "Retry-After");
    if (value.empty()) return -1;
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return value.size() > 9 ? LONG_MAX : std::stol(value);
    const time_t at = curl_getdate(value.c_str(), nullptr);
    return at < 0 ? -1 : std::max<long>(0, static_cast<long>(at - time(nullptr)));
}

// How much of a 403's or 503's body is looked at for a challenge page's words.
constexpr std::size_t kChallengeLook = 4096;

bool MaySayChallenge(long status) { return status == 403 || status == 503; }

// A network failure that may be gone at the next try; not a name that does not resolve, a
// refused connection, a certificate or a URL, which a retry cannot mend.
bool Retryable(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return true;
        default:
            return false;
    }
}

bool HoldsWord(std::string text, std::string_view word) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find(word) != std::string::npos;
}

// A bot filter's answer rather than a missing or broken page: a cf-mitigated header, a
// Server of cloudflare, or an HTML body that speaks of a captcha or a challenge early on.
bool LooksLikeChallenge(const Transfer& transfer, long status) {
    if (!MaySayChallenge(status)) return false;
    if (!HeaderValue(transfer.easy, "cf-mitigated").empty()) return true;
    if (HoldsWord(HeaderValue(transfer.easy, "Server"), "cloudflare")) return true;
    return HoldsWord(transfer.peek, "captcha") || HoldsWord(transfer.peek, "challenge");
}

std::size_t OnBody(char* data, std::size_t, std::size_t count, void* context) {
    Transfer& transfer = *static_cast<Transfer*>(context);
    if (transfer.mode == Transfer::Mode::Undecided) {
        long status = 0;
        const char* type = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
        const bool success = status >= 200 && status < 300;
        const FetchRequest::Keep keep = transfer.request.keep;
        const std::string_view typeText = type != nullptr ? type : "";
        const bool wanted = keep == FetchRequest::Keep::Any ||
                            (keep == FetchRequest::Keep::Html && IsHtmlType(typeText)) ||
                            (keep == FetchRequest::Keep::Css && IsCssType(typeText));
        transfer.mode = !success ? Transfer::Mode::Drain
                        : wanted ? Transfer::Mode::Keep
                                 : Transfer::Mode::Skip;
        // Room for the length the server gives (before content decoding), up to the cap, so
        // that a large body is not copied each time it outgrows its buffer.
        curl_off_t length = -1;
        if (transfer.mode == Transfer::Mode::Keep &&
            curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length > 0)
            transfer.response.body.reserve(
                std::min(static_cast<std::size_t>(length), transfer.request.bodyCap));
    }
    std::string& body = transfer.response.body;
    switch (transfer.mode) {
        case Transfer::Mode::Keep:
            if (body.size() + count <= transfer.request.bodyCap) {
                body.append(data, count);
                return count;
            }
            body.append(data, transfer.request.bodyCap - body.size());
            transfer.response.truncated = true;
            break;
        case Transfer::Mode::Drain:
            if (transfer.peek.size() < kChallengeLook && transfer.drained == transfer.peek.size()) {
                long status = 0;
                curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
                if (MaySayChallenge(status))
                    transfer.peek.append(data,
                                         std::min(count, kChallengeLook - transfer.peek.size()));
            }
            transfer.drained += count;
            if (transfer.drained <= kDrainLimit) return count;
            break;
        default:
            break;
    }
    transfer.stoppedOnPurpose = true;
    return 0;
}

}  // namespace

Transfer::Transfer(const FetchRequest& request, CURL* easy) : request(request), easy(easy) {}

void SetCommonOptions(CURL* easy, const EngineSettings& settings, curl_slist* resolve,
                      FetchRequest::Lane lane) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects come back as they are: the engine judges each hop.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    if (resolve != nullptr) curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    // Unset, libcurl takes the proxy from http_proxy, https_proxy and no_proxy.
    if (!settings.proxy.empty()) curl_easy_setopt(easy, CURLOPT_PROXY, settings.proxy.c_str());
    if (!settings.access.netrcFile.empty())
        curl_easy_setopt(easy, CURLOPT_NETRC_FILE, settings.access.netrcFile.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    if (lane == FetchRequest::Lane::Outside) return;
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kSiteReadBuffer);
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    if (!settings.verifyTls) {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    }
}

void SetRequestOptions(Transfer& transfer) {
    const FetchRequest& request = transfer.request;
    curl_easy_setopt(transfer.easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_NOBODY,
                     request.method == FetchRequest::Method::Head ? 1L : 0L);
    // A HEAD's handle asks by GET again once NOBODY is off.
    if (request.method == FetchRequest::Method::Get)
        curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, transfer.error);
}

Fetched FinishTransfer(Transfer& transfer, CURLcode code, const EngineSettings& settings) {
    Fetched fetched;
    HttpResponse& response = fetched.response;
    response = std::move(transfer.response);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.stoppedOnPurpose)) {
        response = HttpResponse();
        response.error = NetworkReason(transfer.easy, code, transfer.error, settings.connectTimeout,
                                       settings.totalTimeout);
        response.noServer = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT;
        response.retryable = Retryable(code);
        return fetched;
    }
    const char* type = nullptr;
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type != nullptr) response.contentType = type;
    if (response.status >= 300 && response.status < 400 &&
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        response.location = location;
    response.retryAfter = RetryAfterSeconds(transfer.easy);
    response.challenge = LooksLikeChallenge(transfer, response.status);
    curl_off_t firstByte = 0, total = 0, declared = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_STARTTRANSFER_TIME_T, &firstByte);
    curl_easy_getinfo(transfer.easy, CURLINFO_TOTAL_TIME_T, &total);
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    // Both from the start of the transfer, which on a kept-alive connection is the request's.
    response.responseMs = static_cast<int>(total / 1000);
    response.ttfbMs = static_cast<int>(firstByte / 1000);
    // A body not read is as long as its header says.
    response.bytes = transfer.mode == Transfer::Mode::Keep || declared < 0
                         ? static_cast<long long>(response.body.size())
                         : static_cast<long long>(declared);
    return fetched;
}

Fetched FailedFetch(std::string error) {
    Fetched failed;
    failed.response.error = std::move(error);
    return failed;
}

}  // namespace tarnwick
