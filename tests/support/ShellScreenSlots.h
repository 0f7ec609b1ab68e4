#pragma once
// Every slot of the shell's screen registry, by name: whether it is set, and a watch that tells each time the
// installed factory made something. The count is held against the registry's size, so a slot added to the
// registry without a row here fails the build of whoever includes this.
#include "app/shell/HomePaneList.h"
#include "app/shell/ShellScreens.h"
#include "kit/controller/ViewController.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace testsupport {

struct ShellScreenSlot {
    enum class Kind {
        Screen,   // makes a screen a user sees
        WebPage,  // makes a page of the back end's web site; installed by the web target, where the build has one
        List,     // makes a list of the home pane
        LookUp,   // answers a question of the shell; shows nothing
    };
    const char* name;
    Kind kind;
    std::function<bool(const ShellScreens&)> isSet;
    // Wraps the installed factory (if any) so that `made` is told each time it hands something out.
    std::function<void(ShellScreens&, std::function<void()> made)> watch;
    // Sets the slot to a stand-in that hands out nothing.
    std::function<void(ShellScreens&)> fill;
    // Calls the installed factory (it must be set) for the business partner `key`, with no delegate or container
    // where it takes one, and gives back the screen it made, or null when it made none (a look-up, a web page).
    // Deleting what `made` holds deletes the screen.
    struct Made {
        kit::ViewController* screen = nullptr;
        std::unique_ptr<QObject> owner;
    };
    std::function<Made(ShellScreens&, const QString& key)> open;
};

namespace shell_screen_slots_detail {

template <class T>
bool madeSomething(const T& result) {
    if constexpr (std::is_pointer_v<T>)
        return result != nullptr;
    else if constexpr (std::is_same_v<T, ActivityScreens>)
        return result.detail != nullptr;
    else
        return true;
}

// What a factory takes: the key where it takes a partner, and nothing (no delegate, no container) elsewhere.
template <class A>
std::remove_cvref_t<A> argumentFor(const QString& key) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, std::optional<QString>>)
        return key;
    else if constexpr (std::is_same_v<T, PointOfSaleScreenRequest>) {
        T request;
        request.pdvKey = key;
        return request;
    } else if constexpr (std::is_same_v<T, ZActivityRef>) {
        T activity;
        activity.id = key;
        return activity;
    } else
        return T{};
}

template <class R>
ShellScreenSlot::Made madeOf(R result) {
    ShellScreenSlot::Made made;
    if constexpr (std::is_convertible_v<R, kit::ViewController*>) {
        made.screen = result;
        made.owner.reset(result);
    } else if constexpr (std::is_convertible_v<R, HomePaneList*>) {
        if (!result) return made;
        made.screen = result->viewController();
        made.owner.reset(made.screen);  // the list is its screen
    } else if constexpr (std::is_same_v<R, ActivityScreens>) {
        made.screen = result.detail;
        made.owner.reset(result.detail);
        if (result.menu) result.menu->setParent(result.detail);
    }
    return made;
}

template <class F>
struct Call;
template <class R, class... A>
struct Call<std::function<R(A...)>> {
    static ShellScreenSlot::Made open(const std::function<R(A...)>& factory, const QString& key) {
        return madeOf(factory(argumentFor<A>(key)...));
    }
};

template <auto Member>
ShellScreenSlot slot(const char* name, ShellScreenSlot::Kind kind) {
    return {name,
            kind,
            [](const ShellScreens& s) { return static_cast<bool>(s.*Member); },
            [](ShellScreens& s, std::function<void()> made) {
                auto inner = s.*Member;
                if (!inner) return;
                s.*Member = [inner, made](auto&&... args) {
                    auto result = inner(std::forward<decltype(args)>(args)...);
                    if (madeSomething(result)) made();
                    return result;
                };
            },
            [](ShellScreens& s) {
                using Result = typename std::remove_reference_t<decltype(s.*Member)>::result_type;
                s.*Member = [](auto&&...) { return Result{}; };
            },
            [](ShellScreens& s, const QString& key) {
                using Factory = std::remove_cvref_t<decltype(s.*Member)>;
                return Call<Factory>::open(s.*Member, key);
            }};
}

}  // namespace shell_screen_slots_detail

inline constexpr int kShellScreenSlotCount = 53;
// Every slot is a std::function, and all of them have one size.
static_assert(sizeof(ShellScreens) == kShellScreenSlotCount * sizeof(std::function<void()>),
              "a slot of ShellScreens has no row in shellScreenSlots()");

