/*
 * Turns rule text into a SiteRule and produces the bodies, types and encodings a reply is made of,
 * without any socket. Fixed bodies are encoded whole in memory by Encoded, while a FillerStream
 * makes its body piece by piece: Next draws plain text from Plain and, for gzip, passes it through
 * one zlib stream kept between calls. Unknown encodings, unknown rule words and failures of the
 * compressors are reported as exceptions.
 */
#include "testsite/site_reply.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tarnwick::testsite {

namespace {

// gzip, or the zlib format that HTTP calls "deflate".
std::string Deflate(const std::string& data, bool gzip) {
    z_stream stream{};
    // Window bits of 15 ask zlib for its own wrapper; adding 16 asks for the gzip header and
    // trailer instead.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // The bound is taken after deflateInit2 because it depends on the stream's settings. It leaves
    // room for the whole result, so one call with Z_FINISH must reach Z_STREAM_END, and anything
    // else is a failure.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

std::string Brotli(const std::string& data) {
    // The encoder takes size as the room in out and overwrites it with the length written, which
    // the resize below relies on.
    std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
    std::string out(size, '\0');
    if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                               data.size(), reinterpret_cast<const uint8_t*>(data.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        throw std::runtime_error("brotli failed");
    out.resize(size);
    return out;
}

}  // namespace

std::string AsciiLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 410:
            return "Gone";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string TypeByExtension(const std::string& path) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html"},      {".htm", "text/html"},       {".txt", "text/plain"},
        {".css", "text/css"},        {".js", "text/javascript"},  {".png", "image/png"},
        {".jpg", "image/jpeg"},      {".gif", "image/gif"},       {".pdf", "application/pdf"},
        {".xml", "application/xml"}, {".zip", "application/zip"}, {".json", "application/json"},
    };
    if (path.empty() || path.back() == '/') return "text/html";
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: in "/v1.2/readme" the dot is at 3 and the
    // slash at 5, so the name has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "application/octet-stream";
    const auto found = types.find(AsciiLowered(path.substr(dot)));
    return found == types.end() ? "application/octet-stream" : found->second;
}

std::string Encoded(const std::string& data, const std::string& encoding) {
    if (encoding == "gzip" || encoding == "deflate") return Deflate(data, encoding == "gzip");
    if (encoding == "br") return Brotli(data);
    throw std::invalid_argument("unknown encoding: " + encoding);
}

// left_ counts plain bytes, the start text included, even when the output is compressed. A null
// zip_ marks an uncompressed stream.
FillerStream::FillerStream(std::string start, std::uint64_t total, bool gzip)
    : start_(std::move(start)), left_(total) {
    if (!gzip) return;
    zip_ = std::make_unique<z_stream>();
    if (deflateInit2(zip_.get(), Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2 failed");
}

FillerStream::~FillerStream() {
    if (zip_) deflateEnd(zip_.get());
}

std::string FillerStream::Plain(std::size_t most) {
    static const std::string filler = [] {
        std::string text;
        while (text.size() < 64 * 1024) text += "<p>Filler text.</p>\n";
        return text;
    }();
    // The start text goes first and filler takes up the rest. With an empty start and a total of
    // 100000, the first piece of 65536 leaves 34464; the second is filled to 65536, cut to 34464
    // and brings left_ to 0. A start longer than the total is cut as well, and kEndless is never
    // counted down.
    std::string out = start_.substr(0, most);
    start_.erase(0, out.size());
    while (out.size() < most && left_ > out.size()) out += filler.substr(0, most - out.size());
    if (left_ != kEndless) {
        if (out.size() > left_) out.resize(static_cast<std::size_t>(left_));
        left_ -= out.size();
    }
    return out;
}

std::string FillerStream::Next() {
    constexpr std::size_t kPiece = 64 * 1024;
    if (!zip_) return left_ == 0 ? std::string() : Plain(kPiece);
    // Compressed output comes in bursts: feed plain text until some is there.
    std::string out(deflateBound(zip_.get(), kPiece), '\0');
    // The compressor may take a whole piece and give nothing back yet. Returning then would hand
    // out an empty string, which callers read as the end of the body, so the loop feeds on until
    // there is output.
    while (!zipEnded_) {
        std::string plain = Plain(kPiece);
        zip_->next_in = reinterpret_cast<Bytef*>(plain.data());
        zip_->avail_in = static_cast<uInt>(plain.size());
        zip_->next_out = reinterpret_cast<Bytef*>(out.data());
        zip_->avail_out = static_cast<uInt>(out.size());
        // Read after Plain has lowered left_, so the final piece itself goes in with Z_FINISH.
        // Should the output fill before the trailer is out, zipEnded_ stays false and the next
        // call goes on finishing with an empty piece.
        const bool last = left_ == 0;
        const int result = deflate(zip_.get(), last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR || zip_->avail_in != 0)
            throw std::runtime_error("deflate failed");
        zipEnded_ = result == Z_STREAM_END;
        const std::size_t made = out.size() - zip_->avail_out;
        if (made > 0) {
            out.resize(made);
            return out;
        }
    }
    return {};
}

std::string PseudoRandomBytes(std::size_t count) {
    std::string out(count, '\0');
    // The seed must not be zero, because this xorshift would then stay at zero. A shorter result
    // is a prefix of a longer one.
    std::uint32_t state = 2463534242u;
    for (char& c : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state & 0xFF);
    }
    return out;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a full escape is decoded: "%41" becomes "A", while "%4" at the end or "%zz" is
        // copied as it stands. A plus sign is kept, too.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

SiteRule ParseRuleWords(const std::string& words) {
    SiteRule rule;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        // The split is at the first equals sign, so "cookie=name=value" keeps "name=value" whole.
        // A word without one has an empty value, enough for flags such as hold, while a numeric
        // key then throws. A repeated key takes its last value, and reset, stall and hang
        // overwrite one another in the same field.
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        if (key == "status")
            rule.status = std::stoi(value);
        else if (key == "location")
            rule.location = value;
        else if (key == "delay")
            rule.delayMs = std::stoi(value);
        else if (key == "type")
            rule.type = value;
        else if (key == "charset")
            rule.charset = value;
        else if (key == "encoding")
            rule.encoding = value;
        else if (key == "retry-after")
            rule.retryAfter = std::stoi(value);
        else if (key == "header")
            rule.header = value;
        else if (key == "times")
            rule.times = std::stoi(value);
        else if (key == "pad")
            rule.padTo = std::stoul(value);
        else if (key == "random")
            rule.randomBytes = std::stoul(value);
        else if (key == "slow")
            rule.slowMs = std::stoi(value);
        else if (key == "reset")
            rule.fault = SiteRule::Fault::Reset;
        else if (key == "stall")
            rule.fault = SiteRule::Fault::Stall;
        else if (key == "hang")
            rule.fault = SiteRule::Fault::Hang;
        else if (key == "hold")
            rule.held = true;
        else if (key == "basic")
            rule.basicAuth = value;
        else if (key == "cookie")
            rule.cookie = value;
        else if (key == "head")
            rule.headStatus = std::stoi(value);
        else if (key == "length")
            rule.declaredLength = std::stoull(value);
        else if (key == "endless")
            rule.endless = true;
        else if (key == "bomb")
            rule.bombBytes = std::stoull(value);
        else
            throw std::invalid_argument("unknown rule word: " + word);
    }
    return rule;
}

}  // namespace tarnwick::testsite
