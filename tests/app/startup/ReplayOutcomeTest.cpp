// Replay outcomes: which notifications each replayed class posts, the front-change failure texts with the
// back end's message, and the refused change taken back on the device.
#include "CallbackTestSupport.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00LogRecordImpl.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/AppTestSupport.h"
#include "app/operations/PendingFixture.h"
#include "app/sync/RefusedChanges.h"

#include <QVariant>

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using N = CallBackNotifications;

class ReplayOutcome : public optest::PendingTest {
protected:
    // A log record as the back end sends it with a replay result.
    template <class LogRecord>
    void backEndLog(mobile::LocalEntity& entity, const std::string& operation, const std::string& message, std::int64_t id) {
        auto record = LogRecord::getInstance();
        record->setMessageId(id);
        record->setLevel(1);
        record->setComponent(entity.metaData().name());
        record->setEntityKey(entity.keyText());
        record->setOperation(operation);
        record->setMessage(message);
        record->setRequestId(std::to_string(id));
        mobile::DeliveredRows rows(record->database(), LogRecord::metaData());
        rows.upsert(*record);
        rows.commit();
    }

    std::shared_ptr<SUP_MIRVOPDV_HEAD> headWithFlag(std::int64_t key, const std::string& pdvKey, const std::string& flag) {
        deliverHead(key, pdvKey);
        auto head = SUP_MIRVOPDV_HEAD::find(key);
        head->setFLAG_WF(flag);
        head->setFRENTE_COD(std::string("FB"));
        head->PDV_HEAD_CHANGE_FRENTE();
        return SUP_MIRVOPDV_HEAD::find(key);
    }

    std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> segmentation() {
        auto s = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
        s->setCODCLIE("C3");
        s->setTIPO_FRENTE("V");
        s->CLIE_SEGMENTACION_CREATE("C3", "FA", "ES01", "A", "V", "00", "10");
        return SUP_JOQ00CLIE_SEGMENTACION::findByCODCLIE("C3").front();
    }
};

TEST_F(ReplayOutcome, SuccessPostsPerClass) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<mobile::LocalEntity>()> make;
        QStringList posted;
        std::optional<std::string> front;
    };
    const Case cases[] = {
        {"headChangedFront", [&] { return headWithFlag(10, "P1", ""); }, {N::kReplaySuccess, N::kPDVChangeFrenteSuccess}, "P1"},
        {"headThroughWorkflow", [&] { return headWithFlag(11, "P2", "X"); }, {N::kReplaySuccess}, std::nullopt},
        {"headThroughWorkflowLowerCase", [&] { return headWithFlag(12, "P3", "x"); }, {N::kReplaySuccess}, std::nullopt},
        {"extendedHeadWithoutFlag",
         [&] {
             return deliver<SUP_MIRVOPDV_HEAD_EXT>(13, [](SUP_MIRVOPDV_HEAD_EXT& h) {
                 h.setPDV_KEY("P4");
                 h.setUSERID("REP01");
             });
         },
         {N::kReplaySuccess, N::kPDVChangeFrenteSuccess},
         "P4"},
        {"customerSegmentation", [&] { return segmentation(); }, {N::kReplaySuccess, N::kPDVChangeFrenteNCSuccess}, std::nullopt},
        {"leadLoadControl",
         [&] {
             auto l = SUP_CMKTLEAD_LDCTRL::getInstance();
             l->setLEAD_ID("L1");
             l->setUSERID("REP01");
             l->LOAD_LEAD_LDCTRL_BY_PDV("REP01", 3, "P1");
             return std::static_pointer_cast<mobile::LocalEntity>(l);
         },
         {N::kReplaySuccess, N::kUpdateProgressBar},
         std::nullopt},
        {"otherData", [&] { return deliverOtherData(20, *deliverPdv(1, "A1")); }, {N::kReplaySuccess}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        HandlerRig rig;
        auto entity = c.make();
        ASSERT_TRUE(entity);
        rig.handler->onReplaySuccess(entity);
        EXPECT_EQ(rig.notes.names(), c.posted);
        EXPECT_EQ(rig.handler->cambioFrenteEntity(), c.front);
        const auto replayed = rig.notes.only(N::kReplaySuccess);
        EXPECT_EQ(replayed.userInfo.value(N::kObject).value<std::shared_ptr<mobile::LocalEntity>>(), entity);
        EXPECT_EQ(replayed.userInfo.value(N::kClassName).toString().toStdString(), entity->metaData().className());
        if (c.front) {
            EXPECT_EQ(rig.notes.only(N::kPDVChangeFrenteSuccess).userInfo.value(N::kPdvKey).toString().toStdString(), *c.front);
        }
    }
}

