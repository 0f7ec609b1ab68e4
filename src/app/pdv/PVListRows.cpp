/*
 * Serves the list's rows and their facts by position, page by page, and keeps a limited number of
 * pages near the one in use. Rows are either held whole or read from the head table, which is laid
 * out beforehand by counts per initial, by a filter's keys or by a name search. With an asker set,
 * a page not yet held is requested and null is returned; a reader closure fetches it elsewhere and
 * `land` stores it. A generation number ties such a page to the state it was asked in, so one that
 * arrives after the facts were forgotten is dropped. `reload` must run before a head list made
 * from a test or a search can serve rows.
 */
#include "app/pdv/PVListRows.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/pdv/PVListQuery.h"
#include "mobile/log/Logger.h"
#include "mobile/query/InitialCounts.h"
#include "mobile/query/QueryRunner.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {
namespace FILE_LOCAL {

// Drops the kept pages farthest from `page` until there is room for one more.
template <class Pages>
void keepNearPage(Pages& pages, int page) {
    // Call it before inserting, so that the new page cannot be the one dropped and the limit holds
    // afterwards. With pages 3, 9 and 12 held and page 10 wanted, the distances are 7, 1 and 2, so
    // page 3 goes first.
    while (pages.size() >= PVListRows::kKeptPages) {
        auto farthest = pages.begin();
        for (auto it = pages.begin(); it != pages.end(); ++it)
            if (std::abs(it->first - page) > std::abs(farthest->first - page)) farthest = it;
        pages.erase(farthest);
    }
}

}  // namespace FILE_LOCAL
}  // namespace

// --- what the rows show ----------------------------------------------------------------------------------------------

const PVRowFacts* PVListRows::facts(std::size_t index) const {
    // Null means either a position past the end or facts not there yet. The pointer leads into the
    // kept page, so it must not be held across a call that can drop or replace that page.
    if (index >= size()) return nullptr;
    const int page = pageOf(index);
    // Asked before the lookup, even for a page already held, because this call also requests the
    // page after it.
    const bool elsewhere = readElsewhere(page);
    auto it = facts_.find(page);
    if (it == facts_.end()) {
        if (elsewhere) return nullptr;
        const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(kPageRows);
        const std::size_t end = std::min(size(), first + static_cast<std::size_t>(kPageRows));
        // One page of rows: every pointer holds while they are read.
        std::vector<const PVListRow*> rows;
        // A row that could not be read goes in as null, so that the rows after it keep their
        // slots.
        for (std::size_t i = first; i < end; ++i) rows.push_back(at(i));
        FILE_LOCAL::keepNearPage(facts_, page);
        it = facts_.emplace(page, PVRowFacts::read(rows)).first;
    }
    const std::size_t slot = index % static_cast<std::size_t>(kPageRows);
    return slot < it->second.size() ? &it->second[slot] : nullptr;
}

// Clearing `asked_` lets the same pages be requested again, and the new generation makes `land`
// refuse the answers still under way.
void PVListRows::forgetFacts() const {
    facts_.clear();
    asked_.clear();
    ++generation_;
}

// Tells whether pages are read by an asker, not whether this page is missing: the caller looks
// that up itself.
bool PVListRows::readElsewhere(int page) const {
    if (!ask_) return false;
    // Rounded up so that a last, partly filled page counts: if a page had 50 rows, 101 rows would
    // make 3 pages.
    const int pages = static_cast<int>((size() + static_cast<std::size_t>(kPageRows) - 1) / kPageRows);
    // The page after it too, asked while this one is drawn, so that scrolling on finds its rows read.
    for (const int wanted : {page, page + 1})
        if (wanted < pages && !facts_.count(wanted) && asked_.insert(wanted).second) ask_(wanted);
    // `asked_` lets a page be requested once until it lands, however many of its rows are drawn
    // meanwhile.
    return true;
}

// The rows' reader and the generation are taken now, on the calling thread; the closure does not
// touch this list and can run on another one. Errors of the read leave the closure.
std::function<PVListRows::ReadPage()> PVListRows::pageReader(int page) const {
    return [rows = rowsReader(page), page, generation = generation_] {
        ReadPage read;
        read.page = page;
        read.generation = generation;
        read.rows = rows();
        std::vector<const PVListRow*> held;
        held.reserve(read.rows.size());
        // A gap becomes null rather than being left out, so facts and rows share the same slots.
        // The pointers lead into `read.rows`, which is not changed until the facts are read.
        for (const auto& row : read.rows) held.push_back(row ? &*row : nullptr);
        read.facts = PVRowFacts::read(held);
        return read;
    };
}

