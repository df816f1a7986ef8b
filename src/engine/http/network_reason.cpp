/*
 * Turns the outcome of a request into a short text for people. NetworkReason covers transfers that
 * failed in libcurl: it maps the result code to a phrase, and asks the handle for more where one
 * code covers several causes, such as a refused certificate, a failed connection or a timeout.
 * StatusText names HTTP status codes. AnswerReason works on a finished response, taking its stored
 * error when there is no status and the status text otherwise, and adds the number of tries.
 */
#include "engine/http/network_reason.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarnwick {

namespace {

// Whole seconds are written without a decimal and others rounded to one: 30000 ms gives "30 s",
// 1500 ms gives "1.5 s".
std::string SecondsText(std::chrono::milliseconds span) {
    char text[32];
    if (span.count() % 1000 == 0)
        std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(span.count() / 1000));
    else
        std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(span.count()) / 1000.0);
    return text;
}

// Shared by the two ways a wrong name shows itself: libcurl's error text and OpenSSL's own
// verdict.
const char* const OtherHostName = "TLS: the certificate is for another host name";

// The certificate check's verdict, by OpenSSL's X509_V_ERR numbers, which libcurl passes on.
// A chain that holds can still name other hosts: libcurl checks the name itself after it, with
// no number of its own, and its error buffer says "no alternative certificate subject name
// matches target host name 'x'" or "certificate subject name 'y' does not match target host
// name 'x'".
std::string CertificateReason(CURL* easy, const char* detail) {
    // Has to come before the verdict: when the chain holds but the name is wrong, the number says
    // nothing of it, and the switch would fall to the general reason.
    if (detail != nullptr && std::strstr(detail, "target host name") != nullptr)
        return OtherHostName;
    long verdict = 0;
    curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verdict);
    switch (verdict) {
        case 9:
            return "TLS: certificate not yet valid";
        case 10:
            return "TLS: certificate expired";
        // 18 is a lone self-signed certificate, 19 a self-signed one further up the chain.
        case 18:
        case 19:
            return "TLS: self-signed certificate";
        // In these three the issuer's certificate is missing, or the first certificate cannot be
        // verified for want of it.
        case 2:
        case 20:
        case 21:
            return "TLS: certificate of an unknown authority";
        case 23:
            return "TLS: certificate revoked";
        case 62:
            return OtherHostName;
        default:
            return "TLS: certificate not accepted";
    }
}

// libcurl has one code for a connection that failed, so the system's error number tells the causes
// apart. It stays 0 when none was recorded, which gives the general text.
std::string ConnectReason(CURL* easy) {
    long osError = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    switch (osError) {
        case ECONNREFUSED:
            return "connection refused";
        case ENETUNREACH:
            return "network unreachable";
        case EHOSTUNREACH:
            return "host unreachable";
        default:
            return "could not connect";
    }
}

}  // namespace

// Reads details of the last transfer from `easy`, so it must be called before the handle is reset
// or used for another request. `detail` is libcurl's error text and may be null or empty.
std::string NetworkReason(CURL* easy, CURLcode code, const char* detail,
                          std::chrono::milliseconds connectTimeout,
                          std::chrono::milliseconds totalTimeout) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "host not found";
        case CURLE_COULDNT_CONNECT:
            return ConnectReason(easy);
        case CURLE_OPERATION_TIMEDOUT: {
            // Before a connection stands, the connect timeout is the one that ran out.
            curl_off_t connected = 0;
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
            // With a connect timeout of 10 s and a total of 30 s, a host that never accepts gives
            // "timed out after 10 s", and one that connects but answers too slowly gives "timed
            // out after 30 s". A timeout during the name lookup counts as the first kind, since no
            // connection stands yet.
            return "timed out after " + SecondsText(connected == 0 ? connectTimeout : totalTimeout);
        }
        case CURLE_PEER_FAILED_VERIFICATION:
            return CertificateReason(easy, detail);
        case CURLE_SSL_CONNECT_ERROR:
            return "TLS: handshake failed";
        case CURLE_GOT_NOTHING:
            return "the server closed the connection without an answer";
        // A break while sending and one while receiving read the same to the user.
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return "connection reset";
        case CURLE_PARTIAL_FILE:
            return "the answer ended early";
        case CURLE_BAD_CONTENT_ENCODING:
            return "the body could not be decompressed";
        case CURLE_WEIRD_SERVER_REPLY:
            return "the server's answer is not HTTP";
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return "not a web address";
        default:
            break;
    }
    // Codes without a phrase above fall back to libcurl's own words, first those for this
    // transfer, then the general ones for the code. Either is copied into the returned string, so
    // the result does not depend on the caller's buffer.
    return detail != nullptr && detail[0] != '\0' ? detail : curl_easy_strerror(code);
}