TEST_F(ReplayOutcome, ASuccessLogsTheReplayedObjectsKeyNotItsValues) {
    HandlerRig rig;
    apptest::LogCapture log;
    auto head = headWithFlag(10, "P1", "");
    rig.handler->onReplaySuccess(head);
    EXPECT_TRUE(log.contains(head->keyText()));
    for (const char* value : {"Bar Uno", "Mayor 1", "Frente A"}) EXPECT_FALSE(log.contains(value)) << value;
}

TEST_F(ReplayOutcome, FrontChangeAtStartAndEndCarriesTheLastSuccess) {
    HandlerRig rig;
    rig.handler->onReplaySuccess(headWithFlag(10, "P1", ""));
    mobile::sync::SyncContext context;
    context.status = 4;
    rig.handler->onSynchronize({}, context);
    EXPECT_EQ(rig.notes.only(N::kFinSincronizacion).userInfo.value(N::kPdvKey).toString(), QStringLiteral("P1"));
}

TEST(ReplayFailureMessage, NamesThePointOfSaleAndTheBackEndError) {
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> error;
        QString text;
    };
    const Case cases[] = {
        {"Bar Uno", "Frente bloqueado",
         QStringLiteral("No se ha podido completar la operación de cambio de frente para Bar Uno. \n Error: Frente bloqueado")},
        {std::nullopt, "Frente bloqueado",
         QStringLiteral("No se ha podido completar la operación de cambio de frente para N/A. \n Error: Frente bloqueado")},
        {"Bar Uno", std::nullopt, QStringLiteral("No se ha podido completar la operación de cambio de frente para Bar Uno.")},
        {std::nullopt, std::nullopt, QStringLiteral("No se ha podido completar la operación de cambio de frente para N/A.")},
        // A name holding a placeholder stays as it is.
        {"Bar %1", "50% menos",
         QStringLiteral("No se ha podido completar la operación de cambio de frente para Bar %1. \n Error: 50% menos")},
    };
    for (const auto& c : cases) EXPECT_EQ(CallBackHandler::frontChangeFailureMessage(c.name, c.error), c.text);
}

TEST_F(ReplayOutcome, RefusedFrontChangeShowsTheBackEndMessageAndIsTakenBack) {
    HandlerRig rig;
    auto head = headWithFlag(10, "P1", "");
    ASSERT_TRUE(head->pending());
    backEndLog<SUP_MIRVOLogRecordImpl>(*head, "PDV_HEAD_CHANGE_FRENTE", "Frente antiguo", 1);
    backEndLog<SUP_MIRVOLogRecordImpl>(*head, "PDV_HEAD_CHANGE_FRENTE", "Frente bloqueado por el gestor", 2);
    apptest::LogCapture log;
    rig.handler->onReplayFailure(head);
    const auto n = rig.notes.only(N::kPDVChangeFrenteFailure);
    EXPECT_EQ(n.userInfo.value(N::kMessage).toString(),
              QStringLiteral("No se ha podido completar la operación de cambio de frente para Bar Uno. \n Error: Frente "
                             "bloqueado por el gestor"));
    EXPECT_EQ(n.userInfo.value(N::kPdvKey).toString(), QStringLiteral("P1"));
    EXPECT_TRUE(log.contains("Frente bloqueado por el gestor")) << log.text();
    auto after = SUP_MIRVOPDV_HEAD::find(10);
    EXPECT_FALSE(after->pending());
    EXPECT_EQ(after->FRENTE_COD(), std::optional<std::string>("FA"));
}