bool PVListRows::land(ReadPage read) const {
    // A late page leaves `asked_` alone: the mark there may belong to a newer request for the same
    // page. A page asked in generation 3 is refused once `forgetFacts` has made it 4.
    if (read.generation != generation_) return false;
    asked_.erase(read.page);
    keepRows(read.page, std::move(read.rows));
    FILE_LOCAL::keepNearPage(facts_, read.page);
    facts_[read.page] = std::move(read.facts);
    return true;
}

// --- rows held whole ---------------------------------------------------------------------------------------------

PVLoadedRows::PVLoadedRows(std::vector<PVListRow> rows) : rows_(std::move(rows)) { layOutSections(); }

// The copy shares its stored rows with this list, so refreshing them would change what is being
// shown. The flag makes the copy's first `reload` fetch objects of its own instead.
std::unique_ptr<PVListRows> PVLoadedRows::unread() const {
    auto copy = std::make_unique<PVLoadedRows>(rows_);
    copy->findAgain_ = true;
    return copy;
}

void PVLoadedRows::reload() {
    PVListRows::reload();
    // The flag is spent here: later reloads refresh in place. On this path a row that is gone
    // drops out of the list, while a refresh that fails keeps it.
    if (std::exchange(findAgain_, false)) {
        std::vector<PVListRow> found;
        found.reserve(rows_.size());
        for (const auto& row : rows_)
            if (auto again = row.findAgain()) found.push_back(std::move(*again));
        rows_ = std::move(found);
        layOutSections();
        return;
    }
    for (auto& row : rows_) {
        try {
            row.refresh();
        } catch (const std::exception& e) {
            // A row no longer on the device stays as it was shown.
            MLOG_INFO("%@", e.what());
        }
    }
    // Names may have changed with the refresh, so the sections are laid out anew.
    layOutSections();
}

std::optional<std::size_t> PVLoadedRows::indexOf(const std::string& key) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].PDV_KEY() == key) return i;
    return std::nullopt;
}

void PVLoadedRows::layOutSections() {
    std::vector<std::optional<QString>> names;
    names.reserve(rows_.size());
    for (const auto& row : rows_) {
        const auto name = row.NAME();
        names.push_back(name ? std::optional<QString>(QString::fromStdString(*name)) : std::nullopt);
    }
    sections_ = PVSections(names);
}

const PVListRow* PVLoadedRows::at(std::size_t index) const { return index < rows_.size() ? &rows_[index] : nullptr; }

std::function<PVListRows::Page()> PVLoadedRows::rowsReader(int page) const {
    // The rows are held already: only their facts are read.
    const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(kPageRows);
    // A page past the end gives an empty range and so an empty page.
    const std::size_t end = std::min(rows_.size(), first + static_cast<std::size_t>(kPageRows));
    Page rows;
    for (std::size_t i = first; i < end; ++i) rows.emplace_back(rows_[i]);
    return [rows = std::move(rows)] { return rows; };
}

std::function<std::unique_ptr<PVListRows>()> PVLoadedRows::namedReader(const QString& typed) const {
    // Works on a copy of the row handles, so this list may change or go while the search runs.
    // Matches keep the list's order.
    return [rows = rows_, text = typed.toStdString()]() -> std::unique_ptr<PVListRows> {
        std::vector<PVListRow> found;
        for (const auto& row : rows)
            if (PVNameSearch::nameContains(row.NAME(), text)) found.push_back(row);
        return std::make_unique<PVLoadedRows>(std::move(found));
    };
}

// --- head rows read by page ------------------------------------------------------------------------------------------

std::unique_ptr<PVHeadPages> PVHeadPages::counted(mobile::TestCriteria test) {
    std::unique_ptr<PVHeadPages> pages(new PVHeadPages(std::move(test), std::nullopt));
    pages->reload();
    return pages;
}

