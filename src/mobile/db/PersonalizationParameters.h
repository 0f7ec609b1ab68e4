#pragma once
// The runtime's base of a package's personalization parameters: the personalization keys that go to
// the middleware server with every synchronization (PK_USERID, the representative's user id that
// filters the downloads; the transient username and password). Each key K is an attribute with a
// personalization kind (1 client key, stored per synchronization user in the package's client
// personalization table; 2 transient, in memory only; 0 server key, unused) and a boolean attribute
// K + "UserDefined" that says whether a value was set explicitly.
//
// The generated class (SUP_MIRVOPersonalizationParameters, ...) adds typed accessors. An object is
// made by the class's getInstance, which loads it; the load makes it the database's current object
// (Database::getPersonalizationParameters). Values reach storage only through save(). Transient keys
// never reach a table or a log: the text form masks the password.
//
// The object carries no lock: the start-up sequence sets and saves it, and every other thread reads
// the keys through Database::personalizationKey, which each change publishes.
#include "mobile/entity/Structure.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mobile {

class Database;

class PersonalizationParameters : public Structure {
public:
    static constexpr const char* kUserId = "PK_USERID";
    static constexpr const char* kUsername = "username";
    static constexpr const char* kPassword = "password";

    // Null once the package database is gone.
    std::shared_ptr<Database> database() const { return db_.lock(); }

    // Keys by name (UnrecognizedRequestError for a name that is not a key of the class).
    std::optional<std::string> value(std::string_view key) const;
    // Stores the value and sets the key's flag, also when the value is the one held or absent.
    void setValue(std::string_view key, const std::optional<std::string>& value);
    bool userDefined(std::string_view key) const;
    void setUserDefined(std::string_view key, bool on);
    // The key's default as its metadata declares it (none for an absent default).
    std::optional<std::string> keyDefault(std::string_view key) const;

    std::optional<std::string> PK_USERID() const { return value(kUserId); }
    void setPK_USERID(const std::optional<std::string>& v) { setValue(kUserId, v); }

    // Reads the stored rows of the synchronization user (client keys) and makes this the database's
    // current object. A stored row that names no key of the class raises a PersistenceError; the rows
    // before it are applied. Values set since reset() stay.
    void load();
    // Writes every client key's row of the synchronization user (insert or update), after a reload
    // when reset() asked for one.
    void save();
    // Marks the object for reload: the next save, getAllPersonalizationKeys or credential copy loads
    // the stored rows again, keeping what was set since.
    void reset();
    // Key name to text value: the transient keys held for this run and every stored or prepared
    // client row, with the value of its last load or save.
    std::map<std::string, std::string> getAllPersonalizationKeys();
    // What a synchronization sends: the keys above without the password (the password goes with the
    // credentials, never as a personalization key).
    std::map<std::string, std::string> keysForSynchronization();
    // Before a synchronization: the profile's user and password become the transient keys.
    void copyCredentials(const std::string& user, const std::string& password);

protected:
    PersonalizationParameters(const ClassMetaData& meta, std::shared_ptr<Database> db);
    void setAttributeAt(int index, Value v) override;
    std::string textOf(const AttributeMetaData& attribute) const override;

    // Typed access for generated classes: a key's setter, a flag's setter.
    void setKeyAt(int index, Value v);
    void setFlagAt(int index, bool on);

private:
    struct Row {
        std::int64_t id = 0;
        std::string key;
        std::string user;
        std::optional<std::string> value;  // as of the last load or save
        bool userDefined = false;
        std::optional<std::string> description;
        bool stored = false;
    };
    const AttributeMetaData& keyAttribute(std::string_view key) const;
    const AttributeMetaData& flagOf(const AttributeMetaData& key) const;
    std::optional<std::string> textValue(const AttributeMetaData& a) const;
    void reloadIfMarked();
    void publish();

    // Weak: the database keeps its current parameters, so a strong pointer back would keep both alive forever.
    std::weak_ptr<Database> db_;
    std::vector<Row> rows_;
    std::shared_ptr<Database> db() const;
    std::map<std::string, std::string> transient_;
    bool reloadMarked_ = false;
    std::set<int> setSinceReset_;
};

}  // namespace mobile
