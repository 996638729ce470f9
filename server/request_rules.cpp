#include "server/request_rules.h"

#include <algorithm>
#include <boost/beast/core.hpp>
#include <boost/url.hpp>
#include <boost/url/grammar.hpp>
#include <cctype>
#include <iostream>
#include <optional>
#include <vector>

#include "server/compression.h"

namespace brivomar::server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace urls = boost::urls;
namespace grammar = urls::grammar;

/// A token of HTTP, which names a media type, a coding or a field.
constexpr grammar::lut_chars kTokenChars(
    "!#$%&'*+-.^_`|~0123456789"
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

/// Whether a weight of Accept-Encoding, "0" to "1" in steps of 0.001, is nought.
bool isNought(std::string_view weight) {
    return weight.starts_with('0') && weight.find_first_not_of("0.") == std::string_view::npos;
}

/// The codings of every Content-Encoding field, in the order that they were applied, but for
/// identity, which changes nothing.
std::vector<std::string> contentCodings(const RequestHead& head) {
    std::vector<std::string> codings;
    const auto [first, last] = head.equal_range(http::field::content_encoding);
    for (auto field = first; field != last; ++field) {
        const http::opt_token_list list(field->value());
        if (!http::validate_list(list)) {
            throw Refusal(Status::UnsupportedMediaType, "the body's coding cannot be read");
        }
        for (const auto coding : list) {
            if (!beast::iequals(coding, "identity")) codings.emplace_back(coding);
        }
    }
    return codings;
}

/// Each proxy of a chain appends its own entry; the first is the one that faced the client.
std::string_view firstEntry(std::string_view list) {
    return list.substr(0, list.find_first_of(", "));
}

/// Whether `host` is a host with or without a port, as Host gives it: an authority without a user,
/// whose brackets hold an IP address of version 6 or later.
bool isHostAndPort(std::string_view host) {
    const auto authority = urls::parse_authority(host);
    return authority && !authority->has_userinfo();
}

/// The host that a proxy says the client asked for, if any.
std::string_view forwardedHost(const RequestHead& head) {
    return firstEntry(head["X-Forwarded-Host"]);
}

}  // namespace

// The text must end in a null byte: Boost.URL 1.81 measures the text that a params_view is given
// with strlen before it keeps to the view's own length, and would read past a buffer's end.
std::map<std::string, std::string> formVariables(const std::string& form) {
    urls::encoding_opts plusIsSpace;
    plusIsSpace.space_as_plus = true;
    std::map<std::string, std::string> variables;
    try {
        for (const urls::param& param : urls::params_view(form, plusIsSpace)) {
            variables.emplace(param.key, param.value);
        }
    } catch (const boost::system::system_error&) {
        throw Refusal(Status::BadRequest, "the form cannot be read");
    }
    return variables;
}

bool isMultipartForm(std::string_view contentType) {
    if (contentType.empty()) return false;
    static constexpr grammar::lut_chars kSpace(" \t");
    // type "/" subtype, and then either nothing or parameters, which begin with OWS ";".
    static constexpr auto kMediaType = grammar::tuple_rule(
        grammar::token_rule(kTokenChars), grammar::squelch(grammar::delim_rule('/')),
        grammar::token_rule(kTokenChars),
        grammar::squelch(grammar::optional_rule(grammar::token_rule(kSpace))));
    const char* next = contentType.data();
    const auto type = grammar::parse(next, contentType.data() + contentType.size(), kMediaType);
    if (!type) throw Refusal(Status::UnsupportedMediaType, "the body's type cannot be read");
    if (next != contentType.data() + contentType.size() && *next != ';') {
        throw Refusal(Status::UnsupportedMediaType, "the body's type cannot be read");
    }
    const auto& [name, subtype] = *type;
    return beast::iequals(name, "multipart") && beast::iequals(subtype, "form-data");
}

