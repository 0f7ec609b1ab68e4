// The web pages' walks: a page of the back end's web site opens embedded and loads what the stand-in serves for it.
#include "../WalkFixture.h"

#include "app/settings/ZSettingController.h"
#if MIRVODA_WITH_WEB
#include "app/web/ZContenedorWeb.h"
#endif

#include <iostream>

namespace walk {

void NavigationWalkTest::openWebPage(const QString& path, const Road& e, const std::function<void()>& tap) {
#if MIRVODA_WITH_WEB
    if (!webtest::engineStarts()) {
        std::cerr << path.toStdString() << ": the web engine cannot render here; the page is not opened\n";
        return;
    }
    if (!web) {
        web = std::make_unique<webtest::StandInWeb>();
        web->backend->addUser(synctest::kRep01.user, synctest::kRep01.password, synctest::kRep01.code);
    }
    set(ZSettingController::kServerName, web->serverName());
    set(ZSettingController::kLdapPass, QString::fromLatin1(synctest::kRep01.password));
    expectedPage = QString::fromUtf8(e.page);
    expectedField = QString::fromUtf8(e.field ? e.field : "");
    walker->visit(path, e.kind, false, tap);
    expectedPage.clear();
    expectedField.clear();
#else
    (void)path, (void)e, (void)tap;  // a build without the web pages has none to open
#endif
}

#if MIRVODA_WITH_WEB
void NavigationWalkTest::expectWebPageLoaded(const Visit& v) {
    if (expectedPage.isEmpty()) return;
    auto* page = qobject_cast<ZContenedorWeb*>(v.screen);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(webtest::waitUntil([page] { return !page->cargandoVista() && !page->contenedor()->isLoading(); }))
        << v.path.toStdString() << ": the page did not finish loading";
    EXPECT_EQ(webtest::domText(page->contenedor(), QStringLiteral("(function(){var e=document.getElementById('titulo');"
                                                                  "return e?e.textContent:'(sin titulo)';})()")),
              expectedPage)
        << v.path.toStdString() << " loaded " << page->url().toStdString();
    // Pages that share a heading differ in what the form sent them.
    if (!expectedField.isEmpty()) {
        const QString name = expectedField.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(webtest::field(page->contenedor(), name), expectedField.section(QLatin1Char('='), 1))
            << v.path.toStdString() << " loaded " << page->url().toStdString();
    }
}
#endif

}  // namespace walk
