#pragma once
// A member function of its owner as the action of a control or a gesture recogniser.
#include <QObject>

#include <concepts>
#include <functional>
#include <type_traits>

namespace kit {

// A member taken without the sender or with it. One with a defaulted argument is refused: the sender would take the
// default's place.
template <typename Member, typename Owner, typename Sender>
concept TargetMember = std::derived_from<Owner, QObject> && std::is_member_function_pointer_v<Member> &&
    (std::is_invocable_v<Member, Owner*> ||
     (std::is_invocable_v<Member, Owner*, Sender*> && !std::is_invocable_v<Member, Owner*, bool>));

template <typename Sender, typename Owner, typename Member>
requires TargetMember<Member, Owner, Sender> std::function<void(Sender*)> memberAction(Owner* owner, Member member) {
    return [owner, member](Sender* sender) {
        if constexpr (std::is_invocable_v<Member, Owner*>)
            std::invoke(member, owner);
        else
            std::invoke(member, owner, sender);
    };
}

}  // namespace kit
