// The shared web session: one per process, with its time-outs, carrying requests to a loopback server.
#include "app/common/Utils.h"
#include "app/common/ZURLSession.h"
#include "kit/KitInput.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Answers every request with `answer`, or never when it is empty; keeps the last request's text.
class LoopbackServer {
public:
    // Port 0 lets the system choose a free port, so test runs do not collide. The address is known
    // only after this constructor has started listening.
    explicit LoopbackServer(QByteArray answer) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // nextPendingConnection returns null.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // The socket is also the context object, so the connection ends with it and the
                // handler cannot run for a destroyed socket.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    // A request can arrive in several pieces, so the text is gathered until the
                    // blank line that ends the headers. With an empty answer nothing is written
                    // and the socket stays open, which is what the time-out tests need.
                    if (!answer_.isEmpty() && request_.contains("\r\n\r\n")) {
                        socket->write(answer_);
                        // Qt sends what is still waiting to be written before it closes the
                        // connection.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }
    QUrl url(const QString& path) const {
        // The path is inserted last, so a percent sign in it is not mistaken for a placeholder.
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    const QByteArray& request() const { return request_; }

private:
    QTcpServer server_;
    QByteArray answer_;
    QByteArray request_;
};

TEST(WebSession, OneSharedSessionWithTheLongTimeOuts) {
    ZURLSession& first = Utils::getDefaultSharedSession();
    ZURLSession& second = Utils::getDefaultSharedSession();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.configuration().timeoutIntervalForRequest, 450s);
    EXPECT_EQ(first.configuration().timeoutIntervalForResource, 450s);
    EXPECT_TRUE(first.configuration().allowsCellularAccess);
}

TEST(WebSession, CarriesTheRequestAndItsAuthorization) {
    // Content-Length must equal the length of the body: {"ok":true} has 11 characters.
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"ok\":true}");
    QNetworkRequest request(server.url(QStringLiteral("/rozeduzura/proxy/ActionServletPdv?action=deduplicar")));
    // The password contains a colon on purpose. The header checked below is the Base64 form of
    // "USR1:p:w", in which only the first colon separates user from password.
    Utils::setHTTPBasicAuth(request, QStringLiteral("USR1"), QStringLiteral("p:w"));
    std::atomic<bool> done{false};
    ZURLSession::Response response;
    Utils::getDefaultSharedSession().dataTask(request, "POST", R"({"pdvs":[]})", [&](const ZURLSession::Response& r) {
        response = r;
        // Set after the response is stored, so once the wait sees it true the response is
        // complete.
        done = true;
    });
    ASSERT_TRUE(kittest::waitFor([&] { return done.load(); }, 10000));
    EXPECT_TRUE(response.ok()) << response.errorString.toStdString();
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, QByteArray("{\"ok\":true}"));
    EXPECT_TRUE(server.request().startsWith("POST /rozeduzura/proxy/ActionServletPdv?action=deduplicar"));
    EXPECT_TRUE(server.request().contains("Authorization: Basic VVNSMTpwOnc=\r\n"));
    EXPECT_TRUE(server.request().endsWith(R"({"pdvs":[]})"));
}

TEST(WebSession, AWholeTransferLongerThanTheResourceTimeOutEnds) {
    LoopbackServer silent{QByteArray()};
    ZURLSession::Configuration config;
    // Only the limit on the whole transfer is lowered, so it is the one that ends the request. A
    // separate session is used, which leaves the shared one at its 450 seconds.
    config.timeoutIntervalForResource = 300ms;
    ZURLSession session(config);
    std::atomic<bool> done{false};
    ZURLSession::Response response;
    session.dataTask(QNetworkRequest(silent.url(QStringLiteral("/slow"))), "GET", {}, [&](const ZURLSession::Response& r) {
        response = r;
        done = true;
    });
    ASSERT_TRUE(kittest::waitFor([&] { return done.load(); }, 10000));
    EXPECT_FALSE(response.ok());
    // The flag separates a time-out from other failures, such as a refused connection, which would
    // also make ok() false.
    EXPECT_TRUE(response.timedOut);
}

TEST(WebSession, AnIdleRequestLongerThanTheRequestTimeOutEnds) {
    LoopbackServer silent{QByteArray()};
    ZURLSession::Configuration config;
    // The counterpart of the previous test: here only the limit on waiting without data is
    // lowered, and the silent server never sends any.
    config.timeoutIntervalForRequest = 300ms;
    ZURLSession session(config);
    std::atomic<bool> done{false};
    ZURLSession::Response response;
    session.dataTask(QNetworkRequest(silent.url(QStringLiteral("/idle"))), "GET", {}, [&](const ZURLSession::Response& r) {
        response = r;
        done = true;
    });
    ASSERT_TRUE(kittest::waitFor([&] { return done.load(); }, 10000));
    EXPECT_FALSE(response.ok());
    EXPECT_TRUE(response.timedOut);
}

}  // namespace
