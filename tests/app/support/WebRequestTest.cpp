// The web container's requests per application type and server kind, and the pages' addresses per
// configured server: every value form-encoded, the synchronization user left out only in production,
// credentials only towards HTTPS.
#include "app/web/WebAddresses.h"
#include "app/web/WebPageRequest.h"
#include "app/web/WebServers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Passes the length along because a string_view need not end in a zero byte.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// These addresses are compared as text and parsed, not contacted: the tests here build requests
// without sending them.
const QString kServlet = QStringLiteral("https://crm.example/rozeduzura/ldap/Ldap_servlet");
const QString kReport = QStringLiteral("https://informes.example/rozeduzura/joq/ActionServlet");
const QString kUI5 = QStringLiteral("https://crm.example/sap/bc/ui5_ui5/sap/zcrm_segment/index.html");
// "a&b= c+%/?#ñ" as a form value.
const QString kEncodedPassword = QStringLiteral("a%26b%3D+c%2B%25%2F%3F%23%C3%B1");

// The sign-in user and the synchronization user differ on purpose, so that one sent in place of
// the other shows up. production is the one part the cases vary.
WebPageRequest::Identity identity(bool production) {
    WebPageRequest::Identity id;
    id.loginUser = QStringLiteral("USR1");
    // Holds characters that would break a form if sent bare: "&" ends a field, "+" reads back as a
    // space, "%" opens an escape. The "ñ" becomes its two UTF-8 bytes, %C3%B1.
    id.password = QStringLiteral("a&b= c+%/?#ñ");
    id.syncUser = QStringLiteral("SYNC&1");
    id.appType = QStringLiteral("JOQ");
    id.appGes = QStringLiteral("GC");
    id.production = production;
    return id;
}

// Sets the same pdv and motivo for whatever type is asked for, so the expected texts also show
// which types leave them out: types 0 and 6 send neither. "P+1" has to travel as P%2B1, or it
// would be read back as "P 1".
WebPageRequest::Page page(std::int64_t tipo, const QString& url) {
    WebPageRequest::Page p;
    p.tipo = tipo;
    p.url = url;
    p.pdv = QStringLiteral("P+1");
    p.motivo = QStringLiteral("Z01");
    return p;
}