std::string plainBody(const RequestHead& head) {
    const std::vector<std::string> codings = contentCodings(head);
    if (codings.empty()) return head.body();
    const auto& coding = codings.front();
    if (codings.size() > 1 ||
        !(beast::iequals(coding, "gzip") || beast::iequals(coding, "x-gzip") ||
          beast::iequals(coding, "deflate"))) {
        throw Refusal(Status::UnsupportedMediaType, "the body must be sent plain or in gzip");
    }
    Inflated inflated = decompress(head.body(), kMaxBodyBytes);
    if (inflated.outcome == Inflated::Outcome::TooLarge) {
        throw Refusal(Status::TooLarge, "the body is too large");
    }
    if (inflated.outcome != Inflated::Outcome::Whole) {
        throw Refusal(Status::BadRequest, "the body cannot be read");
    }
    return std::move(inflated.bytes);
}

void checkHead(const RequestHead& head) {
    // The app never frames a body otherwise, and a length that a proxy and this server could read
    // apart from each other is the one framing that they cannot.
    if (head.count(http::field::transfer_encoding) != 0) {
        throw Refusal(Status::LengthRequired, "the body needs a Content-Length");
    }
    if (head.method() == http::verb::post) {
        if (isMultipartForm(head[http::field::content_type])) {
            throw Refusal(Status::UnsupportedMediaType, "the body must be form-encoded");
        }
        if (!head.has_content_length()) {
            throw Refusal(Status::LengthRequired, "the body needs a Content-Length");
        }
    }
    // Which host a request names must not depend on which of two fields a reader takes.
    const std::size_t hosts = head.count(http::field::host);
    if (hosts > 1 || (hosts == 0 && head.version() >= 11)) {
        throw Refusal(Status::BadRequest, "the request must name its host once");
    }
    for (const std::string_view host :
         {forwardedHost(head), std::string_view(head[http::field::host])}) {
        if (!host.empty() && !isHostAndPort(host)) {
            throw Refusal(Status::BadRequest, "bad Host header");
        }
    }
}

bool wantsGoAhead(const RequestHead& head) {
    return head.version() >= 11 && beast::iequals(head[http::field::expect], "100-continue");
}

urls::url_view readTarget(const std::string& target) {
    if (target.starts_with('/')) {
        // Read as a path, so that "//a/b" names no host.
        if (const auto path = urls::parse_origin_form(target)) return *path;
    } else if (const auto address = urls::parse_absolute_uri(target);
               address && address->has_authority() &&
               (address->scheme_id() == urls::scheme::http ||
                address->scheme_id() == urls::scheme::https)) {
        return *address;
    }
    throw Refusal(Status::BadRequest, "the address cannot be read");
}

Request translate(RequestHead& in, const std::function<std::string()>& reached) {
    const std::string target(in.target());
    const urls::url_view address = readTarget(target);
    std::string host(forwardedHost(in));
    // A target in absolute form names the host in place of Host.
    if (host.empty()) host = address.encoded_host_and_port();
    if (host.empty()) host = in[http::field::host];
    // HTTP/1.0 may name none, and then means the server that it reached.
    if (host.empty()) host = reached();
    const bool isSecure = firstEntry(in["X-Forwarded-Proto"]) == "https";
    Request request{.method = std::string(in.method_string()),
                    .path = address.path().empty() ? "/" : address.path(),
                    .target = target,
                    .origin = (isSecure ? "https://" : "http://") + host};
    // A field sent more than once is one list, as if it had been sent once with commas.
    for (const auto& header : in) {
        std::string name(header.name_string());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const auto [entry, isNew] = request.headers.try_emplace(std::move(name), header.value());
        if (!isNew) entry->second.append(", ").append(header.value());
    }
    if (in.method() == http::verb::post) {
        request.body = plainBody(in);
        request.fields = formVariables(request.body);
    } else {
        request.fields = formVariables(std::string(address.encoded_query()));
    }
    return request;
}