std::unique_ptr<PVHeadPages> PVHeadPages::keyed(mobile::TestCriteria test) {
    // Keys that are present but empty choose the keyed layout; `reload` then fills them. `counted`
    // passes no keys at all and gets the counts instead.
    std::unique_ptr<PVHeadPages> pages(new PVHeadPages(std::move(test), Keys{}));
    pages->reload();
    return pages;
}

PVHeadPages::PVHeadPages(std::optional<mobile::TestCriteria> test, std::optional<Keys> keys)
    : test_(std::move(test)), keys_(std::move(keys)) {}

PVHeadPages::PVHeadPages(PVNameSearch search) : search_(std::move(search)) {}

// Copies what defines the list, not its pages; the copy has to be reloaded before use, except that
// keys held without a test come along as they are.
std::unique_ptr<PVListRows> PVHeadPages::unread() const {
    std::unique_ptr<PVHeadPages> copy(search_ ? new PVHeadPages(*search_) : new PVHeadPages(test_, keys_));
    return copy;
}

void PVHeadPages::reload() {
    PVListRows::reload();
    pages_.clear();
    if (search_) {
        // The count comes first because the search's test is made from it. Page queries use
        // `test_`, which a search list lacks until this point.
        size_ = search_->count();
        test_ = search_->test(size_);
        return;
    }
    // A list built from keys in memory has no test to read them again with, so it keeps them.
    if (!test_) return;
    if (keys_) {
        keys_ = readKeys();
        std::vector<std::optional<QString>> names;
        names.reserve(keys_->size());
        for (const auto& entry : *keys_) names.push_back(entry.second);
        sections_ = PVSections(names);
        return;
    }
    // Sections and size come from the counts per initial, without reading a row: runs of 3 and 2
    // rows give a size of 5.
    std::vector<PVSections::Run> runs;
    std::size_t total = 0;
    for (const auto& c : mobile::InitialCounts::read(SUP_MIRVOPDV_HEAD::currentDatabase(), SUP_MIRVOPDV_HEAD::metaData(),
                                                     PVListQuery::sortedByName(*test_), "NAME")) {
        const auto initial = c.initial ? std::optional<QString>(QString::fromStdString(*c.initial)) : std::nullopt;
        runs.push_back({PVSections::titleFor(initial), static_cast<int>(c.rows)});
        total += static_cast<std::size_t>(c.rows);
    }
    sections_ = PVSections::fromRuns(runs);
    size_ = total;
}

// Keys and names only: two columns of each row, not whole rows.
PVHeadPages::Keys PVHeadPages::readKeys() const {
    // The same order as the page queries, so that a key's place here is its place in the list.
    mobile::Query q = PVListQuery::sortedByName(*test_);
    q.from("PDV_HEAD", "x").select("x.PDV_KEY").select("x.NAME");
    const auto result = SUP_MIRVOMIRVODB::executeQuery(q);
    // Raised rather than returned as empty, so that a failed read does not pass for a list without
    // rows.
    if (!result) throw std::runtime_error("the list's keys could not be read");
    Keys keys;
    keys.reserve(result->size());
    for (std::size_t i = 0; i < result->size(); ++i) {
        const mobile::Value& name = result->value(i, 1);
        keys.emplace_back(result->value(i, 0).toText(),
                          name.isNull() ? std::nullopt : std::optional<QString>(QString::fromStdString(name.toText())));
    }
    return keys;
}

const PVListRow* PVHeadPages::at(std::size_t index) const {
    if (index >= size()) return nullptr;
    const int page = pageOf(index);
    const bool elsewhere = readElsewhere(page);
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        if (elsewhere) return nullptr;
        try {
            Page read = rowsReader(page)();
            FILE_LOCAL::keepNearPage(pages_, page);
            it = pages_.emplace(page, std::move(read)).first;
        } catch (const std::exception& e) {
            // A failed read shows as a missing row and stores no page, so the next call for the
            // row tries again.
            MLOG_ERROR("No se pudo leer la lista de puntos de venta: %@", e.what());
            return nullptr;
        }
    }
    const std::size_t slot = index % static_cast<std::size_t>(kPageRows);
    if (slot >= it->second.size() || !it->second[slot]) return nullptr;  // the table changed under the counts
    return &*it->second[slot];
}