TEST_F(ReplayOutcome, FailurePostsPerClass) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<mobile::ChangeableEntity>()> make;
        QStringList posted;
        QVariantMap expected;  // user-info entries that must be there
    };
    const Case cases[] = {
        {"headWithoutRecord",
         [&] { return headWithFlag(10, "P1", ""); },
         {N::kPDVChangeFrenteFailure},
         {{N::kMessage, QStringLiteral("No se ha podido completar la operación de cambio de frente para Bar Uno.")}}},
        {"headWithAHeldError",
         [&] { return headWithFlag(10, "P1", ""); },
         {N::kPDVChangeFrenteFailure},
         {{N::kPdvHead, QStringLiteral("P1")}, {N::kError, QStringLiteral("retenido")}}},
        {"extendedHead",
         [&] {
             deliver<SUP_MIRVOPDV_HEAD_EXT>(13, [](SUP_MIRVOPDV_HEAD_EXT& h) {
                 h.setPDV_KEY("P4");
                 h.setUSERID("REP01");
             });
             auto ext = SUP_MIRVOPDV_HEAD_EXT::find(13);
             ext->PDV_HEAD_EXT_CHANGE_FRENTE();
             return ext;
         },
         {},
         {}},
        {"segmentation", [&] { return segmentation(); }, {N::kPDVChangeFrenteNCFailure}, {{N::kMessage, QString()}}},
        {"imageWithRecord",
         [&] {
             auto image = SUP_JOQ00CLIE_IMAGEN::getInstance();
             image->setCODCLIE("C3");
             image->CLIE_IMAGEN_CREATE();
             auto stored = SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey("C3");
             // Recorded under the kind of the plain creation, as the runtime sends it.
             backEndLog<SUP_JOQ00LogRecordImpl>(*stored, "create", "Imagen no válida", 5);
             return stored;
         },
         {N::kPDVChangeFrenteNCFailure},
         {{N::kError, QStringLiteral("Imagen no válida")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        HandlerRig rig;
        if (std::string(c.name) == "headWithAHeldError") rig.handler->setError(CallBackHandler::ReplayLog{"", "retenido"});
        auto entity = c.make();
        ASSERT_TRUE(entity);
        ASSERT_TRUE(entity->pending());
        apptest::LogCapture log;
        const qint64 before = RefusedChanges::lastNumber();
        rig.handler->onReplayFailure(entity);
        // Every refusal is kept for the user first, whatever its class adds.
        EXPECT_EQ(rig.notes.names(), QStringList{N::kCambioRechazado} + c.posted);
        const auto kept = RefusedChanges::after(before);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(kept.front().what.startsWith(RefusedChanges::label(entity->metaData().className())))
            << kept.front().what.toStdString();
        EXPECT_EQ(rig.notes.only(N::kCambioRechazado).userInfo.value(N::kMessage).toString(),
                  RefusedChanges::describeOne(kept.front()));
        if (!c.posted.isEmpty()) {
            const auto n = rig.notes.only(c.posted.front());
            for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
                EXPECT_EQ(n.userInfo.value(it.key()), it.value()) << it.key().toStdString();
        }
        EXPECT_TRUE(log.contains("Replay Failure"));
        EXPECT_TRUE(log.contains("refused")) << "never silent";
        bool stillThere = true;
        try {
            entity->refresh();
        } catch (const std::exception&) {
            stillThere = false;  // an object created on the device goes with its refused creation
        }
        if (stillThere) {
            EXPECT_FALSE(entity->pending()) << "the refused change is taken back";
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
