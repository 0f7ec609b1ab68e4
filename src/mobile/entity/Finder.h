#pragma once
// Runs the finders of generated classes: an SQL text with bound values on the calling thread's read
// connection, paged by skip and take, each row made into an object of the class. Records trace
// requests as the trace facility asks. Finders catch nothing: errors reach the caller.
#include "mobile/entity/LocalEntity.h"
#include "mobile/entity/ResultSet.h"
#include "mobile/entity/RowFactory.h"
#include "mobile/trace/Trace.h"
#include "mobile/values/Lists.h"

#include <climits>
#include <functional>

namespace mobile {

struct ClassEntry;

class Finder {
public:
    static constexpr int kAll = INT_MAX;  // take of the forms without skip and take
    using RowFn = std::function<void(const Statement&)>;

    // Runs `sql` with `values`; rows before `skip` are skipped and at most `take` are read.
    static void run(Database& db, const std::string& sql, const std::vector<Value>& values, int skip, int take,
                    const RowFn& onRow);

    // The typed finders below are shells over untyped cores that take the class's row factory.
    template <class T>
    static ObjectList<T> list(const std::shared_ptr<Database>& db, const std::string& sql, const std::vector<Value>& values,
                              const char* function, int skip, int take) {
        ObjectList<T> out;
        listRows(db, T::metaData(), sql, values, function, skip, take, &out, &appendRow<T>);
        return out;
    }
    // Appends each row's object to `list` (see RowAppender).
    static void listRows(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::string& sql,
                         const std::vector<Value>& values, const char* function, int skip, int take, void* list,
                         RowAppender append);

    // The first row's object, or null; traced with skip and take -1.
    template <class T>
    static std::shared_ptr<T> one(const std::shared_ptr<Database>& db, const std::string& sql, const std::vector<Value>& values,
                                  const char* function) {
        return std::static_pointer_cast<T>(oneRow(db, T::metaData(), sql, values, function, &readRow<T>));
    }
    static std::shared_ptr<LocalEntity> oneRow(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                               const std::string& sql, const std::vector<Value>& values, const char* function,
                                               RowReader read);

    static ResultSet resultSet(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::string& sql,
                               const std::vector<Value>& values, std::vector<std::string> columns, std::vector<DataType> types,
                               const char* function, int skip, int take);

    // The visible object with the key, or null. With tracing on it records a "find" request, and a
    // failure text "fail in <class>--find: <name>:<reason>" before raising the error again.
    template <class T>
    static std::shared_ptr<T> find(const std::shared_ptr<Database>& db, const std::vector<Value>& keys) {
        return std::static_pointer_cast<T>(findEntity(db, T::metaData(), keys, &readRow<T>));
    }
    // As find, but ObjectNotFoundError when no row has the key.
    template <class T>
    static std::shared_ptr<T> load(const std::shared_ptr<Database>& db, const std::vector<Value>& keys) {
        return std::static_pointer_cast<T>(loadEntity(db, T::metaData(), keys, &readRow<T>));
    }
    // The objects of the class that carry a pending change.
    template <class T>
    static ObjectList<T> pendingObjects(const std::shared_ptr<Database>& db, int skip, int take) {
        return list<T>(db, T::metaData().sql().pendingObjects, {}, "getPendingObjects", skip, take);
    }

    static std::shared_ptr<LocalEntity> findEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                   const std::vector<Value>& keys, RowReader read);
    static std::shared_ptr<LocalEntity> loadEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                   const std::vector<Value>& keys, RowReader read);

    // Generic forms for code that knows the class only by its metadata. A factory makes a new object of the
    // class, or reads the object of a row (see readRow).
    class Factory {
    public:
        Factory(std::shared_ptr<Database> db, const ClassEntry& entry);
        std::shared_ptr<LocalEntity> operator()() const;
        std::shared_ptr<LocalEntity> read(const Statement& row) const;

    private:
        std::shared_ptr<Database> db_;
        std::shared_ptr<Structure> (*create_)(const std::shared_ptr<Database>&);
        RowReader read_;
    };
    static std::shared_ptr<LocalEntity> findEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                   const std::vector<Value>& keys, const Factory& make);
    static std::shared_ptr<LocalEntity> loadEntity(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                   const std::vector<Value>& keys, const Factory& make);
    static EntityList listEntities(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::string& sql,
                                   const std::vector<Value>& values, const Factory& make);
    // The factory of a registered class of the database's package.
    static Factory factoryFor(const std::shared_ptr<Database>& db, const std::string& metadataName);
};

}  // namespace mobile
