#pragma once

#include <boost/beast/http.hpp>
#include <boost/url/url_view.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/message.h"

namespace brivomar::server {

/// What HTTP means to this server: how a request must be framed, which codings and types of body
/// it reads, which targets it serves, and how a refusal is answered. Plain functions, so that each
/// rule holds for every request that the listener reads, and may be tried on its own.

/// A request as the HTTP library reads it, with its body whole.
using RequestHead = boost::beast::http::request<boost::beast::http::string_body>;

inline constexpr std::size_t kMaxBodyBytes = 1024;
/// Far more than the app or a browser sends before the body.
inline constexpr std::uint32_t kMaxHeadBytes = 16 * 1024;

/// The variables of a form-encoded text, where '+' stands for a space. Of a name sent twice, the
/// first value counts.
std::map<std::string, std::string> formVariables(const std::string& form);

/// Whether a Content-Type names a multipart form, whose parts this server does not read. One that
/// cannot be read is refused too.
bool isMultipartForm(std::string_view contentType);

/// The body as it was before the client compressed it, which may not exceed the limit either.
std::string plainBody(const RequestHead& head);

/// What a request's head must say before its body is worth reading, such as one host that can be
/// read, as Host or as a proxy's X-Forwarded-Host.
void checkHead(const RequestHead& head);

/// Whether the client waits to be told to send its body: HTTP/1.0 knows no such reply.
bool wantsGoAhead(const RequestHead& head);

/// The target's path and query, if it is a path from the root or an address of this server's
/// schemes: no other form names a file or a script here.
boost::urls::url_view readTarget(const std::string& target);

/// The request as the handlers read it, from a head that `checkHead` let through, which came to
/// the server at the address that `reached` gives, such as "127.0.0.1:8080".
Request translate(RequestHead& in, const std::function<std::string()>& reached);

Reply excuse(const Refusal& refusal);

/// What `makeReply` returns, or the reply to what it threw.
Reply replyOrExcuse(const std::function<Reply()>& makeReply);

/// The reply to a head that the parser turned down.
Reply refusalOf(const boost::beast::error_code& error);

/// How long the head that begins `bytes` is, through the empty line that ends it, or npos if it has
/// not ended yet. The first `searched` bytes, already looked through, held no end, so that a head
/// that comes a byte at a time costs a look at each byte once.
std::size_t headLength(std::string_view bytes, std::size_t searched = 0);

/// Whether a head that the parser took holds a line folded onto the one before, which the parser
/// joins with a space. Only in a fold can a line of a well-formed head begin with a space or tab.
bool hasFoldedLine(std::string_view head);

/// Whether a client that sent `accepted` as its Accept-Encoding takes gzip: named with a weight
/// above nought, or left to "*" with one.
bool takesGzip(std::string_view accepted);

/// Whether If-None-Match's `list` is "*" or names `tag`, compared as a GET compares tags: without
/// their marks of weak ones. A list that cannot be read names none.
bool namesTag(std::string_view list, std::string_view tag);

}  // namespace brivomar::server