// Compares the complete body as one text, so the order of the fields and the absence of extra ones
// are checked along with the values.
TEST(WebPageRequest, BodyPerTypeAndServerKind) {
    struct Case {
        const char* name;
        WebPageRequest::Page page;
        bool production;
        QString body;
        // Whether a Content-Length header is expected; in the table this holds for type 1, with or
        // without an action, and for no other type.
        bool contentLength;
    };
    auto withAction = page(1, kReport);
    // Having an action turns type 1 into the report form: accion, codigo and orgventa replace
    // appAction, idpdv and motivo, and the user and password go under other names.
    withAction.accion = QStringLiteral("informeventas");
    withAction.codigos = QString();  // empty, still sent
    auto withCustomer = page(1, kServlet);
    withCustomer.codigos = QStringLiteral("C&1");
    withCustomer.orgventa = QStringLiteral("O 1");
    // A code without an orgventa adds nothing: C1 appears nowhere in the expected body, whereas
    // the case with both ends in clienteJOQ=C%261&orgventas=O+1.
    auto withCodeOnly = page(1, kServlet);
    withCodeOnly.codigos = QStringLiteral("C1");
    auto withoutPdv = page(3, kServlet);
    // Removes the value altogether. The field is still expected, as an empty "pdv=", so its place
    // in the form does not depend on having a key.
    withoutPdv.pdv.reset();

    const QString sync = QStringLiteral("SYNC%261");
    // The beginning shared by type 0 and by type 1 without an action. Types 3 to 5 put user and
    // password further back, so their bodies are written out.
    const QString common = QStringLiteral("userid=USR1&password=") + kEncodedPassword;
    // Production takes sincrouser out of types 3, 4 and 5. Type 1 with an action keeps it there,
    // and type 0 has none on either kind of server, so its two bodies are equal.
    const std::vector<Case> cases = {
        {"0", page(0, kServlet), false, common + QStringLiteral("&appAction=loginTablet"), false},
        {"0 production", page(0, kServlet), true, common + QStringLiteral("&appAction=loginTablet"), false},
        {"1 with action", withAction, false,
         QStringLiteral("accion=informeventas&codigo=&orgventa=&user=USR1&pwd=") + kEncodedPassword + "&sincrouser=" + sync,
         true},
        {"1 with action, production", withAction, true,
         QStringLiteral("accion=informeventas&codigo=&orgventa=&user=USR1&pwd=") + kEncodedPassword + "&sincrouser=" + sync,
         true},
        {"1 with customer", withCustomer, false,
         common + "&appAction=loginIDB&idpdv=P%2B1&motivo=Z01&sincrouser=" + sync + "&appType=JOQ&clienteJOQ=C%261&orgventas=O+1",
         true},
        {"1 with a code only", withCodeOnly, false,
         common + "&appAction=loginIDB&idpdv=P%2B1&motivo=Z01&sincrouser=" + sync + "&appType=JOQ", true},
        {"3", page(3, kServlet), false,
         "appAction=accesoComun&from=nui/visitas.html&pdv=P%2B1&sincrouser=" + sync +
             "&userid=USR1&password=" + kEncodedPassword + "&appType=JOQ",
         false},
        {"3 production", page(3, kServlet), true,
         "appAction=accesoComun&from=nui/visitas.html&pdv=P%2B1&userid=USR1&password=" + kEncodedPassword + "&appType=JOQ",
         false},
        {"3 without a key", withoutPdv, true,
         "appAction=accesoComun&from=nui/visitas.html&pdv=&userid=USR1&password=" + kEncodedPassword + "&appType=JOQ", false},
        {"4", page(4, kServlet), false,
         "appAction=accesoComun&from=nui/accionesProm.html&sincrouser=" + sync + "&userid=USR1&password=" + kEncodedPassword +
             "&appType=JOQ&pdv=P%2B1&userType=GC",
         false},
        {"4 production", page(4, kServlet), true,
         "appAction=accesoComun&from=nui/accionesProm.html&userid=USR1&password=" + kEncodedPassword +
             "&appType=JOQ&pdv=P%2B1&userType=GC",
         false},
        {"5", page(5, kServlet), false,
         "appAction=accesoComun&from=nui/autoevaluaciones.html&sincrouser=" + sync + "&userid=USR1&password=" + kEncodedPassword +
             "&appType=JOQ&pdv=P%2B1&userType=GC",
         false},
        {"5 production", page(5, kServlet), true,
         "appAction=accesoComun&from=nui/autoevaluaciones.html&userid=USR1&password=" + kEncodedPassword +
             "&appType=JOQ&pdv=P%2B1&userType=GC",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts on a refusal, so that the check for None proves build() wrote the result and did
        // not just leave the variable alone.
        WebPageRequest::Refusal why = WebPageRequest::Refusal::NoPage;
        const auto built = WebPageRequest::build(c.page, identity(c.production), &why);
        ASSERT_TRUE(built);
        EXPECT_EQ(why, WebPageRequest::Refusal::None);
        EXPECT_EQ(built->request.method, QByteArray("POST"));
        // Form pages keep their address as given, both parsed and as text; what they have to say
        // goes into the body.
        EXPECT_EQ(built->request.url, QUrl(c.page.url));
        EXPECT_EQ(built->url, c.page.url);
        EXPECT_FALSE(built->basicAuthentication);
        EXPECT_EQ(QString::fromUtf8(built->request.body), c.body);
        EXPECT_EQ(built->request.value("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The length counts the bytes of the encoded body. Where no header is expected, value()
        // must give an empty array.
        EXPECT_EQ(built->request.value("Content-Length"),
                  c.contentLength ? QByteArray::number(built->request.body.size()) : QByteArray());
        EXPECT_FALSE(built->request.body.contains("a&b")) << "the password only ever travels encoded";
    }
}

// Unlike the forms of types 3 to 5, these addresses keep sincrouser in production, so one expected
// text serves both passes of the loop.
TEST(WebPageRequest, UI5PagesCarryTheirQueryWhateverTheServer) {
    for (bool production : {false, true}) {
        SCOPED_TRACE(production);
        const auto workflow = WebPageRequest::build(page(6, kUI5), identity(production));
        ASSERT_TRUE(workflow);
        // Type 6 puts user before sincrouser and carries no pdv, even though the page has one;
        // type 7 below swaps the two and adds pdv at the end.
        EXPECT_EQ(workflow->url, kUI5 + QStringLiteral("?sap-client=002&appType=JOQ&user=USR1&sincrouser=SYNC%261"));
        const auto segment = WebPageRequest::build(page(7, kUI5), identity(production));
        ASSERT_TRUE(segment);
        EXPECT_EQ(segment->url, kUI5 + QStringLiteral("?sap-client=002&appType=JOQ&sincrouser=SYNC%261&user=USR1&pdv=P%2B1"));
        // Pointers into the two optionals, which outlive the loop, so the same checks run on both
        // without copying them.
        for (const auto* built : {&*workflow, &*segment}) {
            EXPECT_EQ(built->request.method, QByteArray("GET"));
            EXPECT_TRUE(built->request.body.isEmpty());
            EXPECT_TRUE(built->basicAuthentication);
            // FullyEncoded gives the address as it goes out. Parsing must neither undo an escape
            // nor add a second one, which would turn SYNC%261 into SYNC%25261.
            EXPECT_EQ(built->request.url.toString(QUrl::FullyEncoded), built->url);
            EXPECT_FALSE(built->url.contains(QStringLiteral("a%26b"))) << "no password in an address";
        }
    }
}

// Two kinds of refusal: a type without a page, even at a good address, and a page type whose
// address is not HTTPS with a host. An empty address counts as the second kind.
TEST(WebPageRequest, NoPageOrNoSecureAddressMeansNoRequest) {
    struct Case {
        const char* name;
        std::int64_t tipo;
        QString url;
        WebPageRequest::Refusal why;
    };
    const Case cases[] = {
        {"type 2", 2, kServlet, WebPageRequest::Refusal::NoPage},
        {"type 8", 8, kServlet, WebPageRequest::Refusal::NoPage},
        {"negative type", -1, kServlet, WebPageRequest::Refusal::NoPage},
        {"form over http", 0, QStringLiteral("http://crm.example/rozeduzura/ldap/Ldap_servlet"),
         WebPageRequest::Refusal::NotSecure},
        {"UI5 over http", 7, QStringLiteral("http://crm.example/sap/bc/ui5_ui5/sap/zcrm_segment/index.html"),
         WebPageRequest::Refusal::NotSecure},
        {"no address", 3, QString(), WebPageRequest::Refusal::NotSecure},
        {"no host", 4, QStringLiteral("https:///rozeduzura/ldap/Ldap_servlet"), WebPageRequest::Refusal::NotSecure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opposite start to the test of successful builds: here None must be overwritten with
        // the reason.
        WebPageRequest::Refusal why = WebPageRequest::Refusal::None;
        EXPECT_FALSE(WebPageRequest::build(page(c.tipo, c.url), identity(false), &why));
        EXPECT_EQ(why, c.why);
    }
}

TEST(WebPageRequest, FormEncoding) {
    // Letters, digits and "*-._" pass unchanged and a space becomes "+". The rest goes out as
    // UTF-8 bytes in upper-case hex, including "~", which percent-encoding for addresses usually
    // leaves alone; "€" takes three bytes.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("abcXYZ019*-._"), QStringLiteral("abcXYZ019*-._")},
        {QStringLiteral("a b"), QStringLiteral("a+b")},
        {QStringLiteral("&=+%/?#:@[]!$'(),;~"), QStringLiteral("%26%3D%2B%25%2F%3F%23%3A%40%5B%5D%21%24%27%28%29%2C%3B%7E")},
        {QStringLiteral("ñ€"), QStringLiteral("%C3%B1%E2%82%AC")},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WebPageRequest::formEncode(in), out) << in.toStdString();
}

// Follows a configured name through server() into the five page addresses, and checks that a name
// which is no plain host yields no address at all.
TEST(WebAddresses, PerConfiguredServer) {
    const QString prod = q(kSERVERPROD), test = q(kSERVERTEST), des = q(kSERVERDES), des2 = q(kSERVERDES2);
    const QString backend = q(kURLTESTBACKEND);
    struct Case {
        QString configured;
        QString ldap, newPdv, workflow, segment, dedup;
    };
    // The pages of one configured server may lie on different hosts: with des, the sign-in and
    // deduplication addresses use the backend and the other three the test server; with des2,
    // newPdv alone moves to the test server. Case is lowered and a port kept, so
    // "Crm.Example:8443" gives crm.example:8443.
    const Case cases[] = {
        {prod.toUpper(), "https://" + prod + "/rozeduzura/ldap/Ldap_servlet", "https://" + prod + "/rozeduzura/ldap/Ldap_servlet",
         "https://" + prod + "/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html",
         "https://" + prod + "/sap/bc/ui5_ui5/sap/zcrm_segment/index.html",
         "https://" + prod + "/rozeduzura/proxy/ActionServletPdv?action=deduplicar"},
        {des, backend + "/rozeduzura/ldap/Ldap_servlet", "https://" + test + "/rozeduzura/ldap/Ldap_servlet",
         "https://" + test + "/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html",
         "https://" + test + "/sap/bc/ui5_ui5/sap/zcrm_segment/index.html",
         backend + "/rozeduzura/proxy/ActionServletPdv?action=deduplicar"},
        {des2, "https://" + des2 + "/rozeduzura/ldap/Ldap_servlet", "https://" + test + "/rozeduzura/ldap/Ldap_servlet",
         "https://" + des2 + "/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html",
         "https://" + des2 + "/sap/bc/ui5_ui5/sap/zcrm_segment/index.html",
         "https://" + des2 + "/rozeduzura/proxy/ActionServletPdv?action=deduplicar"},
        {QStringLiteral("Crm.Example:8443"), "https://crm.example:8443/rozeduzura/ldap/Ldap_servlet",
         "https://crm.example:8443/rozeduzura/ldap/Ldap_servlet",
         "https://crm.example:8443/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html",
         "https://crm.example:8443/sap/bc/ui5_ui5/sap/zcrm_segment/index.html",
         "https://crm.example:8443/rozeduzura/proxy/ActionServletPdv?action=deduplicar"},
        {QStringLiteral("evil.example/x?y="), {}, {}, {}, {}, {}},
        {QString(), {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured.toStdString());
        // Normalized once, then handed to the functions as an argument, so no stored setting is
        // involved; for a rejected name the five results must all be empty.
        const QString server = WebAddresses::server(c.configured);
        EXPECT_EQ(WebAddresses::ldapServlet(server), c.ldap);
        EXPECT_EQ(WebAddresses::newPdv(server), c.newPdv);
        EXPECT_EQ(WebAddresses::workflowPage(server), c.workflow);
        EXPECT_EQ(WebAddresses::segmentationPage(server), c.segment);
        EXPECT_EQ(WebAddresses::deduplication(server), c.dedup);
    }
    // The production name is given in capitals and goes through server() first, so the spelling in
    // the settings does not decide which kind of server it is.
    EXPECT_TRUE(WebAddresses::isProduction(WebAddresses::server(prod.toUpper())));
    EXPECT_FALSE(WebAddresses::isProduction(WebAddresses::server(des)));
    // The base ends in a slash and the expected address has a single one at the join, so the two
    // must not be doubled.
    EXPECT_EQ(WebAddresses::salesReportServlet(QStringLiteral("https://informes.example/")), kReport);
}

}  // namespace
