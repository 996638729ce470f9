/*
 * Looks up the values of a request and builds form-encoded replies, whose pairs stand in the order
 * they were added.
 */
#include "server/message.h"

#include "server/text.h"

namespace brivomar::server {
namespace {

std::string valueOf(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    // An absent name and an empty value look alike here; a caller that must tell them apart asks
    // the map itself, as readBoard does.
    return found == values.end() ? std::string() : found->second;
}

}  // namespace

std::string Request::field(const std::string& name) const {
    return valueOf(fields, name);
}

std::string Request::header(const std::string& name) const {
    // The keys are lower-case and compared exactly, so `name` must be lower-case too.
    return valueOf(headers, name);
}

void FormReply::add(std::string_view name, std::string_view value) {
    if (!body.empty()) body += '&';
    // Only the value is encoded; the name goes in as given.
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