std::string StatusText(long status) {
    // Stays null for a status that is not listed, which decides the form of the result at the end.
    const char* phrase = nullptr;
    // Lists redirects and errors only; a success such as 200 has no phrase here and comes out as
    // "HTTP 200".
    switch (status) {
        case 300:
            phrase = "Multiple Choices";
            break;
        case 301:
            phrase = "Moved Permanently";
            break;
        case 302:
            phrase = "Found";
            break;
        case 303:
            phrase = "See Other";
            break;
        case 304:
            phrase = "Not Modified";
            break;
        case 307:
            phrase = "Temporary Redirect";
            break;
        case 308:
            phrase = "Permanent Redirect";
            break;
        case 400:
            phrase = "Bad Request";
            break;
        case 401:
            phrase = "Unauthorized";
            break;
        case 402:
            phrase = "Payment Required";
            break;
        case 403:
            phrase = "Forbidden";
            break;
        case 404:
            phrase = "Not Found";
            break;
        case 405:
            phrase = "Method Not Allowed";
            break;
        case 406:
            phrase = "Not Acceptable";
            break;
        case 408:
            phrase = "Request Timeout";
            break;
        case 409:
            phrase = "Conflict";
            break;
        case 410:
            phrase = "Gone";
            break;
        case 411:
            phrase = "Length Required";
            break;
        case 412:
            phrase = "Precondition Failed";
            break;
        case 413:
            phrase = "Content Too Large";
            break;
        case 414:
            phrase = "URI Too Long";
            break;
        case 415:
            phrase = "Unsupported Media Type";
            break;
        case 416:
            phrase = "Range Not Satisfiable";
            break;
        case 418:
            phrase = "I'm a teapot";
            break;
        case 421:
            phrase = "Misdirected Request";
            break;
        case 422:
            phrase = "Unprocessable Content";
            break;
        case 425:
            phrase = "Too Early";
            break;
        case 426:
            phrase = "Upgrade Required";
            break;
        case 428:
            phrase = "Precondition Required";
            break;
        case 429:
            phrase = "Too Many Requests";
            break;
        case 431:
            phrase = "Request Header Fields Too Large";
            break;
        case 451:
            phrase = "Unavailable For Legal Reasons";
            break;
        case 500:
            phrase = "Internal Server Error";
            break;
        case 501:
            phrase = "Not Implemented";
            break;
        case 502:
            phrase = "Bad Gateway";
            break;
        case 503:
            phrase = "Service Unavailable";
            break;
        case 504:
            phrase = "Gateway Timeout";
            break;
        case 505:
            phrase = "HTTP Version Not Supported";
            break;
        case 507:
            phrase = "Insufficient Storage";
            break;
        case 508:
            phrase = "Loop Detected";
            break;
        case 511:
            phrase = "Network Authentication Required";
            break;
        default:
            break;
    }
    const std::string number = std::to_string(status);
    // 404 gives "404 Not Found", while an unlisted 599 gives "HTTP 599".
    return phrase != nullptr ? number + ' ' + phrase : "HTTP " + number;
}

std::string AnswerReason(const HttpResponse& response) {
    // Status 0 means that no answer came, so the reason is the stored error; if that is empty, so
    // is the reason.
    std::string reason = response.status == 0 ? response.error : StatusText(response.status);
    // `tries` counts the first request too, so 1 adds nothing, and a 503 after two retries reads
    // "503 Service Unavailable (3 tries)".
    if (response.tries > 1) reason += " (" + std::to_string(response.tries) + " tries)";
    return reason;
}

}  // namespace tarnwick
