// How a refused change is named to the user, over every changeable class of the three packages: a Spanish kind,
// no class or field name of the system, what was typed kept in sight; the visit by its day, type and point of
// sale; load requests told apart from the user's work, and a refused request kept as no refused change.
#include "CallbackTestSupport.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "app/operations/PendingFixture.h"
#include "app/sync/RefusalNaming.h"
#include "app/sync/RefusedChanges.h"
#include "mobile/entity/Finder.h"

#include <QRegularExpression>

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using N = CallBackNotifications;

class RefusalNamingTest : public optest::PendingTest {
protected:
    std::vector<std::shared_ptr<mobile::Database>> databases() const { return {mirvo, cmkt, joq}; }
};

// A text no field name could be: the test finds it again in what the user is told.
std::string typed(std::size_t n, std::int32_t maxLength) {
    std::string t = "tecleado" + std::to_string(n);
    if (maxLength > 0 && static_cast<std::int32_t>(t.size()) > maxLength)
        t = t.substr(t.size() - static_cast<std::size_t>(maxLength));
    return t;
}

// Every changeable class: named in Spanish, never by its own or a field's name, with each value typed into it shown.
TEST_F(RefusalNamingTest, EveryChangeableClassIsNamedInSpanishWithWhatWasTyped) {
    const QRegularExpression systemName(QStringLiteral("\\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\\b"));
    std::size_t classes = 0;
    for (const auto& db : databases()) {
        for (const mobile::EntityMetaData* m : db->package().entities()) {
            if (m->kind() != mobile::ClassKind::ChangeableEntity || m->category() != mobile::ClassCategory::ModelEntity) continue;
            ++classes;
            SCOPED_TRACE(m->className());
            EXPECT_TRUE(RefusalNaming::knows(m->className()));
            const QString label = RefusedChanges::label(m->className());
            EXPECT_FALSE(label.contains(systemName)) << label.toStdString();
            EXPECT_NE(label, QStringLiteral("Cambio"));

            auto object = std::dynamic_pointer_cast<mobile::ChangeableEntity>(mobile::Finder::factoryFor(db, m->name())());
            ASSERT_TRUE(object);
            std::vector<std::string> shown;
            std::size_t n = 0;
            for (int i : m->updatedAttributes()) {
                const auto& a = m->attribute(i);
                const auto base = a.dataType().base();
                if (base != mobile::TypeBase::String && base != mobile::TypeBase::BigString) continue;
                const std::string value = typed(++n, a.maxLength());
                try {
                    object->setAttributeValue(a.name(), mobile::Value(value));
                } catch (const std::exception&) {
                    continue;
                }
                if (value.size() >= 6) shown.push_back(value);  // long enough to tell from any other text
            }
            const QString what = RefusalNaming::what(*object);
            const QStringList values = RefusalNaming::values(*object);
            EXPECT_TRUE(what.startsWith(label)) << what.toStdString();
            for (const QString& text : QStringList{what} + values) {
                EXPECT_FALSE(text.contains(systemName)) << text.toStdString();
                for (int i : m->storedAttributes())
                    EXPECT_FALSE(text.startsWith(QString::fromStdString(m->attribute(i).name()) + QLatin1Char(':')))
                        << text.toStdString();
            }
            // What was typed stays in sight, in the name or among the values, unless it is a reference the user never
            // typed (a key, a code of the system).
            const QString all = (QStringList{what} + values).join(QLatin1Char('\n'));
            for (const std::string& value : shown) {
                bool reference = false;
                for (int i : m->updatedAttributes())
                    if (object->getAttributeValue(m->attribute(i).name()) == mobile::Value(value))
                        reference = RefusalNaming::fieldLabel(m->attribute(i).name()).isEmpty() &&
                                    !all.contains(QString::fromStdString(value));
                if (reference) continue;
                EXPECT_TRUE(all.contains(QString::fromStdString(value))) << value << " in " << all.toStdString();
            }
        }
    }
    EXPECT_GT(classes, 0u);
    // Each request the table names is an operation some class declares: a misspelt name would tell a load as work.
    QStringList declared;
    for (const auto& db : databases())
        for (const mobile::EntityMetaData* m : db->package().entities())
            for (const auto& o : m->operations()) declared << QString::fromStdString(o.name);
    for (const QString& request : RefusalNaming::requestOperations())
        EXPECT_TRUE(declared.contains(request)) << request.toStdString();
}

