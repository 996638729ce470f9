#include "server/message.h"

#include "server/text.h"

namespace brivomar::server {
namespace {

std::string valueOf(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

/// Each proxy of a chain appends its own entry; the first is the one that faced the client.
std::string firstEntry(const std::string& list) {
    return list.substr(0, list.find_first_of(", "));
}

}  // namespace

std::string Request::field(const std::string& name) const {
    return valueOf(fields, name);
}

std::string Request::header(const std::string& name) const {
    return valueOf(headers, name);
}

std::string Request::origin() const {
    std::string host = firstEntry(header("x-forwarded-host"));
    if (host.empty()) host = header("host");
    if (!isAlphanumeric(host, "-._:[]")) throw Refusal(Status::BadRequest, "bad Host header");
    return (firstEntry(header("x-forwarded-proto")) == "https" ? "https://" : "http://") + host;
}

void FormReply::add(std::string_view name, std::string_view value) {
    if (!body.empty()) body += '&';
    body.append(name).append("=").append(percentEncode(value));
}

void FormReply::add(std::string_view name, std::size_t row, std::string_view value) {
    add(std::string(name) + std::to_string(row), value);
}

Reply FormReply::reply() const {
    // Table requests always have the same address, so a cache would go on showing old scores.
    return {.mediaType = "application/x-www-form-urlencoded",
            .body = body,
            .headers = {{"Cache-Control", "no-store"}}};
}

}  // namespace brivomar::server
