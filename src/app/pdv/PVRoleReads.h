#pragma once
// The signed-in user's roles on points of sale, read on the worker for the list's deduplication taps. Each tap's
// answer reaches the main thread in the order the taps were made, whichever read ends first, and only while the
// list that asked exists.
#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class PVRoleReads {
public:
    // The roles read (tipologia_usuario), or nothing when they could not be read.
    using Roles = std::optional<std::vector<int>>;
    using Answer = std::function<void(const Roles& roles)>;
    // What a failed read is logged as.
    static constexpr const char* kWhose = "de los permisos del usuario en el PdV";

    // Reads the roles of `upperCaseUser` on `pdvKey`; `answer` runs on the main thread after those of the reads asked
    // before it, while `owner` (the object that holds this) exists.
    void ask(QObject* owner, const QString& pdvKey, const QString& upperCaseUser, Answer answer);
    // Reads asked for whose answer has not come back from the worker yet.
    std::size_t unanswered() const;
    // Raises the runtime's error when the relations cannot be read: for the worker.
    static std::vector<int> read(const QString& pdvKey, const QString& upperCaseUser);

private:
    struct Awaited {
        std::uint64_t ticket = 0;
        bool answered = false;
        Roles roles;
        Answer answer;
    };
    void land(std::uint64_t ticket, Roles roles);

    std::deque<Awaited> awaited_;  // in the order asked
    std::uint64_t next_ = 0;
};