Reply excuse(const Refusal& refusal) {
    return {.status = refusal.status, .body = std::string(refusal.what()) + '\n'};
}

Reply replyOrExcuse(const std::function<Reply()>& makeReply) {
    try {
        return makeReply();
    } catch (const Refusal& refusal) {
        return excuse(refusal);
    } catch (const std::exception& error) {
        std::cerr << "brivomar-server: " + std::string(error.what()) + '\n';
        return {.status = Status::ServerError, .body = "the server failed\n"};
    }
}

Reply refusalOf(const beast::error_code& error) {
    if (error == http::error::body_limit) {
        return excuse(Refusal(Status::TooLarge, "the body is too large"));
    }
    return excuse(Refusal(Status::BadRequest, "the request cannot be read: " + error.message()));
}

std::size_t headLength(std::string_view bytes, std::size_t searched) {
    // The end is an empty line, after a line that ends in a line feed, with or without its carriage
    // return; one of the first bytes looked through may have begun it.
    for (std::size_t feed = bytes.find('\n', searched < 2 ? 0 : searched - 2);
         feed != std::string_view::npos; feed = bytes.find('\n', feed + 1)) {
        const std::string_view after = bytes.substr(feed + 1);
        if (after.starts_with('\n')) return feed + 2;
        if (after.starts_with("\r\n")) return feed + 3;
    }
    return std::string_view::npos;
}

bool hasFoldedLine(std::string_view head) {
    for (std::size_t end = head.find("\r\n"); end != std::string_view::npos;
         end = head.find("\r\n", end + 2)) {
        if (end + 2 < head.size() && (head[end + 2] == ' ' || head[end + 2] == '\t')) return true;
    }
    return false;
}

bool takesGzip(std::string_view accepted) {
    std::optional<bool> gzip;
    std::optional<bool> any;
    for (const auto& [coding, parameters] : beast::http::ext_list(accepted)) {
        bool wanted = true;
        for (const auto& [name, value] : parameters) {
            if (beast::iequals(name, "q")) wanted = !isNought(value);
        }
        if (beast::iequals(coding, "gzip") || beast::iequals(coding, "x-gzip")) gzip = wanted;
        if (coding == "*") any = wanted;
    }
    return gzip.value_or(any.value_or(false));
}

bool namesTag(std::string_view list, std::string_view tag) {
    // entity-tag = [ "W/" ] DQUOTE *etagc DQUOTE, of which the rule yields what lies in the quotes.
    static constexpr grammar::lut_chars kTagChars([](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '!' || (byte >= '#' && byte != 0x7F);
    });
    static constexpr auto kEntityTag =
        grammar::tuple_rule(grammar::squelch(grammar::optional_rule(grammar::literal_rule("W/"))),
                            grammar::squelch(grammar::delim_rule('"')),
                            grammar::optional_rule(grammar::token_rule(kTagChars)),
                            grammar::squelch(grammar::delim_rule('"')));
    static constexpr grammar::lut_chars kSpace(" \t");
    static constexpr auto kSpaces =
        grammar::squelch(grammar::optional_rule(grammar::token_rule(kSpace)));
    static constexpr auto kList =
        grammar::range_rule(grammar::tuple_rule(kSpaces, kEntityTag),
                            grammar::tuple_rule(kSpaces, grammar::squelch(grammar::delim_rule(',')),
                                                kSpaces, kEntityTag),
                            1);

    const std::string_view trimmed = list.substr(0, list.find_last_not_of(" \t") + 1);
    if (trimmed == "*") return true;
    const auto sent = grammar::parse(trimmed, kList);
    if (!sent) return false;
    const std::string_view opaque = tag.substr(tag.find('"') + 1, tag.size() - tag.find('"') - 2);
    return std::any_of(sent->begin(), sent->end(),
                       [&](const auto& inQuotes) { return inQuotes.value_or("") == opaque; });
}

}  // namespace brivomar::server
