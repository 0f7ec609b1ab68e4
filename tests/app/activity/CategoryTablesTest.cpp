// The category tables the objective and result sheets share: a table finds its category by its tag, and a
// category's title is shown with every word capitalised.
#include "app/AppTestSupport.h"
#include "app/activity/CategoryTables.h"
#include "kit/controller/ViewTag.h"
#include "kit/table/TableView.h"

#include <memory>

namespace {
namespace FILE_LOCAL {

// The test's own type: the lookup works on any list of categories and returns a pointer to that
// list's element.
struct Category {
    QString title;
    std::vector<int> elements;
};

TEST(CategoryTables, TableFindsItsCategoryByTag) {
    constexpr int kFirst = 500;
    const std::vector<Category> categs = {{QStringLiteral("VENTAS"), {1}}, {QStringLiteral("COBROS"), {2, 3}}};
    auto table = std::make_unique<kit::TableView>(QRect(0, 0, 100, 100), kit::TableViewStyle::Plain);
    struct Case {
        int tag;
        const Category* expected;
    };
    // The index is the tag less the first tag: 501 - 500 = 1 gives COBROS. 502 is past the end and
    // 499 falls before the start, so both give null.
    for (const Case& c :
         {Case{kFirst, &categs[0]}, Case{kFirst + 1, &categs[1]}, Case{kFirst + 2, nullptr}, Case{kFirst - 1, nullptr}}) {
        kit::setTag(table.get(), c.tag);
        EXPECT_EQ(CategoryTables::categoryOf(categs, table.get(), kFirst), c.expected) << "tag " << c.tag;
    }
    EXPECT_EQ(CategoryTables::categoryOf(categs, nullptr, kFirst), nullptr);
    // The table still has tag 499 from the loop's last case, so with 499 as the first tag the
    // index is 0, and only the empty list makes the result null.
    EXPECT_EQ(CategoryTables::categoryOf(std::vector<Category>{}, table.get(), kFirst - 1), nullptr);
}

TEST(CategoryTables, TitlesCapitalisedWordByWord) {
    // Spaces are kept as they are, leading and doubled ones included; accented capitals are
    // lowered or kept like the others, and a word starting with a digit is left as it is.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("BEBIDAS SIN ALCOHOL"), QStringLiteral("Bebidas Sin Alcohol")},
        {QStringLiteral("  doble  ESPACIO"), QStringLiteral("  Doble  Espacio")},
        {QStringLiteral("ÁREA DE CAJA"), QStringLiteral("Área De Caja")},
        {QStringLiteral("2ª VISITA"), QStringLiteral("2ª Visita")},
        {QString(), QString()},
    };
    for (const auto& [title, shown] : cases) EXPECT_EQ(CategoryTables::capitalized(title), shown) << title.toStdString();
}

}  // namespace FILE_LOCAL
}  // namespace
