#pragma once

// The page cache: one file per fetched URL, named by the SHA-256 of the URL (so no URL can
// reach outside the folder), holding the URL, the status, the content type, the redirect
// target and the body, sealed with a checksum. A damaged or foreign entry reads as missing.

#include <QString>
#include <optional>
#include <string_view>

#include "engine/http/http_response.h"

namespace tarnwick {

class PageCache {
public:
    // An empty folder switches the cache off.
    void SetFolder(const QString& folder) { folder_ = folder; }
    const QString& folder() const { return folder_; }

    // Creates the folder when it is missing and tries a write in it; empty when that worked,
    // else a sentence for the user that says so.
    QString CheckWritable() const;

    std::optional<HttpResponse> Read(std::string_view url) const;
    // Empty when the entry was written, else a sentence for the user that says why not.
    QString Write(std::string_view url, const HttpResponse& response) const;

    QString EntryPath(std::string_view url) const;

private:
    QString Problem(const QString& reason) const;

    QString folder_;
};

}  // namespace tarnwick