inline const std::vector<ShellScreenSlot>& shellScreenSlots() {
    using shell_screen_slots_detail::slot;
    using K = ShellScreenSlot::Kind;
    using S = ShellScreens;
    static const std::vector<ShellScreenSlot> all = {
        slot<&S::pointOfSaleDetail>("pointOfSaleDetail", K::Screen),
        slot<&S::pointOfSaleMasterMenu>("pointOfSaleMasterMenu", K::Screen),
        slot<&S::pointOfSaleHeader>("pointOfSaleHeader", K::Screen),
        slot<&S::distributorDetail>("distributorDetail", K::Screen),
        slot<&S::distributorProfitAndLoss>("distributorProfitAndLoss", K::Screen),
        slot<&S::distributorPurchases>("distributorPurchases", K::Screen),
        slot<&S::actionDetail>("actionDetail", K::Screen),
        slot<&S::pointOfSaleList>("pointOfSaleList", K::Screen),
        slot<&S::distributorList>("distributorList", K::Screen),
        slot<&S::actionList>("actionList", K::Screen),
        slot<&S::actionFromActivation>("actionFromActivation", K::Screen),
        slot<&S::agenda>("agenda", K::Screen),
        slot<&S::activity>("activity", K::Screen),
        slot<&S::webPage>("webPage", K::WebPage),
        slot<&S::webPageWithRequest>("webPageWithRequest", K::WebPage),
        slot<&S::workflowAddress>("workflowAddress", K::LookUp),
        slot<&S::newPdvAddress>("newPdvAddress", K::LookUp),
        slot<&S::supportScreen>("supportScreen", K::Screen),
        slot<&S::resyncScreen>("resyncScreen", K::Screen),
        slot<&S::openActivity>("openActivity", K::LookUp),
        slot<&S::closedActivity>("closedActivity", K::LookUp),
        slot<&S::distributorExists>("distributorExists", K::LookUp),
        slot<&S::alertList>("alertList", K::List),
        slot<&S::taskList>("taskList", K::List),
        slot<&S::noticeList>("noticeList", K::List),
        slot<&S::pointOfSaleAlerts>("pointOfSaleAlerts", K::Screen),
        slot<&S::pointOfSaleGeneralInformation>("pointOfSaleGeneralInformation", K::Screen),
        slot<&S::pointOfSaleContacts>("pointOfSaleContacts", K::Screen),
        slot<&S::pointOfSaleOrigins>("pointOfSaleOrigins", K::Screen),
        slot<&S::pointOfSaleStatus>("pointOfSaleStatus", K::Screen),
        slot<&S::pointOfSaleOther>("pointOfSaleOther", K::Screen),
        slot<&S::pointOfSaleComment>("pointOfSaleComment", K::Screen),
        slot<&S::pointOfSaleActivities>("pointOfSaleActivities", K::Screen),
        slot<&S::pointOfSaleActivations>("pointOfSaleActivations", K::Screen),
        slot<&S::pointOfSaleSegmentation>("pointOfSaleSegmentation", K::Screen),
        slot<&S::pointOfSaleNonBeerFronts>("pointOfSaleNonBeerFronts", K::Screen),
        slot<&S::pointOfSaleRoutes>("pointOfSaleRoutes", K::Screen),
        slot<&S::pointOfSalePayments>("pointOfSalePayments", K::Screen),
        slot<&S::pointOfSaleFinancialSituation>("pointOfSaleFinancialSituation", K::Screen),
        slot<&S::pointOfSaleCommercialConditions>("pointOfSaleCommercialConditions", K::Screen),
        slot<&S::pointOfSaleVolumePotential>("pointOfSaleVolumePotential", K::Screen),
        slot<&S::pointOfSaleAgreements>("pointOfSaleAgreements", K::Screen),
        slot<&S::pointOfSaleEarlierAgreements>("pointOfSaleEarlierAgreements", K::Screen),
        slot<&S::pointOfSaleInstalledBase>("pointOfSaleInstalledBase", K::Screen),
        slot<&S::pointOfSaleMonthlySales>("pointOfSaleMonthlySales", K::Screen),
        slot<&S::pointOfSaleDailySales>("pointOfSaleDailySales", K::Screen),
        slot<&S::pointOfSaleProfitAndLoss>("pointOfSaleProfitAndLoss", K::Screen),
        slot<&S::pointOfSaleCommTermsMain>("pointOfSaleCommTermsMain", K::Screen),
        slot<&S::pointOfSaleCommTerms>("pointOfSaleCommTerms", K::Screen),
        slot<&S::activitySurvey>("activitySurvey", K::Screen),
        slot<&S::activityCreation>("activityCreation", K::Screen),
        slot<&S::activityCreationIndirect>("activityCreationIndirect", K::Screen),
        slot<&S::activityCreationOffers>("activityCreationOffers", K::LookUp),
    };
    return all;
}

}  // namespace testsupport
