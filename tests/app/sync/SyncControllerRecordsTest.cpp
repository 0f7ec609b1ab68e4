// The package records: every flag of every package reaches its own slot only, by setter and by notification,
// with its log line; and the notification values that count as on.
#include "SyncControllerTestSupport.h"

#include "foundation/NotificationCenter.h"

namespace {

using synccontroller_test::ControllerTest;

// The enumerators are used as numbers: each one is the slot of its record in pks() and its row in
// the table of getters in reader(). MV01 is 0, CMKT is 1 and JOQ is 2, so a reordering here breaks
// both lookups.
enum class Pk { MV01, CMKT, JOQ };
// The order is that of the columns in the table in reader(); Reset, for example, is column 2.
enum class F { Logged, Subscribed, Reset, Completed };

// One row ties a flag to the ways of changing it and to the trace it leaves. A new flag needs a
// row here, a case in flagOf() and an entry in reader().
struct FlagCase {
    Pk pk;
    F flag;
    void (ZSyncController::*setter)(int);
    const char* notification;
    const char* logLine;  // with the value 1
};

// Three packages with four flags give twelve rows. The notification names must match letter by
// letter what the controller listens for, "Compeleted" included, or the handler half of the test
// finds the flag still off.
const FlagCase kFlagCases[] = {
    {Pk::MV01, F::Logged, &ZSyncController::setLoginMV01, "MV01LoginSuccess", "INFO: MIRVO Login Online - MIRVO.isLogged: 1"},
    {Pk::MV01, F::Subscribed, &ZSyncController::setSubscribeMV01, "MV01SubscribeSuccess",
     "INFO: MIRVO Suscripción - MIRVO.isSubscribed: 1"},
    {Pk::MV01, F::Reset, &ZSyncController::setResetMV01, "MV01ResetSuccess",
     "INFO: MIRVO Operaciones de Reset - MIRVO.isReset: 1"},
    {Pk::MV01, F::Completed, &ZSyncController::setCompletedMV01, "MV01Compeleted",
     "INFO: MIRVO Descargado - MIRVO.isCompleted: 1"},
    {Pk::CMKT, F::Logged, &ZSyncController::setLoginCMKT, "CMKTLoginSuccess", "INFO: CMKT Login Online - CMKT.isLogged: 1"},
    {Pk::CMKT, F::Subscribed, &ZSyncController::setSubscribeCMKT, "CMKTSubscribeSuccess",
     "INFO: CMKT Suscripción - CMKT.isSubscribed: 1"},
    {Pk::CMKT, F::Reset, &ZSyncController::setResetCMKT, "CMKTResetSuccess", "INFO: CMKT Operaciones de Reset - CMKT.isReset: 1"},
    {Pk::CMKT, F::Completed, &ZSyncController::setCompletedCMKT, "CMKTCompeleted", "INFO: CMKT Descargado - CMKT.isCompleted: 1"},
    {Pk::JOQ, F::Logged, &ZSyncController::setLoginJOQ, "JOQLoginSuccess", "INFO: JOQ Login Online - JOQ.isLogged: 1"},
    {Pk::JOQ, F::Subscribed, &ZSyncController::setSubscribeJOQ, "JOQSubscribeSuccess",
     "INFO: JOQ Suscripción - JOQ.isSubscribed: 1"},
    {Pk::JOQ, F::Reset, &ZSyncController::setResetJOQ, "JOQResetSuccess", "INFO: JOQ Operaciones de Reset - JOQ.isReset: 1"},
    {Pk::JOQ, F::Completed, &ZSyncController::setCompletedJOQ, "JOQCompeleted", "INFO: JOQ Descargado - JOQ.isCompleted: 1"},
};

bool flagOf(const ZPk& pk, F f) {
    switch (f) {
        case F::Logged:
            return pk.isLogged;
        case F::Subscribed:
            return pk.isSubscribed;
        case F::Reset:
            return pk.isReset;
        case F::Completed:
            return pk.isCompleted;
    }
    // Reached only with a value outside the enumeration, since each enumerator returns above.
    return false;
}

// Exactly the one flag of the one slot is on, and every record keeps its name in its slot.
void expectOnly(const ZSyncController& c, const FlagCase& fc, const std::string& how) {
    const std::vector<ZPk> pks = c.pks();
    // ASSERT_EQ leaves only this function, not the test that called it, and it needs a void return
    // type. It stops here so that the indexing below never runs past a shorter list.
    ASSERT_EQ(pks.size(), 3u);
    EXPECT_EQ(pks[0].pkName, "MV01");
    EXPECT_EQ(pks[1].pkName, "CMKT");
    EXPECT_EQ(pks[2].pkName, "JOQ00");
    // Twelve comparisons for each call. For the CMKT Reset row, slot 1 with flag 2 must be true
    // and the other eleven false, so a setter that writes to a neighbour's slot or flag is caught.
    for (std::size_t slot = 0; slot < 3; ++slot)
        for (F f : {F::Logged, F::Subscribed, F::Reset, F::Completed})
            EXPECT_EQ(flagOf(pks[slot], f), slot == static_cast<std::size_t>(fc.pk) && f == fc.flag)
                << how << " " << fc.notification << ": slot " << slot << " flag " << static_cast<int>(f);
}

// Asks the controller through the getter of that package and flag, whereas expectOnly() looks at
// the records from pks(). Using both shows that the two views agree.
bool reader(const ZSyncController& c, const FlagCase& fc) {
    using R = bool (ZSyncController::*)() const;
    // Rows follow Pk and columns follow F: CMKT with Reset picks readers[1][2], which is
    // getIsResetCMKT. A swapped entry would still compile, because all twelve getters have the
    // same type.
    const R readers[3][4] = {{&ZSyncController::getIsLoggedMV01, &ZSyncController::getIsSubscribedMV01,
                              &ZSyncController::getIsResetMV01, &ZSyncController::getIsCompletedMV01},
                             {&ZSyncController::getIsLoggedCMKT, &ZSyncController::getIsSubscribedCMKT,
                              &ZSyncController::getIsResetCMKT, &ZSyncController::getIsCompletedCMKT},
                             {&ZSyncController::getIsLoggedJOQ, &ZSyncController::getIsSubscribedJOQ,
                              &ZSyncController::getIsResetJOQ, &ZSyncController::getIsCompletedJOQ}};
    return (c.*readers[static_cast<int>(fc.pk)][static_cast<int>(fc.flag)])();
}

TEST_F(ControllerTest, EachSetterAndHandlerChangesOnlyItsFlagAndLogsIt) {
    for (const FlagCase& fc : kFlagCases) {
        {
            // A new controller for each row starts with every flag off, which expectOnly() relies
            // on. The reference must not be used after the next make(), which replaces the
            // controller it points to.
            ZSyncController& c = make();
            apptest::LogCapture log;
            (c.*fc.setter)(1);
            expectOnly(c, fc, "setter");
            EXPECT_TRUE(reader(c, fc)) << fc.notification;
            EXPECT_TRUE(log.contains(fc.logLine)) << log.text();
            (c.*fc.setter)(0);
            EXPECT_FALSE(reader(c, fc)) << fc.notification;
            std::string off = fc.logLine;
            // Turns the expected line for 1 into the one for 0 by changing its last character, so
            // each logLine has to end with the value.
            off.back() = '0';
            EXPECT_TRUE(log.contains(off)) << log.text();
        }
        {
            // Starting again from a new controller means that the flag can only have been turned
            // on by the notification, not by the setter above.
            ZSyncController& c = make();
            // The check follows directly, with no event loop in between, so the handler has to run
            // before post() returns.
            foundation::NotificationCenter::defaultCenter().post(QString::fromLatin1(fc.notification), nullptr,
                                                                 {{ZSyncController::kObjectKey, 1}});
            expectOnly(c, fc, "handler");
        }
    }
}

TEST_F(ControllerTest, ANotificationObjectCountsAsOnWhenItReadsAsANonZeroInteger) {
    struct Case {
        QVariant object;
        bool on;
    };
    // The text " 12x" counts as on because the leading blank is skipped and the digits are read up
    // to the x, giving 12. "abc" has no digits and gives 0, while -3 is on because only zero is
    // off.
    const Case cases[] = {{QVariant(), false},
                          {QStringLiteral("0"), false},
                          {QStringLiteral("1"), true},
                          {QStringLiteral("7"), true},
                          {QStringLiteral("abc"), false},
                          {QStringLiteral(" 12x"), true},
                          {0, false},
                          {-3, true},
                          {true, true}};
    ZSyncController& c = make();
    for (const Case& k : cases) {
        c.setSubscribeCMKT(k.on ? 0 : 1);  // the opposite first, so a handler that does nothing fails
        QVariantMap info;
        // The invalid variant stands for a notification without the key at all. The flag was set
        // to 1 just before, so a missing object must turn it off rather than leave it alone.
        if (k.object.isValid()) info.insert(ZSyncController::kObjectKey, k.object);
        foundation::NotificationCenter::defaultCenter().post(QStringLiteral("CMKTSubscribeSuccess"), nullptr, info);
        EXPECT_EQ(c.getIsSubscribedCMKT(), k.on) << k.object.toString().toStdString();
    }
}

TEST_F(ControllerTest, ObservationsEndWithEliminarObservsAndWithTheController) {
    ZSyncController& c = make();
    auto& center = foundation::NotificationCenter::defaultCenter();
    c.setSincronizandoActividades(true);
    center.post(ZSyncController::kActScheduledEnd);
    EXPECT_FALSE(c.sincronizandoActividades());
    c.setSincronizandoActividades(true);
    center.post(ZSyncController::kActivitySyncEnd);
    EXPECT_FALSE(c.sincronizandoActividades());

    // From here neither notification may have an effect: the activity flag stays true and the MV01
    // login stays off.
    c.eliminarObservs();
    c.setSincronizandoActividades(true);
    center.post(ZSyncController::kActivitySyncEnd);
    center.post(QStringLiteral("MV01LoginSuccess"), nullptr, {{ZSyncController::kObjectKey, 1}});
    EXPECT_TRUE(c.sincronizandoActividades());
    EXPECT_FALSE(c.getIsLoggedMV01());

    c.crearObservs();
    c.crearObservs();  // registering again replaces, never doubles
    // The center is shared by the process, so the test compares a difference and not a total. The
    // 14 are the twelve flag notifications plus the two that end an activity synchronization;
    // doubled registrations would make the count fall by 28.
    const std::size_t registered = center.observerCount();
    // The fixture holds the last owner, so the controller is destroyed here and takes its
    // observations with it. The reference c is dangling from this line on.
    controller.reset();
    EXPECT_EQ(center.observerCount(), registered - 14);
    center.post(QStringLiteral("MV01LoginSuccess"), nullptr, {{ZSyncController::kObjectKey, 1}});  // no crash
}

TEST(ZPkTest, DescriptionListsTheNameAndFlagsIndented) {
    ZPk pk(QStringLiteral("CMKT"));
    pk.isSubscribed = true;
    pk.isCompleted = true;
    // Each line of the description starts with this padding, and the text ends with one more
    // padding after the last line break.
    const QString pad(21, QLatin1Char(' '));
    EXPECT_EQ(pk.description(), pad + "ZPk = \n" + pad + "Paquete = CMKT,\n" + pad + "isLogged = 0,\n" + pad +
                                    "isSubscribed = 1,\n" + pad + "isReset = 0,\n" + pad + "isCompleted = 1,\n" + pad);
}

}  // namespace
