/*
 * Runs HTTP requests on one private thread, started with the first request. Each request is queued
 * as a job to an object living on that thread, where the access manager is created and used. When
 * the reply finishes, its status, headers, body and error are copied into a plain response and
 * passed to the completion on the network thread. The blocking variant wraps this path and waits
 * on a future.
 */
#include "app/common/ZURLSession.h"

#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <future>
#include <mutex>

// The network thread and its access manager, made on first use.
class ZURLSession::Worker {
public:
    explicit Worker(Configuration configuration) : configuration_(configuration) {}
    ~Worker() {
        std::lock_guard lock(mutex_);
        if (!thread_) return;
        // Deletes the context, and the manager it owns, on their own thread before that thread
        // stops. The call blocks until this is done, so the destructor must run on another thread.
        QMetaObject::invokeMethod(
            context_, [ctx = context_] { delete ctx; }, Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
        delete thread_;
    }

    void post(std::function<void(QNetworkAccessManager&)> job) {
        QObject* context = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (!thread_) {
                thread_ = new QThread();
                thread_->setObjectName(QStringLiteral("ZURLSession"));
                thread_->start();
                context_ = new QObject();
                context_->moveToThread(thread_);
            }
            context = context_;
        }
        QMetaObject::invokeMethod(
            context,
            [this, job = std::move(job)] {
                // Made inside the job because the manager has to be created and used on the same
                // thread.
                if (!manager_) manager_ = new QNetworkAccessManager(context_);
                job(*manager_);
            },
            Qt::QueuedConnection);
    }

    const Configuration configuration_;

private:
    std::mutex mutex_;
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;                // lives on the thread; parent of the manager
    QNetworkAccessManager* manager_ = nullptr;  // touched on the thread only
};

ZURLSession::ZURLSession() : ZURLSession(Configuration()) {}

ZURLSession::ZURLSession(Configuration configuration)
    : configuration_(configuration), worker_(std::make_unique<Worker>(configuration)) {}

ZURLSession::~ZURLSession() = default;

void ZURLSession::dataTask(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                           Completion completion) {
    const Configuration config = configuration_;
    worker_->post([config, request, verb, body, completion = std::move(completion)](QNetworkAccessManager& manager) {
        QNetworkRequest req(request);
        // This limit restarts whenever data moves; the timer below bounds the whole exchange,
        // however steadily bytes arrive.
        req.setTransferTimeout(static_cast<int>(config.timeoutIntervalForRequest.count()));
        QNetworkReply* reply = manager.sendCustomRequest(req, verb, body);
        auto timedOut = std::make_shared<bool>(false);
        auto* whole = new QTimer(reply);
        whole->setSingleShot(true);
        QObject::connect(whole, &QTimer::timeout, reply, [reply, timedOut] {
            *timedOut = true;
            // abort() emits finished before it returns, so the flag has to be set first.
            reply->abort();
        });
        whole->start(static_cast<int>(config.timeoutIntervalForResource.count()));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timedOut, completion] {
            Response response;
            // Gives 0 when no HTTP status was received.
            response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            response.body = reply->readAll();
            for (const auto& pair : reply->rawHeaderPairs()) response.headers.append({pair.first, pair.second});
            response.error = reply->error();
            response.errorString = reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
            // The transfer time-out of a request also ends as an abort: both count as timed out.
            response.timedOut = *timedOut || reply->error() == QNetworkReply::OperationCanceledError ||
                                reply->error() == QNetworkReply::TimeoutError;
            // Deferred because this handler runs inside the reply's own signal.
            reply->deleteLater();
            if (completion) completion(response);
        });
    });
}

ZURLSession::Response ZURLSession::send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body) {
    // Shared because a promise cannot be copied, while a job held in a std::function must be
    // copyable.
    auto promise = std::make_shared<std::promise<Response>>();
    auto future = promise->get_future();
    dataTask(request, verb, body, [promise](const Response& response) { promise->set_value(response); });
    // Must not be reached on the session's own thread, for instance from a completion: the answer
    // it waits for is delivered there.
    return future.get();
}
