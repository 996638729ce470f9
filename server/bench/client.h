#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <string>

namespace brivomar::server {

/// Sends requests to a server on this machine as the app does, each on a connection of its own.
/// Used by one thread at a time.
class BenchClient {
public:
    using Reply = boost::beast::http::response<boost::beast::http::string_body>;

    /// `address` is such as "http://127.0.0.1:8080".
    explicit BenchClient(const std::string& address)
        : server(boost::asio::ip::make_address(address.substr(7, address.rfind(':') - 7)),
                 static_cast<unsigned short>(std::stoi(address.substr(address.rfind(':') + 1)))) {}

    /// Throws unless the server answers with 200.
    Reply get(const std::string& target, const std::string& acceptEncoding = "") {
        Request request(boost::beast::http::verb::get, target, kVersion);
        if (!acceptEncoding.empty()) {
            request.set(boost::beast::http::field::accept_encoding, acceptEncoding);
        }
        return send(std::move(request));
    }

    Reply post(const std::string& target, std::string form) {
        Request request(boost::beast::http::verb::post, target, kVersion);
        request.set(boost::beast::http::field::content_type, "application/x-www-form-urlencoded");
        request.body() = std::move(form);
        return send(std::move(request));
    }

    /// A connection that sends nothing, for as long as the server keeps it.
    boost::asio::ip::tcp::socket connect() {
        boost::asio::ip::tcp::socket socket(io);
        socket.connect(server);
        return socket;
    }

    /// A connection that asks for `target` and then reads nothing, as a client that stalls would.
    /// It takes in little of the reply before the server has to keep the rest.
    boost::asio::ip::tcp::socket askAndStall(const std::string& target) {
        constexpr int kReceiveBufferBytes = 16 * 1024;
        boost::asio::ip::tcp::socket socket(io);
        socket.open(server.protocol());
        socket.set_option(boost::asio::socket_base::receive_buffer_size(kReceiveBufferBytes));
        socket.connect(server);
        Request request(boost::beast::http::verb::get, target, kVersion);
        request.set(boost::beast::http::field::host, "127.0.0.1");
        boost::beast::http::write(socket, request);
        return socket;
    }

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    static constexpr unsigned kVersion = 11;

    Reply send(Request request) {
        request.set(boost::beast::http::field::host, "127.0.0.1");
        request.prepare_payload();
        boost::asio::ip::tcp::socket socket = connect();
        socket.set_option(boost::asio::ip::tcp::no_delay(true));
        boost::beast::http::write(socket, request);
        boost::beast::flat_buffer buffer;
        boost::beast::http::response_parser<boost::beast::http::string_body> parser;
        parser.body_limit(boost::none);
        boost::beast::http::read(socket, buffer, parser);
        if (parser.get().result_int() != 200) throw std::runtime_error("a request failed");
        return parser.release();
    }

    boost::asio::io_context io;
    boost::asio::ip::tcp::endpoint server;
};

}  // namespace brivomar::server
