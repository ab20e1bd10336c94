#pragma once
// An HTTP server on 127.0.0.1 at a port the OS chooses, for download tests: each connection (on a
// thread of its own, so a stalled answer holds up no other) gets the canned answer of the path it asks
// for, then the connection closes. Answers can stall
// (to trip a time-out) or cut the body short (a server closing mid-body).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace test
{

struct HttpAnswer
{
    std::string body;
    int status = 200;
    /// Sent as Content-Length when >= 0; -1 sends none (the body ends with the connection).
    long long contentLength = -2; // -2: the body's own length
    /// Bytes of the body actually sent (-1: all of it).
    long long sendBytes = -1;
    /// Waits this long before answering.
    std::chrono::milliseconds stall{0};
};

class LocalHttpServer
{
  public:
    explicit LocalHttpServer(std::map<std::string, HttpAnswer> i_Answers) : m_Answers(std::move(i_Answers))
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_Socket, 8);
        socklen_t length = sizeof address;
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer()
    {
        m_Stop = true;
        shutdown(m_Socket, SHUT_RDWR);
        close(m_Socket);
        m_Thread.join();
        for (std::thread& connection : m_Connections) connection.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& i_Path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + i_Path;
    }

  private:
    void Serve()
    {
        while (!m_Stop)
        {
            const int client = accept(m_Socket, nullptr, nullptr);
            if (client < 0) return;
            m_Connections.emplace_back([this, client] { Answer(client); });
        }
    }

    void Answer(int client)
    {
        {
            std::string request;
            char buffer[2048];
            while (request.find("\r\n\r\n") == std::string::npos)
            {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const auto it = m_Answers.find(path);
            const HttpAnswer answer = it != m_Answers.end() ? it->second : HttpAnswer{"missing", 404};
            std::this_thread::sleep_for(answer.stall);
            std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nConnection: close\r\n";
            const long long length = answer.contentLength == -2 ? static_cast<long long>(answer.body.size())
                                                                : answer.contentLength;
            if (length >= 0) head += "Content-Length: " + std::to_string(length) + "\r\n";
            head += "\r\n";
            const std::size_t bytes =
                answer.sendBytes < 0 ? answer.body.size() : static_cast<std::size_t>(answer.sendBytes);
            const std::string out = head + answer.body.substr(0, bytes);
            for (std::size_t sent = 0; sent < out.size();)
            {
                const ssize_t n = send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            close(client);
        }
    }

    std::map<std::string, HttpAnswer> m_Answers;
    int m_Socket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
    std::vector<std::thread> m_Connections; // touched by the accepting thread, joined after it
};

} // namespace test
