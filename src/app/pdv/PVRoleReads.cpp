#include "app/pdv/PVRoleReads.h"

#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"

#include <algorithm>
#include <utility>

std::vector<int> PVRoleReads::read(const QString& pdvKey, const QString& upperCaseUser) {
    return Utils::getTipologia_Usuarios(pdvKey, upperCaseUser).value_or(std::vector<int>{});
}

void PVRoleReads::ask(QObject* owner, const QString& pdvKey, const QString& upperCaseUser, Answer answer) {
    const std::uint64_t ticket = ++next_;
    awaited_.push_back({ticket, false, std::nullopt, std::move(answer)});
    // This lives as long as its owner, and the worker answers only while the owner exists.
    PackageDataWorker::runWithFailure(
        owner, kWhose,
        [this, ticket, pdvKey, upperCaseUser]() -> std::function<void()> {
            Roles roles = read(pdvKey, upperCaseUser);
            return [this, ticket, roles = std::move(roles)]() mutable { land(ticket, std::move(roles)); };
        },
        [this, ticket] { land(ticket, std::nullopt); });
}

std::size_t PVRoleReads::unanswered() const {
    return static_cast<std::size_t>(
        std::count_if(awaited_.begin(), awaited_.end(), [](const Awaited& a) { return !a.answered; }));
}

void PVRoleReads::land(std::uint64_t ticket, Roles roles) {
    for (Awaited& a : awaited_)
        if (a.ticket == ticket) {
            a.answered = true;
            a.roles = std::move(roles);
        }
    // Each leaves the queue before it runs: an answer that asks for another read finds the queue as it stands.
    while (!awaited_.empty() && awaited_.front().answered) {
        Awaited front = std::move(awaited_.front());
        awaited_.pop_front();
        if (front.answer) front.answer(front.roles);
    }
}
