#pragma once
// Derives everything the model leaves implicit (attribute order, columns, SQL types, keys, tables,
// default operations and refusals, metadata operations, finder statements) and checks the model:
// unknown types, duplicate ids and names, column clashes, broken relationships.
#include "Diagnostics.h"
#include "Model.h"

namespace mbogen {

class Resolver {
public:
    Resolver(Model& model, Diagnostics& diag) : model_(model), diag_(diag) {}
    void run();

    // Facts about kinds, shared with the writers.
    static bool isKind(const std::string& kind);
    static std::string classKind(const Entity& e);  // mobile::ClassKind enumerator
    static std::string category(const Entity& e);   // mobile::ClassCategory enumerator
    static bool hasFindAll(const Entity& e);
    static bool isCompositeRoot(const Entity& e);

private:
    void checkPackage();
    void synthesizeCompanions();
    void resolveAttributes(Entity& e);
    void resolveRelationships(Entity& e);
    void resolveOperations(Entity& e);
    void resolveStatements(Entity& e);
    void checkUniqueIds();
    bool validType(const std::string& type, bool allowStructureList);
    std::string expandVisibility(const Entity& e, const std::string& text, const Loc& loc);
    Attribute fromDecl(const Entity& e, const AttributeDecl& d);

    Model& model_;
    Diagnostics& diag_;
};

}  // namespace mbogen
