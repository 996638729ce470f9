#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

#include "server/compression.h"
#include "server/request_rules.h"

namespace brivomar::server {
namespace {

namespace http = boost::beast::http;

/// `text`, a whole request, as the HTTP library reads it.
RequestHead headOf(const std::string& text) {
    http::request_parser<http::string_body> parser;
    parser.eager(true);
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(text), error);
    if (error || !parser.is_done()) throw std::invalid_argument("unreadable: " + text);
    return parser.release();
}

/// The status that `rule` turns a request down with, or 200 if it lets the request through.
template <typename Rule>
int statusOf(const Rule& rule) {
    try {
        rule();
        return 200;
    } catch (const Refusal& refusal) {
        return static_cast<int>(refusal.status);
    }
}

const std::string kPost = "POST /submitAir.php HTTP/1.1\r\nHost: x\r\n";

TEST(ServerRequestRules, AHeadMustFrameItsBodyByALengthAndNameOneHost) {
    const struct {
        std::string head;
        int status;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET / HTTP/1.0\r\n\r\n", 200},
        {"GET / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: x\r\nHost: x\r\n\r\n", 400},
        {"GET / HTTP/1.0\r\nHost: x\r\nhost: y\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: [::1]:8080\r\n\r\n", 200},
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", 200},
        // Brackets hold an address of IP version 6, and only they hold one.
        {"GET / HTTP/1.1\r\nHost: ]]::[[\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: [x]\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: [::1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: ::1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: x:8o\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a/b?c\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: u@x\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Forwarded-Host: a/b\r\n\r\n", 400},
        {kPost + "Content-Length: 1\r\n\r\na", 200},
        {kPost + "\r\n", 411},
        {kPost + "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n", 411},
        {"GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411},
        {kPost + "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 1\r\n\r\na",
         415},
        // The type is read before the length.
        {kPost + "Content-Type: multipart/form-data\r\n\r\n", 415},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(statusOf([&] { checkHead(headOf(test.head)); }), test.status) << test.head;
    }
}

TEST(ServerRequestRules, OnlyAnHttp11ClientWaitsToBeToldToGoOn) {
    EXPECT_TRUE(wantsGoAhead(headOf(kPost + "Expect: 100-Continue\r\n\r\n")));
    EXPECT_FALSE(wantsGoAhead(headOf(kPost + "\r\n")));
    EXPECT_FALSE(wantsGoAhead(headOf(kPost + "Expect: something\r\n\r\n")));
    EXPECT_FALSE(
        wantsGoAhead(headOf("POST /submitAir.php HTTP/1.0\r\nExpect: 100-continue\r\n\r\n")));
}

TEST(ServerRequestRules, ABodyIsReadPlainOrInOneGzipAndWithinTheLimit) {
    const std::string form = "nickname=A&score=1&gameid=240";
    const auto post = [&](const std::string& fields, const std::string& body) {
        return headOf(kPost + fields + "Content-Length: " + std::to_string(body.size()) +
                      "\r\n\r\n" + body);
    };
    const struct {
        std::string fields, body;
        int status;
    } cases[] = {
        {"", form, 200},
        {"Content-Encoding: identity\r\n", form, 200},
        {"Content-Encoding: GZIP\r\n", gzip(form), 200},
        {"Content-Encoding: x-gzip\r\nContent-Encoding: identity\r\n", gzip(form), 200},
        {"Content-Encoding: gzip, gzip\r\n", gzip(gzip(form)), 415},
        {"Content-Encoding: gzip\r\nContent-Encoding: gzip\r\n", gzip(gzip(form)), 415},
        {"Content-Encoding: br\r\n", form, 415},
        {"Content-Encoding: gzip;\r\n", form, 415},
        {"Content-Encoding: gzip\r\n", form, 400},
        {"Content-Encoding: gzip\r\n", gzip(std::string(kMaxBodyBytes + 1, 'a')), 413},
    };
    for (const auto& test : cases) {
        std::string plain;
        EXPECT_EQ(statusOf([&] { plain = plainBody(post(test.fields, test.body)); }), test.status)
            << test.fields;
        if (test.status == 200) {
            EXPECT_EQ(plain, form) << test.fields;
        }
    }
}

TEST(ServerRequestRules, OnlyAMultipartFormIsATypeThatItDoesNotRead) {
    const struct {
        std::string contentType;
        int status;
        bool isMultipart;
    } cases[] = {
        {"", 200, false},
        {"application/x-www-form-urlencoded", 200, false},
        {"application/x-www-form-urlencoded; charset=utf-8", 200, false},
        {"Multipart/Form-Data", 200, true},
        {"multipart/form-data \t; boundary=x", 200, true},
        {"multipart/mixed", 200, false},
        {"multipart /form-data", 415, false},
        {"multipart/form-data x", 415, false},
        {"text", 415, false},
    };
    for (const auto& test : cases) {
        bool found = false;
        EXPECT_EQ(statusOf([&] { found = isMultipartForm(test.contentType); }), test.status)
            << test.contentType;
        EXPECT_EQ(found, test.isMultipart) << test.contentType;
    }
}

TEST(ServerRequestRules, ATargetIsAPathFromTheRootOrAnAddressOfThisServersSchemes) {
    const struct {
        std::string target, path;
    } cases[] = {
        {"/loadAir.php?gameid=1", "/loadAir.php"},
        {"/a%20b", "/a b"},
        {"//a/b", "//a/b"},
        {"http://x/y?z", "/y"},
        {"HTTPS://x", ""},
        {"ftp://x/y", "refused"},
        {"x/y", "refused"},
        {"*", "refused"},
        {"http:/y", "refused"},
        {"/a b", "refused"},
    };
    for (const auto& test : cases) {
        std::string read = "refused";
        statusOf([&] { read = readTarget(test.target).path(); });
        EXPECT_EQ(read, test.path) << test.target;
    }
}

TEST(ServerRequestRules, AFormGivesEachNameItsFirstValue) {
    using Form = std::map<std::string, std::string>;
    const struct {
        std::string text;
        Form variables;
    } cases[] = {
        {"", {}},
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=1&a=2", {{"a", "1"}}},
        {"nick=A+B%21&x", {{"nick", "A B!"}, {"x", ""}}},
        {"a=%zz", {}},
    };
    for (const auto& test : cases) {
        Form read;
        const int status = statusOf([&] { read = formVariables(test.text); });
        EXPECT_EQ(read, test.variables) << test.text;
        EXPECT_EQ(status, test.text == "a=%zz" ? 400 : 200) << test.text;
    }
}

TEST(ServerRequestRules, AFieldSentTwiceIsOneListAndTheOriginIsWhereTheClientSeesTheServer) {
    const auto reached = [] { return std::string("10.0.0.1:80"); };
    RequestHead head = headOf(
        "GET /x?a=1 HTTP/1.1\r\nHost: h\r\nIf-None-Match: \"a\"\r\nif-none-match: \"b\"\r\n\r\n");
    const Request request = translate(head, reached);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/x");
    EXPECT_EQ(request.target, "/x?a=1");
    EXPECT_EQ(request.field("a"), "1");
    EXPECT_EQ(request.header("host"), "h");
    EXPECT_EQ(request.header("if-none-match"), "\"a\", \"b\"");
    EXPECT_EQ(request.origin, "http://h");

    const struct {
        std::string fields, origin;
    } cases[] = {
        {"Host: h:8080\r\n", "http://h:8080"},
        {"Host: h\r\nX-Forwarded-Proto: https, http\r\nX-Forwarded-Host: p.example, h\r\n",
         "https://p.example"},
        {"X-Forwarded-Host: p.example\r\n", "http://p.example"},
        {"", "http://10.0.0.1:80"},
    };
    for (const auto& [fields, origin] : cases) {
        RequestHead old = headOf("GET / HTTP/1.0\r\n" + fields + "\r\n");
        EXPECT_EQ(translate(old, reached).origin, origin) << fields;
    }
    // A target in absolute form names the host in place of Host, but not of a proxy's.
    RequestHead absolute = headOf("GET http://t.example:81/x?a=2 HTTP/1.1\r\nHost: h\r\n\r\n");
    const Request named = translate(absolute, reached);
    EXPECT_EQ(named.origin, "http://t.example:81");
    EXPECT_EQ(named.path, "/x");
    EXPECT_EQ(named.field("a"), "2");
    RequestHead proxied =
        headOf("GET http://t.example/x HTTP/1.1\r\nHost: h\r\nX-Forwarded-Host: p.example\r\n\r\n");
    EXPECT_EQ(translate(proxied, reached).origin, "http://p.example");
}

TEST(ServerRequestRules, AHeadEndsAtItsFirstEmptyLineHoweverItsBytesCame) {
    const struct {
        std::string bytes;
        std::size_t length;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\nbody", 27},
        {"GET / HTTP/1.1\nHost: x\n\n", 24},
        {"GET / HTTP/1.1\r\nHost: x\n\r\n", 26},
        {"GET / HTTP/1.1\r\nHost: x\r\n", std::string::npos},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r", std::string::npos},
        {"\r\n", std::string::npos},
        {"", std::string::npos},
    };
    for (const auto& [bytes, length] : cases) {
        EXPECT_EQ(headLength(bytes), length) << bytes;
        // A byte at a time, each read looked through once.
        std::size_t found = std::string::npos;
        for (std::size_t size = 1; size <= bytes.size() && found == std::string::npos; ++size) {
            found = headLength(std::string_view(bytes).substr(0, size), size - 1);
        }
        EXPECT_EQ(found, length) << bytes;
    }
}

TEST(ServerRequestRules, OnlyALineThatBeginsWithBlankSpaceIsFolded) {
    EXPECT_FALSE(hasFoldedLine("GET / HTTP/1.1\r\nA: b c\r\n\r\n"));
    EXPECT_TRUE(hasFoldedLine("GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n"));
    EXPECT_TRUE(hasFoldedLine("GET / HTTP/1.1\r\nA: b\r\n\tc\r\n\r\n"));
}

TEST(ServerRequestRules, EachFailureHasItsStatus) {
    EXPECT_EQ(refusalOf(http::error::body_limit).status, Status::TooLarge);
    EXPECT_EQ(refusalOf(http::error::bad_version).status, Status::BadRequest);
    const Reply refused =
        replyOrExcuse([]() -> Reply { throw Refusal(Status::NotFound, "not here"); });
    EXPECT_EQ(refused.status, Status::NotFound);
    EXPECT_EQ(refused.body, "not here\n");
    const Reply failed = replyOrExcuse([]() -> Reply { throw std::runtime_error("disk"); });
    EXPECT_EQ(failed.status, Status::ServerError);
    EXPECT_EQ(failed.body, "the server failed\n");
}

TEST(ServerRequestRules, GzipIsTakenByNameOrByStarWithAWeightAboveNought) {
    const struct {
        std::string accepted;
        bool takes;
    } cases[] = {
        {"gzip", true},
        {"deflate, GZIP;q=0.5", true},
        {"*", true},
        {"gzip;q=0", false},
        {"gzip;q=0.000, *", false},
        {"*;q=0", false},
        {"br", false},
        {"", false},
        {"x-gzip", true},
    };
    for (const auto& [accepted, takes] : cases) {
        EXPECT_EQ(takesGzip(accepted), takes) << accepted;
    }
}

TEST(ServerRequestRules, ATagListNamesATagWithoutItsMarkOfWeakness) {
    const std::string tag = "W/\"42\"";
    const struct {
        std::string list;
        bool names;
    } cases[] = {
        {tag, true},      {"\"42\"", true}, {"*", true},          {"\"1\" ,W/\"42\"", true},
        {"\"1\"", false}, {"42", false},    {"x, \"42\"", false}, {"", false},
    };
    for (const auto& [list, names] : cases) {
        EXPECT_EQ(namesTag(list, tag), names) << list;
    }
}

}  // namespace
}  // namespace brivomar::server
