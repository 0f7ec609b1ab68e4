#pragma once
// The rows of the point-of-sale list in list order, with their letter sections. Rows handed over whole (a server
// search's, a narrowed filter's) are held as they are. The head rows of the own list and of a filter are read a
// page at a time when a row of the page is first asked for, after one grouped count of their initials has laid
// out the sections: opening and scrolling the list cost the rows on screen, not the rows on the device. The own list's
// name search is read the same way, a page at a time, its rows counted by the name index (PVNameSearch.h).
#include "app/pdv/PVListRow.h"
#include "app/pdv/PVNameSearch.h"
#include "app/pdv/PVRowFacts.h"
#include "app/pdv/PVSections.h"
#include "mobile/query/Query.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class PVListRows {
public:
    // Rows read, and their facts, a page at a time.
    static constexpr int kPageRows = 40;
    // Pages kept before the farthest from the one asked for are dropped.
    static constexpr std::size_t kKeptPages = 32;

    virtual ~PVListRows() = default;

    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }
    const PVSections& sections() const { return sections_; }
    // The row at a list position; nothing outside the list, or when its page cannot be read. The pointer holds
    // until the list reads another page.
    virtual const PVListRow* at(std::size_t index) const = 0;
    // The rows whose name contains `typed`, ignoring case alone (accents count), in list order (the search bar's
    // search); one untitled section.
    std::unique_ptr<PVListRows> named(const QString& typed) const { return namedReader(typed)(); }
    // What reads `named`, holding by value all it needs of this list: for another thread. Raises the runtime's error
    // when the database cannot be read.
    virtual std::function<std::unique_ptr<PVListRows>()> namedReader(const QString& typed) const = 0;
    // The list position of the point of sale `key`; nothing when the list does not hold it. Reads only the keys.
    virtual std::optional<std::size_t> indexOf(const std::string& key) const = 0;
    // Reads the list again from the database; rows held whole read themselves again, their set stays.
    virtual void reload() { forgetFacts(); }
    // The same list not read yet, sharing no row with this one: `reload` on it, off the main thread, reads the list
    // as the database holds it then (a row held whole that is gone is left out).
    virtual std::unique_ptr<PVListRows> unread() const = 0;
    // What the row at a list position shows besides its columns, read with the facts of its whole page; nothing
    // outside the list. The pointer holds until the list reads the facts of another page.
    const PVRowFacts* facts(std::size_t index) const;
    // The next facts asked for are read again (the table is drawn anew); a page read before is dropped.
    void forgetFacts() const;

    // One page read elsewhere: its rows and their facts, values of their own.
    struct ReadPage {
        int page = 0;
        std::uint64_t generation = 0;
        std::vector<std::optional<PVListRow>> rows;
        std::vector<PVRowFacts> facts;
    };
    // From now on a page not read yet is not read where a row of it is asked for: `at` and `facts` give nothing for
    // its rows and `ask` is called once for it, which `pageReader` then reads. A row asked for asks for the page
    // after its own too.
    void readPagesElsewhere(std::function<void(int page)> ask) const { ask_ = std::move(ask); }
    // Reads `page` touching nothing of this list (it holds its query and keys by value): for another thread.
    std::function<ReadPage()> pageReader(int page) const;
    // Keeps a page `pageReader` read; one read before the facts were last forgotten is dropped. False when dropped.
    bool land(ReadPage read) const;

protected:
    using Page = std::vector<std::optional<PVListRow>>;
    // What reads the rows of `page`, holding by value all it needs.
    virtual std::function<Page()> rowsReader(int page) const = 0;
    // Keeps the rows of a page read elsewhere.
    virtual void keepRows(int /*page*/, Page /*rows*/) const {}
    // True when pages not read yet are read elsewhere; asks (once) for `page` and the one after it unless held.
    bool readElsewhere(int page) const;
    static int pageOf(std::size_t index) { return static_cast<int>(index / static_cast<std::size_t>(kPageRows)); }

    PVSections sections_;

private:
    mutable std::map<int, std::vector<PVRowFacts>> facts_;  // by page
    mutable std::function<void(int)> ask_;
    mutable std::set<int> asked_;  // pages asked for and not landed yet
    mutable std::uint64_t generation_ = 0;
};

class PVLoadedRows final : public PVListRows {
public:
    explicit PVLoadedRows(std::vector<PVListRow> rows = {});

    std::size_t size() const override { return rows_.size(); }
    const PVListRow* at(std::size_t index) const override;
    std::function<std::unique_ptr<PVListRows>()> namedReader(const QString& typed) const override;
    std::optional<std::size_t> indexOf(const std::string& key) const override;
    // Each row reads itself again from the database.
    void reload() override;
    std::unique_ptr<PVListRows> unread() const override;

protected:
    std::function<Page()> rowsReader(int page) const override;

private:
    void layOutSections();
    std::vector<PVListRow> rows_;
    // Unread: each row is found again by its key, the rows gone left out.
    bool findAgain_ = false;
};

class PVHeadPages final : public PVListRows {
public:
    // The rows of a test in literal name order (key order among equal names), read by page, its sections laid out
    // by one grouped count of the names' initials: the own list, whose test is cheap to count.
    static std::unique_ptr<PVHeadPages> counted(mobile::TestCriteria test);
    // The same, the keys and names of the rows read once and the rows by page from their keys: a filter's result,
    // whose test is dear to run twice. Both raise the runtime's error when the database cannot be read.
    static std::unique_ptr<PVHeadPages> keyed(mobile::TestCriteria test);

    std::size_t size() const override { return keys_ ? keys_->size() : size_; }
    const PVListRow* at(std::size_t index) const override;
    std::function<std::unique_ptr<PVListRows>()> namedReader(const QString& typed) const override;
    std::optional<std::size_t> indexOf(const std::string& key) const override;
    void reload() override;
    std::unique_ptr<PVListRows> unread() const override;

protected:
    std::function<Page()> rowsReader(int page) const override;
    void keepRows(int page, Page rows) const override;

private:
    using Keys = std::vector<std::pair<std::string, std::optional<QString>>>;  // key and name, in list order
    PVHeadPages(std::optional<mobile::TestCriteria> test, std::optional<Keys> keys);
    explicit PVHeadPages(PVNameSearch search);
    // The keys and names of the test's rows, in list order.
    Keys readKeys() const;
    // The page's query: after the last row of the page before when it is held, else by position.
    mobile::Query pageQuery(int page) const;
    static Page readPage(const mobile::Query& q);
    static Page readKeyedPage(const std::vector<std::string>& keys);

    std::optional<mobile::TestCriteria> test_;  // none: a filter's name search, its keys read no more
    std::optional<Keys> keys_;                  // none: counted
    std::optional<PVNameSearch> search_;        // a name search of the own list: counted by the name index
    std::size_t size_ = 0;
    mutable std::map<int, Page> pages_;
};