// The query or the page's keys are worked out now, since both depend on this list's state; the
// closure carries just those.
std::function<PVListRows::Page()> PVHeadPages::rowsReader(int page) const {
    if (!keys_) return [q = pageQuery(page)] { return readPage(q); };
    const auto rows = static_cast<std::size_t>(kPageRows);
    const std::size_t first = static_cast<std::size_t>(page) * rows;
    const std::size_t end = std::min(keys_->size(), first + rows);
    std::vector<std::string> keys;
    for (std::size_t i = first; i < end; ++i) keys.push_back((*keys_)[i].first);
    return [keys = std::move(keys)] { return readKeyedPage(keys); };
}

void PVHeadPages::keepRows(int page, Page rows) const {
    FILE_LOCAL::keepNearPage(pages_, page);
    pages_[page] = std::move(rows);
}

// Continuing after the previous page needs that page held, full and with its last row present.
// Otherwise, as after a jump to page 7 without page 6, the query skips 7 * `kPageRows` rows.
mobile::Query PVHeadPages::pageQuery(int page) const {
    mobile::Query q = PVListQuery::sortedByName(*test_);
    // Walking down the list, a page starts after the last row of the one before: it reads only its own rows.
    const auto before = pages_.find(page - 1);
    if (before != pages_.end() && before->second.size() == static_cast<std::size_t>(kPageRows) && before->second.back())
        q = mobile::QueryRunner::pageAfter(q, *before->second.back()->head());
    else
        q.skip(page * kPageRows);
    q.take(kPageRows);
    return q;
}

PVHeadPages::Page PVHeadPages::readPage(const mobile::Query& q) {
    Page out;
    for (auto& head : SUP_MIRVOPDV_HEAD::findWithQuery(q)) out.emplace_back(PVListRow(std::move(head)));
    return out;
}

// The database need not answer in the order of the keys, so the rows are gathered by key and laid
// out again. A key whose row is gone leaves a gap: for A, B and C with B deleted, the page is A,
// nothing, C, and C keeps its slot.
PVHeadPages::Page PVHeadPages::readKeyedPage(const std::vector<std::string>& keys) {
    std::vector<mobile::Value> values;
    for (const auto& key : keys) values.emplace_back(key);
    std::unordered_map<std::string, std::shared_ptr<SUP_MIRVOPDV_HEAD>> byKey;
    for (auto& head : SUP_MIRVOPDV_HEAD::findWithQuery(mobile::Query().where(mobile::TestCriteria::in("PDV_KEY", values))))
        byKey.emplace(head->PDV_KEY(), std::move(head));
    Page out;
    for (const auto& key : keys) {
        const auto it = byKey.find(key);
        if (it == byKey.end())
            out.emplace_back(std::nullopt);
        else
            out.emplace_back(PVListRow(it->second));
    }
    return out;
}

// On a counted or search list this costs a read of all its keys at each call, and it raises when
// that read fails. A search list not yet reloaded has neither keys nor test and finds nothing.
std::optional<std::size_t> PVHeadPages::indexOf(const std::string& key) const {
    if (!keys_ && !test_) return std::nullopt;
    // A counted list holds no keys: they are read, in list order, without the rows.
    const Keys keys = keys_ ? Keys() : readKeys();
    const Keys& held = keys_ ? *keys_ : keys;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i].first == key) return i;
    return std::nullopt;
}

std::function<std::unique_ptr<PVListRows>()> PVHeadPages::namedReader(const QString& typed) const {
    // The search is counted inside the closure, so the queries run where the closure does. It
    // starts from `test_`, which must be set by then.
    if (!keys_)
        return [test = *test_, rows = size_, typed]() -> std::unique_ptr<PVListRows> {
            std::unique_ptr<PVHeadPages> found(new PVHeadPages(PVNameSearch(test, rows, typed)));
            found->reload();
            return found;
        };
    // A filter's keys and names are in memory already.
    return [keys = *keys_, text = typed.toStdString()]() -> std::unique_ptr<PVListRows> {
        // Key and name pairs are filtered in list order. The result has keys but no test, so a
        // later `reload` empties its pages and leaves its keys as they are.
        Keys found;
        for (const auto& [key, name] : keys)
            if (PVNameSearch::nameContains(name ? std::optional<std::string>(name->toStdString()) : std::nullopt, text))
                found.emplace_back(key, name);
        // The result shows in one untitled section: it has none of its own.
        return std::unique_ptr<PVListRows>(new PVHeadPages(std::nullopt, std::move(found)));
    };
}
