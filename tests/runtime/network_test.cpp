/*
 * Checks the form text exchanged with a server and the slots that send requests. The form tests
 * give `Variables::decode` odd bodies and read values and rows back. The request tests start
 * requests through a probe's slot, and FakeHttp collects them in order; `reply` answers them by
 * their index in that list, and the log tells which handlers heard.
 */
#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

TEST(Form, AnyTextSurvivesEncodingAndDecoding) {
    // The plus sign has to be escaped because a bare one decodes to a space; "é" is two bytes in
    // UTF-8 and so becomes two escapes.
    const std::string body = encodeForm({{"nick", "a b&c=d+%é"}, {"score", "12"}});
    EXPECT_EQ(body, "nick=a%20b%26c%3Dd%2B%25%C3%A9&score=12");
    EXPECT_EQ(Variables::decode(body).value().get("nick"), "a b&c=d+%é");
}

TEST(Form, HostileValuesDecodeToWellFormedText) {
    // A percent sign without two hex digits after it stays as it is, so in "%zz%%41" just the end
    // turns into "A". Each byte that is no part of valid UTF-8 reads as one question mark: the
    // surrogate "%ED%A0%80" gives three.
    const std::map<std::string, std::string> values = {
        {"a+b%2fc=", "a b/c="},
        {"%", "%"},
        {"%4", "%4"},
        {"%zz%%41", "%zz%A"},
        {"%FFa%C3", "?a?"},
        {"%C0%AF", "??"},
        {"%E0%80%80", "???"},
        {"%ED%A0%80", "???"},
        {"\x80\xE2\x82", "???"},
        {"%F4%90%80%80", "????"},
        {"%F0%9F%98%80", "\U0001F600"},
    };
    for (const auto& [sent, read] : values) {
        EXPECT_EQ(Variables::decode("\n&v=" + sent + "&&v=second\r\n").value().get("v"), read);
    }
    // One bad pair spoils the whole body: "a=1&b" is refused for its second part, which has no
    // equals sign, and "=1" for its empty name.
    for (const char* page : {"Not Found", "<a href=x>", R"({"a":"b=c"})", "=1", "a=1&b"}) {
        EXPECT_FALSE(Variables::decode(page)) << page;
    }
}

TEST(Form, RowsEndAtTheCountTheLimitOrTheFirstGap) {
    using Rows = std::vector<std::vector<std::string>>;
    const auto rows = [](const std::string& cant, int most) {
        return Variables::decode("n0=A&s0=9&s1=8&n3=D&cant=" + cant).value().rows({"n", "s"}, most);
    };
    const Rows both = {{"A", "9"}, {"", "8"}};
    // Row 1 has no name but a score, and still counts; row 2 has neither and ends the list, so the
    // "D" of row 3 is not reached.
    EXPECT_EQ(rows("4", 10), both);
    EXPECT_EQ(rows("99999999999999999999999", 10), both);
    EXPECT_EQ(rows("1", 10), Rows{both[0]});
    EXPECT_EQ(rows("2", 1), Rows{both[0]});
    for (const char* cant : {"", "0", "-1", "2x", "1e9"}) EXPECT_EQ(rows(cant, 10), Rows{}) << cant;
}

class RequestTest : public StageTest {
protected:
    void reply(std::size_t index, std::optional<std::string> body) {
        stage.deliver({http.started.at(index).id, std::move(body)});
    }
    Probe& loadPicture(const std::string& address) {
        auto& node = root.add<Probe>();
        node.slot.getPicture(address, 64, [this](std::unique_ptr<Picture> picture) {
            log.emplace_back(picture ? "picture" : "none");
        });
        return node;
    }
};

TEST_F(RequestTest, ASlotHearsOnlyItsLatestRequestAndOnlyOnce) {
    Request& slot = root.add<Probe>().slot;
    slot.get("old", note("old"));
    slot.get("new", [&](const auto& body) {
        // The slot is given its next request before `body` is read below, so starting one must not
        // destroy the reply that is still being handled.
        slot.getVariables("next",
                          [this](auto read) { log.emplace_back(read ? "read" : "failed"); });
        log.push_back(body.value());
    });
    reply(0, "stale");
    reply(1, "fresh");
    reply(1, "again");
    reply(2, "<html>");
    EXPECT_EQ(taken(), (Log{"fresh", "failed"}));
    EXPECT_EQ(http.cancelled, std::vector{http.started[0].id});
}

TEST_F(RequestTest, APostReportsItsOutcomeAndGoesOnWhenItsOwnerIsGone) {
    auto& node = root.add<Probe>();
    const auto done = [this](bool took) { log.emplace_back(took ? "sent" : "failed"); };
    node.slot.post("board", {{"score", "1"}}, done);
    reply(0, std::nullopt);
    node.slot.post("board", {{"score", "2"}}, done);
    reply(1, "");
    node.slot.post("board", {{"score", "3"}}, done);
    node.remove();
    wait(0ms);
    reply(2, "");
    EXPECT_EQ(taken(), (Log{"failed", "sent"}));
    EXPECT_EQ(http.started[2].form, "score=3");
    // A post outlives its node: the request goes on, and just its outcome is no longer reported.
    EXPECT_TRUE(http.cancelled.empty());
}

TEST_F(RequestTest, PicturesLoadAFewAtATimeAndEveryEndMakesRoomForTheNext) {
    std::vector<Probe*> nodes(8);
    for (int index = 0; index < 8; ++index) nodes[index] = &loadPicture(numbered("https:", index));
    EXPECT_EQ(http.started.size(), 4U);

    nodes[4]->remove();
    wait(0ms);
    nodes[0]->remove();
    wait(0ms);
    reply(0, "picture");
    // Picture 4 left the queue before its turn and request 0 has ended, so the free place goes to
    // picture 5.
    EXPECT_EQ(http.started.back().address, "https:5");
    reply(1, std::nullopt);
    reply(2, "not an image");
    reply(3, "picture");
    EXPECT_EQ(http.started.size(), 7U);
    EXPECT_EQ(taken(), (Log{"none", "none", "picture"}));
}

TEST_F(RequestTest, PicturesComeOnlyFromTheWeb) {
    for (const char* address : {"", "file:///etc/passwd", "httpx://a", "http://a\r\nb"}) {
        loadPicture(address);
        EXPECT_EQ(taken(), Log{"none"}) << address;
    }
    loadPicture("HTTP://example.com/a.png");
    // The count of one shows that the four refused addresses started no request.
    EXPECT_EQ(http.started.size(), 1U);
}

}  // namespace
}  // namespace brivomar
