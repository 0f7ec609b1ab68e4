#pragma once
// The runtime's bases of the three companions of a synchronized entity E:
//
//  - SynchronizationParameters (E + "SynchronizationParameters"): one row per synchronization user
//    (key user_sp) in a device-only table, holding the user-id parameter U (the one attribute marked
//    as synchronization parameter) and its flag U + "UserDefined". A new object takes PK_USERID as
//    U's default without counting it as set. Saving records the value in force in E's pull query.
//  - PullQuery (E + "_pull_pq"): the subscribed values, one row per synchronization user (username)
//    and parameter value (U + "Param"); the table goes to the server in both directions.
//  - Subscription (E + "Subscription"): a transient value carrying one U in and out of E's
//    getSubscriptions / addSubscription / removeSubscription.
//
// Saving the parameters keeps the pull query to what they stand for: the row of the synchronization
// user with the value in force is made when missing, and the rows of other synchronization users and
// the row of the value these parameters recorded before are removed, so that a change of user id
// stops the downloads of the previous one. Rows added with addSubscription for other values stay.
#include "mobile/entity/LocalEntity.h"
#include "mobile/entity/RowFactory.h"
#include "mobile/entity/Structure.h"

namespace mobile {

class SynchronizationParameters : public LocalEntity {
public:
    // The object E's getSynchronizationParameters hands out: one per class and database, for the
    // current synchronization user (the stored row, or a new object), the same while it is in use and
    // until it is deleted.
    template <class T>
    static std::shared_ptr<T> current(const std::shared_ptr<Database>& db) {
        return std::static_pointer_cast<T>(held(db, T::metaData(), &makeRow<T>, &readRow<T>));
    }
    static std::shared_ptr<SynchronizationParameters> held(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                           RowFactory make, RowReader read);

    // The parameter U and its flag.
    std::optional<std::string> parameterValue() const { return optStringAt(param_); }
    bool parameterUserDefined() const { return boolAt(flag_); }
    // A value other than the held one is stored and marks the object dirty; the held value marks it
    // dirty only while the flag is down. Either way the flag is up afterwards.
    void setParameterValue(const std::optional<std::string>& value);
    void setParameterUserDefined(bool on) { setValueAt(flag_, on); }
    const std::string& parameterName() const;

    // The value the pull query records: U when it was set, else the personalization key's value,
    // else (the key has none) nothing when the key was set explicitly, else the key's default, else
    // U's declared default.
    std::optional<std::string> subscriptionValue() const;

    // Stores the row under the synchronization user and records the subscription (one transaction).
    void save() override;
    // Removes the row and every row of the entity's pull query; E's next getSynchronizationParameters
    // makes a new object.
    void delete_() override;
    void loadRow(const Statement& row) override;

    // The entity this object belongs to (its metadata name), and its pull query's metadata name.
    const std::string& entityName() const { return entity_; }
    std::string pullQueryName() const { return entity_ + "_pull_pq"; }

protected:
    SynchronizationParameters(const EntityMetaData& meta, std::shared_ptr<Database> db);
    void setAttributeAt(int index, Value v) override;

private:
    friend class CompanionRows;
    int param_ = -1, flag_ = -1, user_ = -1;
    std::string entity_;
    std::string heldFor_;  // the synchronization user this object was handed out for
    // The value recorded by the last save, or that the stored row stands for; none before either.
    std::optional<std::optional<std::string>> recorded_;
};

class PullQuery : public ReadOnlyEntity {
public:
    // Rows of the pull query of `meta`, all of them or the first of a user with a value (both
    // compared null-safely: a null user or value matches a null one).
    static EntityList all(const std::shared_ptr<Database>& db, const EntityMetaData& meta);
    static std::shared_ptr<LocalEntity> findSub(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                const std::optional<std::string>& user, const std::optional<std::string>& value);
    // The statement behind findSub: user, user, value, value.
    static std::string findSubSql(const EntityMetaData& meta);
    // What E's subscription operations do: the parameter values of every row (any user), in row
    // order; a row of the user with the value unless one exists; that row removed when it exists.
    static std::vector<std::optional<std::string>> subscribedValues(const std::shared_ptr<Database>& db,
                                                                    const EntityMetaData& meta);
    static void subscribe(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::optional<std::string>& user,
                          const std::optional<std::string>& value);
    static void unsubscribe(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                            const std::optional<std::string>& user, const std::optional<std::string>& value);

    std::optional<std::string> username() const { return optStringAt(username_); }
    std::optional<std::string> parameterValue() const { return optStringAt(param_); }
    void setUsername(const std::optional<std::string>& v) { setValueAt(username_, Value(v)); }
    void setParameterValue(const std::optional<std::string>& v) { setValueAt(param_, Value(v)); }

protected:
    // A new row's parameter is the package's PK_USERID when that has a value.
    PullQuery(const EntityMetaData& meta, std::shared_ptr<Database> db);

private:
    int username_ = -1, param_ = -1;
};

class Subscription : public Structure {
public:
    // Whether the value was ever set (a subscription never set reads the current PK_USERID).
    bool valueSet() const { return valueSet_; }

protected:
    explicit Subscription(const ClassMetaData& meta) : Structure(meta) {}
    void setAttributeAt(int index, Value v) override {
        values_[static_cast<std::size_t>(index)] = std::move(v);
        valueSet_ = true;
    }

private:
    bool valueSet_ = false;
};

}  // namespace mobile