// The visit by its day, type and point of sale, and each part of it by its visit; the point of sale's own data by its
// name; a field without a value is left out.
TEST_F(RefusalNamingTest, AVisitAndAPointOfSalesDataAreNamedAsTheUserKnowsThem) {
    deliverHead(1, "0001007901");
    deliver<SUP_MIRVOACTVT_TYPE_CUST>(2, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
        t.setACTVT_TYPE("ZS10");
        t.setACTVT_TY_DESC("Visita comercial");
    });
    auto visit = deliver<SUP_MIRVOACTVT_ACTIVE>(3, [](SUP_MIRVOACTVT_ACTIVE& a) {
        a.setACTVT_ID("1103100003");
        a.setACTVT_TYPE(std::string("ZS10"));
        a.setDATE_INI(mobile::Date(2027, 1, 12));
        a.setSTATUS(std::string("E0002"));
        a.setBP_NUMBER(std::string("0001007901"));
        a.setCOMPANY_NAME("");
    });
    EXPECT_EQ(RefusalNaming::what(*visit), QStringLiteral("Visita del 12/01/2027 (Visita comercial) en Bar Uno"));
    auto comment = SUP_MIRVOA_ACTVT_COMMENTS::getInstance();
    comment->setACTVT_ID("1103100003");
    EXPECT_EQ(RefusalNaming::what(*comment),
              QStringLiteral("Comentario de la visita del 12/01/2027 (Visita comercial) en Bar Uno"));

    auto root = deliverPdv(4, "0001007901");
    EXPECT_EQ(RefusalNaming::what(*root), QStringLiteral("Punto de venta Bar Uno"));
    deliverOtherData(5, *root);
    auto other = changeOtherData(5, [](SUP_MIRVOOTHER_DATA& o) {
        o.setURL_WEB(std::string("www.bar-ejemplo.es"));
        o.setSMT_ADR(std::string(""));
    });
    EXPECT_EQ(RefusalNaming::what(*other), QStringLiteral("Otros datos de Bar Uno"));
    EXPECT_EQ(RefusalNaming::values(*other), QStringList{QStringLiteral("Web: www.bar-ejemplo.es")});
}

// Load requests, searches and resets are no work of the user's; the user's changes are, plain or named.
TEST_F(RefusalNamingTest, RequestsAreToldApartFromTheUsersWork) {
    auto load = SUP_MIRVOPDV_LDCTRL::getInstance();
    load->setPDV_NUMBER("0009999999");
    load->setUSERID("REP01");
    load->LOAD_PDV_LDCTRL();
    auto root = SUP_MIRVOPDV::getInstance();
    root->setPDV_KEY("0009999999");
    root->setUSERID(std::string("REP01"));
    root->create();  // the download's root: its default creation is the load of its general data
    auto lead = SUP_CMKTLEAD_LDCTRL::getInstance();
    lead->setLEAD_ID("L1");
    lead->setUSERID("REP01");
    lead->LOAD_LEAD_LDCTRL_BY_PDV("REP01", 3, "P1");
    for (mobile::ChangeableEntity* request : std::initializer_list<mobile::ChangeableEntity*>{load.get(), root.get(), lead.get()})
        EXPECT_FALSE(RefusalNaming::isUsersWork(*request)) << request->metaData().className();

    auto pdv = deliverPdv(1, "A1");
    deliverOtherData(2, *pdv);
    auto other = changeOtherData(2, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Martes")); });
    EXPECT_TRUE(RefusalNaming::isUsersWork(*other));
    auto contact = deliverContact(3, *pdv);
    contact->update();
    EXPECT_TRUE(RefusalNaming::isUsersWork(*contact));
}

// A refused load request is taken back and kept as no refused change: the screen that asked for it tells it.
TEST_F(RefusalNamingTest, ARefusedLoadRequestIsTakenBackWithoutARefusedChange) {
    HandlerRig rig;
    auto load = SUP_MIRVOPDV_LDCTRL::getInstance();
    load->setPDV_NUMBER("0009999999");
    load->setUSERID("REP01");
    load->LOAD_PDV_LDCTRL();
    ASSERT_TRUE(load->pending());
    const qint64 before = RefusedChanges::lastNumber();
    rig.handler->onReplayFailure(load);
    EXPECT_FALSE(rig.notes.names().contains(N::kCambioRechazado));
    EXPECT_TRUE(RefusedChanges::after(before).empty());
    EXPECT_TRUE(SUP_MIRVOPDV_LDCTRL::getPendingObjects().empty()) << "the refused request is taken back";
}

}  // namespace FILE_LOCAL
}  // namespace
